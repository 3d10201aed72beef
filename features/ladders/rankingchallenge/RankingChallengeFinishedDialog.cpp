/*
 * Shows the end of a challenge match: the score split into its parts, a comparison with the event
 * score, and the rewards. Display packs the match summary into dialog parameters, and Show reads
 * it back to find the player's last turn and fill the view. A claim then runs as a coroutine that
 * may play a video for a second helping, flies the rewards to their icons, offers a level-up and
 * closes the dialog. The `claiming` flag keeps a second claim from starting meanwhile.
 */
#include "features/ladders/rankingchallenge/RankingChallengeFinishedDialog.h"

#include <memory>
#include <utility>

#include <fmt/format.h>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/view/SafeSetExtensions.h"
#include "content/grants/GrantContextType.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "features/ladders/rankingchallenge/RankingChallengeDateLabel.h"
#include "features/ladders/rankingchallenge/RankingChallengeDialogParams.h"
#include "features/ladders/rankingchallenge/RankingChallengeManager.h"
#include "match/play/PellmoraGameManager.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "match/screen/ILevelUpDialog.h"
#include "match/screen/IRewardedVideoAds.h"
#include "player/Player.h"
#include "player/commands/RewardGrantsCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/rules/LevelManager.h"
#include "schema/game/match/MatchGameState.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/events/EventInstance.h"
#include "services/social/matches/Match.h"
#include "ui/widgets/Doober.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;

bool IsLeagueScore(const game::Grant& grant) { return grant.grant_type() == game::LeagueScoreGrant; }
// Told by the subject and not by the grant type, unlike the league score above.
bool IsXp(const game::Grant& grant) { return grant.grant_subject_id() == KnownETs::Xp; }

}  // namespace

RankingChallengeFinishedDialog::Breakdown RankingChallengeFinishedDialog::BreakdownOf(
    const game::MatchGameStateTurn& turn, bool timerDisabled) {
  Breakdown parts;
  std::int32_t faceTotal = 0;
  // Only the bonus is taken from this call; the face total is not read again, since the base score
  // is found by subtraction below.
  PellmoraGameManager::CalculateScore(turn.scores(), faceTotal, parts.bonus, true);
  parts.time = timerDisabled ? 0 : PointsPerSecondLeft * turn.seconds_left();
  parts.total = turn.score();
  // The base is what remains of the stored total, so the three parts always add up to it: a total
  // of 900 with 200 for time and a bonus of 100 leaves 600.
  parts.base = parts.total - parts.time - parts.bonus;
  // Clamped for the clock text alone, so -3 seconds reads "00:00" and 65 reads "01:05". The text
  // is made even when the timer is disabled and the time score is 0.
  const std::int32_t seconds = std::max(0, turn.seconds_left());
  parts.timeAmount = fmt::format("{:02}:{:02}", seconds / 60 % 60, seconds % 60);
  return parts;
}

std::string RankingChallengeFinishedDialog::ScoreState(std::int32_t score, std::int32_t best) {
  // Equalling the best counts as "more": 500 against 500 is not "less".
  return score < best ? "less" : "more";
}

Engine::Task<bool> RankingChallengeFinishedDialog::Display(MatchEndSummary summary) {
  auto parameters = std::make_shared<RankingChallengeDialogParams>(Asset);
  parameters->matchEndSummary = std::move(summary);
  return RankingChallengeDialogParams::Show(std::move(parameters));
}

const MatchEndSummary* RankingChallengeFinishedDialog::Summary() const {
  const RankingChallengeDialogParams* parameters = RankingChallengeDialogParams::Of(BaseParameters());
  // Null when the parameters are missing, belong to another kind of dialog or carry no summary.
  // The pointer refers into the parameters and is good only while they live.
  return parameters != nullptr && parameters->matchEndSummary ? &*parameters->matchEndSummary : nullptr;
}

std::vector<game::Grant> RankingChallengeFinishedDialog::Grants() const {
  const MatchEndSummary* summary = Summary();
  // Returns a copy, which lets the claim keep its grants across waits; a missing summary or list
  // gives an empty one.
  return summary != nullptr && summary->grants ? *summary->grants : std::vector<game::Grant>{};
}

