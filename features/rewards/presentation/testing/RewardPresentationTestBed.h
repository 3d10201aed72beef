#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "common/testing/FakeLocalizer.h"
#include "content/testing/TestContentPack.h"
#include "engine/test/Harness.h"
#include "game/templates/content.pb.h"
#include "match/screen/testing/FakeRewardedVideoAds.h"
#include "player/testing/PlayerTestBed.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {

// The world of the reward dialogs: the UI framework over a harness, a player
// over a small pack (coins, gems and tickets with icons drawn in code, three
// turn chests and a single-time reward of three grants), English phrases for
// what the dialogs look up, rewarded videos that reward, and experiment
// variants a test sets before it opens a dialog.
class RewardPresentationTestBed {
 public:
  static constexpr std::int32_t Coins = 105191;
  static constexpr std::int32_t Gems = 164001;
  static constexpr std::int32_t Tickets = 164002;
  static constexpr std::int32_t WelcomeGift = 164010;
  static constexpr std::int32_t WelcomeGiftCoins = 500;
  static constexpr std::int32_t WelcomeGiftGems = 5;
  static constexpr std::int32_t WelcomeGiftTickets = 2;
  static constexpr std::int32_t StartingCoins = 1200;

  explicit RewardPresentationTestBed(Engine::HarnessConfig config = {});
  ~RewardPresentationTestBed();

  static TestContentPack Pack();
  static game::Grant MakeGrant(game::GrantType type, std::int32_t subject, std::int32_t amount);
  static std::filesystem::path ScreenshotDirectory(const std::string& name);

  Engine::Harness& Harness() { return UI.Harness; }
  std::int32_t Amount(std::int32_t resource);

  UiTestBed UI;
  PlayerTestBed Player;
  Common::FakeLocalizer Localizer;
  Testing::FakeRewardedVideoAds Videos;
  std::map<std::string, std::int32_t> Variants;
};

}  // namespace Vevidu::Game
