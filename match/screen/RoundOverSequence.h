#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/match/player_match.pb.h"
#include "match/play/MatchEndSummary.h"
#include "match/screen/MatchUpdatesHook.h"
#include "match/screen/SequenceBehaviour.h"

namespace Engine {
class CanvasGroup;
}

namespace Vevidu::Services::Social {
class Match;
}

namespace Vevidu::Game {

class IKeepStreakDialog;
class IMatchPlayFlows;
class IRewardCelebration;
class MatchEndDailyGoalsPanel;
class MatchEndDuelJourneyPanel;
class MatchEndRewardsPanel;
class PlayerProfileWidget;
class RewardedVideoButton;
class StateSwitch;
class TextLabel;

// The overlay after one of the player's rounds: both players with their
// scores (the player's including a finished turn not yet sent) and
// head-to-head wins, the daily goals, and then either the buttons of a match
// that goes on (the next round, another match, a gems video once per turn)
// or, for a complete match, the outcome, the rewards with their claim, the
// duel-journey ladder and the buttons that lead on. It hides with "play" or
// "lobby" for its caller. While the player cannot play the next round it
// follows the match's updates; a leaving button, `Setup` once the player can
// play, or `CleanUp` ends that.
class RoundOverSequence : public SequenceBehaviour {
  ENGINE_COMPONENT(RoundOverSequence)
  ENGINE_REFS(SequenceBehaviour, container, stateSwitch, typeStateSwitch, outcomeContainer, outcomeStateSwitch,
              lostHeaderLabel, buttonsContainer, activeButtonStateSwitch, completeButtonStateSwitch, rvButton,
              playerProfile, opponentProfile, playerScoreLabel, opponentScoreLabel, playerWinsLabel, opponentWinsLabel,
              rewardsContainer, dailyGoalsContainer, duelJourneyContainer, djStateSwitch, rewardsPanel, dailyGoalsPanel,
              duelJourneyPanel)
 public:
  static constexpr const char* Asset = "UI/Match/RoundOverSequence";
  static constexpr const char* PlayAction = "play";
  static constexpr const char* LobbyAction = "lobby";
  static constexpr const char* RvSource = "round_over";
  static constexpr const char* OtherMatchSource = "match_round_over";
  static constexpr const char* RematchSource = "game_over";
  static constexpr float FadeSeconds = 0.35F;
  static constexpr int DailyGoalsShownMs = 2000;
  static constexpr float DailyGoalsFadeSeconds = 0.5F;
  static constexpr float RewardsFadeSeconds = 0.5F;
  static constexpr float DuelJourneyFadeSeconds = 0.3F;
  static constexpr float ButtonsFadeSeconds = 0.5F;
  static constexpr std::int32_t RvGems = 10;
  static constexpr std::int32_t HighCpmRvGems = 30;

  // Sends a finished turn kept on the player's turn state; empty on success,
  // else the failure text.
  using SavedTurnSubmitter =
      std::function<Engine::Task<std::string>(const std::string& matchId, const game::MatchGameStateTurn& turn)>;

