// The match manager against the in-process local services: what its loads
// and refreshes raise, what cleaning drops, how a broken block stops a load,
// and which actions hand the transport's codes back.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/hub/testing/FakeTimeManager.h"
#include "common/hub/testing/HubScope.h"
#include "game/player/player.pb.h"
#include "services/social/ProfileManager.h"
#include "services/social/matches/MatchManager.h"
#include "services/social/matches/testing/MatchObjects.h"
#include "services/social/matches/testing/ServiceMatchClient.h"
#include "services/social/testing/SocialLoopbackBed.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Services::Social {
namespace {

using Tools::LocalServices::FaultKind;
using Tools::LocalServices::FaultRule;
using Tools::LocalServices::LocalServicesTestBed;
using namespace std::chrono_literals;

// Records what one manager raises, and what its cache held at each update.
struct EventLog {
  // The handlers hold `this` and the manager by reference, so a log must not move once built; the
  // tests make it in place or behind a `unique_ptr`.
  explicit EventLog(MatchManager& manager) {
    subscriptions.push_back(manager.OnMatchUpdated.Subscribe([this, &manager](const std::string& id) {
      updated.push_back(id);
      std::vector<std::int64_t> moves;
      // A snapshot of the whole cache while the event is being raised. It shows later whether the
      // other matches of the block were already in place.
      for (const auto& [key, match] : manager.AllMatches()) moves.push_back(match->LastMoveOn);
      cacheAtUpdate.push_back(moves);
    }));
    subscriptions.push_back(manager.OnMatchDataRefreshed.Subscribe([this] { ++refreshed; }));
  }
  std::vector<Engine::Subscription> subscriptions;
  std::vector<std::string> updated;
  std::vector<std::vector<std::int64_t>> cacheAtUpdate;
  int refreshed = 0;
};

// Two clients of one local service: `a` challenges and moves, `b` is the one whose loads and
// refreshes are mostly watched.
class MatchManagerServiceTest : public ::testing::Test {
 protected:
  MatchManagerServiceTest() {
    a = clients.NewClient();
    b = clients.NewClient();
    clients.Start(*a, &clock);
    clients.Start(*b, &clock);
    // Matches are read as the second player sees them.
    viewer.set_id(b->PlayerId);
    Game::HubScope::StandInPlayer(nullptr, &viewer);
  }

  // A custom match of A against B; its id.
  std::string Challenge() {
    const auto reply = clients.Await(
        a->Matches->CreateCustomMatch(b->PlayerId, "custom", false, "", "Default", std::nullopt, 0, "", "", ""));
    // Throws because gtest's fatal assertions need a function returning void, and this one returns
    // the id.
    if (reply == nullptr || !reply->Successful || reply->NewMatch == nullptr) throw std::runtime_error("no match");
    return reply->NewMatch->UniqueId;
  }
  Engine::Task<SocialCommandResult> PassTurn(ServiceMatchClient& client, const std::string& id) {
    return client.Matches->PassTurn(id, "", "turn", "", "", "", "", 0, "", "", "", false, false, "", "", 0,
                                    std::nullopt);
  }
  // Moves the service clock on, so a move made now has a new time.
  void Later() { services.Host().SetClockOffset(offset_ += 10s); }

  // Declared before the clients that are built on it, so it is destroyed after them.
  LocalServicesTestBed services;
  ServiceMatchClients clients{services};
  Game::FakeTimeManager clock{Common::DateTime(2024, 5, 1, 12, 0, 0, Common::DateTimeKind::Utc)};
  Game::HubScope hubs;
  game::Player viewer;
  std::unique_ptr<ServiceMatchClient> a;
  std::unique_ptr<ServiceMatchClient> b;

