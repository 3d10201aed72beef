/*
 * Draws the running season's progress as one track and pays out a reached tier. Create builds the
 * track from the season's asset, and Setup fills it from the player's achievement state: which
 * markers show, their state, the goal counts and the bar. OnUpdate then keeps the time left
 * current. A tap goes either to the OnClaim callback or through BeginClaim, which lets one claim
 * run at a time, sends it to the achievements manager and waits until its rewards are shown. The
 * track may be destroyed during such a wait, so code that touches it afterwards checks a Ref to it
 * first.
 */
#include "features/achievements/screens/SeasonalAchievementUI.h"

#include <algorithm>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/StringUtils.h"
#include "common/view/IAssetManager.h"
#include "common/view/SafeSetExtensions.h"
#include "common/view/UIUtils.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "features/achievements/AchievementsManager.h"
#include "features/achievements/SeasonalAchievementsManager.h"
#include "features/rewards/presentation/ChestOverlayDialog.h"
#include "features/shop/IAPCelebrationDialog.h"
#include "player/Player.h"
#include "player/ports/IExperimentManager.h"
#include "schema/game/templates/RequirementCheck.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;

// Null when no seasons manager is installed or no season runs. A claim passes false, so a finished
// season leaves nothing to claim, while Setup passes true to go on drawing it.
const SeasonalAchievement* ActiveSeason(bool ignoreCompleteCheck) {
  const SeasonalAchievementsManager* seasons = SeasonalAchievementsManager::Installed();
  return seasons != nullptr ? seasons->GetActiveSeasonalAchievement(false, ignoreCompleteCheck) : nullptr;
}

void SetLabels(const std::vector<Engine::Ref<TextLabel>>& labels, const std::string& text) {
  for (const Engine::Ref<TextLabel>& label : labels) SafeSetExtensions::SafeSetText(label, text);
}

}  // namespace

std::int32_t SeasonalAchievementUI::RewardAmount(const game::AchievementTierGoal& goal) {
  Player* player = GameState::Player();
  if (player == nullptr) return 0;
  const game::RequirementCheck check = game::RequirementCheck::For(*player, GameTime::Now());
  // The order of the rewards matters: the first one whose requirements pass now decides the
  // amount, and later ones are not added to it.
  for (const game::Grant& reward : goal.rewards())
    if (check.Passes(reward.requirements())) return reward.grant_amount();
  return 0;
}

std::int32_t SeasonalAchievementUI::ExperimentVariant() {
  Player* player = GameState::Player();
  IExperimentManager* experiments = player != nullptr ? player->Experiments() : nullptr;
  return experiments != nullptr ? experiments->GetVariant(Experiment, 0, true) : 0;
}

SeasonalAchievementUI* SeasonalAchievementUI::Create(const std::string& path, Engine::Node& parent) {
  Common::IAssetManager* assets = ServiceLocator::Assets();
  Engine::Node* created = assets != nullptr && !path.empty() ? assets->CreateAsset(path, "", true) : nullptr;
  if (created == nullptr) return nullptr;
  auto* track = created->GetComponent<SeasonalAchievementUI>();
  if (track == nullptr) {
    // The caller gets null and could not clean up, so an asset that holds no track is destroyed
    // here.
    Engine::Object::Destroy(created);
    return nullptr;
  }
  // Parented before Setup, which places the markers by the width the bar has at that moment.
  Common::UIUtils::SetParent(*created, parent);
  track->Setup();
  return track;
}

const std::vector<SeasonalAchievementUI::RewardInfo>& SeasonalAchievementUI::RewardInfos() const {
  return ExperimentVariant() == GemsVariant ? gemRewardInfos : rewardInfos;
}

std::vector<SeasonalAchievementUI::RewardInfo>& SeasonalAchievementUI::MutableRewardInfos() {
  return ExperimentVariant() == GemsVariant ? gemRewardInfos : rewardInfos;
}

Engine::Node* SeasonalAchievementUI::ClaimDooberFrom() const {
  const RewardInfo* info = ClaimableRewardInfo();
  return info != nullptr ? info->xpIcon.Get() : nullptr;
}

const SeasonalAchievementUI::RewardInfo* SeasonalAchievementUI::ClaimableRewardInfo() const {
  const std::vector<RewardInfo>& infos = RewardInfos();
  return claimableIndex_ && *claimableIndex_ < infos.size() ? &infos[*claimableIndex_] : nullptr;
}

