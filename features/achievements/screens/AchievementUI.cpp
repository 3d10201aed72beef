/*
 * Draws one achievement row and runs its claim. Setup reads the achievement's state and current
 * goal from AchievementsManager, fills the labels, bar and reward items, then picks the state
 * objects and, while the goal is open, a button. Clicks leave through the handlers in the cell
 * data, while BeginClaim asks the manager for the rewards and flies them one after another.
 * `_claiming` ties the two together: it is set while a claim runs and makes further claim clicks
 * do nothing.
 */
#include "features/achievements/screens/AchievementUI.h"

#include <algorithm>
#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/view/AssetAddress.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "features/achievements/AchievementsManager.h"
#include "features/achievements/screens/AchievementUIRewardItem.h"
#include "match/play/PellmoraGameManager.h"
#include "match/play/TurnProgressChestManager.h"
#include "match/screen/IRewardedVideoAds.h"
#include "player/Player.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/Doober.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;

// The rank of the chest a chest achievement scores: 0 wood, 1 silver, 2 gold; -1 for any other action.
int ChestRank(game::AchievementScoreActionType type) {
  switch (type) {
    case game::OpenScoreChestWood: return 0;
    case game::OpenScoreChestSilver: return 1;
    case game::OpenScoreChestGold: return 2;
    default: return -1;
  }
}

// Whether a chest of `rank` can still be reached in today's turn-progress chain.
bool ChestStillReachable(int rank) {
  const Player* player = GameState::Player();
  // Without a player, a chest state or unexpired progress, there is nothing that could rule a
  // chest out, so every rank counts as reachable.
  if (player == nullptr || !player->Record().has_turn_progress_chest_state()) return true;
  if (TurnProgressChestManager::IsStateProgressExpired(*player, GameTime::NowLocal())) return true;
  const game::TurnProgressChestComponent* chests = TurnProgressChestManager::TurnProgressChestComponent();
  const int count = chests != nullptr ? chests->tuning_size() : 0;
  const game::TurnProgressChestState& state = player->Record().turn_progress_chest_state();
  const bool atLastChest = state.current_chest_index() + 1 == count;
  // On the last chest, rewards already held in the state rule out every rank, gold included.
  if (atLastChest && state.current_rewards_size() > 0) return false;
  int inProgress = state.current_chest_index();
  // A filled threshold counts the current chest as done, except on the last one, which has no
  // successor. With 3 chests, index 0 and progress 10 of 10, `inProgress` becomes 1: wood (0) is
  // out, silver (1) and gold (2) remain.
  if (state.current_progress() >= state.current_threshold() && state.current_chest_index() + 1 < count) ++inProgress;
  return rank >= inProgress;
}

bool RewardedVideoOffered() {
  IRewardedVideoAds* videos = ServiceLocator::RewardedVideos();
  PellmoraGameManager* game = ServiceLocator::Pellmora();
  // A missing game manager counts as "not capped", whereas a missing video service means no offer.
  return videos != nullptr && videos->IsRewardedVideoAvailable() && (game == nullptr || !game->IsGemRvCapped());
}

}  // namespace

void AchievementUI::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
  // The base call comes first because the checks below read `data`.
  BaseScrollerCellView<AchievementUICellData>::Setup(std::move(cellData));
  _claiming = false;
  AchievementsManager* manager = AchievementsManager::Installed();
  if (data == nullptr || data->EntityTemplate == nullptr || manager == nullptr) return;
  const game::EntityTemplate& et = *data->EntityTemplate;
  const game::AchievementComponent& achievement = et.components().achievement();
  const game::AchievementPresentation& presentation = achievement.presentation();
  const game::AchievementState state = manager->GetAchievementState(et.entity_template_id());
  const game::AchievementTierGoal* goal = manager->GetCurrentTierGoal(et);
  // With no current goal the target is 0, so a score of 5 reads "0/0" and the bar stays empty.
  const std::int32_t goalScore = goal != nullptr ? manager->GetGoalScore(et, *goal) : 0;

  if (iconImage) {
    const bool hasIcon = !presentation.icon().path().empty();
    iconImage->GetNode().SetActive(hasIcon);
    UIManager* ui = UIManager::Installed();
    if (hasIcon && ui != nullptr) {
      const auto icon = Common::AssetAddress::FromRecord(presentation.icon());
      Common::TaskExtensions::WrapErrors(ui->SetIcon(*iconImage, &icon));
    }
  }
  SafeSetExtensions::SafeSetText(nameText, Common::Loc::alize(presentation.name().sheet(), presentation.name().key()));
  SafeSetExtensions::SafeSetText(descriptionText, manager->GetDescriptionString(et));
  // A score past its goal (a tier reached, not yet claimed) reads as the goal met, not as more than all of it.
  const std::int32_t shown = std::min(state.score(), goalScore);
  SafeSetExtensions::SafeSetText(progressText, std::to_string(shown) + "/" + std::to_string(goalScore));
  // The casts keep the fraction: 3 of 10 fills 0.3, where integer division would give 0. A goal of
  // 0 skips the division.
  SetProgressBarWidth(goalScore > 0 ? static_cast<float>(shown) / static_cast<float>(goalScore) : 0);

  // Shows all the items first; SetupRewardItems then hides those left without a reward. In the
  // opposite order the unfilled items would show again.
  ToggleRewardVisibility(true);
  if (goal != nullptr) SetupRewardItems({goal->rewards().begin(), goal->rewards().end()});

  const bool complete = manager->IsAchievementComplete(et);
  const bool claimable = manager->IsAchievementTierClaimable(et);
  // All four sets go off before the chosen ones go on, so a reused row keeps nothing of its last
  // state, and an object listed in two sets ends up on if either set is chosen.
  for (const auto* objects : {&completeStateObjs, &incompleteStateObjs, &claimStateObjs, &normalStateObjs})
    SafeSetExtensions::SafeSetActive(*objects, false);
  if (complete) {
    SafeSetExtensions::SafeSetActive(completeStateObjs, true);
    ToggleRewardVisibility(false);
  } else {
    SafeSetExtensions::SafeSetActive(incompleteStateObjs, true);
    // An unfinished achievement shows two sets at once: the incomplete one plus either the claim
    // or the normal one.
    SafeSetExtensions::SafeSetActive(claimable ? claimStateObjs : normalStateObjs, true);
  }

  for (const auto* button : {&playActionButton, &rvActionButton, &actionButton})
    SafeSetExtensions::SafeSetActive(*button, false);
  // The buttons are all off by now, so a claimable or complete row, or one without an action,
  // shows none. The check on `actionButton` gates the play and video buttons too.
  if (actionButton && !claimable && !complete && !presentation.click_action().empty()) SetupClickActionButton();
}

