/*
 * Checks the prompt verdict from both entries, with game content built in memory. The first test
 * goes in by template id and tells the outcomes apart by their reason text; the second passes its
 * own tuning and swaps the experiment variant and the session clock between cases to see which
 * clock is used. That clock is a static hook, so it is set per case and emptied again at the end.
 */
#include "features/ads/PlayerAdPrompt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/testing/TestContentPack.h"
#include "player/Player.h"
#include "player/ports/IExperimentManager.h"
#include "player/testing/MapExperiments.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

constexpr std::int32_t Unpaced = 190001;
constexpr std::int32_t Paced = 190002;
// Never added to the pack, so looking it up finds no template.
constexpr std::int32_t Missing = 190099;

// A prompt paced to ten minutes after the start, whose experimental entry
// (no requirements, so it always passes) lets it show after one.
TestContentPack Pack() {
  TestContentPack pack;
  TestResources::Add(pack, KnownETs::Coins, 0, 1'000'000);
  pack.Add(Unpaced, "Unpaced");
  game::AdTuningComponent& tuning = *pack.Add(Paced, "Paced").mutable_components()->mutable_ad_tuning();
  tuning.set_is_forced(true);
  // The component asks for 600 s and its entry for 60 s, so a prompt at 100 s shows only if the
  // entry was taken.
  tuning.set_min_seconds_since_app_start(600);
  game::AdTuningComponent& entry = *tuning.add_experimental_tuning();
  entry.set_is_forced(true);
  entry.set_min_seconds_since_app_start(60);
  return pack;
}

TEST(PlayerAdPromptTest, TheStaticEntryAssumesPermissiveWithoutPacingAndTakesAPassingExperimentalTuning) {
  PlayerTestBed bed(Pack());
  struct Case {
    std::int32_t etid;
    bool shows;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {Missing, false, "Entity Template was null"},
      {Unpaced, true, "No AdTuning Component, assume permissive"},
      {Paced, true, "Showing ad since we never have for this user before"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.etid);
    const game::AdPromptResult verdict = PlayerAdPrompt::ShouldShow(bed.Player(), c.etid, bed.Time.GameTime(), 100);
    EXPECT_EQ(verdict.ShouldShow, c.shows);
    EXPECT_EQ(verdict.Reason, c.reason);
  }
}

using Testing::MapExperiments;

// Paced to ten minutes from the start: 100 s into the application's run but
// 700 s into the session, or the other way round.
TEST(PlayerAdPromptTest, TheStartupExperimentsSecondVariantPacesFromTheSessionsStart) {
  PlayerTestBed bed(Pack());
  // Passed in directly and without experimental entries, so the 600 s below is the limit that
  // applies.
  game::AdTuningComponent tuning;
  tuning.set_is_forced(true);
  tuning.set_min_seconds_since_app_start(600);
  struct Case {
    const char* name;
    std::int32_t variant;
    bool sessionClock;
    float appSeconds;
    float sessionSeconds;
    bool shows;
  };
  // In every case one clock reads 700 s and the other 100 s, on either side of 600 s, so the
  // verdict tells which was read.
  const std::vector<Case> cases = {
      {"the application's clock by default", 0, true, 700, 100, true},
      {"the session's clock in variant 1", 1, true, 700, 100, false},
      {"the session's clock in variant 1, past the pacing", 1, true, 100, 700, true},
      {"another variant keeps the application's clock", 2, true, 100, 700, false},
      {"no session clock outside the game", 1, false, 700, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto experiments = std::make_unique<MapExperiments>();
    experiments->Variants["ad_startup2"] = c.variant;
    bed.Player().SetExperiments(std::move(experiments));
    PlayerAdPrompt::SecondsSinceSessionStart = nullptr;
    // The closure refers to the loop's c, so it must not be called once its case is over; the
    // clearing above and after the loop sees to that.
    if (c.sessionClock) PlayerAdPrompt::SecondsSinceSessionStart = [&c] { return c.sessionSeconds; };
    const game::AdPromptResult verdict =
        PlayerAdPrompt::ShouldShow(bed.Player(), tuning, Paced, bed.Time.GameTime(), c.appSeconds);
    EXPECT_EQ(verdict.ShouldShow, c.shows) << verdict.Reason;
  }
  PlayerAdPrompt::SecondsSinceSessionStart = nullptr;
}

}  // namespace
}  // namespace Vevidu::Game
