// The stakes money of one match between two clients on the in-process local
// services: each client seats, buys in and concludes for its own player, and
// a deposit the service never received is sent again before the conclusion,
// and one it refuses is paid back.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "common/hub/testing/FakeTimeManager.h"
#include "match/stakes/GameStakesManager.h"
#include "match/testing/MatchTestBed.h"
#include "player/Player.h"
#include "schema/game/match/HighStakesState.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/testing/ServiceMatchClient.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Game {
namespace {

using Services::Social::ServiceMatchClient;
using Services::Social::ServiceMatchClients;
using Tools::LocalServices::FaultKind;
using Tools::LocalServices::FaultRule;
using Tools::LocalServices::LocalServicesTestBed;

constexpr std::int32_t kTable = 9001;
constexpr std::int32_t kBuyIn = 60;
constexpr std::int32_t kReward = 110;
constexpr std::int32_t kStartGems = 1000;

TestContentPack StakesPack() {
  TestContentPack pack;
  Testing::AddGlobalTuning(pack).add_available_table_stakes(kTable);
  Testing::AddMatchTuning(pack, 1, "Default", "classic");
  Testing::AddPremiumCurrency(pack);
  game::StakesTableComponent& table = *pack.Add(kTable, "e_table_small").mutable_components()->mutable_table_stakes();
  table.set_buy_in(kBuyIn);
  table.set_reward_amount(kReward);
  return pack;
}

// One client's game side: its player record, made current, and its stakes
// manager over the client's match list. One at a time: each is the process's
// current player while it lives.
struct Side {
  Side(ServiceMatchClient& client, const std::optional<game::Player>& saved) : bed(StakesPack()) {
    if (saved) {
      bed.Record().CopyFrom(*saved);
    } else {
      bed.Record().set_id(client.PlayerId);
      (*bed.Record().mutable_wallet())[KnownETs::PremiumCurrency] = kStartGems;
    }
    stakes = std::make_unique<GameStakesManager>(*client.Matches);
    stakes->Init(bed.ActivePlayer());
  }
  std::int32_t Gems() { return bed.ActivePlayer().GetCash(bed.Clock.GameTime()); }
  const game::HighStakesMatchState* Record(const std::string& id) {
    return game::GetMatchState(bed.Record().high_stakes(), id);
  }

  Testing::MatchTestBed bed;
  std::unique_ptr<GameStakesManager> stakes;
};

class GameStakesServiceTest : public ::testing::Test {
 protected:
  GameStakesServiceTest() {
    a = clients.NewClient();
    b = clients.NewClient();
    clients.Start(*a, &clock);
    clients.Start(*b, &clock);
  }

  // Makes the client's side current, from its record as it was left.
  Side& Become(ServiceMatchClient& client) {
    side.reset();
    side.emplace(client, client.PlayerId == a->PlayerId ? savedA : savedB);
    Settle();
    return *side;
  }
  // Ends the current side, keeping its record for its next turn.
  void Leave() {
    Settle();
    (side->bed.Record().id() == a->PlayerId ? savedA : savedB) = side->bed.Record();
    side.reset();
  }
  void Settle() {
    // Nothing ticks the pipeline here: each frame runs its queue by hand.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (side && side->stakes->IsSyncing() && std::chrono::steady_clock::now() < deadline) {
      clients.Loop.FrameInRealTime();
      side->bed.Simulation().Update();
      std::this_thread::yield();
    }
    ASSERT_FALSE(side && side->stakes->IsSyncing());
  }
  std::string StakesChallenge() {
    const auto reply = clients.Await(
        a->Matches->CreateCustomMatch(b->PlayerId, "custom", false, "", "Default", std::nullopt, kBuyIn, "", "", ""));
    if (reply == nullptr || !reply->Successful || reply->NewMatch == nullptr) throw std::runtime_error("no match");
    return reply->NewMatch->UniqueId;
  }
  Services::Social::DepositStakesResult BuyIn(ServiceMatchClient& client, const std::string& id) {
    return clients.Await(side->stakes->DoBuyIn(*client.Matches->FindMatch(id), kBuyIn));
  }

  LocalServicesTestBed services;
  ServiceMatchClients clients{services};
  FakeTimeManager clock{Common::DateTime(2024, 5, 1, 12, 0, 0, Common::DateTimeKind::Utc)};
  std::unique_ptr<ServiceMatchClient> a;
  std::unique_ptr<ServiceMatchClient> b;
  std::optional<game::Player> savedA;
  std::optional<game::Player> savedB;
  std::optional<Side> side;
};

