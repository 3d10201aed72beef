// The booted game on our own content opens each feature at the level the
// content's progression table names, and not a level before; the lobby as a
// player meets it at the first, fifth and twentieth level.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/lobby/testing/FeatureOpenings.h"
#include "app/lobby/testing/LobbyOnLocalServices.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "content/grants/GrantContext.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"
#include "features/lobby/HomeTabContent.h"
#include "features/lobby/LobbyScreenView.h"
#include "features/lobby/TabButton.h"
#include "features/rewards/temple/TempleHudButton.h"
#include "match/screen/GameCard.h"
#include "player/Player.h"
#include "player/rules/Feature.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/IAdBanner.h"
#include "ui/core/UIManager.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

class ProgressionTest : public Testing::LobbyOnLocalServices {
 protected:
  // The new-game row and the pills above it stay clear of the tab bar, which rises over the ad bar.
  void ExpectTheBottomRowsClearTheTabBar(int level) {
    const Engine::Rect bar = harness.Find("**/Lobby/TabBar").ScreenRect();
    for (const char* row : {"NewGameButton", "SettingsButton", "PrizeWheelPill", "BottomLeftPills"}) {
      const Engine::Rect rect = harness.Find(std::string("**/Panels/Home/") + row).ScreenRect();
      EXPECT_FALSE(Overlap(rect, bar)) << row << " at level " << level << (AdBarUp() ? ", the ad bar up" : "");
    }
  }
  // What each row of the home tab draws, in screen pixels: every widget around the match list, and each row
  // of the list as far as the list's viewport lets it show. A row that draws nothing is left out.
  std::vector<std::pair<std::string, Engine::Rect>> HomeRowsDrawn() const {
    Engine::Node& home = harness.Find("**/Panels/Home").One();
    std::vector<Engine::Node*> rows;
    for (Engine::Node* child : home.Children()) {
      if (child->Name() != "MatchList") rows.push_back(child);
    }
    if (Engine::Node* cells = home.Find("MatchList/Viewport/Container")) {
      for (Engine::Node* cell : cells->Children()) rows.push_back(cell);
    }
    std::vector<std::pair<std::string, Engine::Rect>> drawn;
    for (Engine::Node* row : rows) {
      if (!row->ActiveInHierarchy()) continue;
      const std::string path = row->Path();
      std::optional<Engine::Rect> extent;
      for (const Engine::DrawItem& item : harness.Shown().items) {
        if (item.alpha <= 0 || (item.nodePath != path && !item.nodePath.starts_with(path + "/"))) continue;
        const Engine::Rect seen = item.clip ? Engine::Rect::Intersect(item.bounds, *item.clip) : item.bounds;
        if (seen.width <= 0 || seen.height <= 0) continue;
        extent = extent ? Engine::Rect::FromMinMax(
                              {std::min(extent->XMin(), seen.XMin()), std::min(extent->YMin(), seen.YMin())},
                              {std::max(extent->XMax(), seen.XMax()), std::max(extent->YMax(), seen.YMax())})
                        : seen;
      }
      if (extent) drawn.emplace_back(row->Name(), *extent);
    }
    return drawn;
  }
  void ExpectNoHomeRowCoversAnother(const std::string& where) {
    const auto rows = HomeRowsDrawn();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      for (std::size_t j = i + 1; j < rows.size(); ++j) {
        EXPECT_FALSE(Overlap(rows[i].second, rows[j].second))
            << rows[i].first << " and " << rows[j].first << " " << where;
      }
    }
  }
  // The top bar's player card shows the name and the experience: drawn inside the bar and covered by nothing
  // drawn after them but the card's own parts.
  void ExpectThePlayersCardShowsItsNameAndExperience(const std::string& where) const {
    auto* home = harness.Find("**/Panels/Home").One().GetComponent<HomeTabContent>();
    ASSERT_TRUE(home != nullptr && !home->ProfileWidget.empty() && home->ProfileWidget.front());
    const PlayerProfileWidget& card = *home->ProfileWidget.front();
    const std::string cardPath = card.GetNode().Path();
    const Engine::Rect bar = harness.Find("**/Panels/Home/TopHud").ScreenRect();
    const Engine::DrawList& shown = harness.Shown();
    for (const TextLabel* label : {card.nameText.Get(), card.XpTextLabel.Get()}) {
      ASSERT_NE(label, nullptr);
      const std::string path = label->GetNode().Path();
      const auto drawn = std::ranges::find_if(
          shown.items, [&](const Engine::DrawItem& item) { return item.nodePath == path && item.alpha > 0; });
      ASSERT_NE(drawn, shown.items.end()) << path << " is drawn " << where;
      const Engine::Rect at = drawn->clip ? Engine::Rect::Intersect(drawn->bounds, *drawn->clip) : drawn->bounds;
      EXPECT_TRUE(at.width > 0 && at.height > 0 && at.XMin() >= bar.XMin() && at.XMax() <= bar.XMax() &&
                  at.YMin() >= bar.YMin() && at.YMax() <= bar.YMax())
          << path << " lies inside the top bar " << where;
      for (auto above = std::next(drawn); above != shown.items.end(); ++above) {
        if (above->alpha <= 0 || above->nodePath.starts_with(cardPath + "/")) continue;
        EXPECT_FALSE(Overlap(at, above->bounds)) << above->nodePath << " covers " << path << " " << where;
      }
    }
  }
  // The home tab's top-left corner shows the temple's button or the worn tile's card, never both; the tile's is a
  // card (the plain one or the worn style's), and it shows only once the tiles are open.
  void ExpectTheCornerShowsTheTempleOrTheTilesCard(const std::string& where) const {
    auto* home = harness.Find("**/Panels/Home").One().GetComponent<HomeTabContent>();
    ASSERT_TRUE(home != nullptr && home->CosmeticsGameCard) << where;
    const bool temple = home->TempleHudButton && home->TempleHudButton->GetNode().ActiveInHierarchy();
    Engine::Node* slot = home->CosmeticsGameCard->Parent();
    ASSERT_NE(slot, nullptr);
    std::vector<Engine::Node*> shown;
    for (Engine::Node* child : slot->Children()) {
      if (child->ActiveInHierarchy()) shown.push_back(child);
    }
    if (temple || !Feature::IsUnlocked(KnownETs::FeatureCosmetics)) {
      EXPECT_TRUE(shown.empty()) << "no tile beside the temple or before the tiles open " << where;
      return;
    }
    ASSERT_EQ(shown.size(), 1u) << where;
    EXPECT_NE(shown.front()->GetComponent<GameCard>(), nullptr) << "the tile's place shows a card " << where;
    const Engine::Node* held = shown.front()->Find("Container/HeldMarker");
    EXPECT_FALSE(held != nullptr && held->ActiveInHierarchy()) << "a tile is held in no hand " << where;
  }
  // An unlock prompt may have moved the lobby to the feature's tab: the player taps Home.
  bool BackToTheHomeTab() {
    if (Lobby() == nullptr) {
      ADD_FAILURE() << "not on the lobby but on " << (ActiveScreen() != nullptr ? ActiveScreen()->TypeName() : "none");
      return false;
    }
    if (Lobby()->HomeTabButton->IsActive()) return true;
    if (!harness.Tap("**/TabBar/HomeTab")) return false;
    if (!FramesUntil([] { return Lobby()->HomeTabButton->IsActive(); }, 120)) return false;
    CloseWhatTheVisitShows();
    return true;
  }
  static bool AdBarUp() { return UIManager::Installed()->MainAdBarVisible(); }
  static std::string TopDialogName() { return TopDialog() != nullptr ? std::string(TopDialog()->TypeName()) : "none"; }
};

