#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/match/player_match.pb.h"
#include "match/play/MatchEndSummary.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class ChestOpenedRewardItem;
class ProgressBar;
class RankingChallengeDateLabel;
class StateSwitch;
class TextLabel;

// A challenge match's result, shown instead of the usual match end: the
// score's parts, how it compares with the day's best, and the match's
// rewards, which a rewarded video pays once more. It stays open until a
// claim finishes; a refused video leaves it open with both buttons.
class RankingChallengeFinishedDialog : public BaseDialog {
  ENGINE_COMPONENT(RankingChallengeFinishedDialog)
  ENGINE_REFS(BaseDialog, playerBonusScore, playerTimeScore, playerTimeAmount, playerBaseScore, playerTotalScore,
              scoreLessLabel, leaguesScoreLabel, xpLevelLabel, scoreStateSwitch, buttonStateSwitch, rewardsContainer,
              rewardItems, leagueIcon, xpIcon, xpProgressBar, dayLabel)
 public:
  static constexpr const char* Asset = "UI/RankingChallenge/RankingChallengeFinishedDialog";
  static constexpr const char* X2Source = "ranking_challenge_x2";
  static constexpr std::int32_t PointsPerSecondLeft = 2;
  static constexpr float DoubledPopScale = 1.2F;
  static constexpr float DoubledPopSeconds = 0.5F;
  static constexpr int BeforeDoublingMs = 250;
  static constexpr int AfterDoublingMs = 750;
  static constexpr int AfterFlightsMs = 300;

  // The parts of a turn's score: the upper bonus, two points a second left
  // (none without a timer), and the rest.
  struct Breakdown {
    std::int32_t bonus = 0;
    std::int32_t time = 0;
    std::int32_t base = 0;
    std::int32_t total = 0;
    // The seconds left as "mm:ss".
    std::string timeAmount;
  };
  static Breakdown BreakdownOf(const game::MatchGameStateTurn& turn, bool timerDisabled);
  // "less" below the day's best, else "more".
  static std::string ScoreState(std::int32_t score, std::int32_t best);

  Engine::Ref<TextLabel> playerBonusScore;
  Engine::Ref<TextLabel> playerTimeScore;
  Engine::Ref<TextLabel> playerTimeAmount;
  Engine::Ref<TextLabel> playerBaseScore;
  Engine::Ref<TextLabel> playerTotalScore;
  Engine::Ref<TextLabel> scoreLessLabel;
  Engine::Ref<TextLabel> leaguesScoreLabel;
  Engine::Ref<TextLabel> xpLevelLabel;
  Engine::Ref<StateSwitch> scoreStateSwitch;
  Engine::Ref<StateSwitch> buttonStateSwitch;
  Engine::Ref<Engine::Node> rewardsContainer;
  std::vector<Engine::Ref<ChestOpenedRewardItem>> rewardItems;
  Engine::Ref<Engine::Node> leagueIcon;
  Engine::Ref<Engine::Node> xpIcon;
  Engine::Ref<ProgressBar> xpProgressBar;
  Engine::Ref<RankingChallengeDateLabel> dayLabel;
  bool claiming = false;

  // True once it has closed.
  static Engine::Task<bool> Display(MatchEndSummary summary);

  const MatchEndSummary* Summary() const;
  void Show() override;
  void Close() override;
  // Shows the breakdown of `turn` (none: the match could not be read).
  void ShowScores(const game::MatchGameStateTurn* turn);
  void SetupRewards(bool x2);
  // The dialog's two buttons; x2 is the rewarded video's.
  void ClaimRewards(bool x2);
  void OnClaimClicked() { ClaimRewards(false); }
  void OnClaimX2Clicked() { ClaimRewards(true); }
  // The last claim run; a test awaits it.
  const Engine::Task<void>& Claiming() const { return claim_; }

 private:
  Engine::Task<void> Claim(bool x2);
  Engine::Task<void> PlayRewardAnimation(bool x2);
  void UpdateXpBar();
  std::vector<game::Grant> Grants() const;

  Engine::Task<void> claim_;
};

}  // namespace Vevidu::Game
