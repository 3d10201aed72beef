// From the lobby of the booted game, by taps: what surrounds a match. A classic match's end covers the screen's
// Rules button and draws an icon for each reward; a tile of the tiles tab opens its dialog, whose shop button opens
// the coins shop; a turn-based player's first turn chest gives the first tile's currency, and the first-tile
// tutorial starts over the chest's tile panel, whose tile opens its dialog. A player short of gems who taps the draw,
// or who would pay to keep a streak, gets the game's shop and comes back to the match.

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
#include "match/play/PellmoraMatchHandler.h"
#include "match/screen/GameScreenView.h"
#include "match/screen/GameScreenView_TurnBased.h"
#include "match/screen/KeepStreakDialog.h"
#include "match/screen/MatchDrawFlow.h"
#include "match/screen/MatchEndSequence.h"
#include "match/screen/ScriptedMatchPlayer.h"
#include "match/screen/TilesTabSectionTileView.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "player/Player.h"
#include "player/commands/GrantResourceCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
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

  // The game's shop once it shows over everything, null when it does not.
  ShopDialog* ShopShown() {
    ShopDialog* shop = nullptr;
    FramesUntil([&] { return (shop = dynamic_cast<ShopDialog*>(TopDialog())) != nullptr; }, 3000);
    return shop;
  }

  // Taps the screen's draw button when a touch reaches it and the screen is not busy; false when it did not.
  bool TapDraw() {
    IMatchPlayScreen* screen = MatchScreen();
    if (screen == nullptr || TopDialog() != nullptr) return false;
    if (screen->PlayState().isDrawAnimating || screen->PlayState().isScoringAnimating) return false;
    Engine::Node* draw = ScriptedMatchPlayer::FindShown(ScriptedMatchPlayer::DrawButton);
    return draw != nullptr && Tap(*draw);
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

TEST_F(MatchSurroundingsReachTest, APlayerShortOfGemsGetsTheShopFromTheDrawAndFromTheKeepStreakOfferAndComesBack) {
  BootToTheLobbyAt(kLevels);
  const std::string matchId = StartANewGame();
  ASSERT_FALSE(matchId.empty());
  Await(game::Enqueue(GrantResourceCommand::Create(
      KnownETs::PremiumCurrency, -static_cast<std::int32_t>(Balance(KnownETs::PremiumCurrency)), "test")));
  ASSERT_EQ(Balance(KnownETs::PremiumCurrency), 0);

  // The player draws whenever the screen lets them, until a draw they cannot pay for sends them to the shop.
  bool shopSeen = false;
  int taps = 0;
  Seen seen;
  const std::optional<Move> close = PlayToTheEnd(matchId, seen, {}, [&](bool /*over*/) {
    if (shopSeen) return false;
    auto* shop = dynamic_cast<ShopDialog*>(TopDialog());
    // Enough taps for the free draws and the paid one, while the screen ignores some.
    if (shop == nullptr) return taps < 200 && TapDraw() && ++taps > 0;
    shopSeen = true;
    EXPECT_EQ(MatchScreen()->MatchHandler()->PlayerTurnState()->free_draws_amt(), 0) << "after the free draws";
    EXPECT_NE(shop->Parameters(), nullptr);
    if (shop->Parameters() != nullptr) {
      EXPECT_EQ(shop->Parameters()->Context, ShoppingContext::Coins);
      EXPECT_EQ(shop->Parameters()->StatsSource, MatchDrawFlow::ShopSource);
    }
    PellmoraMatchHandler& handler = *MatchScreen()->MatchHandler();
    const float left = handler.GetTurnTimeRemaining();
    harness.Frame(60);
    EXPECT_EQ(handler.GetTurnTimeRemaining(), left) << "the turn clock waits while the shop is open";
    Shoot("match-draw-shop");
    shop->Close();
    EXPECT_TRUE(FramesUntil([] { return TopDialog() == nullptr; }, 600)) << "closing the shop leads back";
    EXPECT_NE(MatchScreen(), nullptr) << "to the match";
    return true;
  });
  EXPECT_TRUE(shopSeen) << "a draw the player cannot pay for opens the game's shop";
  ASSERT_TRUE(close.has_value());
  // The match broke a streak of ten, whose price in our content is past what a video may stand in for.
  game::PlayerStatistics& stats = *GameState::Player()->Record().mutable_player_stats();
  stats.set_prev_win_streak(10);
  stats.set_current_win_streak(0);
  TapAt(close->at);
  KeepStreakDialog* offer = nullptr;
  ShopDialog* shop = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (offer = dynamic_cast<KeepStreakDialog*>(TopDialog())) != nullptr; }, 3000))
      << "leaving a match that broke a streak offers to keep it";
  ASSERT_TRUE(offer->coinButtonContainer);
  ASSERT_TRUE(offer->coinButtonContainer->ActiveInHierarchy()) << "the offer is for gems";
  ASSERT_TRUE(
      FramesUntil([&] { return ScriptedMatchPlayer::TouchPoint(*offer->coinButtonContainer).has_value(); }, 600));
  ASSERT_TRUE(Tap(*offer->coinButtonContainer));
  shop = ShopShown();
  ASSERT_NE(shop, nullptr) << "paying without the gems opens the game's shop";
  ASSERT_NE(shop->Parameters(), nullptr);
  EXPECT_EQ(shop->Parameters()->Context, ShoppingContext::Coins);
  EXPECT_EQ(shop->Parameters()->StatsSource, KeepStreakDialog::ShopSource);
  Shoot("keep-streak-shop");
  shop->Close();
  EXPECT_TRUE(FramesUntil([&] { return TopDialog() == offer; }, 600)) << "closing the shop leads back to the offer";
  offer->Close();
  EXPECT_TRUE(FramesUntil([] { return Lobby() != nullptr; }, 5000)) << "the offer closed, the match end goes on";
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
