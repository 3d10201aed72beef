/*
 * Runs the manager against a loopback league service and a test player record. A test starts the
 * manager on a chosen table, set of effects and season, makes an award or calls Update by hand,
 * and then compares the posts that went out, the requests still owed in the record, the stats and
 * the achievement scores. Unawaited work needs frames of the loop before it shows, which Settle
 * and WaitFor provide. The record and the list of posts outlive a second Start within one test, so
 * loops over cases clear them or compare against a count taken before.
 */
#include "features/leagues/GameLeagueManager.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <optional>
#include <string>
#include <vector>

#include "common/CryptUtil.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/core/TestLogSink.h"
#include "features/leagues/ClaimLeagueRewardsCommand.h"
#include "features/leagues/LeagueCommands.h"
#include "features/leagues/LeaguesTestBed.h"
#include "match/commands/SettleMatchEndReportCommand.h"
#include "match/play/MatchEndReporter.h"
#include "player/Player.h"
#include "player/commands/RewardGrantsCommand.h"
#include "player/pipeline/LocalSimulationManager.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/pipeline/PlayerPayload.h"
#include "player/testing/PlayerTestBed.h"
#include "schema/game/match/MatchEndReport.h"
#include "services/social/leagues/LeagueManager.h"
#include "services/social/leagues/LeagueReward.h"

