#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "content/testing/TestContentPack.h"
#include "engine/test/Harness.h"
#include "player/testing/PlayerTestBed.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {

// The world of the tutorial tests: a player over a small pack (coins, gems,
// tickets, a level ladder, the global tuning listing the series "tutorial_a")
// the UI framework over a harness with the player's pipeline, stats and
// view-event bus installed after it, and the tutorial and reward templates registered. A test adds
// its own templates to the pack before the bed is made.
class TutorialTestBed {
 public:
  static constexpr std::int32_t Coins = 105191;
  static constexpr std::int32_t Gems = 161250;
  static constexpr std::int32_t Tickets = 161251;
  static constexpr std::int32_t Xp = 161252;
  static constexpr std::int32_t Ladder = 161253;
  static constexpr const char* Series = "tutorial_a";

  static TestContentPack BasePack();
  explicit TutorialTestBed(const TestContentPack& pack = BasePack(), Engine::HarnessConfig config = {});
  ~TutorialTestBed();
  TutorialTestBed(const TutorialTestBed&) = delete;
  TutorialTestBed& operator=(const TutorialTestBed&) = delete;

  static std::filesystem::path ScreenshotDirectory(const std::string& name);
  Engine::Harness& Harness() { return UI.Harness; }
  std::int32_t Amount(std::int32_t resource);
  // A few frames, for queued commands and dialogs to go through.
  void Settle(int frames = 3);

  UiTestBed UI;
  PlayerTestBed Player;
};

}  // namespace Vevidu::Game