TEST_F(GameStakesServiceTest, ALostDepositIsSentAgainAndEachPlayerIsPaidOnlyByTheirOwnClient) {
  const std::string id = StakesChallenge();

  // A: seated by the first pass, then charged, but the service's deposit call is cut.
  Become(*a);
  ASSERT_NE(side->Record(id), nullptr);
  services.Host().Faults().Add({.Path = "/SocialCompressed",
                                .Action = "Match",
                                .Kind = FaultKind::CloseBeforeReply,
                                .Times = FaultRule::Always});
  EXPECT_FALSE(BuyIn(*a, id).Successful);
  services.Host().Faults().Clear();
  EXPECT_TRUE(side->Record(id)->has_deposited());
  EXPECT_EQ(side->Gems(), kStartGems - kBuyIn);
  EXPECT_FALSE(a->Matches->FindMatch(id)->HasCurrentPlayerDepositedStakes());
  // The next synchronisation sends the deposit again, and charges nothing more.
  clients.Await(a->Matches->RefreshMatches(false));
  Settle();
  EXPECT_TRUE(a->Matches->FindMatch(id)->HasCurrentPlayerDepositedStakes());
  EXPECT_EQ(side->Gems(), kStartGems - kBuyIn);
  Leave();

  // B: seated, asked to agree, buys in, and the match ends with A the winner.
  clients.Await(b->Matches->RefreshMatches(false));
  Become(*b);
  ASSERT_NE(side->Record(id), nullptr);
  EXPECT_TRUE(side->stakes->IsStakesDepositConsentRequired(*b->Matches->FindMatch(id)));
  // B agrees and buys in through the automatic deposit.
  const auto paid = clients.Await(side->stakes->AutoDepositIfNecessary(*b->Matches->FindMatch(id)));
  ASSERT_TRUE(paid.Successful);
  ASSERT_NE(paid.NewMatchState, nullptr);
  EXPECT_TRUE(paid.NewMatchState->HasOpponentDepositedStakes());
  EXPECT_FALSE(side->stakes->IsStakesDepositConsentRequired(*b->Matches->FindMatch(id)));
  EXPECT_EQ(side->Gems(), kStartGems - kBuyIn);
  ASSERT_TRUE(clients.Await(b->Matches->CompleteMatch(id, "", a->PlayerId, "", "", "", "", "", "", 0))->Successful);
  Settle();
  clients.Await(b->Matches->RefreshMatches(false));
  Settle();
  // B lost with both deposits made: nothing back.
  const game::HighStakesMatchState& lost = *side->Record(id);
  ASSERT_TRUE(lost.did_conclude());
  EXPECT_FALSE(lost.did_win());
  EXPECT_EQ(lost.reward_amount(), 0);
  EXPECT_EQ(lost.ending_disposition().rfind("// Case 7 ", 0), 0U) << lost.ending_disposition();
  EXPECT_EQ(side->Gems(), kStartGems - kBuyIn);
  Leave();

  // A: the refresh brings the completed match, and A's own client pays A.
  Become(*a);
  EXPECT_FALSE(side->Record(id)->did_conclude());
  EXPECT_EQ(side->Gems(), kStartGems - kBuyIn) << "B's client moved none of A's gems";
  clients.Await(a->Matches->RefreshMatches(false));
  Settle();
  const game::HighStakesMatchState& won = *side->Record(id);
  ASSERT_TRUE(won.did_conclude());
  EXPECT_TRUE(won.did_win());
  EXPECT_EQ(won.reward_amount(), kReward);
  EXPECT_EQ(won.ending_disposition().rfind("// Case 3 ", 0), 0U) << won.ending_disposition();
  EXPECT_EQ(side->Gems(), kStartGems - kBuyIn + kReward);

  // Later passes pay nothing more.
  EXPECT_TRUE(clients.Await(side->stakes->SynchronizeAllMatches()));
  EXPECT_EQ(side->Gems(), kStartGems - kBuyIn + kReward);
  Leave();
  // On both records the stakes gems moved only through the stakes commands: seat, buy-in, conclusion.
  for (const game::Player* record : {&*savedA, &*savedB}) {
    EXPECT_EQ(record->high_stakes().audit_trail_size(), 3) << record->id();
  }
}

TEST_F(GameStakesServiceTest, ADepositTheServiceRefusesIsPaidBackWhenTheMatchEnds) {
  const std::string id = StakesChallenge();

  // A is charged, but the deposit never reaches the service.
  Become(*a);
  services.Host().Faults().Add({.Path = "/SocialCompressed",
                                .Action = "Match",
                                .Kind = FaultKind::CloseBeforeReply,
                                .Times = FaultRule::Always});
  EXPECT_FALSE(BuyIn(*a, id).Successful);
  services.Host().Faults().Clear();
  EXPECT_EQ(side->Gems(), kStartGems - kBuyIn);
  Leave();

  // B buys in and ends the match with A the winner.
  clients.Await(b->Matches->RefreshMatches(false));
  Become(*b);
  ASSERT_TRUE(clients.Await(side->stakes->AutoDepositIfNecessary(*b->Matches->FindMatch(id))).Successful);
  ASSERT_TRUE(clients.Await(b->Matches->CompleteMatch(id, "", a->PlayerId, "", "", "", "", "", "", 0))->Successful);
  Settle();
  clients.Await(b->Matches->RefreshMatches(false));
  Settle();
  // The service holds only B's deposit: B's own buy-in comes back.
  EXPECT_EQ(side->Record(id)->ending_disposition().rfind("// Case 8 ", 0), 0U);
  EXPECT_EQ(side->Gems(), kStartGems);
  Leave();

  // A learns the match ended, and every deposit A sends again is refused.
  clients.Await(a->Matches->RefreshMatches(false));
  ASSERT_EQ(a->Matches->FindMatch(id)->Status, Services::Social::Match::MatchStatus_Complete);
  services.Host().Faults().Add({.Path = "/SocialCompressed",
                                .Action = "Match",
                                .Kind = FaultKind::AlterRequestBody,
                                .Times = FaultRule::Always});
  Become(*a);
  const game::HighStakesMatchState& refunded = *side->Record(id);
  ASSERT_TRUE(refunded.did_conclude());
  EXPECT_EQ(refunded.ending_disposition().rfind("// Case 4 ", 0), 0U) << refunded.ending_disposition();
  EXPECT_EQ(side->Gems(), kStartGems) << "the refused buy-in is paid back";
  EXPECT_TRUE(clients.Await(side->stakes->SynchronizeAllMatches()));
  EXPECT_EQ(side->Gems(), kStartGems) << "and only once";
  services.Host().Faults().Clear();
  Leave();
}

}  // namespace
}  // namespace Vevidu::Game