namespace Vevidu::Game {
namespace {

using Common::JsonValue;
using Testing::LeaguesTestBed;

// Repeats the manager's own constant, which sits in an unnamed namespace and cannot be reached
// from here. The two have to stay equal, or PointsFlagSet would look for a flag that is not
// written.
constexpr const char* kPointsFlag = "league_points_updated";

class GameLeagueManagerTest : public ::testing::Test, protected LeaguesTestBed {
 protected:
  bool PointsFlagSet() {
    const auto& flags = bed.Record().flags();
    const auto found = flags.find(kPointsFlag);
    // A flag that was never written has no entry, so a missing one counts as not set.
    return found != flags.end() && found->second == 1;
  }
  // Lets the flag command that a positive award enqueues run.
  void Settle() {
    // Awaiting an award does not cover the flag command, which Deliver lets run on its own. Twenty
    // frames of 0.05 make one second of loop time for it.
    for (int i = 0; i < 20; ++i) social.loop.Frame(0.05);
  }
};

TEST_F(GameLeagueManagerTest, PointsFollowTheTableTheLiveOpsModifiersAndTheBooster) {
  // Asks for a "vip" flag of at least 1, which this test's record does not set. The effect must
  // therefore be passed over, leaving 10 points where it would have made 30.
  JsonValue vipOnly = Modifier(3.0F, {"A"});
  vipOnly["Requirements"] = {{"Unlock", JsonValue::array({{{"requirementType", "FlagRequirement"},
                                                           {"checkType", "GreaterThanOrEqualTo"},
                                                           {"checkSubject", "vip"},
                                                           {"checkAmount", 1}}})}};
  struct Case {
    std::string name;
    std::vector<std::pair<std::string, std::int32_t>> actions;
    std::vector<JsonValue> effects;
    std::optional<std::pair<std::int32_t, std::int64_t>> booster;  // percent, seconds left
    std::int32_t quantity;
    bool includeBoost;
    std::int32_t points;
  };
  // The halves go both ways on purpose: 12.5 has to fall to 12 and 19.5 has to rise to 20, so
  // neither rounding up nor cutting off would pass both. The excesses add to 1 + 0.5 + 1.0 = 2.5
  // and give 25, where multiplying the two effects would give 30. An unknown action and a quantity
  // of 0 both end in -1.
  const std::vector<Case> cases = {
      {"the last of two entries counts", {{"A", 10}, {"A", 20}}, {}, {}, 1, true, 20},
      {"no effect", {{"A", 10}}, {}, {}, 1, true, 10},
      {"1.25 rounds 12.5 to even", {{"A", 10}}, {Modifier(1.25F, {"A"})}, {}, 1, true, 12},
      {"1.5 rounds 19.5 to even", {{"A", 13}}, {Modifier(1.5F, {"A"})}, {}, 1, true, 20},
      {"1.5 and 2.0 add their excess", {{"A", 10}}, {Modifier(1.5F, {"A"}), Modifier(2.0F, {"A"})}, {}, 1, true, 25},
      {"the wildcard names every action", {{"A", 10}}, {Modifier(1.5F, {"B", "*"})}, {}, 1, true, 15},
      {"another action's effect", {{"A", 10}}, {Modifier(2.0F, {"B"})}, {}, 1, true, 10},
      {"an effect whose requirements fail", {{"A", 10}}, {vipOnly}, {}, 1, true, 10},
      {"quantity multiplies", {{"A", 10}}, {}, {}, 3, true, 30},
      {"not configured", {{"B", 10}}, {}, {}, 1, true, -1},
      {"a zero quantity", {{"A", 10}}, {}, {}, 0, true, -1},
      {"50 % booster rounds 22.5 to even", {{"A", 15}}, {}, {{50, 60}}, 1, true, 22},
      {"the booster left out", {{"A", 15}}, {}, {{50, 60}}, 1, false, 15},
      {"an expired booster", {{"A", 15}}, {}, {{50, 0}}, 1, true, 15},
      {"a booster of 0 %", {{"A", 15}}, {}, {{0, 60}}, 1, true, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The record is shared by the cases, so the booster of the one before has to go first.
    bed.Record().clear_league_booster();
    // A booster with 0 seconds left expires at the moment it is set, and the strict comparison in
    // the manager takes it as over.
    if (c.booster) Boost(c.booster->first, c.booster->second);
    Start(League(c.actions), c.effects);
    EXPECT_EQ(manager->GetLeaguePointsForAction("A", c.quantity, c.includeBoost), c.points);
  }
}

TEST_F(GameLeagueManagerTest, AwardsSendTheirPointsAndCountTheBoosterShare) {
  struct Case {
    std::string name;
    std::function<Engine::Task<bool>(GameLeagueManager&)> award;
    std::int32_t boosterPercent;
    bool result;
    std::vector<std::int32_t> sent;
    bool flag;
  };
  // The action scores 10, so a multiplier of 2 sends 20, and 30 under the 50 % booster. "Z" has a
  // live-ops effect but no table entry, and an effect alone must not make it score. Given 0 points
  // are sent while negative ones are turned away, yet UpdateScore passes a deduction on. The flag
  // follows positive amounts alone.
  const std::vector<Case> cases = {
      {"an action at multiplier 0", [](auto& m) { return m.LogLeagueAction("A", 0); }, 0, false, {}, false},
      {"an action at multiplier 2", [](auto& m) { return m.LogLeagueAction("A", 2); }, 0, true, {20}, true},
      {"the same under a 50 % booster", [](auto& m) { return m.LogLeagueAction("A", 2); }, 50, true, {30}, true},
      {"an action not configured", [](auto& m) { return m.LogLeagueAction("Z", 1); }, 0, false, {}, false},
      {"0 points still go out", [](auto& m) { return m.GivePoints(0, 1, ""); }, 0, true, {0}, false},
      {"negative points", [](auto& m) { return m.GivePoints(-5, 1, ""); }, 0, false, {}, false},
      {"given points at multiplier 0", [](auto& m) { return m.GivePoints(5, 0, ""); }, 0, false, {}, false},
      {"given points ignore the modifiers", [](auto& m) { return m.GivePoints(7, 2, "grant"); }, 0, true, {14}, true},
      {"a negative change", [](auto& m) { return m.UpdateScore(-100); }, 0, true, {-100}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Flag, booster and achievement scores are left over from the case before, and a stale flag
    // would hide an award that fails to set it.
    bed.Record().mutable_flags()->erase(kPointsFlag);
    bed.Record().clear_league_booster();
    if (c.boosterPercent > 0) Boost(c.boosterPercent, 600);
    achievements.Scored.clear();
    Start(League({{"A", 10}}), {Modifier(1.5F, {"Z"})});
    // Cleared after the start, so that a dirty board further down can only come from the award.
    leagues->LeagueLeaderboard()->IsDirty = false;
    // The posted scores pile up over the cases. Only what comes after this count belongs to the
    // award under test.
    const std::size_t before = SentScores().size();
    EXPECT_EQ(Await(c.award(*manager)), c.result);
    Settle();
    const auto all = SentScores();
    EXPECT_EQ(std::vector<std::int32_t>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.sent);
    EXPECT_EQ(PointsFlagSet(), c.flag);
    // Every change that went out is scored for the achievements and dirties the board.
    ASSERT_EQ(achievements.Scored.size(), c.sent.size());
    EXPECT_EQ(leagues->LeagueLeaderboard()->IsDirty, !c.sent.empty());
    if (!c.sent.empty()) {
      EXPECT_EQ(achievements.Scored[0].type, game::LeagueAchievementScoreAction);
      ASSERT_EQ(achievements.Scored[0].values.size(), 1U);
      EXPECT_EQ(std::get<std::int32_t>(achievements.Scored[0].values[0].value), c.sent[0]);
    }
  }
}

// A restart frees the manager while its score and a developer action are on
// the wire; their replies reach none of it (the sanitizers check that).
TEST_F(GameLeagueManagerTest, AScoreOrActionWhoseManagerWentEndsWithoutIt) {
  Start(League({{"A", 10}}));
  // Neither task is awaited yet, so both are still waiting for their replies when the manager
  // goes.
  const Engine::Task<bool> scoring = manager->UpdateScore(20);
  const Engine::Task<bool> acting = manager->AdminFinishLeague();
  // Members are destroyed in reverse order, so the flow scope, declared last, ends both flows
  // while the league client reference and the table of sends still stand.
  manager.reset();
  // Their callers hear that they ended with nothing; the service still took the score.
  EXPECT_FALSE(Await(scoring));
  EXPECT_FALSE(Await(acting));
  // The replies come in during these frames, after the manager is gone. A flow that had survived
  // would touch freed memory here.
  Settle();
  EXPECT_EQ(SentScores(), std::vector<std::int32_t>{20});
}

TEST_F(GameLeagueManagerTest, ABoosterOf50PercentOn15IsCountedAs15And7) {
  // 15 × 1.5 is 22.5 and rounds to 22. The booster's share is 22 - 15 = 7, taken from the rounded
  // total, so the two counted numbers add up to the sent one.
  Boost(50, 600);
  Start(League({{"A", 15}}));
  // Leaves out whatever the start counted, so that the one entry expected below is the award's.
  bed.Stats.Counts.clear();
  EXPECT_TRUE(Await(manager->LogLeagueAction("A", 1)));
  EXPECT_EQ(SentScores().back(), 22);
  ASSERT_EQ(bed.Stats.Counts.size(), 1U);
  const auto& props = bed.Stats.Counts[0].Properties;
  EXPECT_EQ(bed.Stats.Counts[0].Action, StatsAction::leagues_add_points);
  EXPECT_EQ(std::get<std::int32_t>(props.at(StatsProp::quantity)), 15);
  EXPECT_EQ(std::get<std::int32_t>(props.at(StatsProp::leagues_booster_quantity)), 7);
  EXPECT_EQ(std::get<std::string>(props.at(StatsProp::source)), "A");
}

TEST_F(GameLeagueManagerTest, NothingGoesOutWhileDisabledOrUnregistered) {
  // No league configuration at all: the leagues are off, and each call ends before it prices or
  // keeps anything.
  Start(std::nullopt);
  EXPECT_FALSE(manager->IsEnabled());
  EXPECT_FALSE(Await(manager->LogLeagueAction("A", 1)));
  EXPECT_FALSE(Await(manager->GivePoints(5, 1, "")));
  EXPECT_FALSE(Await(manager->RegisterIfRequired()));
  // An empty current league stands for a player who is not registered. The awards answer false
  // because nothing was sent, although their points are now owed in the record.
  Start(League({{"A", 10}}), {}, "");
  EXPECT_FALSE(manager->IsRegistered());
  EXPECT_FALSE(Await(manager->LogLeagueAction("A", 1)));
  EXPECT_FALSE(Await(manager->GivePoints(5, 1, "")));
  EXPECT_EQ(manager->Position(), -1);
  EXPECT_TRUE(SentScores().empty());
  // Registration waits for the feature.
  SetFlag(Testing::LeaguesTestContent::LeaguesFlag, 0);
  EXPECT_FALSE(Await(manager->RegisterIfRequired()));
  EXPECT_TRUE(social.Posts("/SocialCompressed").empty());
  SetFlag(Testing::LeaguesTestContent::LeaguesFlag, 1);
  EXPECT_TRUE(Await(manager->RegisterIfRequired()));
  EXPECT_EQ(social.Posts("/SocialCompressed").size(), 1U);
}

// The tokens and amounts of the record's owed league points.
std::vector<std::pair<std::string, std::int32_t>> OwedPoints(const game::Player& record) {
  // Keeps the record's order, in which new requests are added at the end, so the pairs come oldest
  // first.
  std::vector<std::pair<std::string, std::int32_t>> owed;
  for (const auto& request : record.owed_service_requests()) {
    if (request.has_league_score()) owed.emplace_back(request.token(), request.league_score().amount());
  }
  return owed;
}

JsonValue LeagueReply(bool successful, std::int32_t errorCode, const std::string& league) {
  // The player part matters as much as the result: the league named in it becomes the player's
  // current one, and a non-empty league is what makes the player count as registered.
  return {{"Successful", successful},
          {"ErrorCode", errorCode},
          {"Player",
           {{"PlayerId", LeaguesTestBed::kMe}, {"CurrentLeague", league}, {"LeagueRewards", JsonValue::array()}}}};
}

// Points whose request is lost stay in the record, with the season they were won in, and go again under their token
// at each tick until the service acknowledges them; one it refuses for good is let go. A session the service no longer
// takes keeps them for the next one.
TEST_F(GameLeagueManagerTest, LostPointsAreKeptAndSentAgainWithTheirTokenUntilAcknowledged) {
  // The reply to the second try decides. Success and the refusal for good take the points out of
  // the record; every other error, a session that has run out included, must leave them in.
  const struct {
    const char* name;
    JsonValue retryReply;
    bool kept;
  } cases[] = {
      {"acknowledged", LeagueReply(true, 0, "T1"), false},
      {"refused for good", LeagueReply(false, 1002, "T1"), false},
      {"lost again", LeagueReply(false, 1000, "T1"), true},
      {"an expired session", {{"Successful", false}, {"ErrorCode", 1005}}, true},
      {"an unknown session", {{"Successful", false}, {"ErrorCode", 1004}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::TestLogSink log;
    // The cases that keep their points leave them in the record, and the next case expects exactly
    // one owed entry.
    bed.Record().clear_owed_service_requests();
    Start(League({{"A", 10}}));
    // The score posts: the ticks' board refreshes left out.
    const auto posts = [&] {
      auto all = social.Posts("/SocialCompressed");
      // Registrations and board refreshes go to the same address as scores. Only a score carries
      // an "Amount", so the others are dropped by that.
      std::erase_if(all, [](const auto& post) { return !JsonValue::parse(post.body).contains("Amount"); });
      return all;
    };
    const std::size_t before = posts().size();
    // Replies are queued ahead of the request they answer, so this one has to be set before the
    // award is made.
    social.Reply({LeagueReply(false, 1000, "T1").dump()});
    EXPECT_FALSE(Await(manager->LogLeagueAction("A", 2)));
    const auto owed = OwedPoints(bed.Record());
    ASSERT_EQ(owed.size(), 1U);
    EXPECT_EQ(owed[0].second, 20);
    EXPECT_EQ(JsonValue::parse(posts().back().body)["AdToken"], owed[0].first);
    // With a season of 0 the comparison on the next line would also pass if no season had been
    // noted.
    ASSERT_GT(leagues->CurrentSeason(), 0);
    EXPECT_EQ(bed.Record().owed_service_requests(0).league_score().season(), leagues->CurrentSeason());
    EXPECT_EQ(log.Matching("Failed to submit the league score 20 (1000); it is kept and sent again").size(), 1U);

    social.Reply({c.retryReply.dump()});
    // Only the score goes out at the tick: no board refresh is left on the wire when the next case starts anew.
    leagues->LeagueLeaderboard()->IsDirty = false;
    // One tick, made by hand. It has to find the owed entry in the record by itself, as nothing
    // else hands it the token.
    manager->Update();
    if (c.kept) {
      // Points that are kept change nothing in the record to wait for, so the second log line
      // marks the end of the try. In the other branch the emptied record does.
      WaitFor([&] { return log.Matching("it is kept and sent again").size() == 2; });
      // Compared whole: same token, same amount and still a single entry, so trying again does not
      // owe the points a second time.
      EXPECT_EQ(OwedPoints(bed.Record()), owed);
    } else {
      WaitFor([&] { return bed.Record().owed_service_requests().empty(); });
    }
    // One post for the award and one for the tick. A third would mean that the send under way was
    // not joined.
    EXPECT_EQ(posts().size(), before + 2);
    EXPECT_EQ(JsonValue::parse(posts().back().body)["AdToken"], owed[0].first);
    EXPECT_EQ(SentScores().back(), 20);
  }
}

// Points won while the league registration is lost wait in the record; the tick registers, then sends them. A boot
// finds what the record still owes and sends it too.
TEST_F(GameLeagueManagerTest, PointsWonWhileUnregisteredOrBeforeABootReachTheServiceOnce) {
  // The reply queued next is for the registration. The award must not use it up, since it is not
  // allowed to post while unregistered.
  Start(League({{"A", 10}}), {}, "");
  social.Reply({LeagueReply(true, 0, "T1").dump()});
  EXPECT_FALSE(Await(manager->LogLeagueAction("A", 1)));
  EXPECT_FALSE(manager->IsRegistered());
  ASSERT_EQ(OwedPoints(bed.Record()).size(), 1U);
  EXPECT_TRUE(SentScores().empty());
  // A tick that finds no registration only asks for one and returns, so it takes a second Update
  // to send the points.
  manager->Update();
  WaitFor([&] { return manager->IsRegistered(); });
  manager->Update();
  WaitFor([&] { return bed.Record().owed_service_requests().empty(); });
  EXPECT_EQ(SentScores(), std::vector<std::int32_t>{10});

  // Put into the record by hand, as an earlier run would have left it. It names no season and so
  // must go out whichever season is running.
  game::OwedServiceRequest kept;
  kept.set_token("boot-token");
  kept.mutable_league_score()->set_amount(35);
  *bed.Record().add_owed_service_requests() = kept;
  // A new manager on the same record plays the part of a boot. The session start alone has to send
  // the entry, as no tick is made here.
  Start(League({{"A", 10}}));
  manager->OnSessionStart();
  WaitFor([&] { return bed.Record().owed_service_requests().empty(); });
  // The 10 points settled before the boot are not sent again.
  EXPECT_EQ(SentScores(), (std::vector<std::int32_t>{10, 35}));
  EXPECT_EQ(JsonValue::parse(social.Posts("/SocialCompressed").back().body)["AdToken"], "boot-token");
}

// Points still owed from a season that has ended are let go unsent: sent now, the service would count them into the
// running one. Those of the running season, and those of a record that noted no season, go as ever.
TEST_F(GameLeagueManagerTest, PointsOwedFromASeasonThatEndedAreLetGoUnsent) {
  // Season 4 is the running one: 3 has ended, 4 goes on, and 0 is what a record without a noted
  // season holds.
  const struct {
    const char* token;
    std::int32_t season;
    std::int32_t amount;
  } owed[] = {{"ended", 3, 20}, {"running", 4, 35}, {"unnoted", 0, 40}};
  for (const auto& entry : owed) {
    game::OwedServiceRequest& request = *bed.Record().add_owed_service_requests();
    request.set_token(entry.token);
    request.mutable_league_score()->set_amount(entry.amount);
    request.mutable_league_score()->set_season(entry.season);
  }
  // The base time lies three weeks and one minute back, so three weekly seasons are over and the
  // fourth is a minute old. The minute keeps the clock off the exact change of season.
  Start(League({{"A", 10}}, {"T0", "T1", "T2"}, kNoon - 3 * kWeek - 60));
  ASSERT_EQ(leagues->CurrentSeason(), 4);
  manager->OnSessionStart();
  // The dropped entry is settled like the two that were sent, so an empty record marks the end for
  // all three.
  WaitFor([&] { return bed.Record().owed_service_requests().empty(); });
  std::vector<std::int32_t> sent = SentScores();
  // The sends start together, so the test does not rely on the order in which they arrive.
  std::sort(sent.begin(), sent.end());
  EXPECT_EQ(sent, (std::vector<std::int32_t>{35, 40}));
}

// The tokens the league scores went out under, oldest first.
std::vector<std::string> PostedTokens(const Services::Social::SocialLoopbackBed& social) {
  std::vector<std::string> tokens;
  for (const auto& post : social.Posts("/SocialCompressed")) {
    // Parsing without exceptions gives a discarded value for a body that is not JSON. The object
    // check then skips it, so such a post does not end the test.
    const auto body = JsonValue::parse(post.body, nullptr, false);
    if (body.is_object() && body.contains("Amount")) tokens.push_back(body["AdToken"].get<std::string>());
  }
  return tokens;
}

// A league-score grant (an action's points, or plain points) is owed in the write of the command that grants it:
// the disk after that command holds the points, and what goes out is sent under their tokens.
TEST_F(GameLeagueManagerTest, AGrantsLeaguePointsAreOwedInTheGrantingCommandsOwnWrite) {
  Boost(50, 600);
  Start(League({{"PlayMatch", 3}}));
  // The grant command finds the manager through the service locator, which therefore has to know
  // it before the command runs.
  ServiceLocator::SetLeagues(manager.get());
  game::Grant byAction;
  byAction.set_grant_type(game::LeagueScoreGrant);
  byAction.set_grant_subject("PlayMatch");
  // Not used in the price: with a subject the grant is worth one action's table entry, 3 points
  // here.
  byAction.set_grant_amount(1);
  game::Grant plain;
  plain.set_grant_type(game::LeagueScoreGrant);
  plain.set_grant_amount(10);
  std::optional<game::Player> disk;
  // Copies the record right after the grant command and before any later one runs. Points owed by
  // a command of their own would be missing from this copy.
  bed.Manager().ObserveCommands([&](const game::PlayerCommand& command, const game::PlayerCommandResult&) {
    if (command.has_reward_grants()) disk = bed.Record();
  });
  ASSERT_TRUE(
      Await(game::Enqueue(RewardGrantsCommand::Create({byAction, plain}, GrantContextType::Unknown))).successful());
  // The observer refers to a local of this test and must not be called by the commands that settle
  // the points.
  bed.Manager().ObserveCommands(nullptr);
  ASSERT_TRUE(disk.has_value());
  const auto owed = OwedPoints(*disk);
  ASSERT_EQ(owed.size(), 2U) << "both grants' points are on the disk with the grant";
  // 3 × 1.5 is 4.5 and rounds to 4, while the plain 10 become 15. The booster is applied once to
  // each grant and not to their sum.
  EXPECT_EQ(owed[0].second, 4) << "3 under the 50 % booster, to even";
  EXPECT_EQ(owed[1].second, 15);
  for (const auto& request : disk->owed_service_requests())
    EXPECT_EQ(request.league_score().season(), leagues->CurrentSeason()) << "owed for the season it was won in";
  WaitFor([&] { return bed.Record().owed_service_requests().empty(); });
  EXPECT_EQ(PostedTokens(social), (std::vector<std::string>{owed[0].first, owed[1].first}));
  // Takes the manager out of the locator before the fixture frees it, as the pointer would
  // otherwise be left dangling for the next test.
  ServiceLocator::SetLeagues(nullptr);
}

// The disk as each write of a won match's league step leaves it: the points are owed in the write that lists the
// step done, so no disk owes them for a step still to make, and a boot on any disk sends them under the step's
// token, counting them once.
TEST_F(GameLeagueManagerTest, AMatchsLeaguePointsKilledAfterAnyWriteAreOwedWithTheirStepAndCountedOnce) {
  bed.Registry.Register<SettleMatchEndReportCommand>(game::PlayerCommand::kSettleMatchEndReport,
                                                     &game::PlayerCommand::settle_match_end_report);
  game::MatchEndReport& kept = *bed.Record().add_match_end_reports();
  kept.set_match_id("m");
  kept.set_kind(game::MatchEndReport::OTHER);
  kept.set_outcome(game::MatchEndReport::WON);
  kept.set_league_action_key("A");
  // Goes through the whole list of stats, which grows over the runs, so the loop below compares
  // its value before and after.
  const auto counted = [&] {
    std::size_t counts = 0;
    for (const auto& call : bed.Stats.Counts) counts += call.Action == StatsAction::leagues_add_points ? 1 : 0;
    return counts;
  };
  // A report that is gone counts as done too, since it leaves the record only after its steps.
  const auto stepDone = [](const game::Player& record) {
    const game::MatchEndReport* report = game::FindMatchEndReport(record, "m");
    return report == nullptr || game::IsReportStepDone(*report, "league");
  };
  Start(League({{"A", 10}}));
  ServiceLocator::SetLeagues(manager.get());
  // The first entry is the disk before any write. The observer then adds one copy for each
  // command, so every point at which a kill could fall between two writes gets its own run.
  std::vector<game::Player> disks = {bed.Record()};
  bed.Manager().ObserveCommands(
      [&](const game::PlayerCommand&, const game::PlayerCommandResult&) { disks.push_back(bed.Record()); });
  Await(MatchEndReporter::Run(kept));
  WaitFor([&] { return bed.Record().owed_service_requests().empty(); });
  bed.Manager().ObserveCommands(nullptr);
  // The token is made of the match id and the step's name. Being the same at each run, it lets the
  // service recognise a repeat.
  ASSERT_EQ(PostedTokens(social), std::vector<std::string>{"m/league"});

  for (std::size_t write = 0; write < disks.size(); ++write) {
    SCOPED_TRACE("killed after write " + std::to_string(write));
    const game::Player& disk = disks[write];
    EXPECT_TRUE(OwedPoints(disk).empty() || stepDone(disk)) << "owed only with the step listed";
    // Puts the record back to what this disk held, and the new manager started on it knows nothing
    // of the first run.
    bed.Record() = disk;
    Start(League({{"A", 10}}));
    ServiceLocator::SetLeagues(manager.get());
    const std::size_t posts = PostedTokens(social).size();
    const std::size_t countsBefore = counted();
    // Sends the points if this disk already owes them. A report still on the disk is then run
    // again, as after a real boot.
    manager->OnSessionStart();
    if (const game::MatchEndReport* left = game::FindMatchEndReport(bed.Record(), "m")) {
      Await(MatchEndReporter::Run(*left));
    }
    WaitFor([&] { return bed.Record().owed_service_requests().empty(); });
    // A disk that lists the step done must add no count, since the points were counted before that
    // write. One without it has to make the step in full and count it once.
    EXPECT_EQ(counted() - countsBefore, stepDone(disk) ? 0U : 1U) << "the points are counted in one run alone";
    const std::vector<std::string> tokens = PostedTokens(social);
    // A disk may post points that the service took before the kill. That is allowed as long as the
    // token is the same one.
    for (std::size_t i = posts; i < tokens.size(); ++i) EXPECT_EQ(tokens[i], "m/league");
    EXPECT_EQ(game::FindMatchEndReport(bed.Record(), "m"), nullptr);
  }
  ServiceLocator::SetLeagues(nullptr);
}

TEST_F(GameLeagueManagerTest, ThePositionCountsFromOneOnceTheBoardIsLoaded) {
  // The last argument leaves the board unloaded, which must give -1 even though the player is
  // registered. With the board, the player's place 1, counted from 0, is shown as 2.
  Start(League({{"A", 10}}), {}, "T1", false);
  EXPECT_EQ(manager->Position(), -1);
  Start(League({{"A", 10}}));
  EXPECT_EQ(manager->Position(), 2);
}

TEST_F(GameLeagueManagerTest, BotsShowTheirLeagueByIdRemainderBelowTheCap) {
  // Lowest tier first, as the manager's search for neighbours expects. It contains the caps of all
  // seasons, so each of them can be met on the way up.
  const std::vector<std::string> ladder = {"Beginner1", "Beginner2", "Beginner3", "Rookie1", "Rookie2",
                                           "Rookie3",   "Pro1",      "Pro2",      "Pro3",    "Genius",
                                           "Genius2",   "Genius3",   "Champion"};
  struct Case {
    std::int32_t season;
    std::string own;
    std::int64_t botId;
    std::string shown;
  };
  // Bot 14 has remainder 4 and goes up two: from Pro1 to Pro3, but from Pro2 only to Pro3, as
  // Genius is the cap. From Genius2, above the cap, it reaches Champion. Bot 10 goes down two and
  // stops at the lowest tier. Bot -1 goes down three, from Pro1 to Rookie1. In season 13 the cap
  // is Pro1, so Rookie2 stops at Rookie3.
  const std::vector<Case> cases = {
      {1, "Pro1", 12, "Pro1"},
      {1, "Pro1", 14, "Pro3"},
      {1, "Pro1", 13, "Pro2"},
      {1, "Pro2", 14, "Pro3"},
      {1, "Pro1", 10, "Rookie2"},
      {1, "Beginner2", 10, "Beginner1"},
      {1, "Beginner1", 11, "Beginner1"},
      {1, "Genius2", 14, "Champion"},
      {13, "Rookie2", 4, "Rookie3"},
      {12, "Rookie1", 9, "Rookie2"},
      {1, "Pro1", -1, "Rookie1"},
      {1, "Unknown", 14, "Unknown"},
      {1, "", 14, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.own + " " + std::to_string(c.botId) + " season " + std::to_string(c.season));
    // The base time is moved back by the seasons already over plus a minute, which puts the clock
    // just inside the wanted season.
    Start(League({{"A", 10}}, ladder, kNoon - (c.season - 1) * kWeek - 60), {}, c.own);
    ASSERT_EQ(leagues->CurrentSeason(), c.season);
    Common::PlayerProfile bot;
    bot.PlayerId = c.botId;
    EXPECT_EQ(manager->GetBotLeague(bot), c.shown);
  }
  // Thirteen weeks over make this season 14, whose cap no case above reads.
  Start(League({{"A", 10}}, ladder, kNoon - 13 * kWeek - 60));
  EXPECT_EQ(manager->GetMaxBotLeague(), "Pro2");
}

TEST_F(GameLeagueManagerTest, TiersSeasonEndAndNeighbours) {
  Start(League({{"A", 10}}));
  ASSERT_NE(manager->CurrentTier(), nullptr);
  EXPECT_EQ(manager->CurrentTier()->Id, "T1");
  // The ends of the ladder and an unknown id all give null, so callers need no second way to tell
  // them apart.
  EXPECT_EQ(manager->GetPreviousLeague("T0"), nullptr);
  EXPECT_EQ(manager->GetPreviousLeague("T1")->Id, "T0");
  EXPECT_EQ(manager->GetNextLeague("T1")->Id, "T2");
  EXPECT_EQ(manager->GetNextLeague("T2"), nullptr);
  EXPECT_EQ(manager->GetNextLeague("nope"), nullptr);
  // Season 1 began a day ago and runs a week.
  EXPECT_EQ(manager->TimeTillNextLeague().TotalSeconds(), 6 * 86'400);
}

TEST_F(GameLeagueManagerTest, TheNotificationsAreTheSeasonEndAndFiveOClockADayAndAHalfBefore) {
  // Ten hours before the end only the end is still ahead.
  Start(League({{"A", 10}}, {"T0", "T1", "T2"}, kNoon + 10 * 3600LL - kWeek));
  // The season ends at the base time plus one week, ten hours from now. The reminder falls at
  // least about 19 hours before an end, so its moment has passed and it is left out.
  manager->ScheduleLocalNotifications();
  ASSERT_EQ(notifications.Scheduled.size(), 1U);
  EXPECT_EQ(notifications.Scheduled[0].stats, "leagues:ended");
  EXPECT_EQ(notifications.Scheduled[0].at, Common::DateTimeExtensions::FromUnixTime(kNoon + 10 * 3600LL));

  notifications.Scheduled.clear();
  Start(League({{"A", 10}}, {"T0", "T1", "T2"}, kNoon + 3LL * 86'400 - kWeek));
  manager->ScheduleLocalNotifications();
  // Three days ahead leave room for both. The notice of the end is scheduled first, which is why
  // the reminder sits at index 1.
  ASSERT_EQ(notifications.Scheduled.size(), 2U);
  EXPECT_EQ(notifications.Scheduled[1].stats, "leagues:ending");
  // Compared in local time, because 17:00 holds there; the hour in UTC depends on the zone of the
  // machine that runs the test.
  const Common::DateTime reminder = notifications.Scheduled[1].at.ToLocalTime();
  EXPECT_EQ(reminder.Hour(), 17);
  EXPECT_EQ(reminder.Date(),
            Common::DateTimeExtensions::FromUnixTime(kNoon + 3LL * 86'400 - 36LL * 3600).ToLocalTime().Date());

  notifications.Scheduled.clear();
  Start(League({{"A", 10}}), {}, "");
  manager->ScheduleLocalNotifications();
  EXPECT_TRUE(notifications.Scheduled.empty()) << "not registered";
}

TEST_F(GameLeagueManagerTest, AClaimedOrLocallyRecordedSeasonIsNotOfferedAgain) {
  // Season 4 is claimed on the service, 5 and 6 are open. The service's list stays as it is for
  // the whole test, so any change in the answer comes from the player record.
  const JsonValue rewards = JsonValue::array(
      {{{"Season", 4}, {"Claimed", true}}, {{"Season", 5}, {"Claimed", false}}, {{"Season", 6}, {"Claimed", false}}});
  Start(League({{"A", 10}}), {}, "T1", true, rewards);
  ASSERT_NE(manager->GetFirstUnclaimedReward(), nullptr);
  EXPECT_EQ(manager->GetFirstUnclaimedReward()->Season, 5);
  (*bed.Record().mutable_league_rewards())[5].set_season(5);
  // Season 5 is now in the record while the service still lists it as open, and the search has to
  // go on to 6.
  ASSERT_NE(manager->GetFirstUnclaimedReward(), nullptr);
  EXPECT_EQ(manager->GetFirstUnclaimedReward()->Season, 6);
  (*bed.Record().mutable_league_rewards())[6].set_season(6);
  EXPECT_EQ(manager->GetFirstUnclaimedReward(), nullptr);
}

TEST_F(GameLeagueManagerTest, TheSeenSeasonIsCountedWithItsResult) {
  const JsonValue rewards = JsonValue::array(
      {{{"Season", 5}, {"Position", 0}, {"DidPromote", true}, {"NewLeague", "T2"}, {"Claimed", false}}});
  Start(League({{"A", 10}}), {}, "T1", true, rewards);
  // A null reward ends before anything is counted or claimed.
  EXPECT_FALSE(Await(manager->MarkLeagueRewardSeen(nullptr, 0)));
  bed.Stats.Counts.clear();
  // The score is passed in by the caller and not read from the reward, so 140 has to turn up
  // unchanged in the stats.
  EXPECT_TRUE(Await(manager->MarkLeagueRewardSeen(manager->GetFirstUnclaimedReward(), 140)));
  ASSERT_EQ(bed.Stats.Counts.size(), 1U);
  const auto& props = bed.Stats.Counts[0].Properties;
  EXPECT_EQ(std::get<std::string>(props.at(StatsProp::result)), "promoted");
  EXPECT_EQ(std::get<std::int32_t>(props.at(StatsProp::points)), 140);
  EXPECT_EQ(std::get<std::string>(props.at(StatsProp::next_league)), "T2");
}

TEST_F(GameLeagueManagerTest, ASeasonsClaimReachesTheServiceOnlyOnceItsPaymentIsOnTheDisk) {
  const JsonValue rewards = JsonValue::array({{{"Season", 5}, {"Position", 0}, {"Claimed", false}}});
  LeagueCommands::Register(bed.Registry);
  Start(League({{"A", 10}}), {}, "T1", true, rewards);
  // The reward is picked up before the claim command, for after it the record holds season 5 and
  // the search would return null.
  const auto* season = manager->GetFirstUnclaimedReward();
  ASSERT_NE(season, nullptr);
  // Saved just now: the record's next save falls due only seconds later.
  ASSERT_TRUE(Await(bed.Manager().SaveToDevice()));
  // Writes season 5 into the record in memory. The disk still holds the save from just before, so
  // only a save made by MarkLeagueRewardSeen can bring the season there.
  ASSERT_TRUE(bed.Run(ClaimLeagueRewardsCommand::Create(5, 0, "", nullptr)).successful());
  EXPECT_TRUE(Await(manager->MarkLeagueRewardSeen(season, 0)));
  // Waits until the writing is finished, since the file is read back right after.
  bed.Manager().WaitForSaves();
  const auto onDisk = bed.Manager().SaveFiles().ReadSaveState(PlayerTestBed::PlayerId);
  ASSERT_TRUE(onDisk.has_value());
  const Common::CryptUtil crypt(bed.Environment.VediVaraSessionId, bed.Environment.SaveCipherSalt);
  const game::Player saved = PlayerPayload::Decode(
      std::span(reinterpret_cast<const std::uint8_t*>(onDisk->pay_load().data()), onDisk->pay_load().size()), crypt);
  // Read from the decoded file and not from the live record, which has held the season since the
  // command ran.
  EXPECT_TRUE(saved.league_rewards().contains(5));
}

}  // namespace
}  // namespace Vevidu::Game
