#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/AppServices.h"
#include "app/core/MainGame.h"
#include "app/core/testing/BootOnLocalServices.h"
#include "app/localization/LocalizationManager.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "common/time/DateTimeExtensions.h"
#include "common/time/ITimeManager.h"
#include "common/time/ITimeOffsetControl.h"
#include "common/time/TimeSpan.h"
#include "engine/core/TestLogSink.h"
#include "ui/device/PlayerPreferencesManager.h"

namespace Vevidu::Game {
namespace {

constexpr const char* kPrompt = "UI/SystemCanvas/ConfirmDialog/Panel/";

// The booted game in French: what the boot shows and what the text helpers read.
class BootTextsTest : public Testing::BootOnLocalServices {
 protected:
  BootTextsTest() { harness.GetPrefs().SetString(PlayerPreferencesManager::LocaleKey, "fr"); }

  std::string PromptText(const std::string& part) const { return harness.Find(kPrompt + part).Text(); }
  static bool EarlyLocalizationIsUp() {
    const MainGame* game = MainGame::Instance();
    return game != nullptr && game->Services() != nullptr && game->Services()->Localization() != nullptr &&
           Common::Loc::Localizer() != nullptr && UIManager::Installed() != nullptr;
  }

  Engine::TestLogSink log;
};

TEST_F(BootTextsTest, TheQuitPromptOfABootAfterADamagedSheetReadsInThePlayersLanguage) {
  bed.WriteLocalizationSet("fr", "\xff\xff\xff\xff not a set");
  BootHome();
  ASSERT_FALSE(log.Matching("The localization file of fr could not be parsed; deleting it").empty());

  // The restart's boot has no sheet of the player's locale but the baked ones.
  const int before = graphs;
  MainGame::Instance()->Restart();
  ASSERT_TRUE(FramesUntil([&] { return graphs > before && EarlyLocalizationIsUp(); }));
  ASSERT_FALSE(MainGame::Instance()->Services()->Localization()->IsFullyLoaded()) << "still on the loading screen";
  harness.BackKey();
  ASSERT_TRUE(FramesUntil([&] { return harness.Find("UI/SystemCanvas/ConfirmDialog").Exists(); }));
  EXPECT_EQ(PromptText("Header"), "Quitter le jeu\u00a0?");
  EXPECT_EQ(PromptText("Body"), "Votre progression est enregistrée. À bientôt\u00a0!");
  EXPECT_EQ(PromptText("CancelButton/Text"), "Annuler");
  EXPECT_EQ(PromptText("RedButton/Text"), "OK");

  ASSERT_TRUE(harness.Tap(std::string(kPrompt) + "CancelButton"));
  ASSERT_TRUE(FramesUntil([] { return AtHome() || Panicked(); }));
  EXPECT_FALSE(Panicked()) << PanicMessage();
}

TEST_F(BootTextsTest, TheTextHelpersReadThePlayersLocaleAndTheGameClockUntilTheBootGoes) {
  BootHome();
  EXPECT_EQ(Common::StringUtils::GetOrdinal(4), "4") << "plain numbers outside English";
  PlayerPreferencesManager::Installed()->SetLocale("en-US");
  EXPECT_EQ(Common::StringUtils::GetOrdinal(4), "4th");
  PlayerPreferencesManager::Installed()->SetLocale("fr");

  // Days ahead of the device's clock, so that an age read on the device's clock would be "just now".
  auto* clock = dynamic_cast<ITimeOffsetControl*>(ServiceLocator::Time());
  ASSERT_NE(clock, nullptr);
  clock->SetTimeOffset(Common::TimeSpan::FromDays(5));
  const auto threeHoursAgo = static_cast<std::int64_t>(
      Common::DateTimeExtensions::ToUnixTime(GameTime::Now() - Common::TimeSpan::FromMinutes(181)));
  EXPECT_EQ(Common::StringUtils::FormatAgo(threeHoursAgo), "il y a 3 heures");

  // Torn down with the boot: until the next one installs its own, the defaults, never a freed manager.
  MainGame::Instance()->Restart();
  EXPECT_EQ(Common::StringUtils::GetOrdinal(4), "4th");
  EXPECT_FALSE(Common::StringUtils::FormatAgo(threeHoursAgo).empty());
  WaitForTheBoot();
  EXPECT_EQ(Common::StringUtils::GetOrdinal(4), "4");
}

}  // namespace
}  // namespace Vevidu::Game
