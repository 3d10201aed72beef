#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "match/play/MatchEndSummary.h"
#include "match/rules/ScoringRules.h"
#include "match/screen/SequenceBehaviour.h"

namespace Engine {
class AnimationPlayer;
class CanvasGroup;
class Node;
}  // namespace Engine

namespace Vevidu::Services::Social {
class Match;
}

namespace Vevidu::Game {

class IKeepStreakDialog;
class IMatchPlayFlows;
class MatchEndDailyGoalsPanel;
class MatchEndDuelJourneyPanel;
class MatchEndLeaguePanel;
class MatchEndRewardsPanel;
class PlayerProfileWidget;
class StateSwitch;
class TextLabel;

// The overlay that closes a finished match: the outcome, both players with
// their totals and head-to-head wins, for a timed match the player's
// statistics and each total split into base score, upper bonus and time
// bonus; the rewards with their claim, the league points, the daily goals or
// the duel-journey ladder (each a panel of its own, optional), the race's
// progress while a race runs; then the
// buttons that lead on (back to the lobby, another match, a rematch). The
// grants are already applied when it shows.
class MatchEndSequence : public SequenceBehaviour {
  ENGINE_COMPONENT(MatchEndSequence)
  ENGINE_REFS(SequenceBehaviour, container, stateSwitch, showAnimation, mainContent, submitScoreContent,
              rewardsContainer, buttonsContainer, dailyGoalsContainer, duelJourneyContainer, leaguesContent,
              outcomeStateSwitch, lostHeaderLabel, buttonStateSwitch, nextGameBadgeLabel, scoreBreakdownContainer,
              timerScoreContainer, playerProfile, opponentProfile, playerScoreLabel, opponentScoreLabel,
              playerWinsLabel, opponentWinsLabel, playerBonusScore, opponentBonusScore, playerTimeScore,
              opponentTimeScore, playerTimeAmount, opponentTimeAmount, playerBaseScore, opponentBaseScore,
              playerTotalScore, opponentTotalScore, summaryStatsContainer, averageScoreLabel, bestTodayScoreLabel,
              bestAllTimeScoreLabel, royalFlushIconTemplate, fiveOfAKindIconTemplate, iconContainer, rewardsPanel,
              leaguePanel, dailyGoalsPanel, duelJourneyPanel, raceModeContainer)
 public:
  static constexpr const char* Asset = "UI/Match/MatchEndSequence";
  static constexpr const char* OtherMatchSource = "match_over";
  static constexpr const char* RematchSource = "game_over";
  static constexpr float ButtonsFadeSeconds = 0.5F;
  static constexpr float MainContentFadeSeconds = 0.5F;
  static constexpr float RewardsFadeSeconds = 0.5F;
  static constexpr float PanelFadeSeconds = 0.3F;
  // A stored turn above this many points without slots is taken to hold the upper bonus.
  static constexpr std::int32_t UpperBonusScoreThreshold = 2300;
  static constexpr std::int32_t UpperBonusPoints = ScoringRules::BonusScorePoints;

  // A breakdown of one player's last turn.
  struct Breakdown {
    std::int32_t total = 0;
    std::int32_t upperBonus = 0;
    std::int32_t timeBonus = 0;
    std::int32_t secondsLeft = 0;
    std::int32_t base = 0;
  };

