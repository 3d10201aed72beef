/*
 * Draws the grants of a finished match, runs the plain or doubled claim and plays the flights into
 * the counters. Setup resets the claim state; a flow then awaits WaitForClaim, whose promise
 * Release fulfils at the end of a claim, and goes on with PlayClaimAnimations. The lists grants_
 * and rewardItems run in parallel: drawing, doubling, rolling back and lookup all take index i of
 * one for index i of the other. The flags paidBefore_ and doubledPaid_ decide whether gems are
 * rolled back and whether the flights play.
 */
#include "match/screen/MatchEndRewardsPanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/SafeSetExtensions.h"
#include "content/ListExtensions.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "match/commands/ClaimDoubledMatchRewardsCommand.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "match/screen/ILevelUpDialog.h"
#include "match/screen/IRewardedVideoAds.h"
#include "player/Player.h"
#include "player/commands/SkipItExchangeCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IExperimentManager.h"
#include "player/ports/ISimulationManager.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/widgets/Doober.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/ResourceWidget.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {
namespace {

// Variant 0 means no doubling is offered; a missing player or experiment manager gives the same
// answer.
std::int32_t DoubleRewardsVariant() {
  Player* player = GameState::Player();
  IExperimentManager* experiments = player != nullptr ? player->Experiments() : nullptr;
  return experiments != nullptr ? experiments->GetVariant(MatchEndRewardsPanel::DoubleRewardsExperiment, 0, true) : 0;
}

}  // namespace

void MatchEndRewardsPanel::Setup(const std::string& matchId, const std::optional<std::vector<game::Grant>>& grants) {
  matchId_ = matchId;
  grants_ = grants.value_or(std::vector<game::Grant>());
  const bool doubling = DoubleRewardsVariant() != 0;
  const game::Player* record = GameState::PlayerRecord();
  // Kept grants are looked up only when the caller brought none. The flag is withdrawn below if
  // the lookup finds nothing, so it ends true only with something drawn.
  paidBefore_ = grants_.empty() && doubling && record != nullptr;
  if (paidBefore_) grants_ = ClaimDoubledMatchRewardsCommand::KeptGrants(*record, matchId);
  paidBefore_ = paidBefore_ && !grants_.empty();
  doubledPaid_ = false;
  claiming_ = false;
  claimRewardsPromise_.reset();
  Common::SafeSetExtensions::SafeSetState(rewardButtonStateSwitch, doubling ? "x2" : "default");
  // With four views and two grants, views 2 and 3 are switched off. Grants beyond the last view
  // stay in grants_ but are not drawn.
  for (std::size_t i = 0; i < rewardItems.size(); ++i) {
    ChestOpenedRewardItem* view = rewardItems[i].Get();
    if (view == nullptr) continue;
    const game::Grant* grant = i < grants_.size() ? &grants_[i] : nullptr;
    view->GetNode().SetActive(grant != nullptr);
    if (grant == nullptr) continue;
    view->Render(*grant, false);
  }
  RollBackGems();
}

void MatchEndRewardsPanel::RollBackGems() {
  ResourceWidget* gems = gemsWidget.Get();
  if (gems == nullptr) return;
  // Init has to come before the subtraction, which works from the amount rendered at that moment.
  gems->Init(KnownETs::PremiumCurrency);
  // Gems paid before this showing are in the balance already.
  if (paidBefore_) return;
  for (std::size_t i = 0; i < rewardItems.size() && i < grants_.size(); ++i) {
    if (grants_[i].grant_subject_id() != KnownETs::PremiumCurrency) continue;
    // A rendered 120 with a grant of 50 becomes 70; a rendered 30 stops at 0 instead of -20.
    gems->SetAmount(std::max(0, gems->CurrentRenderedAmount() - grants_[i].grant_amount()));
  }
}

// The index is found in grants_ and used on rewardItems, so a grant without a view of its own
// gives null, as a missing grant does.
ChestOpenedRewardItem* MatchEndRewardsPanel::GetRewardItem(game::GrantType grantType,
                                                           std::int32_t grantSubjectId) const {
  if (grants_.empty()) return nullptr;
  const std::int32_t index = ListExtensions::GetGrantIndex(grants_, grantType, grantSubjectId);
  if (index < 0 || static_cast<std::size_t>(index) >= rewardItems.size()) return nullptr;
  return rewardItems[static_cast<std::size_t>(index)].Get();
}

Engine::Task<void> MatchEndRewardsPanel::WaitForClaim() {
  claimRewardsPromise_.emplace();
  // The task is taken from the promise before the flow suspends, so Release can empty the member
  // while the flow still waits.
  co_await claimRewardsPromise_->GetTask();
}

void MatchEndRewardsPanel::OnRewardsClaimClicked(bool x2) {
  // Taps during a running claim are dropped, so a second video or payment cannot start beside the
  // first.
  if (claiming_) return;
  claiming_ = true;
  Common::TaskExtensions::WrapErrors(Claim(x2));
}

Engine::Task<void> MatchEndRewardsPanel::Claim(bool x2) {
  // A doubled claim refused by CanDouble skips this block and ends as a plain one.
  if (x2 && CanDouble()) {
    const bool doubled = co_await PayDoubled();
    // A video without a reward lets the player claim again, plainly or with another video.
    if (!doubled) {
      claiming_ = false;
      co_return;
    }
    // Set before Release resumes the waiting flow, because PlayClaimAnimations reads it to tell a
    // payment of this showing from an earlier one.
    doubledPaid_ = true;
    co_await Engine::Delay(BeforeDoublingMs);
    ShowDoubled();
    co_await Engine::Delay(AfterDoublingMs);
  }
  Release();
}

