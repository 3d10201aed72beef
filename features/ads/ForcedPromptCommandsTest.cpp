/*
 * Runs the commands that record a viewed prompt and its answer against a test player, and checks
 * what they leave in the player record. The fixture registers the commands once, before a test can
 * run any. Each test then builds a command with Create, hands it to the test bed and reads the
 * record again. The viewed test compares a flat copy of the fields, so a counter that moves for
 * the wrong kind of prompt fails as clearly as one that stays put.
 */
#include "features/ads/ForcedPromptCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/Player.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

TestContentPack Content() {
  TestContentPack pack;
  TestResources::Add(pack, KnownETs::Coins, 0, 1'000'000);
  return pack;
}

// The fields the commands write, flattened for a row of before and after.
struct Fields {
  std::int32_t seen = 0;
  std::int32_t daily = 0;
  std::int32_t stepCount = 0;
  bool stamped = false;
  std::int32_t highCpmStepCount = 0;
  bool highCpmStamped = false;
  bool promptStamped = false;
  // Zero both after a reset and when the record has no entry for the prompt; promptStamped is what
  // tells the two apart.
  std::int32_t promptLevels = 0;
  std::int32_t promptTurns = 0;
  bool operator==(const Fields&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Fields; a failed comparison then prints named values.
void PrintTo(const Fields& f, std::ostream* os) {
  *os << "seen " << f.seen << " daily " << f.daily << " steps " << f.stepCount << " stamped " << f.stamped
      << " hc-steps " << f.highCpmStepCount << " hc-stamped " << f.highCpmStamped << " prompt-stamped "
      << f.promptStamped << " levels " << f.promptLevels << " turns " << f.promptTurns;
}

class ForcedPromptCommandsTest : public ::testing::Test {
 protected:
  ForcedPromptCommandsTest() : bed_(Content()) { ForcedPromptCommands::Register(bed_.Registry); }

  // Copies the player-wide fields by position, in the order Fields declares them, then adds those
  // of one prompt.
  Fields Read(std::int32_t etid) {
    const game::Player& r = bed_.Record();
    Fields f{r.player_history().forced_interstitials_seen(),
             r.ads_daily_interstitial_count(),
             r.ads_last_forced_step_count(),
             r.has_ads_last_forced_timestamp(),
             r.highcpm_ads_last_forced_step_count(),
             r.has_highcpm_ads_last_forced_timestamp()};
    // A lookup that adds nothing: a prompt without an entry keeps the defaults of Fields.
    if (const auto found = r.forced_presentations().find(etid); found != r.forced_presentations().end()) {
      f.promptStamped = found->second.has_last_forced_interstitial();
      f.promptLevels = found->second.levels_since_last_forced_interstitial();
      f.promptTurns = found->second.turns_since_last_forced_interstitial();
    }
    return f;
  }

  PlayerTestBed bed_;
};

TEST_F(ForcedPromptCommandsTest, AViewedPromptRestartsItsSpacingAndMovesTheAdCountersOfItsKind) {
  struct Row {
    const char* name;
    std::int32_t etid;
    const char* placement;
    Fields after;
  };
  // Seven levels at creation, nine when the command runs: the step count is the first.
  const std::vector<Row> rows = {
      {"forced interstitial", KnownETs::InterstitialAdEtid, "", {1, 1, 7, true, 0, false, true, 0, 0}},
      {"high-CPM interstitial", KnownETs::HighCpmInterstitialAdEtid, "", {1, 0, 0, false, 7, true, true, 0, 0}},
      {"rate-app prompt", KnownETs::FeatureRateApp, "RateApp", {0, 0, 0, false, 0, false, true, 0, 0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row needs a record without the counts of the row before: the high-CPM row expects seen
    // to be 1 again, not 2.
    bed_.Restart();
    bed_.Init();
    game::Player& record = bed_.Record();
    record.mutable_player_history()->set_total_levels_completed(7);
    auto& state = (*record.mutable_forced_presentations())[row.etid];
    // Non-zero starting values, so that the expected zeros prove a reset and not merely an
    // untouched field.
    state.set_levels_since_last_forced_interstitial(4);
    state.set_turns_since_last_forced_interstitial(6);
    state.set_turns_counter(3);
    const game::PlayerCommand command = RecordForcedInterstitialViewedCommand::Create(row.placement, row.etid);
    EXPECT_EQ(command.viewed_interstitial().placement_id(), row.placement);
    record.mutable_player_history()->set_total_levels_completed(9);
    ASSERT_TRUE(bed_.Run(command).successful());
    EXPECT_EQ(Read(row.etid), row.after);
    const auto& after = bed_.Record().forced_presentations().at(row.etid);
    EXPECT_EQ(after.turns_counter(), 3) << "the daily turn counter is not the spacing's";
    // Only the plain forced interstitial moves this stamp. There the player-wide stamp and the
    // prompt's own must agree to the second.
    if (row.after.stamped) {
      EXPECT_EQ(bed_.Record().ads_last_forced_timestamp().seconds(), after.last_forced_interstitial().seconds());
    }
  }
}

// The steps share one record on purpose, as each streak builds on the last: two rejections count 1
// and 2, an acceptance returns to 0, and the next rejection starts again at 1.
TEST_F(ForcedPromptCommandsTest, ResultsMoveTheRejectStreakAndAddAMissingRecord) {
  const struct {
    bool result;
    std::int32_t streak;
  } steps[] = {{false, 1}, {false, 2}, {true, 0}, {false, 1}};
  for (const auto& step : steps) {
    ASSERT_TRUE(bed_.Run(RecordForcedInterstitialResultCommand::Create(KnownETs::InterstitialAdEtid, step.result))
                    .successful());
    EXPECT_EQ(bed_.Record().forced_presentations().at(KnownETs::InterstitialAdEtid).reject_streak(), step.streak);
  }
  // No step above touched the rate-app prompt, so the lookup with at() below succeeds only if the
  // command added the entry itself.
  ASSERT_TRUE(bed_.Run(RecordForcedInterstitialResultCommand::Create(KnownETs::FeatureRateApp, true)).successful());
  const auto& fresh = bed_.Record().forced_presentations().at(KnownETs::FeatureRateApp);
  EXPECT_EQ(fresh.reject_streak(), 0);
  // An answer is not a showing: the new entry carries no time stamp.
  EXPECT_FALSE(fresh.has_last_forced_interstitial());
}

}  // namespace
}  // namespace Vevidu::Game
