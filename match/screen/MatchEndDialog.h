#pragma once

#include <memory>
#include <optional>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "match/play/MatchEndSummary.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class IMatchPlayFlows;
class PlayerProfileWidget;
class StateSwitch;
class TextLabel;

class MatchEndDialogParams;

// A compact end of a match: who won, both players with their totals, the
// opponent's difficulty, and three ways on: the lobby, a rematch, the next
// match. It answers its opener once with the choice; any close without one
// (the back key among them) answers BackToLobby, so the opener never waits
// for ever. Opening another match is its flows'; the lobby is the opener's.
class MatchEndDialog : public BaseDialog {
  ENGINE_COMPONENT(MatchEndDialog)
  ENGINE_REFS(BaseDialog, wonLostStateSwitch, difficultyStateSwitch, locationStateSwitch, playerProfile,
              opponentProfile, playerScoreLabel, opponentScoreLabel, rematchButton, nextMatchButton, lobbyButton,
              rewardContainer, rewardAmount)
 public:
  enum class Action { BackToLobby = 0, Rematch = 1, NewMatch = 2 };
  static constexpr const char* Source = "match_end";

  Engine::Ref<StateSwitch> wonLostStateSwitch;
  Engine::Ref<StateSwitch> difficultyStateSwitch;
  Engine::Ref<StateSwitch> locationStateSwitch;
  Engine::Ref<PlayerProfileWidget> playerProfile;
  Engine::Ref<PlayerProfileWidget> opponentProfile;
  Engine::Ref<TextLabel> playerScoreLabel;
  Engine::Ref<TextLabel> opponentScoreLabel;
  Engine::Ref<Engine::Node> rematchButton;
  Engine::Ref<Engine::Node> nextMatchButton;
  Engine::Ref<Engine::Node> lobbyButton;
  // A reward line of the layout; the dialog does not fill it.
  Engine::Ref<Engine::Node> rewardContainer;
  Engine::Ref<TextLabel> rewardAmount;

  // Opens the dialog; completes with the player's choice. Without `flows`
  // the match-play service opens the other matches.
  static Engine::Task<Action> Display(MatchEndSummary matchEndSummary, bool onGameScreen,
                                      IMatchPlayFlows* flows = nullptr);

  // Null when opened with parameters of another type.
  MatchEndDialogParams* Parameters() const;
  const MatchEndSummary* Summary() const;

  void Show() override;
  void Close() override;
  void OnBackToLobby();
  void OnRematch();
  void OnNextMatch();

 private:
  Engine::Task<void> BeginRematch();
  Engine::Task<void> BeginNextMatch();
  IMatchPlayFlows* PlayFlows() const;
  void Answer(Action action);
};

// What the match end dialog opens with.
class MatchEndDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/Crossword/MatchEndDialog";

  MatchEndDialogParams(MatchEndSummary summary, bool onGameScreenValue)
      : matchEndSummary(std::move(summary)), onGameScreen(onGameScreenValue) {
    AssetName = Asset;
  }

  Engine::Promise<MatchEndDialog::Action> promise;
  MatchEndSummary matchEndSummary;
  // Over the match screen (true) or over the lobby.
  bool onGameScreen = false;
  IMatchPlayFlows* flows = nullptr;
};

}  // namespace Vevidu::Game