bool MatchEndRewardsPanel::CanDouble() const {
  const game::Player* record = GameState::PlayerRecord();
  if (record != nullptr && ClaimDoubledMatchRewardsCommand::CanClaim(*record, matchId_)) return true;
  Engine::Logger::Get("Vevidu.Game.MatchEndRewardsPanel").Warn("The rewards of " + matchId_ + " cannot be doubled");
  return false;
}

// The rewards to double are on the disk before the video, so that a crash
// after it leaves them claimable; the claim that pays takes them out.
Engine::Task<bool> MatchEndRewardsPanel::PayDoubled() {
  // Copied because another Setup could change the member during the awaits below; the command must
  // name the match the video was started for.
  const std::string matchId = matchId_;
  ISimulationManager* simulation = ServiceLocator::SimulationManager();
  if (simulation == nullptr || !co_await simulation->SaveToDevice()) co_return false;
  IRewardedVideoAds* rewardedVideo = ServiceLocator::RewardedVideos();
  if (rewardedVideo == nullptr) co_return false;
  // Named first: the compiler mishandles aggregate temporaries inside a co_await.
  AdPromptResult prompt{.ShouldShow = true, .Reason = DoubleRewardsSource};
  Engine::Task<VideoAdDisplayResult> video = rewardedVideo->Spawn(std::move(prompt), DoubleRewardsSource, "", -1, true);
  const VideoAdDisplayResult result = co_await video;
  // The reward flag alone is not enough: a source for which a refusal was shown also counts as
  // unpaid.
  if (!result.ShouldReward || AlertDialog::ShowsSkipItRefusal(result.SkipItSource)) co_return false;
  const game::PlayerCommandResult paid = co_await game::Enqueue(
      SkipItExchangeCommand::Create(ClaimDoubledMatchRewardsCommand::Create(matchId), result.SkipItSource));
  // Nothing doubled (the rewards went meanwhile): the panel shows them as they were.
  if (!paid.successful() || paid.generic_grants_command_result().grants().empty()) co_return false;
  // The manager is looked up again, since the pointer taken before the video may be out of date by
  // now.
  if (ISimulationManager* saving = ServiceLocator::SimulationManager()) saving->ForceSave();
  co_return true;
}

// Doubles copies only: grants_ keeps the single amounts, so a grant of 25 reads 50 on its view and
// stays 25 in the list.
void MatchEndRewardsPanel::ShowDoubled() {
  for (std::size_t i = 0; i < rewardItems.size() && i < grants_.size(); ++i) {
    ChestOpenedRewardItem* view = rewardItems[i].Get();
    if (view == nullptr) continue;
    game::Grant doubled = grants_[i];
    doubled.set_grant_amount(doubled.grant_amount() * 2);
    view->Render(doubled, true);
    Engine::Node& node = view->GetNode();
    node.Rect().SetLocalScale(Engine::Vec3(DoubledPopScale, DoubledPopScale, 1));
    Engine::PropertyTweens::Scale(node, 1, DoubledPopSeconds);
  }
}

void MatchEndRewardsPanel::Release() {
  claiming_ = false;
  if (!claimRewardsPromise_ || !claimRewardsPromise_->IsPending()) return;
  // The show animation resumes inside TrySetResult.
  Engine::Promise<bool> promise = *claimRewardsPromise_;
  // Emptied before the result is set: the resumed flow may begin a new wait, whose promise a later
  // reset would wipe out.
  claimRewardsPromise_.reset();
  promise.TrySetResult(true);
}

Engine::Task<void> MatchEndRewardsPanel::PlayClaimAnimations(PlayerProfileWidget* playerProfile) {
  // Rewards paid before fly in only with their doubling.
  if (paidBefore_ && !doubledPaid_) co_return;
  if (ChestOpenedRewardItem* gems = GetRewardItem(game::ResourceGrant, KnownETs::PremiumCurrency)) {
    ResourceWidget* counter = gemsWidget.Get();
    Engine::Node* target = counter != nullptr ? counter->IconRt.Get() : nullptr;
    co_await Doober::Spawn(gems->iconRt.Get(), target, true, KnownETs::PremiumCurrency);
    // The counter is fetched again because it may have been destroyed during the flight.
    if (ResourceWidget* landed = gemsWidget.Get()) landed->TweenToCurrentValue(CounterTweenSeconds);
    co_await Engine::Delay(AfterCounterMs);
  }
  if (ChestOpenedRewardItem* xp = GetRewardItem(game::ResourceGrant, KnownETs::Xp)) {
    Engine::Node* target = playerProfile != nullptr ? playerProfile->XpIconRt.Get() : nullptr;
    co_await Doober::Spawn(xp->iconRt.Get(), target, true, KnownETs::Xp);
    ILevelUpDialog* dialog = levelUpDialog != nullptr ? levelUpDialog : ILevelUpDialog::Installed();
    const game::EntityTemplate* levelUp = dialog != nullptr ? dialog->UnseenLevelUp() : nullptr;
    if (levelUp != nullptr) {
      co_await dialog->Display(*levelUp);
      // The bar is updated only once the level-up dialog has finished.
      if (playerProfile != nullptr) playerProfile->UpdateXpProgressBar(KnownETs::FeaturePlayerLevel);
    }
  }
}

}  // namespace Vevidu::Game
