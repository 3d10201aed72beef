#pragma once

// Test support: the booted game's lobby with the taps that start a new game from it and play the match on its
// screen to the end, as the scripted player picks them. For a booted test of what a match shows.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/lobby/testing/LobbyOnLocalServices.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "match/screen/GameScreenView.h"
#include "match/screen/GameScreenView_TurnBased.h"
#include "match/screen/IMatchPlayScreen.h"
#include "match/screen/MatchEndRewardsPanel.h"
#include "match/screen/MatchEndSequence.h"
#include "match/screen/ScriptedMatchPlayer.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "match/screen/TurnProgressChestView.h"
#include "player/Player.h"
#include "schema/game/templates/KnownETs.h"
#include "tools/localservices/testing/TurnBasedArm.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game::Testing {

class MatchOnLocalServices : public LobbyOnLocalServices {
 protected:
  using Move = ScriptedMatchPlayer::Move;
  using Kind = ScriptedMatchPlayer::Kind;

  // Frames between two looks for a move: the screen's animations settle in between.
  static constexpr int kFramesPerMove = 6;
  static constexpr int kMatchFrames = 120000;

  // What one match showed between its start and its end.
  struct Seen {
    int recaps = 0;
    int chestOverlays = 0;
    bool chestWidget = false;
  };

  // Our seed draws each new player's arm of the turn-based experiment; a match test pins its model, classic
  // unless it enrols the player in the turn-based arm before the boot.
  MatchOnLocalServices() { Tools::LocalServices::EnrolInTheClassicArm(bed.SeedsDirectory()); }

  // The turn-based experiment as the service runs it, every player enrolled in its turn-based arm.
  void EnrolInTheTurnBasedArm() { Tools::LocalServices::EnrolInTheTurnBasedArm(bed.SeedsDirectory()); }

  void BootToTheLobbyAt(int levels) {
    LobbyOnLocalServices::BootToTheLobbyAt(levels);
    // A visit may lead to a feature's own screen (the ranking challenge's day): the player comes back.
    if (Lobby() == nullptr) {
      ShowTheLobby();
      CloseWhatTheVisitShows();
    }
  }

  // The lobby's new game, tapped; the match its screen opens on.
  std::string StartANewGame() {
    Engine::Node* play = NewGameButton();
    EXPECT_NE(play, nullptr) << "the lobby offers a new game";
    if (play == nullptr) return {};
    TapAt(*ScriptedMatchPlayer::TouchPoint(*play));
    EXPECT_TRUE(FramesUntil([] { return MatchScreen() != nullptr; }, 10000)) << "the match screen opens";
    return MatchScreen() != nullptr ? MatchScreen()->MatchId() : std::string();
  }

  // Plays the match on its screen to the end, by the scripted player's taps and the chest overlay's; `beforeTap`
  // sees each move before it is tapped, `eachLook` runs before each look for a move and answers true when it
  // tapped something itself, so that this look is skipped. The match end's close move, once it offers one; the
  // match end is left open. `frames` bounds the whole match; `stopWhen` ends the play before its end once it holds
  // (a test that kills the game on the way), with no move.
  std::optional<Move> PlayToTheEnd(const std::string& matchId, Seen& seen,
                                   const std::function<void(const Move&)>& beforeTap = {},
                                   const std::function<bool(bool over)>& eachLook = {}, int frames = kMatchFrames,
                                   const std::function<bool()>& stopWhen = {}) {
    ScriptedMatchPlayer player(matchId);
    bool recapping = false;
    for (int frame = 0; frame < frames; frame += kFramesPerMove) {
      // The turn's pass and the opponent's moves come over real sockets: the game's clock waits for them, or a
      // loaded machine lets a turn's time-out pass before its reply.
      AwaitTheServices();
      harness.Frame(kFramesPerMove);
      if (stopWhen && stopWhen()) return std::nullopt;
      EXPECT_NE(MatchScreen(), nullptr) << "the match stays on its screen";
      if (MatchScreen() == nullptr) return std::nullopt;
      if (eachLook && eachLook(player.IsOver())) continue;
      // A dialog over the match (the level-up's) is closed as a player closes it.
      if (BaseDialog* dialog = TopDialog()) {
        dialog->Close();
        continue;
      }
      if (GameScreenView_TurnBased* screen = TurnBasedScreen()) {
        const bool recap = screen->recapContainer && screen->recapContainer->GetNode().ActiveInHierarchy();
        if (recap && !recapping) ++seen.recaps;
        recapping = recap;
        if (screen->turnProgressChestView && screen->turnProgressChestView->GetNode().ActiveInHierarchy())
          seen.chestWidget = true;
        TurnProgressChestOverlay* overlay = screen->turnProgressChestOverlay.Get();
        if (overlay != nullptr && overlay->GetNode().ActiveInHierarchy()) {
          if (seen.chestOverlays == 0) Shoot("turn-based-chest-overlay");
          ++seen.chestOverlays;
          if (const auto at = ChestOverlayTap(*overlay)) TapAt(*at);
          continue;
        }
      }
      std::optional<Move> move = player.Next();
      if (!move) continue;
      if (move->kind == Kind::Close) return move;
      if (beforeTap) beforeTap(*move);
      TapAt(move->at);
    }
    return std::nullopt;
  }

