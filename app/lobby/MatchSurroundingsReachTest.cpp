// From the lobby of the booted game, by taps: what surrounds a match. A classic match's end covers the screen's
// Rules button and draws an icon for each reward; a tile of the tiles tab opens its dialog, whose shop button opens
// the coins shop; a turn-based player's first turn chest gives the first tile's currency, and the first-tile
// tutorial starts over the chest's tile panel, whose tile opens its dialog.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "app/lobby/testing/MatchOnLocalServices.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "content/EntityTemplateManager.h"
#include "engine/scene/Node.h"
#include "features/lobby/LobbyScreenView.h"
#include "features/lobby/TabButton.h"
#include "features/shop/ShopDialog.h"
#include "features/shop/ShopDialogParameters.h"
#include "features/tiles/TileEquipDialog.h"
#include "match/screen/GameScreenView.h"
#include "match/screen/GameScreenView_TurnBased.h"
#include "match/screen/MatchEndSequence.h"
#include "match/screen/ScriptedMatchPlayer.h"
#include "match/screen/TilesTabSectionTileView.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "player/Player.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/IUXScriptManager.h"

namespace Vevidu::Game {
namespace {

// Past the suggested matches (level 3) and the turn chests, short of the events and the leagues.
constexpr int kLevels = 4;
// The experiment that shows a granted tile currency's tiles on the chest overlay.
constexpr const char* kTileSetPanelExperiment = "tile_meta_chest_02";

class MatchSurroundingsReachTest : public Testing::MatchOnLocalServices {
 protected:
  // The script our content starts over the default tile set's panel, null when it has none.
  static const game::EntityTemplate* FirstTileTutorial() {
    for (const game::EntityTemplate* script :
         ServiceLocator::GlobalEntityTemplateManager()->GetEntityTemplatesByTag(game::UXScript, false)) {
      for (const auto& entry : script->components().uxscript().contexts()) {
        if (entry.context() == game::DefaultYellowTileFtueContext) return script;
      }
    }
    return nullptr;
  }

  // A tile of the shown tiles tab that the player does not own, in a set open to them, once a touch reaches it.
  TilesTabSectionTileView* TileToGet() {
    TilesTabSectionTileView* found = nullptr;
    FramesUntil(
        [&] {
          if (Lobby() == nullptr) return false;
          const auto& owned = GameState::Player()->Record().cosmetics_state().tile_states();
          for (TilesTabSectionTileView* view : Lobby()->GetNode().GetComponentsInChildren<TilesTabSectionTileView>()) {
            if (found != nullptr) break;
            if (!view->GetNode().ActiveInHierarchy() || view->IsLocked() || owned.contains(view->TileEtid())) continue;
            if (ScriptedMatchPlayer::TouchPoint(view->GetNode())) found = view;
          }
          return found != nullptr;
        },
        3000);
    return found;
  }

  // Tiles are bought with their set's currency, which the chests give, rather than earned by parts.
  static void InTheClassicTilesLayout() {
    (*GameState::Player()->Record().mutable_experiment_overrides())[TileEquipDialog::kCosmeticsExperiment] = 0;
  }

  // The tutorial's continue button while its overlay shows, null otherwise.
  Engine::Node* TutorialContinue() {
    for (Engine::Node* button : harness.Find("**/TutorialOverlay/**/ContinueButton").All()) {
      if (button->ActiveInHierarchy()) return button;
    }
    return nullptr;
  }
};

TEST_F(MatchSurroundingsReachTest, AClassicMatchEndCoversTheRulesButtonAndDrawsAnIconForEachReward) {
  BootToTheLobbyAt(kLevels);
  const std::string matchId = StartANewGame();
  ASSERT_FALSE(matchId.empty());
  ASSERT_NE(ClassicScreen(), nullptr) << "a player outside the turn-based arm plays the classic screen";
  Engine::Node* rules = ClassicScreen()->GetNode().Find("HelpButton");
  ASSERT_NE(rules, nullptr);

  Seen seen;
  bool rulesAtHand = false;
  bool rewardsShown = false;
  const std::optional<Move> close = PlayToTheEnd(matchId, seen, [&](const Move& move) {
    if (move.kind == Kind::Score) rulesAtHand = rulesAtHand || ScriptedMatchPlayer::TouchPoint(*rules).has_value();
    if (move.kind != Kind::Claim || rewardsShown) return;
    rewardsShown = true;
    ExpectEachRewardDrawsAnIcon();
    EXPECT_TRUE(rules->ActiveInHierarchy());
    EXPECT_FALSE(ScriptedMatchPlayer::TouchPoint(*rules).has_value()) << "the Rules button shows over the rewards";
    Shoot("classic-match-end-rewards");
  });
  ASSERT_TRUE(close.has_value()) << "the match end offers the way back";
  EXPECT_TRUE(rulesAtHand) << "the Rules button is at hand while the player scores";
  EXPECT_TRUE(rewardsShown) << "the rewards are shown to be claimed";
  EXPECT_FALSE(ScriptedMatchPlayer::TouchPoint(*rules).has_value()) << "the Rules button shows over the match end";
  Shoot("classic-match-end");
  TapAt(close->at);
  ASSERT_TRUE(FramesUntil([] { return Lobby() != nullptr; }, 5000)) << "the close button leads to the lobby";
}

TEST_F(MatchSurroundingsReachTest, ATileOfTheTilesTabOpensItsDialogWhoseShopButtonOpensTheCoinsShop) {
  BootToTheLobbyAt(kLevels);
  InTheClassicTilesLayout();
  ASSERT_TRUE(Lobby()->CosmeticsTabButton);
  ASSERT_TRUE(Tap(Lobby()->CosmeticsTabButton->GetNode())) << "the tiles tab's button";
  TilesTabSectionTileView* tile = TileToGet();
  ASSERT_NE(tile, nullptr) << "the tiles tab shows a tile to get";
  ASSERT_TRUE(Tap(tile->GetNode()));
  TileEquipDialog* dialog = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (dialog = dynamic_cast<TileEquipDialog*>(TopDialog())) != nullptr; }, 3000))
      << "the tile's dialog opens";
  ASSERT_TRUE(dialog->HintTextContainer);
  Engine::Node* shop = dialog->HintTextContainer->Find("Shop");
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return ScriptedMatchPlayer::TouchPoint(*shop).has_value(); }, 600))
      << "the hint offers the shop";
  Shoot("tile-equip-dialog");

  ASSERT_TRUE(Tap(*shop));
  ShopDialog* opened = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (opened = dynamic_cast<ShopDialog*>(TopDialog())) != nullptr; }, 3000))
      << "the game's shop opens over the dialog";
  ASSERT_NE(opened->Parameters(), nullptr);
  EXPECT_EQ(opened->Parameters()->Context, ShoppingContext::Coins) << "on its coins";
  EXPECT_EQ(opened->Parameters()->StatsSource, TileEquipDialog::ShopSource);
  Shoot("tile-equip-shop");
  opened->Close();
  EXPECT_TRUE(FramesUntil([&] { return TopDialog() == dialog; }, 600)) << "closing the shop leads back to the tile";
}