void RankingChallengeFinishedDialog::Show() {
  BaseDialog::Show();
  const RankingChallengeManager* manager = RankingChallengeManager::Installed();
  const Services::Social::EventInstance* daily = manager != nullptr ? manager->GetCurrentDailyEvent() : nullptr;
  if (daily != nullptr && dayLabel) dayLabel->Set(daily->StartsOn);
  const MatchEndSummary* summary = Summary();
  PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
  const game::Player* record = GameState::PlayerRecord();
  const game::MatchGameStateTurn* turn = nullptr;
  // The turn is found by way of the summary's match and the player's own id. If a link is missing,
  // `turn` stays null and the scores are shown from an empty turn.
  if (summary != nullptr && pellmora != nullptr && record != nullptr) {
    const auto match = pellmora->GetMatch(summary->matchId);
    const game::MatchGameState* state = match ? match->DeserializedGameState() : nullptr;
    if (state != nullptr) turn = game::GetPlayersLastTurn(*state, record->id());
  }
  ShowScores(turn);
  SetupRewards(false);
}

void RankingChallengeFinishedDialog::ShowScores(const game::MatchGameStateTurn* turn) {
  const game::MatchGameStateTurn none;
  const MatchEndSummary* summary = Summary();
  const Breakdown parts = BreakdownOf(turn != nullptr ? *turn : none, summary != nullptr && summary->timerDisabled);
  SafeSetExtensions::SafeSetText(playerBonusScore, std::to_string(parts.bonus));
  SafeSetExtensions::SafeSetText(playerTimeScore, std::to_string(parts.time));
  SafeSetExtensions::SafeSetText(playerTimeAmount, parts.timeAmount);
  SafeSetExtensions::SafeSetText(playerBaseScore, std::to_string(parts.base));
  SafeSetExtensions::SafeSetText(playerTotalScore, std::to_string(parts.total));
  const RankingChallengeManager* manager = RankingChallengeManager::Installed();
  // Without a manager the best is 0, so a score of 0 or more reads as "more".
  const std::int32_t best = manager != nullptr ? manager->GetCurrentEventScore() : 0;
  SafeSetExtensions::SafeSetState(scoreStateSwitch, ScoreState(parts.total, best));
  SafeSetExtensions::SafeSetText(
      scoreLessLabel,
      Common::Loc::alize(Common::Loc::GeneralSheet, "ranking_challenge_score_less", {{"score", std::to_string(best)}}));
}

void RankingChallengeFinishedDialog::SetupRewards(bool x2) {
  const std::vector<game::Grant> grants = Grants();
  if (grants.empty()) {
    SafeSetExtensions::SafeSetActive(rewardsContainer.Get(), false);
    // With nothing to claim the dialog offers only a way on, and the reward tiles are left
    // untouched inside the hidden container.
    SafeSetExtensions::SafeSetState(buttonStateSwitch, "continue");
    return;
  }
  IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
  SafeSetExtensions::SafeSetState(buttonStateSwitch,
                                  ads != nullptr && ads->IsRewardedVideoAvailable() ? "rv" : "no-rv");
  SafeSetExtensions::SafeSetActive(rewardsContainer.Get(), true);
  // Tiles and grants are paired by index. Surplus tiles are hidden, and grants beyond the last
  // tile are not drawn.
  for (std::size_t i = 0; i < rewardItems.size(); ++i) {
    ChestOpenedRewardItem* item = rewardItems[i].Get();
    if (item == nullptr) continue;
    item->GetNode().SetActive(i < grants.size());
    if (i >= grants.size()) continue;
    const game::Grant& grant = grants[i];
    if (x2) {
      // The doubling is done on a copy and for display only, so 50 is drawn as 100 while the
      // summary's grant stays 50.
      game::Grant doubled = grant;
      doubled.set_grant_amount(grant.grant_amount() * 2);
      item->Render(doubled, true);
      Engine::Node& node = item->GetNode();
      // Starts enlarged and shrinks back to 1, which makes the doubled amount pop. The XP bar is
      // left for the end of the reward animation.
      node.Rect().SetLocalScale(Engine::Vec3(DoubledPopScale, DoubledPopScale, 1));
      Engine::PropertyTweens::Scale(node, 1, DoubledPopSeconds);
      continue;
    }
    item->Render(grant, false);
    // The league profile's points are not kept on this client; the label stays as the layout has it.
    if (!IsLeagueScore(grant) && IsXp(grant)) UpdateXpBar();
  }
}

void RankingChallengeFinishedDialog::UpdateXpBar() {
  Player* player = GameState::Player();
  if (player == nullptr) return;
  const auto& levels = player->Record().level_state();
  const auto found = levels.find(KnownETs::FeaturePlayerLevel);
  // A player with no level entry yet counts as having 0 XP in the level.
  const std::int32_t xp = found != levels.end() ? found->second.xp_in_level() : 0;
  LevelManager* levelManager = ServiceLocator::LevelManager();
  const std::int32_t next = levelManager != nullptr ? levelManager->GetNextLevelTheshold(*player, GameTime::Now(),
                                                                                         KnownETs::FeaturePlayerLevel)
                                                    : 0;
  // A threshold of 0 means none was found, and the bar then keeps its look; the level label is set
  // either way.
  if (next > 0 && xpProgressBar) xpProgressBar->Setup(xp, next);
  SafeSetExtensions::SafeSetText(xpLevelLabel,
                                 Common::CultureInfo::CurrentCulture().FormatN0(std::int64_t{player->PlayerLevel()}));
}

