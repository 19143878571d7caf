// A human's answers at the round start, on the virtual-time loop: answers to a stage
// that is not open, from a seat not offered it, or given twice are ignored and the
// table goes on; answers that fit are taken and announced to everyone.
#include <gtest/gtest.h>

#include "hub_fixture.h"
#include "wire/play.h"
#include "wire/round_start.h"

using namespace server;
using servertest::HubFixture;

namespace {

struct StageAnswers : HubFixture {};

TEST_F(StageAnswers, AnswersOutOfPlaceAreIgnoredAndTheRoundGoesOn) {
    start(5, 3);
    auto a = human("ada");
    a->login();
    a->ready();
    ASSERT_EQ(a->count(wire::Command::kDeclaration), 1) << "the pre-declaration prompt";
    const std::size_t before = lines.size();
    // Not the pre-declaration's answers: a revolt, a work answer, a head, a play.
    a->send(wire::RevolutionAnswer{0, wire::RevolutionChoice::kRevolt}.encode());
    a->send(wire::WorkAnswer{0, 3, 2}.encode());
    a->send(wire::RevolutionAnswer{0, wire::RevolutionChoice::kHead}.encode());
    a->send(wire::Play{0, wire::PlayAction::kPass}.encode());
    EXPECT_EQ(table()->phase(), Table::Phase::kDeclaring);
    int ignored = 0;
    for (std::size_t i = before; i < lines.size(); ++i)
        ignored += lines[i].find("seat 0 answer ignored") != std::string::npos;
    EXPECT_EQ(ignored, 3) << "the play is not a round-start answer at all";
    EXPECT_FALSE(logged("seat 0 revolts"));
    // The declaration itself is taken, once.
    a->send(wire::DeclarationAnswer{0, wire::DeclareKind::kPreDeclare}.encode());
    EXPECT_TRUE(logged("seat 0 pre-declares"));
    const int announcements = a->count(wire::Command::kDeclaration);
    a->send(wire::DeclarationAnswer{0, wire::DeclareKind::kPreDeclare}.encode());
    EXPECT_EQ(a->count(wire::Command::kDeclaration), announcements) << "a second answer";
    // Whatever else the round offers the seat is answered for when it stays silent.
    ASSERT_TRUE(passUntil([&] { return a->count(wire::Command::kResult) == 3; }));
    EXPECT_FALSE(logged("refused play")) << "the server's own answers are all legal";
}

TEST_F(StageAnswers, EveryStagePromptReachesTheHumanWithinAFewSeeds) {
    // Seat 0 is a human who never answers: every prompt it gets is answered for it after
    // its countdown, so a few seeds show each prompt at a client.
    bool open = false, work = false, revolution = false, exchange = false;
    for (std::uint64_t seed = 1; seed <= 40 && !(open && work && revolution && exchange); ++seed) {
        lines.clear();
        alive.clear();
        start(5, seed);
        auto a = human("ada");
        a->login();
        a->ready();
        ASSERT_TRUE(passUntil([&] { return a->count(wire::Command::kResult) == 3; }));
        for (const auto& p : a->of(wire::Command::kDeclaration))
            open = open || (p[wire::Declaration::kKindByte] == 2 && p[11] == 0 &&
                            wire::Declaration::decode(p).offered.offers(wire::seatBit(0)));
        work = work || a->count(wire::Command::kWork) > 0;
        exchange = exchange || a->count(wire::Command::kExchange) > 0;
        for (const auto& p : a->of(wire::Command::kRevolution)) {
            const wire::Revolution r = wire::Revolution::decode(p);
            revolution = revolution || (r.stage == wire::RevolutionStage::kRevolutionPrompt &&
                                        r.offered.offers(wire::seatBit(0)));
        }
        hub.reset();
    }
    EXPECT_TRUE(open);
    EXPECT_TRUE(work);
    EXPECT_TRUE(revolution);
    EXPECT_TRUE(exchange);
}

}  // namespace
