/*
 * Tests ladder claims, prompt claims and the ladder manager against a small content pack and a
 * clock the tests set themselves. The fixture registers the commands on a player test bed; a test
 * sets the time, executes a command, then checks the result, the coins, the stored record and the
 * log. Table-driven tests run their rows on one player, so they clear the record they depend on
 * before a row and measure coins as a difference. Times are offsets in seconds from one fixed
 * moment.
 */
#include "features/ads/WatchToEarnCommands.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "features/ads/AdLadderManager.h"
#include "player/Player.h"
#include "player/ports/ILocalNotifManager.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

constexpr std::int32_t kLadder = KnownETs::FeatureW2ELadder;
// Id of a template that has a ladder and its tag but no feature component, so the manager is
// expected to leave it out.
constexpr std::int32_t kNotAFeature = 160001;

// Used while the content is built. Inside the tests the fixture's own Coins(), which takes no
// argument, hides this function.
game::Grant Coins(std::int32_t amount) {
  game::Grant grant;
  grant.set_grant_type(game::GrantType::ResourceGrant);
  grant.set_grant_subject_id(KnownETs::Coins);
  grant.set_grant_amount(amount);
  return grant;
}

// Three rungs of 10, 20 and 30 coins over a day; the middle one is free.
TestContentPack Content() {
  TestContentPack pack;
  TestResources::Add(pack, KnownETs::Coins, 0, 1'000'000);
  auto& ladder = pack.Add(kLadder, "FeatureW2ELadder", {game::EntityTag::AdLadder});
  // Looks like a call without effect, but asking protobuf for the mutable submessage marks it as
  // present. That empty component is what makes this ladder a feature.
  ladder.mutable_components()->mutable_feature();
  auto& component = *ladder.mutable_components()->mutable_ad_ladder();
  component.set_duration_seconds(86400);
  component.mutable_period_reset_notif()->set_key("ladder_reset_body");
  for (int amount : {10, 20, 30}) {
    auto& tier = *component.add_tiers();
    *tier.add_grants() = Coins(amount);
    // True for the 20-coin rung alone, so the ladder is free only after exactly one claim.
    tier.set_isfree(amount == 20);
  }
  // Gets a full copy of the ladder's component, so the two templates differ in id, name and the
  // missing feature component. A different outcome in the manager then comes from that component.
  auto& orphan = pack.Add(kNotAFeature, "LadderWithoutFeature", {game::EntityTag::AdLadder});
  *orphan.mutable_components()->mutable_ad_ladder() = component;

  auto& prompt = pack.Add(KnownETs::FeatureW2EPrompt, "FeatureW2EPrompt");
  auto& tuning = *prompt.mutable_components()->mutable_ad_tuning();
  tuning.set_is_forced(true);
  // The prompt's rows lie on both sides of this spacing: 601 seconds ago is far enough, 30 is too
  // soon.
  tuning.set_seconds_between_force(600);
  tuning.set_min_seconds_since_app_start(100000);  // never blocks a claim
  *prompt.mutable_components()->mutable_w2e_prompt()->mutable_grant() = Coins(75);
  return pack;
}

const Common::DateTime kTen(2026, 3, 2, 10, 0, 0, Common::DateTimeKind::Utc);

// GoogleTest makes a new fixture for each test, so players and logs are not shared between tests,
// though they are between the rows of a loop.
class WatchToEarnTest : public ::testing::Test {
 protected:
  WatchToEarnTest() : bed_(Content()) { WatchToEarnCommands::Register(bed_.Registry); }

  // Sets the clock before executing, because the claim carries no time of its own. The clock stays
  // at that moment afterwards.
  game::PlayerCommandResult ClaimAt(Common::DateTime when) {
    bed_.Time.Set(when);
    return bed_.Execute(ClaimAdLadderRewardCommand::Create(kLadder));
  }
  std::int32_t Coins() { return bed_.Player().GetCoins(); }

  PlayerTestBed bed_;
  Engine::TestLogSink log_;
};

