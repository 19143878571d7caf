// Arbitrary packets into the lobby on the game port: the input is cut into 272-byte
// packets (the last one padded with zeros), each handed to one of three connections
// of a server with its lobby (the packet's byte 0 picks which; a lobby hello is just
// a packet among others), with a second of virtual time between them so reservations
// lapse and tables start. No packet may make the lobby or a table read or write
// outside its arrays, and every lobby message must decode to what encodes it again.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/fake/fake_event_loop.h"
#include "server/event_log.h"
#include "server/hub.h"
#include "server/lobby/lobby.h"
#include "wire/lobby.h"

namespace {

struct NullLink : server::Link {
    std::array<std::uint8_t, 256> seen{};
    void send(const wire::GamePacket& p) override {
        // What the server sends must decode as what it is.
        namespace lb = wire::lobby;
        const auto code = static_cast<lb::Code>(p[wire::kCommandByte]);
        if (code == lb::Code::kTable && !lb::TableEntry::decode(p)) std::abort();
        if (code == lb::Code::kAnswer && !lb::Answer::decode(p)) std::abort();
        ++seen[p[wire::kCommandByte]];
    }
    void close() override {}
};

template <typename T>
void roundTrip(const wire::GamePacket& p) {
    if (auto once = T::decode(p)) {
        auto again = T::decode(once->encode());
        if (!again || again->encode() != once->encode()) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    server::Options options;
    options.fast = true;
    options.simple = true;
    platform::FakeEventLoop loop;
    server::EventLog log(nullptr);
    server::Hub hub(loop, options, log);
    server::lobby::Lobby lobby(loop, hub, log);
    std::array<NullLink, 3> links;
    std::array<std::uint64_t, 3> ids{};
    for (std::size_t i = 0; i < links.size(); ++i) ids[i] = hub.open(links[i]);
    for (std::size_t at = 0; at < size; at += wire::kPacketSize) {
        wire::GamePacket p{};
        std::memcpy(p.data(), data + at, std::min(wire::kPacketSize, size - at));
        roundTrip<wire::lobby::Request>(p);
        roundTrip<wire::lobby::TableEntry>(p);
        roundTrip<wire::lobby::Answer>(p);
        hub.receive(ids[p[0] % ids.size()], p);
        loop.advance(1000);
    }
    for (std::uint64_t id : ids) hub.disconnected(id);
    loop.advance(1000);
    return 0;
}
