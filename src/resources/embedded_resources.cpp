#include "resources/embedded_resources.h"

#include <map>

#include "resources/embedded_data.h"

namespace resources {

namespace {

using Bytes = std::span<const std::uint8_t>;

// A picture's file as designed and drawn at twice the size.
struct Files {
    Bytes single, doubled;
};

class EmbeddedStore : public pictures::ResourceStore {
  public:
    EmbeddedStore() {
        for (std::size_t i = 0; i < data::kResourceCount; ++i) {
            const data::Resource& r = data::kResources[i];
            resources_.emplace(r.id, Files{{r.bytes, r.size}, {r.doubled, r.doubledSize}});
        }
        for (std::size_t i = 0; i < data::kDesignCount; ++i) {
            const data::Design& d = data::kDesigns[i];
            designs_.emplace(d.name, Files{{d.bytes, d.size}, {d.doubled, d.doubledSize}});
        }
    }
    Bytes bytes(int id) const override { return find(resources_, id).single; }
    Bytes design(const std::string& name) const override { return find(designs_, name).single; }
    Bytes doubledBytes(int id) const override { return find(resources_, id).doubled; }
    Bytes doubledDesign(const std::string& name) const override {
        return find(designs_, name).doubled;
    }

  private:
    template <typename Map, typename Key>
    static Files find(const Map& m, const Key& k) {
        auto it = m.find(k);
        return it == m.end() ? Files{} : it->second;
    }

    std::map<int, Files> resources_;
    std::map<std::string, Files> designs_;
};

}  // namespace

const pictures::ResourceStore& embeddedStore() {
    static const EmbeddedStore store;
    return store;
}

}  // namespace resources
