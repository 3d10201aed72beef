/*
 * Drives a match manager with scripted replies and checks what ends up in its cache, its
 * participant state and its events. The fixture subscribes to three events before the manager is
 * initialised, then a test queues a reply on the loopback bed, runs a refresh or an action, and
 * compares the state and the counters. The reply has to be queued before the call that consumes
 * it. Broken blocks, late replies, dead connections and a manager destroyed in mid-request are
 * covered beside the normal paths.
 */
#include "services/social/matches/MatchManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/Json.h"
#include "common/hub/testing/FakeTimeManager.h"
#include "common/hub/testing/HubScope.h"
#include "engine/core/TestLogSink.h"
#include "game/player/player.pb.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/ProfileManager.h"
#include "services/social/chat/ChatMessage.h"
#include "services/social/matches/testing/MatchObjects.h"
#include "services/social/testing/SocialLoopbackBed.h"

namespace Vevidu::Services::Social {
namespace {

using Common::JsonValue;

constexpr std::int64_t kMe = 42;

// Sets the success flags over whatever the blocks held. A test that needs a failure builds its
// JSON itself.
JsonValue Reply(JsonValue blocks) {
  blocks["Successful"] = true;
  blocks["ErrorCode"] = 0;
  return blocks;
}

// A manager initialised over the loopback bed with the player's matches m1
// (against 7) and m2 (against 8); it counts its events.
class MatchManagerTest : public ::testing::Test {
 protected:
  // The clock and the player are in place before a test calls `Init`, and the subscriptions too,
  // so an event raised by the initial load would be counted.
  MatchManagerTest() {
    me.set_id(kMe);
    Game::ServiceLocator::SetTime(&clock);
    Game::HubScope::StandInPlayer(nullptr, &me);
    bed.social.CreateProfiles();
    subscriptions.push_back(manager.OnMatchUpdated.Subscribe([this](const std::string& id) { updated.push_back(id); }));
    subscriptions.push_back(manager.OnMatchDataRefreshed.Subscribe([this] { ++refreshed; }));
    subscriptions.push_back(manager.OnMyMatchDataUpdated.Subscribe([this](const MatchParticipant&) { ++meUpdated; }));
  }

  bool Init(const JsonValue& raw) {
    InitSocialResult init;
    init.RawResponse = raw;
    return bed.Await(manager.Init(bed.social, init, &clock));
  }
  void InitWithTwoMatches() {
    ASSERT_TRUE(Init({{"MatchState", MatchObjects::MatchState(kMe, {{"m1", 7}, {"m2", 8}})}}));
  }

  void Refresh(const JsonValue& reply, bool clean) {
    bed.Reply({reply.dump()});
    bed.Await(manager.RefreshMatches(clean));
  }
  // The query of the last social post.
  std::string LastTarget() { return bed.Posts("/SocialCompressed").back().target; }

