// The packets of the round-start stages after the declarations: work (3), the three
// exchange (4) and the revolution and head stage (5).
#include "server/messages.h"
#include "wire/round_start.h"

namespace server {

wire::GamePacket workPrompt() {
    wire::Work w;
    w.stage = wire::WorkStage::kPrompt;
    return w.encode();
}

wire::GamePacket workAnnouncement(int actor, CardCode card, int count) {
    wire::Work w;
    w.actor = wire::seatBit(actor);
    w.card = std::uint32_t(card);  // big-endian: the rank in byte 11, the suit in byte 10
    w.count = std::uint8_t(count);
    w.stage = wire::WorkStage::kAnnouncement;
    return w.encode();
}

wire::GamePacket threeBought(int buyer, CardCode three) {
    wire::Exchange e;
    e.actor = wire::seatBit(buyer);
    e.kind = wire::ExchangeKind::kBuy;
    e.buyCard = std::uint32_t(three);
    return e.encode();
}

wire::GamePacket threeSold(int seller, CardCode card) {
    wire::Exchange e;
    e.actor = wire::seatBit(seller);
    e.kind = wire::ExchangeKind::kSell;
    e.sellCard = std::uint32_t(card);
    return e.encode();
}

wire::GamePacket revolutionPrompt(std::span<const int> offered, int seconds) {
    wire::Revolution r;
    r.stage = wire::RevolutionStage::kRevolutionPrompt;
    r.seconds = std::uint8_t(seconds);
    // Unused entries hold 0x40, which matches no seat bit.
    r.offered.seats.fill(0x40);
    for (std::size_t i = 0; i < offered.size() && i < r.offered.seats.size(); ++i)
        r.offered.seats[i] = wire::seatBit(offered[i]);
    return r.encode();
}

wire::GamePacket headPrompt(int seat, int seconds) {
    wire::Revolution r;
    r.actor = wire::seatBit(seat);
    r.stage = wire::RevolutionStage::kHeadPrompt;
    r.seconds = std::uint8_t(seconds);
    return r.encode();
}

wire::GamePacket revolutionNews(wire::RevolutionStage stage, int actor) {
    wire::Revolution r;
    r.actor = actor >= 0 ? wire::seatBit(actor) : 0;
    r.stage = stage;
    return r.encode();
}

}  // namespace server