  Engine::Ref<Engine::Node> container;
  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<Engine::AnimationPlayer> showAnimation;
  Engine::Ref<Engine::CanvasGroup> mainContent;
  Engine::Ref<Engine::CanvasGroup> submitScoreContent;
  Engine::Ref<Engine::CanvasGroup> rewardsContainer;
  Engine::Ref<Engine::CanvasGroup> buttonsContainer;
  Engine::Ref<Engine::CanvasGroup> dailyGoalsContainer;
  Engine::Ref<Engine::CanvasGroup> duelJourneyContainer;
  Engine::Ref<Engine::CanvasGroup> leaguesContent;
  Engine::Ref<StateSwitch> outcomeStateSwitch;
  std::vector<Engine::Ref<TextLabel>> lostHeaderLabel;
  Engine::Ref<StateSwitch> buttonStateSwitch;
  Engine::Ref<TextLabel> nextGameBadgeLabel;
  // The base-score, upper-bonus and time rows: a turn-based match has no
  // split of its totals, so they show only for the timed model.
  Engine::Ref<Engine::Node> scoreBreakdownContainer;
  Engine::Ref<Engine::Node> timerScoreContainer;
  Engine::Ref<PlayerProfileWidget> playerProfile;
  Engine::Ref<PlayerProfileWidget> opponentProfile;
  Engine::Ref<TextLabel> playerScoreLabel;
  Engine::Ref<TextLabel> opponentScoreLabel;
  Engine::Ref<TextLabel> playerWinsLabel;
  Engine::Ref<TextLabel> opponentWinsLabel;
  Engine::Ref<TextLabel> playerBonusScore;
  Engine::Ref<TextLabel> opponentBonusScore;
  Engine::Ref<TextLabel> playerTimeScore;
  Engine::Ref<TextLabel> opponentTimeScore;
  Engine::Ref<TextLabel> playerTimeAmount;
  Engine::Ref<TextLabel> opponentTimeAmount;
  Engine::Ref<TextLabel> playerBaseScore;
  Engine::Ref<TextLabel> opponentBaseScore;
  std::vector<Engine::Ref<TextLabel>> playerTotalScore;
  std::vector<Engine::Ref<TextLabel>> opponentTotalScore;
  Engine::Ref<Engine::Node> summaryStatsContainer;
  Engine::Ref<TextLabel> averageScoreLabel;
  Engine::Ref<TextLabel> bestTodayScoreLabel;
  Engine::Ref<TextLabel> bestAllTimeScoreLabel;
  Engine::Ref<Engine::Node> royalFlushIconTemplate;
  Engine::Ref<Engine::Node> fiveOfAKindIconTemplate;
  Engine::Ref<Engine::Node> iconContainer;
  Engine::Ref<MatchEndRewardsPanel> rewardsPanel;
  Engine::Ref<MatchEndLeaguePanel> leaguePanel;
  Engine::Ref<MatchEndDailyGoalsPanel> dailyGoalsPanel;
  Engine::Ref<MatchEndDuelJourneyPanel> duelJourneyPanel;
  // Where the race's progress shows, for a match whose end shows the race.
  Engine::Ref<Engine::Node> raceModeContainer;

  // The flows that open another match; without them those buttons do nothing.
  IMatchPlayFlows* flows = nullptr;
  // The dialog of a broken streak; without it the check goes on at once.
  IKeepStreakDialog* keepStreakDialog = nullptr;

  using SequenceBehaviour::Hide;
  using SequenceBehaviour::Show;
  // Resets, lays out the summary's match and starts the show animation.
  void Show(MatchEndSummary summary, Callback onFinished);
  // The callback (back to the lobby), then the overlay goes.
  void Hide() override;
  void ResetUI() override;

  void OnSubmitScoreClicked();
  void OnCloseClicked();
  void OnPlayOtherMatchClicked();
  void OnRematchClicked();
  void OnDuelJourneyPlayLevel();
  void OnDuelJourneyClaimReward();

  // Opens the keep-streak dialog when the match just broke a streak of two
  // or more of a server match and the feature is open; completes when it has
  // closed, at once otherwise.
  Engine::Task<void> KeepStreakCheck() const;
  // The show animation's end: the leave buttons are up.
  bool ShowAnimationDone() const { return showAnimationDone_; }
  const std::optional<MatchEndSummary>& Summary() const { return summary_; }

  // The player's last turn: the upper bonus scored again over its slots.
  static Breakdown PlayerBreakdown(const game::MatchGameStateTurn& turn, bool timerDisabled);
  // The opponent's: the bonus from its slots when it carries them, else its
  // stored bonus, else the score threshold.
  static Breakdown OpponentBreakdown(const game::MatchGameStateTurn& turn, bool timerDisabled);

 private:
  void Setup();
  void SetupStatisticsSummary(const game::MatchGameState& state);
  void SetupOutcomeHeader();
  void SetupPlayers(const game::MatchGameState& state);
  void SetupNextMatchButton();
  void SetupPanels(const Services::Social::Match& match);
  void SetupRaceProgress(const Services::Social::Match& match);
  Engine::Task<void> ShowRewards();
  void ShowBreakdown(const Breakdown& breakdown, TextLabel* bonus, TextLabel* time, TextLabel* amount, TextLabel* base,
                     const std::vector<Engine::Ref<TextLabel>>& totals);
  Engine::Task<void> PlayShowAnimation();
  Engine::Task<void> Close();
  Engine::Task<void> PlayOtherMatch();
  Engine::Task<void> Rematch();

  std::optional<MatchEndSummary> summary_;
  bool showAnimationDone_ = false;
};

}  // namespace Vevidu::Game