  game::Player me;
  Game::FakeTimeManager clock{Common::DateTime(2024, 5, 1, 12, 0, 0, Common::DateTimeKind::Utc)};
  Game::HubScope hubs;
  // The bed comes before the manager and the manager before the subscriptions. Members are
  // destroyed in reverse, so the manager goes while its transport still exists.
  SocialLoopbackBed bed;
  MatchManager manager;
  std::vector<Engine::Subscription> subscriptions;
  std::vector<std::string> updated;
  int refreshed = 0;
  int meUpdated = 0;
};

TEST_F(MatchManagerTest, InitWithoutAndWithTheMatchState) {
  EXPECT_FALSE(Init(JsonValue::object()));
  EXPECT_TRUE(manager.Formats().empty());
  EXPECT_TRUE(manager.AllMatches().empty());
  // Without a block the value stays 0, whereas a block that lacks the field gives -1, as the
  // second half shows.
  EXPECT_EQ(manager.ExpirySeconds(), 0);

  MatchManager partial;
  JsonValue block = MatchObjects::MatchState(kMe, {{"m1", 7}});
  block.erase("MatchParticipant");
  block.erase("ExpirySeconds");
  InitSocialResult init;
  init.RawResponse = {{"MatchState", block}};
  // False means here that the load was incomplete, not that it was undone: the formats and the
  // match from the same block are kept.
  EXPECT_FALSE(bed.Await(partial.Init(bed.social, init, &clock)));
  EXPECT_EQ(partial.Formats().size(), 2u);
  EXPECT_NE(partial.FindMatch("m1"), nullptr);
  EXPECT_EQ(partial.ExpirySeconds(), -1);
}

TEST_F(MatchManagerTest, TheInitialLoadRaisesNoEvent) {
  InitWithTwoMatches();
  EXPECT_TRUE(manager.Enabled());
  EXPECT_EQ(manager.AllMatches().size(), 2u);
  EXPECT_TRUE(updated.empty());
  EXPECT_EQ(manager.ExpirySeconds(), 86400);
  EXPECT_EQ(manager.ExpiryReminders(), (std::vector<std::int32_t>{3600, 600}));
  ASSERT_NE(manager.Me(), nullptr);
  // Init answers through state alone, so the participant state and the matches are checked
  // directly.
  EXPECT_EQ(manager.Me()->ActiveMatches, (std::vector<std::string>{"m1", "m2"}));
  EXPECT_TRUE(bed.social.Profiles()->HasPlayerProfileCached(8));
  // The block's profiles name the opponents.
  EXPECT_EQ(manager.FindMatch("m2")->OpponentProfile()->PlayerId, 8);
  EXPECT_EQ(manager.FindMatch("m2")->OpponentDisplayName(), "Player8");
  // Compares addresses: the match points at the manager's own format entry and not at a copy.
  EXPECT_EQ(manager.FindMatch("m2")->Format, manager.FindFormat("Default"));
}

TEST_F(MatchManagerTest, ARefreshRaisesOncePerChangedMatchAfterTheWholeBlock) {
  InitWithTwoMatches();
  // Kept as an address to compare and not read again, since the refresh replaces the object.
  Match* const oldM2 = manager.FindMatch("m2");
  JsonValue block = MatchObjects::MatchState(kMe, {{"m1", 7}, {"m2", 8}, {"m3", 9}});
  // One match of each kind: m1 has a later move, m2 is unchanged and m3 is new.
  block["MatchData"]["m1"]["LastMoveOn"] = 1'700'000'100;
  block["MatchParticipant"]["MatchLimit"] = 3;
  std::vector<bool> sawWholeBlock;
  auto check = manager.OnMatchUpdated.Subscribe([&](const std::string&) {
    sawWholeBlock.push_back(manager.FindMatch("m3") != nullptr && manager.Me()->MatchLimit == 3);
  });
  Refresh(Reply({{"MatchState", block}}), false);
  // The new m3 raises no update, and neither does m2. An update stands for a match that was cached
  // already and has changed.
  EXPECT_EQ(updated, std::vector<std::string>{"m1"});
  // A single true says two things: the handler ran once, and by then both m3 and the new limit
  // were in place.
  EXPECT_EQ(sawWholeBlock, std::vector<bool>{true});
  EXPECT_EQ(refreshed, 1);
  // The unchanged match is a new object all the same.
  EXPECT_NE(manager.FindMatch("m2"), oldM2);
  EXPECT_NE(LastTarget().find("Action=Match&MatchAction=RefreshMatches"), std::string::npos);
}

TEST_F(MatchManagerTest, ARefreshThatIsBehindTheCachedMatchLeavesIt) {
  // The first three cases each set back one field, and one is enough to count as behind. An equal
  // copy is not behind, so it replaces the cached one.
  struct BehindCase {
    const char* name;
    std::function<void(JsonValue&)> change;
    bool replaced;
  };
  // m1 is cached finished at 1'700'000'100 after four turns; each refresh brings another copy of it.
  const std::vector<BehindCase> cases = {
      {"reopened", [](JsonValue& m) { m["Status"] = "InProgress"; }, false},
      {"an earlier move", [](JsonValue& m) { m["LastMoveOn"] = 1'700'000'050; }, false},
      {"a turn fewer", [](JsonValue& m) { m["TurnCount"] = 3; }, false},
      {"the same", [](JsonValue&) {}, true},
      {"a later move", [](JsonValue& m) { m["LastMoveOn"] = 1'700'000'200; }, true},
  };
  // Applied to the cached copy and to the incoming one, so the two differ just in what the case
  // changes.
  const auto finished = [](JsonValue& m) {
    m["Status"] = "Complete";
    m["LastMoveOn"] = 1'700'000'100;
    m["TurnCount"] = 4;
  };
  for (const BehindCase& c : cases) {
    SCOPED_TRACE(c.name);
    InitWithTwoMatches();
    JsonValue now = MatchObjects::MatchState(kMe, {{"m1", 7}, {"m2", 8}});
    finished(now["MatchData"]["m1"]);
    Refresh(Reply({{"MatchState", now}}), false);
    // Replacement is told by the address, because in the case of an equal copy the contents would
    // not show it.
    const Match* cached = manager.FindMatch("m1");
    ASSERT_EQ(cached->Status, Match::MatchStatus_Complete);

    JsonValue other = MatchObjects::MatchState(kMe, {{"m1", 7}, {"m2", 8}});
    finished(other["MatchData"]["m1"]);
    c.change(other["MatchData"]["m1"]);
    // Cleaning keeps what it left as well.
    Refresh(Reply({{"MatchState", other}}), true);
    ASSERT_NE(manager.FindMatch("m1"), nullptr);
    // Where the incoming copy is behind, the cached object itself survives, and cleaning does not
    // drop it, as the service still lists m1.
    EXPECT_EQ(manager.FindMatch("m1") != cached, c.replaced);
  }
}

TEST_F(MatchManagerTest, ALateReplyLeavesTheParticipantStateOfALaterRequest) {
  InitWithTwoMatches();
  const auto participant = [](std::int32_t limit) {
    auto me = std::make_shared<MatchParticipant>();
    me->MatchLimit = limit;
    return me;
  };
  const int updatesBefore = meUpdated;
  // Both numbers are drawn before a state is set, like two requests that are out at the same time.
  const std::uint64_t first = manager.NextPostOrder();
  const std::uint64_t second = manager.NextPostOrder();
  // The second request's reply comes first.
  manager.SetMe(participant(2), second);
  manager.SetMe(participant(1), first);
  EXPECT_EQ(manager.Me()->MatchLimit, 2);
  // One update and not two: the late state is passed over without raising the event.
  EXPECT_EQ(meUpdated, updatesBefore + 1);

  // A late refresh block still loads its matches, not its participant state.
  JsonValue block = MatchObjects::MatchState(kMe, {{"m1", 7}, {"m2", 8}, {"m3", 9}});
  block["MatchParticipant"]["MatchLimit"] = 7;
  // The order guards the participant state alone. The block's matches are still merged, which is
  // how m3 arrives while the limit stays 2 instead of 7.
  manager.LoadRawMatchData(block, false, first);
  EXPECT_EQ(manager.Me()->MatchLimit, 2);
  EXPECT_NE(manager.FindMatch("m3"), nullptr);

  // The same request's state, or one set outside any request, is taken.
  manager.SetMe(participant(3), second);
  EXPECT_EQ(manager.Me()->MatchLimit, 3);
  manager.SetMe(participant(4));
  EXPECT_EQ(manager.Me()->MatchLimit, 4);
  manager.SetMe(participant(5), first);
  // The state set without an order did not reset the mark: `first` is still older than `second`,
  // so 5 is passed over and 4 stays.
  EXPECT_EQ(manager.Me()->MatchLimit, 4);
  // A later request's reply is taken again.
  manager.SetMe(participant(6), manager.NextPostOrder());
  EXPECT_EQ(manager.Me()->MatchLimit, 6);
}

TEST_F(MatchManagerTest, CleaningDropsWhatTheServiceNoLongerLists) {
  // `left` lists the ids expected in the cache after the refresh, with m1 and m2 cached
  // beforehand.
  struct CleanCase {
    const char* name;
    std::function<void(JsonValue&)> change;
    bool clean;
    std::vector<std::string> left;
  };
  // An entry that cannot be read counts as not listed. Cleaning therefore drops the good copy of
  // m2 cached earlier, while without cleaning that copy stays. A block with no match data empties
  // the cache when cleaning.
  const std::vector<CleanCase> cases = {
      {"m2 gone, cleaning", [](JsonValue& b) { b["MatchData"].erase("m2"); }, true, {"m1"}},
      {"m2 gone, no cleaning", [](JsonValue& b) { b["MatchData"].erase("m2"); }, false, {"m1", "m2"}},
      {"no match data, cleaning", [](JsonValue& b) { b.erase("MatchData"); }, true, {}},
      {"m2 broken, cleaning", [](JsonValue& b) { b["MatchData"]["m2"].erase("Status"); }, true, {"m1"}},
      {"m2 broken, no cleaning", [](JsonValue& b) { b["MatchData"]["m2"].erase("Status"); }, false, {"m1", "m2"}},
      {"m2 null, cleaning", [](JsonValue& b) { b["MatchData"]["m2"] = nullptr; }, true, {"m1"}},
  };
  for (const CleanCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new manager per case, so that what one case drops is not missing in the next.
    MatchManager fresh;
    InitSocialResult init;
    init.RawResponse = {{"MatchState", MatchObjects::MatchState(kMe, {{"m1", 7}, {"m2", 8}})}};
    bed.Await(fresh.Init(bed.social, init, &clock));
    JsonValue block = MatchObjects::MatchState(kMe, {{"m1", 7}, {"m2", 8}});
    c.change(block);
    bed.Reply({Reply({{"MatchState", block}}).dump()});
    bed.Await(fresh.RefreshMatches(c.clean));
    std::vector<std::string> left;
    for (const auto& [id, match] : fresh.AllMatches()) left.push_back(id);
    EXPECT_EQ(left, c.left);
  }
  // A reply without a block changes nothing, even with cleaning.
  InitWithTwoMatches();
  // Cleaning compares against a block, so with none to compare there is nothing to drop. This
  // differs from a block without match data.
  Refresh(Reply(JsonValue::object()), true);
  EXPECT_EQ(manager.AllMatches().size(), 2u);
  // Just this one refresh counts, since the cases above ran on managers the fixture does not
  // listen to.
  EXPECT_EQ(refreshed, 1);
}

TEST_F(MatchManagerTest, AMalformedBlockStopsTheLoadKeepingWhatItApplied) {
  InitWithTwoMatches();
  Engine::TestLogSink logs;
  JsonValue block = MatchObjects::MatchState(kMe, {{"m3", 9}});
  block["MatchParticipant"]["MatchLimit"] = 5;
  // An array where an object is expected stops the load at the matches. The limit of 5 was read
  // before that point, and cleaning would have come after it.
  block["MatchData"] = JsonValue::array();
  Refresh(Reply({{"MatchState", block}}), true);
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(manager.Me()->MatchLimit, 5);
  // Cleaning never ran: the earlier matches stay.
  EXPECT_EQ(manager.AllMatches().size(), 2u);

  JsonValue profiles = MatchObjects::MatchState(kMe, {{"m3", 9}});
  profiles["PlayerProfiles"] = "none";
  Refresh(Reply({{"MatchState", profiles}}), false);
  EXPECT_EQ(refreshed, 2);
  // Unreadable profiles do not cost the matches: m3 is loaded all the same.
  EXPECT_NE(manager.FindMatch("m3"), nullptr);
}

TEST_F(MatchManagerTest, PassTurnAnswersTheWholeResultAndTheOthersNone) {
  InitWithTwoMatches();
  JsonValue moved = MatchObjects::Match("m1", kMe, 7, 1'700'000'500);
  // Handing the turn to 7 makes the reply's copy differ from the cached one, so the check below
  // shows that it was stored.
  moved["ActivePlayer"] = 7;
  bed.Reply({Reply({{"NewMatch", moved}}).dump()});
  const SocialCommandResult passed =
      bed.Await(manager.PassTurn("m1", "\"{}\"", "", "", "", "", "", 0, "", "", "", false, false, "", "", 0, {}));
  EXPECT_TRUE(passed.Successful);
  EXPECT_EQ(manager.FindMatch("m1")->ActivePlayer, 7);
  // The cache changed without an event; the caller already has the result in hand.
  EXPECT_TRUE(updated.empty());
  EXPECT_NE(LastTarget().find("MatchAction=PassTurn"), std::string::npos);
  EXPECT_EQ(JsonValue::parse(bed.Posts("/SocialCompressed").back().body)["NotYourTurnIsSuccess"], true);

  // Nothing answers on this address: the exchange fails.
  SocialManager dead(bed.requests);
  dead.SetSession({.ServiceUrl = "http://127.0.0.1:9/SocialCompressed"});
  MatchManager offline;
  InitSocialResult init;
  // There is no block to load, so the answer is not checked. The call is needed to connect the
  // manager to the dead transport.
  bed.Await(offline.Init(dead, init, &clock));
  const SocialCommandResult failed =
      bed.Await(offline.PassTurn("m1", "", "", "", "", "", "", 0, "", "", "", false, false, "", "", 0, {}));
  EXPECT_FALSE(failed.Successful);
  EXPECT_EQ(failed.ErrorCode, 1001);
  // The same failure that gave `PassTurn` a code gives null here.
  EXPECT_EQ(bed.Await(offline.UpdateMatchState("m1", "\"{}\"")), nullptr);
  const DepositStakesResult lost = bed.Await(offline.DepositStakes("m1", 60));
  EXPECT_FALSE(lost.Successful);
  // With both flags false, a caller knows to find out what became of the stakes before treating
  // them as turned down.
  EXPECT_FALSE(lost.Refused) << "no answer is no refusal";
  EXPECT_FALSE(bed.Await(offline.RegisterForMatches("classic", "Default")));
  int offlineRefreshes = 0;
  auto counted = offline.OnMatchDataRefreshed.Subscribe([&] { ++offlineRefreshes; });
  bed.Await(offline.RefreshMatches(false));
  // The refresh event comes even when the exchange fails, so a listener waiting for the end of a
  // refresh is not left hanging.
  EXPECT_EQ(offlineRefreshes, 1);
}

TEST_F(MatchManagerTest, ActionsApplyTheirRepliesWhateverTheFlags) {
  InitWithTwoMatches();
  const int initialMe = meUpdated;
  JsonValue complete = MatchObjects::Match("m1", kMe, 7);
  complete["Status"] = "Complete";
  // Lists m2 alone as active, so the handler below can tell this state from the initial one with
  // two.
  JsonValue participant = MatchObjects::Participant(kMe, {"m2"});
  // A refusal on purpose: its match and its participant state must be applied in spite of the
  // flag.
  bed.Reply({JsonValue{{"Successful", false}, {"ErrorCode", 16001}, {"NewMatch", complete}, {"MyState", participant}}
                 .dump()});
  std::vector<std::string> seenOnEvent;
  auto order = manager.OnMatchUpdated.Subscribe([&](const std::string& id) {
    // Joins status and active count into one text, so a single comparison shows both states as
    // they were during the event.
    seenOnEvent.push_back(manager.FindMatch(id)->Status + "/" + std::to_string(manager.Me()->ActiveMatches.size()));
  });
  const auto reply = bed.Await(manager.CompleteMatch("m1", "\"{}\"", kMe, "", "", "", "", "", "", 0));
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(reply->ErrorCode, 16001);
  EXPECT_EQ(seenOnEvent, std::vector<std::string>{"Complete/1"});
  EXPECT_EQ(meUpdated, initialMe + 1);

  // A deposit counts only when the service's record of the match shows it:
  // not after a refusal, nor a reply whose match holds no deposit of ours.
  JsonValue undeposited = MatchObjects::Match("m2", kMe, 8);
  undeposited["Stakes"] = 60;
  JsonValue deposited = undeposited;
  // Keyed by player id, here 42 with 60 deposited. This entry is the one difference from the match
  // before it.
  deposited["DepositedStakes"] = {{std::to_string(kMe), 60}};
  struct Case {
    const char* name;
    JsonValue reply;
    bool counted;
    bool refused;
  };
  // The last two cases set neither flag. In one the reply cannot be read, in the other the reply
  // is fine but its match holds nothing beyond an id.
  const std::vector<Case> cases = {
      {"a refusal", {{"Successful", false}, {"ErrorCode", 1000}}, false, true},
      {"a match without our deposit", {{"Successful", true}, {"ErrorCode", 0}, {"NewMatch", undeposited}}, false, true},
      {"a match with our deposit", {{"Successful", true}, {"ErrorCode", 0}, {"NewMatch", deposited}}, true, false},
      {"an unreadable reply", "not json", false, false},
      {"a success whose match is unreadable",
       {{"Successful", true}, {"ErrorCode", 0}, {"NewMatch", {{"UniqueId", "m2"}}}},
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The text case is sent as it stands. Dumping it would add quotes and turn it into valid JSON.
    bed.Reply({c.reply.is_string() ? c.reply.get<std::string>() : c.reply.dump()});
    const DepositStakesResult deposit = bed.Await(manager.DepositStakes("m2", 60));
    EXPECT_EQ(deposit.Successful, c.counted);
    EXPECT_EQ(deposit.Refused, c.refused);
    EXPECT_EQ(JsonValue::parse(bed.Posts("/SocialCompressed").back().body)["StakeDepositAmount"], 60);
  }

  // Clearing leaves the cache; an action without a participant state keeps `Me`.
  Engine::TestLogSink logs;
  // Carries flags and no participant state, which this action expects: the same object stays and
  // the gap is logged.
  bed.Reply({R"({"Successful": true, "ErrorCode": 0})"});
  const auto previousMe = manager.Me();
  bed.Await(manager.ClearRecentMatches());
  EXPECT_EQ(manager.AllMatches().size(), 2u);
  EXPECT_EQ(manager.Me(), previousMe);
  EXPECT_FALSE(logs.Matching("no participant state").empty());

  bed.Reply({Reply({{"MyState", MatchObjects::Participant(kMe, {})}}).dump()});
  bed.Await(manager.BlockPlayer(7));
  bed.Await(manager.UnblockPlayer(7));
  const auto posts = bed.Posts("/SocialCompressed");
  JsonValue block = JsonValue::parse(posts[posts.size() - 2].body);
  const JsonValue unblock = JsonValue::parse(posts.back().body);
  // The same query but for the transport's cache buster.
  const auto query = [](const std::string& target) { return target.substr(0, target.find("&__cb=")); };
  EXPECT_EQ(query(posts.back().target), query(posts[posts.size() - 2].target));
  EXPECT_NE(query(posts.back().target).find("MatchAction=UpdateBlockList"), std::string::npos);
  EXPECT_EQ(block["IsAdd"], true);
  // Levels the one field that should differ; the comparison after it then proves that the rest of
  // the two bodies is the same.
  block["IsAdd"] = false;
  EXPECT_EQ(block, unblock);
}

TEST_F(MatchManagerTest, AReplyThatOutlivesTheManagerReachesNoneOfIt) {
  // The cases cover different ways to apply a reply: `PassTurn` and `DepositStakes` post directly,
  // `UpdateMatchState` goes through `Run`.
  struct Case {
    const char* name;
    std::function<Engine::Task<void>(MatchManager&)> action;
  };
  // Each reads the manager only to start its call, so it runs unbound.
  const std::vector<Case> cases = {
      {"a pass",
       [](MatchManager& gone, Engine::RunsUnbound /*unbound*/ = {}) -> Engine::Task<void> {
         co_await gone.PassTurn("m1", "\"{}\"", "", "", "", "", "", 0, "", "", "", false, false, "", "", 0, {});
       }},
      {"a deposit",
       [](MatchManager& gone, Engine::RunsUnbound /*unbound*/ = {}) -> Engine::Task<void> {
         co_await gone.DepositStakes("m1", 60);
       }},
      {"a state update",
       [](MatchManager& gone, Engine::RunsUnbound /*unbound*/ = {}) -> Engine::Task<void> {
         co_await gone.UpdateMatchState("m1", "\"{}\"");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doomed = std::make_unique<MatchManager>();
    InitSocialResult init;
    init.RawResponse = {{"MatchState", MatchObjects::MatchState(kMe, {{"m1", 7}})}};
    ASSERT_TRUE(bed.Await(doomed->Init(bed.social, init, &clock)));
    // A reply with real work in it: a later move to cache and a deposit to judge, so code that ran
    // on after the manager's end would have something to touch.
    JsonValue moved = MatchObjects::Match("m1", kMe, 7, 1'700'000'500);
    moved["Stakes"] = 60;
    moved["DepositedStakes"] = {{std::to_string(kMe), 60}};
    bed.Reply({Reply({{"NewMatch", moved}}).dump()});
    // A restart tears the client down while its request is out: its caller
    // hears that it ended with nothing, and the reply, when it comes, reaches
    // none of the freed client (under the sanitizer a touch would show).
    const std::size_t postsBefore = bed.Posts("/SocialCompressed").size();
    // The request must be under way before the manager is destroyed, and the loop must not be
    // pumped in between, or the reply could arrive in time.
    const Engine::Task<void> pending = c.action(*doomed);
    doomed.reset();
    EXPECT_NO_THROW(bed.Await(pending));
    // Waits until the post has reached the bed. Without it the round could end before there was a
    // reply to deliver.
    Engine::PumpUntil(bed.loop, [&] {
      bed.loop.Frame(0.05);
      return bed.Posts("/SocialCompressed").size() > postsBefore;
    });
    // Ten frames with 20 ms between them give the reply about 200 ms to come in and be handled
    // while the manager is gone.
    for (int frame = 0; frame < 10; ++frame) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      bed.loop.Frame(0.05);
    }
  }
}

TEST_F(MatchManagerTest, APushedUpdateOnlyRaisesTheEvent) {
  InitWithTwoMatches();
  Match* const before = manager.FindMatch("m1");
  // The push names the match by its id and brings no copy of it, so the event can fire but the
  // cached object stays the same one.
  manager.ProcessMatchUpdated({.Subject = "Match", .GameMetaData = "m1"});
  EXPECT_EQ(updated, std::vector<std::string>{"m1"});
  EXPECT_EQ(manager.FindMatch("m1"), before);
  manager.RemoveMatchFromCatch("m1");
  EXPECT_EQ(manager.FindMatch("m1"), nullptr);
  // Neither the push nor the removal asks the service for anything; a listener that wants the new
  // state has to refresh.
  EXPECT_TRUE(bed.Posts("/SocialCompressed").empty());
}

}  // namespace
}  // namespace Vevidu::Services::Social
