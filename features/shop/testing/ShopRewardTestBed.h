#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/testing/FakeLocalizer.h"
#include "content/testing/TestContentPack.h"
#include "engine/test/Harness.h"
#include "game/templates/content.pb.h"
#include "player/testing/PlayerTestBed.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {

// The world of the shop's reward screens: the UI framework over a harness,
// then a player over a small pack (the premium currency, gems, tickets and a
// tile style, each with an icon drawn in code), the game's baked English
// sheets and an English culture. Use it for tests that show grants.
class ShopRewardTestBed {
 public:
  static constexpr std::int32_t Gems = 156201;
  static constexpr std::int32_t Tickets = 156202;
  static constexpr std::int32_t TileStyle = 156203;

  explicit ShopRewardTestBed(Engine::HarnessConfig config = {});
  ~ShopRewardTestBed();

  static TestContentPack Pack();
  static game::Grant MakeGrant(game::GrantType type, std::int32_t subject, std::int32_t amount);
  // The text of a baked sheet's phrase, as the game shows it.
  std::string Phrase(game::LocalizationSheet sheet, const std::string& key);
  // Where a test saves its screenshots.
  static std::filesystem::path ScreenshotDirectory(const std::string& name);

  UiTestBed UI;
  PlayerTestBed Player;
  Common::FakeLocalizer Localizer;
};

}  // namespace Vevidu::Game