void RankingChallengeFinishedDialog::ClaimRewards(bool x2) {
  if (claiming) return;
  claiming = true;
  claim_ = Claim(x2);
  Common::TaskExtensions::WrapErrors(claim_);
}

Engine::Task<void> RankingChallengeFinishedDialog::Claim(bool x2) {
  // The dialog can go away during a wait, so `self` is tested after one before the dialog is
  // touched again.
  const Engine::Ref<RankingChallengeFinishedDialog> self = *this;
  // Copied before the first wait, so a reward earned by the video is still enqueued if the dialog
  // has gone by then.
  const std::vector<game::Grant> grants = Grants();
  if (x2) {
    IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
    VideoAdDisplayResult result;
    if (ads != nullptr) {
      // Named first: the compiler mishandles aggregate temporaries inside a co_await.
      AdPromptResult prompt{.ShouldShow = true, .Reason = X2Source};
      Engine::Task<VideoAdDisplayResult> video = ads->Spawn(std::move(prompt), X2Source, "", -1, false);
      result = co_await video;
    }
    if (!result.ShouldReward) {
      // No reward was earned: the flag is cleared and the dialog stays open, so the player can
      // choose again.
      if (self) self->claiming = false;
      co_return;
    }
    // Carries the plain amounts, not the doubled ones: it adds one more helping, and a claim
    // without the video enqueues no grants here.
    game::PlayerCommand again = RewardGrantsCommand::Create(grants, GrantContextType::RankingChallengeX2);
    co_await game::Enqueue(std::move(again));
  }
  if (!self) co_return;
  co_await self->PlayRewardAnimation(x2);
  if (!self) co_return;
  self->claiming = false;
  self->Close();
}

Engine::Task<void> RankingChallengeFinishedDialog::PlayRewardAnimation(bool x2) {
  const Engine::Ref<RankingChallengeFinishedDialog> self = *this;
  if (x2) {
    co_await Engine::Delay(BeforeDoublingMs);
    if (!self) co_return;
    // Redraws the tiles with doubled amounts between the two delays, before they take flight.
    self->SetupRewards(true);
    co_await Engine::Delay(AfterDoublingMs);
    if (!self) co_return;
  }
  const std::vector<game::Grant> grants = Grants();
  std::vector<Engine::Task<Doober*>> flights;
  // Uses the same pairing by index as SetupRewards. Only league score and XP fly, each needing its
  // icon; other grants stay on their tiles.
  for (std::size_t i = 0; i < rewardItems.size() && i < grants.size(); ++i) {
    ChestOpenedRewardItem* item = rewardItems[i].Get();
    if (item == nullptr || !item->GetNode().ActiveSelf()) continue;
    if (IsLeagueScore(grants[i]) && leagueIcon) {
      flights.push_back(Doober::Spawn(item->iconRt.Get(), leagueIcon.Get(), true, KnownETs::FeatureLeagues));
    } else if (IsXp(grants[i]) && xpIcon) {
      flights.push_back(Doober::Spawn(item->iconRt.Get(), xpIcon.Get(), true, KnownETs::Xp));
    }
  }
  // The flights are all spawned before the first is awaited, so no spawn waits for another tile's
  // landing.
  for (Engine::Task<Doober*>& flight : flights) co_await flight;
  if (!self) co_return;
  SafeSetExtensions::SafeSetText(self->leaguesScoreLabel, "");
  self->UpdateXpBar();
  co_await Engine::Delay(AfterFlightsMs);
  ILevelUpDialog* levelUp = ILevelUpDialog::Installed();
  const game::EntityTemplate* config = levelUp != nullptr ? levelUp->UnseenLevelUp() : nullptr;
  // Awaited here, so an unseen level-up is shown and dismissed before the claim goes on to close
  // this dialog.
  if (config != nullptr) co_await levelUp->Display(*config);
}

void RankingChallengeFinishedDialog::Close() {
  // Fetched before the base close and held by this copy, so the promise can still be completed
  // afterwards without touching the dialog. Completing it last means an opener awaiting Display
  // resumes only after the base close has run.
  const auto parameters = BaseParameters();
  BaseDialog::Close();
  RankingChallengeDialogParams::Complete(parameters, true);
}

}  // namespace Vevidu::Game