  // The home tab's new-game button, once a touch reaches it.
  Engine::Node* NewGameButton() {
    Engine::Node* found = nullptr;
    FramesUntil(
        [&] {
          if (Lobby() == nullptr) return false;
          for (Engine::Node* button : harness.Find("**/NewGameButton").All()) {
            if (button->ActiveInHierarchy() && ScriptedMatchPlayer::TouchPoint(*button)) found = button;
          }
          return found != nullptr;
        },
        3000);
    return found;
  }

  static IMatchPlayScreen* MatchScreen() { return dynamic_cast<IMatchPlayScreen*>(ActiveScreen()); }
  static GameScreenView_TurnBased* TurnBasedScreen() { return dynamic_cast<GameScreenView_TurnBased*>(ActiveScreen()); }
  static GameScreenView* ClassicScreen() { return dynamic_cast<GameScreenView*>(ActiveScreen()); }
  static MatchEndSequence* ShownMatchEnd() {
    MatchEndSequence* end = nullptr;
    if (GameScreenView_TurnBased* screen = TurnBasedScreen()) {
      end = screen->matchEndSequence.Get();
    } else if (GameScreenView* classic = ClassicScreen()) {
      end = classic->matchEndSequence.Get();
    }
    return end != nullptr && end->container && end->container->ActiveInHierarchy() ? end : nullptr;
  }

  // The coins and experience the match end shows it pays.
  struct ShownPay {
    std::int64_t coins = 0;
    std::int64_t xp = 0;
  };
  static ShownPay PayShownAt(const MatchEndSequence& end) {
    ShownPay shown;
    if (!end.Summary()) return shown;
    for (const game::Grant& grant : *end.Summary()->grants) {
      if (grant.grant_type() != game::ResourceGrant) continue;
      if (grant.grant_subject_id() == KnownETs::Coins) shown.coins += grant.grant_amount();
      if (grant.grant_subject_id() == KnownETs::Xp) shown.xp += grant.grant_amount();
    }
    return shown;
  }

  void TapAt(Engine::Vec2 at) {
    harness.PointerDown(at);
    harness.PointerUp(at);
  }
  // Taps the node where a touch reaches it; false when none does.
  bool Tap(const Engine::Node& node) {
    const std::optional<Engine::Vec2> at = ScriptedMatchPlayer::TouchPoint(node);
    if (at) TapAt(*at);
    return at.has_value();
  }
  // The chest overlay's next control a player taps: the tile panel's continue, collect, continue, the chest.
  static std::optional<Engine::Vec2> ChestOverlayTap(TurnProgressChestOverlay& overlay) {
    std::vector<Engine::Node*> controls;
    if (overlay.TileContainer) controls.push_back(overlay.TileContainer->Find("Continue"));
    controls.push_back(overlay.ChestContinueButton.Get());
    controls.push_back(overlay.TapToContinueButton.Get());
    controls.push_back(overlay.ChestContainer ? overlay.ChestContainer->Find("Chest") : nullptr);
    for (Engine::Node* control : controls) {
      if (control == nullptr || !control->ActiveInHierarchy()) continue;
      if (auto at = ScriptedMatchPlayer::TouchPoint(*control)) return at;
    }
    return std::nullopt;
  }

  // Each reward item shown draws an icon: the content's, or one drawn in code while the content has none.
  static void ExpectEachRewardDrawsAnIcon() {
    MatchEndSequence* end = ShownMatchEnd();
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(end->Summary().has_value() && end->Summary()->HasGrants());
    int shown = 0;
    for (const auto& item : end->rewardsPanel->rewardItems) {
      if (!item || !item->GetNode().ActiveSelf()) continue;
      ++shown;
      ASSERT_TRUE(item->iconImage);
      EXPECT_FALSE(item->iconImage->GetNode().Children().empty())
          << "the reward of " << item->Grant().grant_subject_id() << " has an icon";
    }
    EXPECT_EQ(shown, static_cast<int>(end->Summary()->grants->size()));
  }

  static std::string Digits(const std::string& text) {
    std::string digits;
    for (const char c : text) {
      if (c >= '0' && c <= '9') digits += c;
    }
    return digits;
  }
};

}  // namespace Vevidu::Game::Testing