TEST_F(ProgressionTest, EachFeatureOpensAtItsLevelAndNotBefore) {
  BootHome();
  PastTheTutorials();
  for (const Testing::FeatureOpening& opening : Testing::kFeatureOpenings) {
    if (opening.level > 1) {
      ReachLevel(opening.level - 1);
      EXPECT_FALSE(Feature::IsUnlocked(opening.feature)) << opening.name << " before level " << opening.level;
    }
    ReachLevel(opening.level);
    EXPECT_TRUE(Feature::IsUnlocked(opening.feature)) << opening.name << " at level " << opening.level;
  }
}

// A player meets the table by playing: the experience a match pays raises the
// level, and the level opens the features.
TEST_F(ProgressionTest, TheExperienceOfMatchesRaisesTheLevelThatOpensTheEvents) {
  BootHome();
  PastTheTutorials();
  Player& player = *GameState::Player();
  ASSERT_EQ(player.PlayerLevel(), 1);
  ASSERT_FALSE(Feature::IsUnlocked(KnownETs::FeatureEvents));
  // Our ladder asks 100, 250, 450 and 700 experience for levels 2 to 5.
  player.GrantResource(KnownETs::Xp, 1499, GameTime::Now(), GrantContext(GrantContextType::MatchWin));
  EXPECT_EQ(player.PlayerLevel(), 4);
  EXPECT_FALSE(Feature::IsUnlocked(KnownETs::FeatureEvents)) << "events open at level 5";
  player.GrantResource(KnownETs::Xp, 1, GameTime::Now(), GrantContext(GrantContextType::MatchWin));
  EXPECT_EQ(player.PlayerLevel(), 5);
  EXPECT_TRUE(Feature::IsUnlocked(KnownETs::FeatureEvents));
}