void SeasonalAchievementUI::Setup() {
  // Both sets are hidden before the variant's own is shown, so a change of variant between two
  // Setups leaves no marker of the other set standing.
  for (const auto* infos : {&rewardInfos, &gemRewardInfos})
    for (const RewardInfo& info : *infos) SafeSetExtensions::SafeSetActive(info.container, false);
  std::vector<RewardInfo>& infos = MutableRewardInfos();
  for (const RewardInfo& info : infos) SafeSetExtensions::SafeSetActive(info.container, true);
  // Cleared ahead of the early return below, so a track whose season has ended keeps no claimable
  // marker from an earlier Setup.
  claimableIndex_.reset();

  // A finished season still shows its track.
  const SeasonalAchievement* season = ActiveSeason(true);
  AchievementsManager* manager = AchievementsManager::Installed();
  if (season == nullptr || manager == nullptr || infos.empty()) return;
  if (expiresInLabel) {
    timerActive = true;
    expiresAt = season->EndTimeUtc();
    UpdateTimer();
  }
  const game::EntityTemplate& et = season->EntityTemplate();
  const game::AchievementState state = manager->GetAchievementState(et.entity_template_id());
  const bool claimable = manager->IsAchievementTierClaimable(et);
  const int tiers = et.components().achievement().tiers_size();
  // With as many markers as tiers, each tier has its own. With any other count the first marker
  // stands for the current tier and the rest of the set goes unused.
  const bool fullTrack = static_cast<int>(infos.size()) == tiers;

  std::int64_t total = 0;
  std::int64_t completed = 0;
  std::vector<std::int64_t> upTo;
  // Goals add up along the loop. With goals of 100, 200 and 300, tier index 1 and a score of 50,
  // total runs through 100, 300 and 600, completed stays at 100 and the track reads 150/600. A
  // single marker ends the loop at the current tier, so the same player reads 150/300 there.
  for (int tier = 0; tier < tiers; ++tier) {
    const game::AchievementTierGoal* goal = manager->GetValidTierGoal(et, tier);
    const std::int32_t goalScore = goal != nullptr ? manager->GetGoalScore(et, *goal) : 0;
    total += goalScore;
    upTo.push_back(total);
    RewardInfo& info = infos[fullTrack ? static_cast<std::size_t>(tier) : 0];
    if (tier < state.tier_index()) {
      // A single marker turns complete at the last tier alone; before that, a later tier still has
      // to be shown on it.
      if (fullTrack || tier == tiers - 1) SafeSetExtensions::SafeSetState(info.stateSwitch, "complete");
      completed += goalScore;
      continue;
    }
    const std::size_t index = fullTrack ? static_cast<std::size_t>(tier) : 0;
    const bool claimHere = claimable && tier == state.tier_index();
    SafeSetExtensions::SafeSetState(info.stateSwitch, claimHere ? "claim" : "default");
    if (claimHere) claimableIndex_ = index;
    SafeSetExtensions::SafeSetState(info.chestStateSwitch, std::to_string(tier));
    SetLabels(info.goalAmtLabel, std::to_string(total));
    SetLabels(info.xpAmtLabel, "x" + std::to_string(goal != nullptr ? RewardAmount(*goal) : 0));
    if (!fullTrack) break;
  }

  if (fullTrack && total > 0 && progressBar) {
    // Each marker stands at its goal's share of the bar. On a bar 840 wide with goals up to 100,
    // 300 and 600, the markers go to 140, 420 and 840.
    const float width = progressBar->GetNode().Rect().GetRect().width;
    for (std::size_t tier = 0; tier < infos.size() && tier < upTo.size(); ++tier) {
      if (Engine::Node* container = infos[tier].container.Get()) {
        container->Rect().SetAnchoredPosition({width * static_cast<float>(upTo[tier]) / static_cast<float>(total), 0});
      }
    }
  }
  // An unclaimed tier keeps scoring: points past the last goal fill the track, and its count stops at the total.
  const std::int64_t reached = std::min(completed + state.score(), total);
  SafeSetExtensions::SafeSetFill(progressBar,
                                 total > 0 ? static_cast<float>(reached) / static_cast<float>(total) : 0.0F);
  SafeSetExtensions::SafeSetText(progressLabel, std::to_string(reached) + "/" + std::to_string(total));
}

void SeasonalAchievementUI::OnUpdate() {
  if (timerActive) UpdateTimer();
}

