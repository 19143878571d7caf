#pragma once
// Where the program's picture resources come from: the numbered resources of type
// "GIF" (complete GIF or JPEG files) and the pictures of the window designs, by
// name. The client uses the set compiled into it; tests may use a small set of
// their own.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace pictures {

class ResourceStore {
  public:
    virtual ~ResourceStore() = default;
    // The raw bytes of resource `id` of type "GIF"; empty when there is none.
    virtual std::span<const std::uint8_t> bytes(int id) const = 0;
    // The picture file of a window design ("Pic1", "Score", "imgSpeakBox0", ...);
    // empty when there is none.
    virtual std::span<const std::uint8_t> design(const std::string& name) const = 0;
    // The same pictures drawn at twice the size, for screens of two device pixels to
    // the design pixel; empty when there is none.
    virtual std::span<const std::uint8_t> doubledBytes(int id) const {
        (void)id;
        return {};
    }
    virtual std::span<const std::uint8_t> doubledDesign(const std::string& name) const {
        (void)name;
        return {};
    }
};

// A store held in memory, filled by its owner.
class MemoryResourceStore : public ResourceStore {
  public:
    std::map<int, std::vector<std::uint8_t>> resources;
    std::map<std::string, std::vector<std::uint8_t>> designs;
    std::map<int, std::vector<std::uint8_t>> doubledResources;
    std::map<std::string, std::vector<std::uint8_t>> doubledDesigns;

    std::span<const std::uint8_t> bytes(int id) const override { return find(resources, id); }
    std::span<const std::uint8_t> design(const std::string& name) const override {
        return find(designs, name);
    }
    std::span<const std::uint8_t> doubledBytes(int id) const override {
        return find(doubledResources, id);
    }
    std::span<const std::uint8_t> doubledDesign(const std::string& name) const override {
        return find(doubledDesigns, name);
    }

  private:
    template <typename Map, typename Key>
    static std::span<const std::uint8_t> find(const Map& m, const Key& k) {
        auto it = m.find(k);
        if (it == m.end()) return {};
        return it->second;
    }
};

}  // namespace pictures