TEST_F(MatchSurroundingsReachTest, AFirstTurnChestGivesTheFirstTileAndItsTutorialStartsOverTheChestsTilePanel) {
  EnrolInTheTurnBasedArm();
  BootToTheLobbyAt(kLevels);
  const game::EntityTemplate* tutorial = FirstTileTutorial();
  ASSERT_NE(tutorial, nullptr) << "our content has a first-tile tutorial";
  // Past every tutorial but this one.
  game::Player& record = GameState::Player()->Record();
  record.mutable_flags()->erase(Player::UXScriptFlagName(tutorial->entity_template_id()));
  (*record.mutable_experiment_overrides())[kTileSetPanelExperiment] = 1;
  InTheClassicTilesLayout();
  IUXScriptManager& scripts = *ServiceLocator::UXScripts();

  const std::string matchId = StartANewGame();
  ASSERT_FALSE(matchId.empty());
  ASSERT_NE(TurnBasedScreen(), nullptr);
  Seen seen;
  bool panelShown = false;
  const game::EntityTemplate* runningOverThePanel = nullptr;
  bool tutorialShot = false;
  bool tileTapped = false;
  bool dialogShown = false;
  const std::optional<Move> close = PlayToTheEnd(matchId, seen, {}, [&](bool /*over*/) {
    GameScreenView_TurnBased* screen = TurnBasedScreen();
    TurnProgressChestOverlay* overlay = screen != nullptr ? screen->turnProgressChestOverlay.Get() : nullptr;
    if (overlay == nullptr || !overlay->TileContainer || !overlay->TileContainer->ActiveInHierarchy()) return false;
    if (!panelShown) {
      panelShown = true;
      runningOverThePanel = scripts.ActiveScript();
      EXPECT_EQ(overlay->TileViews.front()->TileEtid(), KnownETs::DefaultYellowTile) << "the first tile is offered";
    }
    if (Engine::Node* next = TutorialContinue()) {
      if (!tutorialShot) Shoot("first-tile-tutorial");
      tutorialShot = true;
      Tap(*next);
      return true;
    }
    // The tutorial's overlay is on its way: the panel waits for it.
    if (scripts.IsScriptActive()) return true;
    if (!tileTapped) {
      tileTapped = Tap(overlay->TileViews.front()->GetNode());
      return true;
    }
    if (!dialogShown && dynamic_cast<TileEquipDialog*>(TopDialog()) != nullptr) {
      dialogShown = true;
      Shoot("first-tile-equip-dialog");
    }
    return false;
  });
  ASSERT_TRUE(close.has_value()) << "the match end offers the way back";
  EXPECT_TRUE(panelShown) << "the first chest shows the tile its currency gets";
  EXPECT_EQ(runningOverThePanel, tutorial) << "the first-tile tutorial starts with the panel";
  EXPECT_TRUE(tutorialShot) << "the tutorial's words show over the panel";
  EXPECT_TRUE(GameState::Player()->IsUXScriptComplete(*tutorial)) << "its continue completes it";
  EXPECT_TRUE(dialogShown) << "the offered tile opens its dialog";
}

}  // namespace
}  // namespace Vevidu::Game