TEST_F(WatchToEarnTest, ClaimsClimbTheLadderWithinItsPeriodAndStartOverAfterIt) {
  struct Claim {
    const char* name;
    // Given as an offset from kTen, so 86400 is the same time on the next day and the last second
    // that still belongs to the period.
    double secondsAfterTen;
    std::int32_t coinsGained;
    std::int32_t tierAfter;
    // When the period is expected to have begun. It stays at the first claim's time while the
    // period runs and moves only when a claim starts over, as with 86401 in the second row.
    double beginAfterTen;
  };
  struct Case {
    const char* name;
    std::vector<Claim> claims;
  };
  const std::vector<Case> cases = {
      {"a day to the second still counts",
       {{"10:00", 0, 10, 1, 0}, {"11:00", 3600, 20, 2, 0}, {"next 10:00:00", 86400, 30, 3, 0}}},
      {"a second later starts over",
       {{"10:00", 0, 10, 1, 0}, {"11:00", 3600, 20, 2, 0}, {"next 10:00:01", 86401, 10, 1, 86401}}},
      // A spent ladder has nothing left: the repeat answers OK and pays nothing, so it never ends the game.
      {"a fourth claim in the period pays nothing",
       {{"10:00", 0, 10, 1, 0}, {"10:01", 60, 20, 2, 0}, {"10:02", 120, 30, 3, 0}, {"10:03", 180, 0, 3, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the ladder back to unclaimed for the next row, whose first claim sets the clock back to
    // kTen. The coins are kept, hence the difference taken below.
    bed_.Record().clear_ad_ladders();
    for (const auto& claim : c.claims) {
      SCOPED_TRACE(claim.name);
      const std::int32_t before = Coins();
      const std::string record = bed_.Record().SerializeAsString();
      // The log is not cleared in this test, so warnings are counted before and after instead of
      // being expected to number exactly one.
      const std::size_t warnings = log_.Matching("out of rewards").size();
      const auto result = ClaimAt(kTen.AddSeconds(claim.secondsAfterTen));
      EXPECT_TRUE(result.successful()) << result.error_message();
      // Only the fourth claim of the last row gets here. It must succeed, leave the record as it
      // was and add one warning.
      if (claim.coinsGained == 0) {
        EXPECT_EQ(bed_.Record().SerializeAsString(), record) << "a spent ladder stays as it was";
        EXPECT_EQ(log_.Matching("out of rewards").size(), warnings + 1) << "the repeat says why it paid nothing";
      }
      EXPECT_EQ(Coins() - before, claim.coinsGained);
      const game::AdLadderState* state = bed_.Player().GetAdLadderState(kLadder);
      // Stops the test here, since the next lines read through the pointer.
      ASSERT_NE(state, nullptr);
      // The tier counts the rungs already claimed: 1 after the first claim, 3 once the ladder is
      // spent, and 1 again after starting over.
      EXPECT_EQ(state->current_tier(), claim.tierAfter);
      EXPECT_EQ(game::ToDateTime(state->begin_claim_time()), kTen.AddSeconds(claim.beginAfterTen));
    }
  }
}

TEST_F(WatchToEarnTest, AClaimOnATemplateWithoutALadderFailsAndChangesNothing) {
  bed_.Time.Set(kTen);
  // The prompt's template exists in the content but has no ladder component, so the failure comes
  // from the missing ladder and not from an unknown id.
  game::PlayerCommand command = ClaimAdLadderRewardCommand::Create(KnownETs::FeatureW2EPrompt);
  const auto result = bed_.Execute(command);
  EXPECT_FALSE(result.successful());
  EXPECT_EQ(result.error_message(), "Provided entity template had no ladder");
  // A refused claim must not leave an empty ladder state behind either.
  EXPECT_TRUE(bed_.Record().ad_ladders().empty());
}

TEST_F(WatchToEarnTest, TheManagerKeepsOnlyLaddersThatAreFeaturesAndSeesTheFreeRung) {
  AdLadderManager manager;
  manager.Init(bed_.Player());
  EXPECT_EQ(manager.AllAdLadders().count(kLadder), 1U);
  EXPECT_EQ(manager.AllAdLadders().count(kNotAFeature), 0U);
  EXPECT_EQ(log_.Matching(std::to_string(kNotAFeature) + " had a AdLadder tag but was not a feature").size(), 1U);

  EXPECT_FALSE(manager.IsFreeRewardAvailable(bed_.Player(), kLadder, kTen)) << "the first rung is watched for";
  ClaimAt(kTen);
  // The first claim moved the player to the 20-coin rung, the free one, and 60 seconds later the
  // period still runs.
  EXPECT_TRUE(manager.IsFreeRewardAvailable(bed_.Player(), kLadder, kTen.AddSeconds(60)));
  // At the very end of the period the displays are back at the first rung.
  EXPECT_FALSE(manager.IsFreeRewardAvailable(bed_.Player(), kLadder, kTen.AddSeconds(86400)));
  // The ladder the manager left out gives false even at a moment when the registered one gives
  // true.
  EXPECT_FALSE(manager.IsFreeRewardAvailable(bed_.Player(), kNotAFeature, kTen.AddSeconds(60)));
}

TEST_F(WatchToEarnTest, TheEndOfARunningPeriodIsNotifiedOnlyForLaddersInPlay) {
  // Stands in for the device's notifications and keeps just the time and the two texts, joined by
  // a bar so that one comparison covers both.
  struct Notifications : ILocalNotifManager {
    void ScheduleLocalNotification(Common::DateTime utcTime, const std::string& body, const std::string& title,
                                   const std::string& /*largeIcon*/, const std::string& /*statsId*/,
                                   const std::string& /*statsAdditional*/, const std::string& /*link*/) override {
      scheduled.emplace_back(utcTime, body + "|" + title);
    }
    std::vector<std::pair<Common::DateTime, std::string>> scheduled;
  };
  AdLadderManager manager;
  manager.Init(bed_.Player());
  Notifications before;
  manager.ScheduleLocalNotifs(bed_.Player(), before);
  EXPECT_TRUE(before.scheduled.empty()) << "no claim yet: no period to end";

  // Two claims an hour apart show which one the period is counted from: the first gives 86400
  // seconds after ten, the second would give 90000.
  ClaimAt(kTen);
  ClaimAt(kTen.AddSeconds(3600));
  // The orphan ladder shares the state map entry's id space but is not registered.
  (*bed_.Record().mutable_ad_ladders())[kNotAFeature] = bed_.Record().ad_ladders().at(kLadder);
  Notifications after;
  manager.ScheduleLocalNotifs(bed_.Player(), after);
  // Must hold before the first entry is read. A second entry would mean the orphan's copied state
  // had been scheduled too.
  ASSERT_EQ(after.scheduled.size(), 1U);
  EXPECT_EQ(after.scheduled[0].first, kTen.AddSeconds(86400)) << "counted from the first claim of the period";
  EXPECT_EQ(after.scheduled[0].second, "ladder_reset_body|");
}

// Declining succeeds and restarts the pacing however recently the prompt was shown. Accepting too
// soon is the one row that fails, and it must keep the old time, so a refused claim does not
// lengthen the wait.
TEST_F(WatchToEarnTest, APromptClaimGrantsWhenThePacingAllowsAndAlwaysRestartsIt) {
  struct Case {
    const char* name;
    bool accept;
    // Empty means that no record exists before the claim, and the command then has to create one.
    std::optional<double> lastShownSecondsAgo;
    bool ok;
    std::int32_t coinsGained;
    bool restarted;
  };
  const std::vector<Case> cases = {
      {"declined without a record", false, std::nullopt, true, 0, true},
      {"accepted once the spacing has passed", true, 601, true, 75, true},
      {"accepted too soon", true, 30, false, 0, false},
      {"declined too soon", false, 30, true, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bed_.Time.Set(kTen);
    // A reference into the player's record, so what the command writes is visible through it after
    // the call.
    auto& records = *bed_.Record().mutable_forced_presentations();
    records.clear();
    if (c.lastShownSecondsAgo) {
      auto& record = records[KnownETs::FeatureW2EPrompt];
      *record.mutable_last_forced_interstitial() = game::ToTimestamp(kTen.AddSeconds(-*c.lastShownSecondsAgo));
      // Any count but zero would do: it makes the reset to 0 visible in the rows that restart.
      record.set_turns_since_last_forced_interstitial(4);
    }
    // Cleared for each row so that the message can be expected exactly once below.
    log_.Clear();
    const std::int32_t before = Coins();
    const auto result = bed_.Execute(ClaimW2EPromptReward::Create(c.accept));
    EXPECT_EQ(result.successful(), c.ok);
    EXPECT_EQ(Coins() - before, c.coinsGained);
    ASSERT_EQ(records.count(KnownETs::FeatureW2EPrompt), 1U);
    const auto& record = records.at(KnownETs::FeatureW2EPrompt);
    if (c.restarted) {
      EXPECT_EQ(game::ToDateTime(record.last_forced_interstitial()), kTen);
      EXPECT_EQ(record.turns_since_last_forced_interstitial(), 0);
    } else {
      EXPECT_EQ(result.error_message(), "Couldn't process ad rewards");
      EXPECT_EQ(log_.Matching("Player couldn't be granted rewards successfully - they claimed too soon").size(), 1U);
      // Reads the optional without checking it, so a row with restarted set to false must give a
      // lastShownSecondsAgo.
      EXPECT_EQ(game::ToDateTime(record.last_forced_interstitial()), kTen.AddSeconds(-*c.lastShownSecondsAgo));
    }
  }
}

}  // namespace
}  // namespace Vevidu::Game
