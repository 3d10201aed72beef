#include "features/ads/PlayerAdPrompt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/testing/TestContentPack.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

constexpr std::int32_t Unpaced = 190001;
constexpr std::int32_t Paced = 190002;
constexpr std::int32_t Missing = 190099;

// A prompt paced to ten minutes after the start, whose experimental entry
// (no requirements, so it always passes) lets it show after one.
TestContentPack Pack() {
  TestContentPack pack;
  TestResources::Add(pack, KnownETs::Coins, 0, 1'000'000);
  pack.Add(Unpaced, "Unpaced");
  game::AdTuningComponent& tuning = *pack.Add(Paced, "Paced").mutable_components()->mutable_ad_tuning();
  tuning.set_is_forced(true);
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

}  // namespace
}  // namespace Vevidu::Game