void AchievementUI::SetupRewardItems(const std::vector<game::Grant>& rewards) {
  std::size_t next = 0;
  for (const Engine::Ref<AchievementUIRewardItem>& item : rewardItems) {
    // An empty slot uses up no reward. `next` runs through the rewards separately from the items:
    // for a resource, another grant type and a second resource, the first item shows the first
    // resource, the second item the second one, and a third item is hidden.
    if (!item) continue;
    // A reward an item cannot show is passed over; the rewards after it still show.
    while (next < rewards.size() && rewards[next].grant_type() != game::ResourceGrant) ++next;
    // `next` is tested before it is used as an index, and it moves on only when the item accepted
    // the reward.
    const bool shown = next < rewards.size() && item->Setup(rewards[next]);
    item->GetNode().SetActive(shown);
    if (shown) ++next;
  }
}

// Reads `data` without checking it, so it must run after Setup's null checks. At most one button
// is switched on; "play_daily" and "lexora" get none.
void AchievementUI::SetupClickActionButton() {
  const game::AchievementComponent& achievement = data->EntityTemplate->components().achievement();
  const std::string& action = achievement.presentation().click_action();
  if (action == "watch_rv") {
    const bool offered = RewardedVideoOffered();
    SafeSetExtensions::SafeSetActive(rvActionButton, offered);
    Player* player = GameState::Player();
    const std::int32_t amount = player != nullptr ? player->Tuning().waiting_rv_gem_amount() : 0;
    // The amount is written even if the button stays hidden; without a player it reads "x0".
    SafeSetExtensions::SafeSetText(rvAmountText, "x" + Common::N0(amount));
  } else if (action == "play_match") {
    // A rank of -1 means the achievement does not score chests, so the button shows without
    // looking at the chest chain.
    const int rank = ChestRank(achievement.score_action().type());
    SafeSetExtensions::SafeSetActive(playActionButton, rank < 0 || ChestStillReachable(rank));
  } else if (action != "play_daily" && action != "lexora") {
    SafeSetExtensions::SafeSetActive(actionButton, true);
    const game::LocalizationKey& caption = achievement.presentation().click_action_display();
    SafeSetExtensions::SafeSetText(actionButtonText, Common::Loc::alize(caption.sheet(), caption.key()));
  }
}

Engine::Task<void> AchievementUI::BeginClaim(Engine::Node* toTransform) {
  AchievementsManager* manager = AchievementsManager::Installed();
  if (manager == nullptr || data == nullptr || data->EntityTemplate == nullptr) co_return;
  // The row can be destroyed while the claim waits, so this reference is tested after each wait,
  // before any member is touched again.
  const Engine::Ref<AchievementUI> self(*this);
  _claiming = true;
  const std::optional<std::vector<game::Grant>> granted =
      co_await manager->ClaimAchievementTierRewards(*data->EntityTemplate);
  if (!self) co_return;
  // No value means nothing was granted: no reward flies, and the flag is cleared so that the
  // player can claim again.
  if (granted.has_value()) {
    for (const game::Grant& reward : *granted) {
      // Each flight is awaited before the next starts, so `_claiming` stays set until the last
      // reward has landed.
      co_await Doober::Spawn(dooberFrom.Get(), toTransform, true, reward.grant_subject_id());
      if (!self) co_return;
    }
  }
  _claiming = false;
}

void AchievementUI::OnClaimClicked() {
  // Only hands the row to the list's handler. The flag is set in BeginClaim, not here, so clicks
  // are ignored from the moment the claim itself starts.
  if (_claiming || data == nullptr || !data->OnClaim) return;
  data->OnClaim(*this);
}

void AchievementUI::OnActionButtonClicked() {
  if (data == nullptr || data->EntityTemplate == nullptr || !data->OnClickAction) return;
  data->OnClickAction(data->EntityTemplate->components().achievement().presentation().click_action());
}

void AchievementUI::SetProgressBarWidth(float fill) { SafeSetExtensions::SafeSetFill(progressBar, fill); }

void AchievementUI::ToggleRewardVisibility(bool visible) {
  for (const Engine::Ref<AchievementUIRewardItem>& item : rewardItems)
    if (item) item->GetNode().SetActive(visible);
}

}  // namespace Vevidu::Game