TEST_F(ProgressionTest, TheNewGameRowRisesWithTheTabBarWhileTheAdBarShows) {
  // Where no consent is asked the ads load from the start, and the bar's banner with them.
  prepare = [](StartupContext& startup) { startup.ConsentSettings.inRegulatedRegion = false; };
  BootHome();
  PastTheTutorials();
  ReachLevel(10);
  ShowTheLobby();
  CloseWhatTheVisitShows();
  ShowTheLobby();
  // Our content paces the bar in a minute after the start; it is evaluated after each command, or on request.
  harness.Advance(65);
  UIManager::Installed()->MainAdBanner()->ShowIfRequried();
  ASSERT_TRUE(FramesUntil(AdBarUp, 600)) << "our content shows the ad bar on the lobby";
  CloseWhatTheVisitShows();
  ASSERT_TRUE(BackToTheHomeTab());
  ASSERT_TRUE(AdBarUp());
  ExpectTheBottomRowsClearTheTabBar(10);
  const Engine::Vec2 centre = harness.Find("**/Panels/Home/NewGameButton").ScreenRect().Center();
  Engine::Node* hit = Engine::EventSystem::Main().TopHit(centre);
  EXPECT_TRUE(harness.Tap("**/Panels/Home/NewGameButton"))
      << "a player can still start a game; the tap hits " << (hit != nullptr ? hit->Path() : "nothing") << " over "
      << TopDialogName();
}

TEST_F(ProgressionTest, TheLobbyAtTheFirstFifthAndTwentiethLevel) {
  BootHome();
  PastTheTutorials();
  std::filesystem::create_directories("test-out");
  for (const int level : {1, 5, 20}) {
    ReachLevel(level);
    ShowTheLobby();
    CloseWhatTheVisitShows();
    // A visit may lead to a feature's own screen (the ranking challenge's day): the player comes back.
    ShowTheLobby();
    CloseWhatTheVisitShows();
    ASSERT_TRUE(BackToTheHomeTab()) << "at level " << level << " over " << TopDialogName();
    ExpectTheBottomRowsClearTheTabBar(level);
    for (const ScreenSize& size : kPhoneSizes) {
      harness.SetScreenSize(size.width, size.height);
      harness.Frame(2);
      ExpectNoHomeRowCoversAnother("at level " + std::to_string(level) + ", " + size.Name());
      ExpectThePlayersCardShowsItsNameAndExperience("at level " + std::to_string(level) + ", " + size.Name());
      ExpectTheCornerShowsTheTempleOrTheTilesCard("at level " + std::to_string(level) + ", " + size.Name());
      const std::string name = "lobby-level" + std::to_string(level) + "-" + size.Name() + ".png";
      EXPECT_TRUE(harness.Screenshot("test-out/" + name)) << name;
    }
    harness.SetScreenSize(1080, 1920);
  }
}

}  // namespace
}  // namespace Vevidu::Game