 private:
  std::chrono::nanoseconds offset_{0};
};

TEST_F(MatchManagerServiceTest, TheInitialLoadRaisesNothingAndARefreshRaisesOneUpdatePerMovedMatchAfterTheBlock) {
  const std::string m1 = Challenge();
  const std::string m2 = Challenge();
  const std::string m3 = Challenge();

  std::unique_ptr<EventLog> events;
  // Starts `b` again now that three matches exist. The log has to be subscribed before the load,
  // or the empty checks below would prove nothing.
  clients.Start(*b, &clock, [&](MatchManager& manager) { events = std::make_unique<EventLog>(manager); });
  EXPECT_TRUE(events->updated.empty());
  EXPECT_EQ(events->refreshed, 0);
  ASSERT_EQ(b->Matches->AllMatches().size(), 3U);

  // Without the step the passes could carry the same time as the challenges, and the refresh would
  // see no move.
  Later();
  ASSERT_TRUE(clients.Await(PassTurn(*a, m1)).Successful);
  ASSERT_TRUE(clients.Await(PassTurn(*a, m3)).Successful);
  // The two moves may fall either side of a second on the service clock.
  const std::vector<std::int64_t> moves = {a->Matches->FindMatch(m1)->LastMoveOn,
                                           a->Matches->FindMatch(m3)->LastMoveOn};
  // Guards the premise: `b` still holds the older copy, so the refresh has something to find.
  ASSERT_GT(moves[1], b->Matches->FindMatch(m3)->LastMoveOn);

  clients.Await(b->Matches->RefreshMatches(false));
  std::vector<std::string> expected = {m1, m3};
  // Both sides are sorted, as the order of the updates within one refresh is left open.
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> updated = events->updated;
  std::sort(updated.begin(), updated.end());
  EXPECT_EQ(updated, expected) << "m2 did not move";
  EXPECT_EQ(events->refreshed, 1);
  // Even the first update sees the whole block in the cache.
  ASSERT_FALSE(events->cacheAtUpdate.empty());
  const std::vector<std::int64_t>& first = events->cacheAtUpdate.front();
  for (const std::int64_t move : moves) {
    // Counting copes with equal times. Moves at 100 and 100 must be found twice, moves at 100 and
    // 101 once each; a cache with just one of them applied would fall short.
    EXPECT_EQ(std::count(first.begin(), first.end(), move), std::count(moves.begin(), moves.end(), move));
  }

  // Nothing moved since: a second refresh raises no update.
  clients.Await(b->Matches->RefreshMatches(false));
  EXPECT_EQ(events->updated.size(), 2U);
  // The refresh event comes once per refresh, whether or not a match changed.
  EXPECT_EQ(events->refreshed, 2);
}

TEST_F(MatchManagerServiceTest, CleaningDropsWhatTheServiceNoLongerLists) {
  const std::string kept = Challenge();
  const std::string finished = Challenge();
  // Loads both challenges into the cache of `b`, which last started before they were made.
  clients.Start(*b, &clock);
  // The concession's reply puts the finished match in the cache, and clearing then takes it off
  // the service's list. That gives a match the client holds and the service no longer names.
  ASSERT_TRUE(clients.Await(b->Matches->ConcedeMatch(finished, "", "", "", "", false))->Successful);
  const auto cleared = clients.Await(b->Matches->ClearRecentMatches());
  ASSERT_TRUE(cleared && cleared->Successful);
  ASSERT_NE(b->Matches->FindMatch(finished), nullptr) << "clearing leaves the cache alone";

  clients.Await(b->Matches->RefreshMatches(false));
  EXPECT_NE(b->Matches->FindMatch(finished), nullptr) << "without cleaning nothing leaves";
  clients.Await(b->Matches->RefreshMatches(true));
  EXPECT_EQ(b->Matches->FindMatch(finished), nullptr);
  EXPECT_NE(b->Matches->FindMatch(kept), nullptr);
  EXPECT_EQ(b->Matches->AllMatches().size(), 1U);
}

TEST_F(MatchManagerServiceTest, AMatchDataThatIsNoObjectStopsTheLoadKeepingWhatCameBeforeIt) {
  Challenge();
  clients.Start(*b, &clock);
  // The service's own block, with its matches broken on the way.
  Common::JsonValue block = b->Init.RawResponse["MatchState"];
  ASSERT_TRUE(block["MatchData"].is_object() && !block["MatchData"].empty());
  // A mark to recognise: finding 3 afterwards proves that the participant state of this block was
  // applied.
  block["MatchParticipant"]["MatchLimit"] = 3;
  block["MatchData"] = "not an object";
  SocialLoopbackBed bed;
  bed.social.CreateProfiles();
  MatchManager manager;
  // A separate manager gets the good block first, so there are matches to lose, and then the
  // broken one as a scripted reply.
  ASSERT_TRUE(bed.Await(manager.Init(bed.social, b->Init, &clock)));
  const std::vector<std::string> before = [&] {
    std::vector<std::string> ids;
    for (const auto& [id, match] : manager.AllMatches()) ids.push_back(id);
    return ids;
  }();
  EventLog events(manager);
  bed.Reply({Common::JsonValue{{"Successful", true}, {"ErrorCode", 0}, {"MatchState", block}}.dump()});
  bed.Await(manager.RefreshMatches(false));
  // The refresh event is raised although the load stopped half way, so a listener cannot take it
  // as proof of a complete block.
  EXPECT_EQ(events.refreshed, 1);
  EXPECT_TRUE(events.updated.empty());
  ASSERT_NE(manager.Me(), nullptr);
  EXPECT_EQ(manager.Me()->MatchLimit, 3) << "the participant state came before the matches";
  std::vector<std::string> after;
  for (const auto& [id, match] : manager.AllMatches()) after.push_back(id);
  EXPECT_EQ(after, before);
}

TEST_F(MatchManagerServiceTest, PassTurnAnswersTheWholeResultWhereTheOtherActionsAnswerNone) {
  const std::string id = Challenge();
  // The rule must hold for three calls in a row, hence `Always`; `Clear` below lifts it before the
  // refusal is tried.
  services.Host().Faults().Add({.Path = "/SocialCompressed",
                                .Action = "Match",
                                .Kind = FaultKind::CloseBeforeReply,
                                .Times = FaultRule::Always});
  const SocialCommandResult cut = clients.Await(PassTurn(*a, id));
  EXPECT_FALSE(cut.Successful);
  EXPECT_EQ(cut.ErrorCode, 1001);
  // These two go through `Run`, which turns the same cut into null and drops the code.
  EXPECT_EQ(clients.Await(a->Matches->ExtendMatch(id, 60, "more", std::nullopt)), nullptr);
  EXPECT_EQ(clients.Await(a->Matches->UpdateMatchState(id, "")), nullptr);

  services.Host().Faults().Clear();
  // The service's own refusal comes back the same way: a state of another match.
  const SocialCommandResult refused =
      clients.Await(a->Matches->PassTurn(id, MatchObjects::SerializedState(R"({"matchId":"another"})"), "turn", "", "",
                                         "", "", 0, "", "", "", false, false, "", "", 0, std::nullopt));
  EXPECT_FALSE(refused.Successful);
  EXPECT_EQ(refused.ErrorCode, 90000);
  // This is what sets a refusal apart from a cut exchange: the service did answer, and its reply
  // is there to read.
  EXPECT_NE(refused.Response, nullptr);
  // The refused pass did not use up the turn, so the same player can pass again.
  const SocialCommandResult passed = clients.Await(PassTurn(*a, id));
  EXPECT_TRUE(passed.Successful);
  // Read from the cache of `a` without a refresh: `PassTurn` stored the match that came with the
  // reply.
  EXPECT_EQ(a->Matches->FindMatch(id)->ActivePlayer, b->PlayerId);
}

}  // namespace
}  // namespace Vevidu::Services::Social