void SeasonalAchievementUI::UpdateTimer() {
  SafeSetExtensions::SafeSetText(expiresInLabel, Common::StringUtils::FormatTime(expiresAt - GameTime::Now(), 2));
}

void SeasonalAchievementUI::OnClaimClicked() {
  if (OnClaim) OnClaim(*this);
}

void SeasonalAchievementUI::OnCarouselClaimClicked() { Common::TaskExtensions::WrapErrors(BeginCarouselClaim()); }

Engine::Task<void> SeasonalAchievementUI::BeginCarouselClaim() {
  const Engine::Ref<SeasonalAchievementUI> self(*this);
  co_await BeginClaim();
  // The claim may have moved the player on a tier, so the whole track is drawn anew. This also
  // replaces the state ClaimAndShowRewards set on the first marker.
  if (self) Setup();
}

void SeasonalAchievementUI::OnMatchEndClaimClicked() { Common::TaskExtensions::WrapErrors(BeginMatchEndClaim()); }

Engine::Task<void> SeasonalAchievementUI::BeginMatchEndClaim() {
  const Engine::Ref<SeasonalAchievementUI> self(*this);
  co_await BeginClaim();
  if (self && !RewardInfos().empty()) SafeSetExtensions::SafeSetState(RewardInfos().front().stateSwitch, "complete");
}

Engine::Task<void> SeasonalAchievementUI::BeginClaim() {
  // One claim at a time: a tap while a claim waits behind another batch would queue a repeat of it.
  if (claiming_) co_return;
  claiming_ = true;
  const Engine::Ref<SeasonalAchievementUI> self(*this);
  try {
    co_await ClaimAndShowRewards();
  } catch (...) {
    // Released on failure too, or one failed claim would block all later ones on this track. The
    // error still goes on to the caller.
    if (self) claiming_ = false;
    throw;
  }
  if (self) claiming_ = false;
}

Engine::Task<void> SeasonalAchievementUI::ClaimAndShowRewards() {
  const SeasonalAchievement* season = ActiveSeason(false);
  AchievementsManager* manager = AchievementsManager::Installed();
  if (season == nullptr || manager == nullptr) co_return;
  const Engine::Ref<SeasonalAchievementUI> self(*this);
  const game::EntityTemplate& et = season->EntityTemplate();
  // Read before the claim, which advances the tier index: a claim at index 0 shows the wood chest,
  // and reading afterwards would give silver.
  const std::string chest = ChestType(manager->GetAchievementState(et.entity_template_id()));
  const std::optional<std::vector<game::Grant>> granted = co_await manager->ClaimAchievementTierRewards(et);
  if (!self) co_return;
  // A claim that comes back without a value becomes an empty list, for which nothing is shown.
  co_await ShowClaimedRewards(chest, granted.value_or(std::vector<game::Grant>{}));
  if (self && !RewardInfos().empty()) SafeSetExtensions::SafeSetState(RewardInfos().front().stateSwitch, "complete");
}

std::string SeasonalAchievementUI::ChestType(const game::AchievementState& state) {
  switch (state.tier_index()) {
    case 0: return "wood";
    case 1: return "silver";
    default: return "gold";
  }
}

// The arguments are taken by value, as the coroutine can still be waiting after the caller's own
// variables are gone.
Engine::Task<void> SeasonalAchievementUI::ShowClaimedRewards(std::string chestType, std::vector<game::Grant> granted) {
  // Nothing paid shows nothing, in either variant.
  if (granted.empty()) co_return;
  if (ExperimentVariant() == GemsVariant)
    co_await IAPCelebrationDialog::Display(std::move(granted), false);
  else
    co_await ChestOverlayDialog::Display(std::move(chestType), std::move(granted), false);
}

void SeasonalAchievementUI::VisitRefs(Engine::RefVisitor& visitor) {
  Component::VisitRefs(visitor);
  VisitEach(visitor, expiresInLabel, progressLabel, progressBar);
  // The markers are plain structs, so their references are handed to the visitor one by one, for
  // both sets whatever the variant. A new Ref in RewardInfo has to be added here as well.
  for (auto* infos : {&rewardInfos, &gemRewardInfos}) {
    for (RewardInfo& info : *infos)
      VisitEach(visitor, info.container, info.stateSwitch, info.goalAmtLabel, info.xpAmtLabel, info.xpIcon,
                info.chestStateSwitch);
  }
}

}  // namespace Vevidu::Game