  Engine::Ref<Engine::CanvasGroup> container;
  // "active" or "complete".
  Engine::Ref<StateSwitch> stateSwitch;
  // "dj" or "classic".
  Engine::Ref<StateSwitch> typeStateSwitch;
  Engine::Ref<Engine::CanvasGroup> outcomeContainer;
  // "won", "lost" or "draw".
  Engine::Ref<StateSwitch> outcomeStateSwitch;
  std::vector<Engine::Ref<TextLabel>> lostHeaderLabel;
  Engine::Ref<Engine::CanvasGroup> buttonsContainer;
  // "complete", "play", "next_match" or "new_match".
  Engine::Ref<StateSwitch> activeButtonStateSwitch;
  // "next_match" or "new_match".
  Engine::Ref<StateSwitch> completeButtonStateSwitch;
  Engine::Ref<RewardedVideoButton> rvButton;
  Engine::Ref<PlayerProfileWidget> playerProfile;
  Engine::Ref<PlayerProfileWidget> opponentProfile;
  Engine::Ref<TextLabel> playerScoreLabel;
  Engine::Ref<TextLabel> opponentScoreLabel;
  Engine::Ref<TextLabel> playerWinsLabel;
  Engine::Ref<TextLabel> opponentWinsLabel;
  Engine::Ref<Engine::CanvasGroup> rewardsContainer;
  Engine::Ref<Engine::CanvasGroup> dailyGoalsContainer;
  Engine::Ref<Engine::CanvasGroup> duelJourneyContainer;
  // The ladder panel's states: "dj_event_over", "dj_claim", "dj_won" or "dj_lost".
  Engine::Ref<StateSwitch> djStateSwitch;
  // The reward views with the gems counter, the two daily goals and the ladder.
  Engine::Ref<MatchEndRewardsPanel> rewardsPanel;
  Engine::Ref<MatchEndDailyGoalsPanel> dailyGoalsPanel;
  Engine::Ref<MatchEndDuelJourneyPanel> duelJourneyPanel;

  // The flows that open another match; without them those buttons do nothing.
  IMatchPlayFlows* flows = nullptr;
  // The dialog of a broken streak; without it the check goes on at once.
  IKeepStreakDialog* keepStreakDialog = nullptr;
  // The celebration of the video's gems; unset, the installed one.
  IRewardCelebration* celebration = nullptr;
  // Without one a match handler of the match sends the saved turn.
  SavedTurnSubmitter submitSavedTurn;

  using SequenceBehaviour::Hide;
  using SequenceBehaviour::Show;
  // `summary` is present exactly when the match is complete.
  void Show(const std::string& matchId, std::optional<MatchEndSummary> summary, ResultCallback onFinished);
  // Reports "play" or "lobby", then fades out.
  void Hide(const std::any& action) override;
  void ResetUI() override;
  // Also stops following the match's updates, so that none reaches an overlay whose screen has gone.
  void CleanUp() override;

  void OnPlayClicked();
  void OnPlayAnotherMatch();
  void OnRematchClicked();
  void BackToLobby();
  void OnRewardsClaimClicked();
  void OnDuelJourneyPlayLevel();
  void OnDuelJourneyClaimReward();
  void OnRvGranted(bool isHighCpm, const std::optional<std::string>& skipItSource = std::nullopt);
  // The answer of the failed-submission dialog: true tries again.
  void OnMatchSubmitFailedDialog(bool retry);

  const std::string& MatchId() const { return matchId_; }
  const std::optional<MatchEndSummary>& Summary() const { return summary_; }
  bool RegisteredForUpdates() const { return updates_.Subscribed(); }
  // The complete match's show animation has brought the buttons up.
  bool ShowAnimationDone() const { return showAnimationDone_; }

 private:
  void Setup();
  void SetupPlayers(const Services::Social::Match& match, const game::PlayerTurnState& turnState);
  void SetupOutcomeHeader(const Services::Social::Match& match);
  void SetupDailyGoals();
  void SetupRoundActiveButtons(const Services::Social::Match& match, bool rvUsed);
  void SetupCompleteButtons();
  void RegisterForMatchUpdates(bool subscribe);
  void OnMatchUpdated(const Services::Social::Match& match);
  Engine::Task<void> PlayShowAnimation();
  Engine::Task<void> ShowRewards();
  Engine::Task<void> GrantRvReward(std::int32_t gems, std::optional<std::string> skipItSource);
  Engine::Task<void> PlayNextRound();
  Engine::Task<std::string> SubmitSavedTurn(const game::MatchGameStateTurn& turn);
  Engine::Task<void> KeepStreakCheck() const;
  Engine::Task<void> LeaveForLobby();
  Engine::Task<void> PlayAnotherMatch();
  Engine::Task<void> Rematch();

  std::string matchId_;
  std::optional<MatchEndSummary> summary_;
  MatchUpdatesHook updates_;
  bool showAnimationDone_ = false;
};

}  // namespace Vevidu::Game
