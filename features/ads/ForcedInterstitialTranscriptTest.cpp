/*
 * Plays two hours of scripted turns against a simulated clock and compares the forced
 * interstitials that come due with a golden file. Transcript runs the same loop for either pacing
 * rule: PlayTurn moves the clock and the counters, the rule gives its verdict, and a due prompt is
 * written out and then recorded through the two player commands. Those commands reset the counters
 * that the next verdicts depend on, so each line of the transcript follows from the ones before
 * it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "common/time/TimeZoneInfo.h"
#include "features/ads/AdMediationManager.h"
#include "features/ads/ForcedPromptCommands.h"
#include "features/ads/GameAdTuning.h"
#include "features/ads/testing/AdTestWorld.h"
#include "match/testing/GoldenFile.h"
#include "platform/ads/StandInAds.h"
#include "player/Player.h"
#include "player/testing/TestResources.h"
#include "schema/game/ads/AdTuningComponent.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;
using Common::DateTimeKind;

// 7200 s at 75 s a turn is 96 turns, and at five turns a level that completes 19 levels.
constexpr double kPlaySeconds = 2 * 60 * 60;
constexpr double kTurnSeconds = 75;
constexpr int kTurnsPerLevel = 5;
// Every third forced prompt is turned down, so the back-off shows.
constexpr int kRejectEvery = 3;
// 04:30 in Berlin in the summer: the turns reset at 05:00 local half an hour in.
const DateTime kStart(2024, 6, 2, 2, 30, 0, DateTimeKind::Utc);

constexpr const char* kRuntimeTable = R"({"AdFrequency": {"MinDailyInterstitialViews": 2, "Buckets": {"Default": {
  "LowProgression": {"Steps": 4, "Interval": 600}, "MediumProgression": {"Steps": 6, "Interval": 900},
  "HighProgression": {"Steps": 8, "Interval": 1200}, "LowEngagement": {"Steps": 3, "Interval": 500},
  "MediumEngagement": {"Steps": 5, "Interval": 800}, "HighEngagement": {"Steps": 7, "Interval": 1100}}}}})";

// With 75 s turns, 420 s is first reached on the sixth turn (450 s), eight turns take 600 s and
// four levels take 1500 s.
game::AdTuningComponent ContentPacing() {
  game::AdTuningComponent tuning;
  tuning.set_is_forced(true);
  tuning.set_seconds_between_force(420);
  tuning.set_min_seconds_since_app_start(90);
  tuning.set_min_levels_between_force(4);
  tuning.set_min_turns_between_force(8);
  tuning.set_inc_seconds_between_force(true);
  // One refusal has to be enough here. The script never turns down two prompts in a row, so the
  // streak goes no higher than 1 and a threshold of 2 would never be met.
  tuning.set_min_reject_streak_for_inc(1);
  tuning.set_reset_turns_at_local_hour(5);
  return tuning;
}

std::string Clock(const Testing::AdTestWorld& world) {
  // Uses the local zone pinned by the fixture; otherwise the printed times would depend on the
  // machine.
  const DateTime local = world.Now().ToLocalTime();
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.Hour(), local.Minute(), local.Second());
  return text;
}

// One scripted turn: the match writes the prompt's turn and level counters as it goes.
void PlayTurn(Testing::AdTestWorld& world, int turn) {
  // The clock moves first, so the timestamp below marks the end of the turn.
  world.Advance(kTurnSeconds);
  game::Player& record = world.Bed.Record();
  game::ForcedPresentationState& state = (*record.mutable_forced_presentations())[KnownETs::InterstitialAdEtid];
  state.set_turns_since_last_forced_interstitial(state.turns_since_last_forced_interstitial() + 1);
  // Unlike the two "since last" counters, this one is not set back by the forced prompt commands.
  state.set_turns_counter(state.turns_counter() + 1);
  *state.mutable_turns_last_incremented() = game::ToTimestamp(world.Now());
  // Turns count from 1, so levels complete on turns 5, 10, 15 and so on.
  if (turn % kTurnsPerLevel != 0) return;
  auto& history = *record.mutable_player_history();
  history.set_total_levels_completed(history.total_levels_completed() + 1);
  state.set_levels_since_last_forced_interstitial(state.levels_since_last_forced_interstitial() + 1);
}

TestContentPack Content() {
  TestContentPack pack;
  TestResources::Add(pack, KnownETs::Coins, 0, 1'000'000);
  return pack;
}

// Content asks game::ShouldShow with the tuning component. Runtime asks the mediation manager and
// ignores the tuning argument of Transcript.
enum class Pacing { Content, Runtime };

// The moments at which a forced interstitial shows in two hours of play, with their reasons.
std::string Transcript(Pacing pacing, const game::AdTuningComponent& tuning) {
  // A fresh world per call keeps the counters and clock of one run out of the next.
  Testing::AdTestWorld world(Content(), kStart);
  Platform::Ads::StandInAds sdk(Platform::Ads::StandInAdsSettings{});
  AdMediationManager ads(sdk, {});
  ads.LoadRuntimeConfiguration(kRuntimeTable);
  std::ostringstream out;
  out << (pacing == Pacing::Content ? "content pacing" : "runtime table") << ", a turn every " << kTurnSeconds
      << " s, a level every " << kTurnsPerLevel << " turns\n";
  int shown = 0;
  for (int turn = 1; world.SecondsSinceStart() < kPlaySeconds; ++turn) {
    PlayTurn(world, turn);
    const game::Player& record = world.Bed.Record();
    std::string reason;
    if (pacing == Pacing::Content) {
      game::AdPromptContext context = world.PromptContext();
      const game::AdPromptResult verdict = game::ShouldShow(tuning, KnownETs::InterstitialAdEtid, context);
      if (!verdict.ShouldShow) continue;
      reason = verdict.Reason;
    } else {
      if (!ads.ShouldShowRuntimeAd(record, std::nullopt, world.Now())) continue;
      // Read before the view is recorded below, so the count leaves out the interstitial this line
      // announces.
      reason = "due at step " + std::to_string(GameAdTuning::GetSteps(record)) + ", " +
               std::to_string(record.ads_daily_interstitial_count()) + " shown today";
    }
    ++shown;
    // Prompts 3, 6, 9 and so on are turned down.
    const bool rejected = shown % kRejectEvery == 0;
    out << Clock(world) << "  turn " << turn << "  level " << record.player_history().total_levels_completed() << "  "
        << reason << (rejected ? "  [turned down]" : "") << "\n";
    // The view clears the turn and level counters and stamps the time; the result then updates
    // only the reject streak. Without the view, the counters would keep growing from the previous
    // prompt.
    world.Bed.Run(RecordForcedInterstitialViewedCommand::Create("transcript", KnownETs::InterstitialAdEtid));
    world.Bed.Run(RecordForcedInterstitialResultCommand::Create(KnownETs::InterstitialAdEtid, !rejected));
  }
  out << shown << " shown\n";
  return out.str();
}

class ForcedInterstitialTranscriptTest : public ::testing::Test {
 protected:
  // The local zone is shared beyond this fixture, so the destructor has to put it back for other
  // tests.
  ForcedInterstitialTranscriptTest() {
    Common::TimeZoneInfo::SetLocal(Common::TimeZoneInfo::FindSystemTimeZoneById("Europe/Berlin"));
  }
  ~ForcedInterstitialTranscriptTest() override { Common::TimeZoneInfo::ResetLocal(); }
};

TEST_F(ForcedInterstitialTranscriptTest, TwoHoursOfPlayMatchTheGoldenFile) {
  const std::string transcript =
      Transcript(Pacing::Content, ContentPacing()) + "\n" + Transcript(Pacing::Runtime, ContentPacing());
  const std::string path = std::string(VEVIDU_ADS_TESTDATA_DIR) + "/forced_interstitials.txt";
  // Check returns an empty string on a match; anything else is printed by the failed expectation.
  EXPECT_EQ(Testing::GoldenFile::Check(path, transcript), "");

  // The check sees a spacing longer than six turns.
  game::AdTuningComponent changed = ContentPacing();
  // 460 s is first reached on the seventh turn (525 s) instead of the sixth. A change to 440 s
  // would still land on the sixth turn and show no difference in this spacing.
  changed.set_seconds_between_force(460);
  EXPECT_NE(Transcript(Pacing::Content, changed), Transcript(Pacing::Content, ContentPacing()));
}

}  // namespace
}  // namespace Vevidu::Game
