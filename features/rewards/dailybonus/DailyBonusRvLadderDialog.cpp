/*
 * Shows a free reward and a ladder of video rewards, and claims them on the player's behalf.
 * Display creates the parameters and hands them to the UI manager; Show takes them back, builds
 * one item per configured step and draws the first states. From then on OnUpdate runs two
 * countdowns, while a tap travels from an item's OnSelected to BeginClaim, which sends the claim
 * command and redraws from the player's saved state. Config and State look their data up by the
 * template id in parameters_, so that field must be set before anything else runs. The coroutines
 * hold a Ref to the dialog, because it can be gone by the time a wait ends.
 */
#include "features/rewards/dailybonus/DailyBonusRvLadderDialog.h"

#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/StringUtils.h"
#include "common/view/AssetAddress.h"
#include "content/StatsAction.h"
#include "content/StatsProp.h"
#include "engine/scene/Node.h"
#include "features/rewards/dailybonus/DailyBonusCommands.h"
#include "features/rewards/dailybonus/DailyBonusDialogParams.h"
#include "features/rewards/dailybonus/DailyBonusManager.h"
#include "features/rewards/dailybonus/DailyBonusRvLadderItem.h"
#include "match/screen/IRewardedVideoAds.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IStats.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/FlyUpText.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

namespace {

// Null while there is no player; callers test for that before they use the manager.
DailyBonusManager* Manager() {
  Player* player = GameState::Player();
  return player != nullptr ? &DailyBonusManager::Of(*player) : nullptr;
}

void SetState(const Engine::Ref<StateSwitch>& states, const char* state) {
  if (states) states->SetState(state);
}

}  // namespace

Engine::Task<bool> DailyBonusRvLadderDialog::Display(std::int32_t entityTemplateId) {
  auto parameters = std::make_shared<DailyBonusRvLadderDialogParams>(entityTemplateId);
  // Taken before the move below, which leaves this pointer empty.
  Engine::Task<bool> closed = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

// Null without a player, before Show has set the parameters, or when the template is unknown or
// carries no ladder. The result points into the template, so each caller asks again instead of
// keeping it.
const game::DailyBonusRvLadder* DailyBonusRvLadderDialog::Config() const {
  Player* player = GameState::Player();
  if (player == nullptr || parameters_ == nullptr) return nullptr;
  const game::EntityTemplate* et = player->GetEntityTemplateById(parameters_->EntityTemplateId);
  if (et == nullptr || !et->components().daily_bonus().has_rv_ladder()) return nullptr;
  return &et->components().daily_bonus().rv_ladder();
}

// Also null when the bonus has no saved ladder part yet; UpdateRvLadderItems reads that as nothing
// claimed.
const game::DailyBonusRvLadderPersistentState* DailyBonusRvLadderDialog::State() const {
  DailyBonusManager* manager = Manager();
  if (manager == nullptr || parameters_ == nullptr) return nullptr;
  const game::DailyBonusState* state = manager->GetState(parameters_->EntityTemplateId);
  return state != nullptr && state->has_rv_ladder() ? &state->rv_ladder() : nullptr;
}

void DailyBonusRvLadderDialog::Show() {
  // Must come first, as Config and State depend on it. Parameters of another type give null here,
  // and the lookups below then find nothing.
  parameters_ = std::dynamic_pointer_cast<DailyBonusRvLadderDialogParams>(BaseParameters());
  rvLadderItems.clear();
  const game::DailyBonusRvLadder* config = Config();
  if (freeItem && config != nullptr) {
    SetupItem(*freeItem, config->free_reward());
    // BeginClaim takes a negative index as the free reward and asks for no video.
    freeItem->RewardIndex = -1;
  }
  SetupRvLadderItems();
  UpdateFreeItem();
  UpdateRvLadderItems();
  if (itemTemplate) itemTemplate->GetNode().SetActive(false);
  if (IStats* stats = ServiceLocator::Stats()) stats->Count(StatsAction::daily_bonus_rv_ladder_view, {});
}

void DailyBonusRvLadderDialog::SetupRvLadderItems() {
  const game::DailyBonusRvLadder* config = Config();
  if (config == nullptr || !itemTemplate || !itemContainer) return;
  const int count = config->rv_reward_ladder_size();
  // Items are added in configured order, so an item's position in rvLadderItems is its step
  // number; UpdateRvLadderItems relies on this.
  for (int i = 0; i < count; ++i) {
    Engine::Node& copy = Engine::Node::Clone(itemTemplate->GetNode(), itemContainer.Get());
    copy.SetName("Step" + std::to_string(i));
    copy.SetActive(true);
    auto* item = copy.GetComponent<DailyBonusRvLadderItem>();
    SetupItem(*item, config->rv_reward_ladder(i));
    item->RewardIndex = i;
    SetState(item->lastItemStateSwitch, i == count - 1 ? "last" : "not_last");
    rvLadderItems.emplace_back(*item);
  }
}

// Fills in the icon and amount and connects the tap. An override icon wins over the subject's own
// asset; with neither, the icon stays as the template has it. The amount shows for resource grants
// alone, so 200 of a resource reads "x200" and other grants hide the label.
void DailyBonusRvLadderDialog::SetupItem(DailyBonusRvLadderItem& item, const game::Grant& reward) {
  UIManager* manager = UIManager::Installed();
  Player* player = GameState::Player();
  const game::EntityTemplate* subject =
      player != nullptr ? player->GetEntityTemplateById(reward.grant_subject_id()) : nullptr;
  if (manager != nullptr && item.rewardIcon) {
    if (reward.has_override_icon()) {
      const Common::AssetAddress address = Common::AssetAddress::FromRecord(reward.override_icon());
      Common::TaskExtensions::WrapErrors(manager->SetImage(*item.rewardIcon, &address));
    } else if (subject != nullptr && subject->components().has_asset()) {
      Common::TaskExtensions::WrapErrors(manager->SetIcon(*item.rewardIcon, reward.grant_subject_id()));
    }
  }
  if (item.rewardAmountLabel) {
    const bool resource = reward.grant_type() == game::ResourceGrant;
    item.rewardAmountLabel->GetNode().SetActive(resource);
    if (resource) item.rewardAmountLabel->SetText("x" + std::to_string(reward.grant_amount()));
  }
  // The callback holds a Ref and tests it, so a tap that arrives after the dialog is gone does
  // nothing.
  const Engine::Ref<DailyBonusRvLadderDialog> self(*this);
  item.OnSelected = [self](std::int32_t index) {
    if (self) self->OnItemSelected(index);
  };
}

void DailyBonusRvLadderDialog::UpdateFreeItem() {
  DailyBonusManager* manager = Manager();
  if (manager == nullptr || parameters_ == nullptr) return;
  const std::int32_t id = parameters_->EntityTemplateId;
  const Common::DateTime now = GameTime::Now();
  const bool claimable = manager->HasClaimableFreeReward(id, now);
  isFreeItemOnCooldown = !claimable;
  if (freeItem) SetState(freeItem->stateSwitch, claimable ? "active" : "cooldown");
  if (isFreeItemOnCooldown) {
    // Set before the timer call, which compares the clock with it: an old time already past would
    // send the timer straight back into this method.
    freeItemAvailableAt = now.AddSeconds(static_cast<double>(manager->TimeUntilClaimable(id, now).TotalSeconds()));
    UpdateFreeItemTimer();
  }
}

// Derives each step's look from the last claimed index. With last at 1, steps 0 and 1 are
// "claimed", 2 is "current" and the rest "next"; with nothing claimed last is -1, so step 0 is
// "current". One claimed step is enough to show the reset timer.
void DailyBonusRvLadderDialog::UpdateRvLadderItems() {
  const game::DailyBonusRvLadderPersistentState* state = State();
  const game::DailyBonusRvLadder* config = Config();
  const std::int32_t last = state != nullptr ? state->last_rv_ladder_index_claimed() : -1;
  for (std::size_t i = 0; i < rvLadderItems.size(); ++i) {
    if (!rvLadderItems[i]) continue;
    const auto step = static_cast<std::int32_t>(i);
    SetState(rvLadderItems[i]->stateSwitch, step == last + 1 ? "current" : step <= last ? "claimed" : "next");
  }
  isRvLadderOnCooldown = last >= 0;
  if (rvLadderTimerContainer) rvLadderTimerContainer->SetActive(isRvLadderOnCooldown);
  if (isRvLadderOnCooldown && state != nullptr && config != nullptr) {
    // Counted from the first claim of the run, so later claims don't push the reset back.
    rvLadderResetsAt =
        game::ToDateTime(state->first_rv_ladder_claimed_at()).AddSeconds(config->rv_ladder_reset_seconds());
    UpdateRvLadderTimer();
  }
}

void DailyBonusRvLadderDialog::OnUpdate() {
  UpdateFreeItemTimer();
  UpdateRvLadderTimer();
}

void DailyBonusRvLadderDialog::UpdateFreeItemTimer() {
  if (!isFreeItemOnCooldown) return;
  const Common::DateTime now = GameTime::Now();
  // At the exact moment the label still shows zero time left; the item is refreshed once the clock
  // is past it.
  if (now > freeItemAvailableAt) {
    UpdateFreeItem();
  } else if (freeItemTimer) {
    freeItemTimer->SetText(Common::StringUtils::FormatTime(freeItemAvailableAt - now, 2));
  }
}

void DailyBonusRvLadderDialog::UpdateRvLadderTimer() {
  if (!isRvLadderOnCooldown) return;
  const Common::DateTime now = GameTime::Now();
  if (now > rvLadderResetsAt) {
    // Cleared before the reset starts, or each frame would enqueue another update while the first
    // is pending. UpdateRvLadderItems raises it again if steps are still claimed.
    isRvLadderOnCooldown = false;
    Common::TaskExtensions::WrapErrors(ResetLadder());
  } else if (rvLadderTimer) {
    rvLadderTimer->SetText(Common::StringUtils::FormatTime(rvLadderResetsAt - now, 2));
  }
}

// Sends the update command if the manager says one is due, waits for it, then redraws from the
// saved state. The redraw happens even when no command was needed.
Engine::Task<void> DailyBonusRvLadderDialog::ResetLadder() {
  const Engine::Ref<DailyBonusRvLadderDialog> self(*this);
  DailyBonusManager* manager = Manager();
  const std::int32_t id = parameters_ != nullptr ? parameters_->EntityTemplateId : 0;
  if (manager != nullptr && manager->DailyBonusUpdateRequired(id, GameTime::Now())) {
    Engine::Task<game::PlayerCommandResult> update = game::Enqueue(UpdateDailyBonusStateCommand::Create(id));
    co_await update;
  }
  if (self) UpdateRvLadderItems();
}

void DailyBonusRvLadderDialog::OnItemSelected(std::int32_t index) {
  Common::TaskExtensions::WrapErrors(BeginClaim(index));
}

// Claims one reward. A step first plays its video, and the command goes out just when that video
// earned the reward; index -1 goes straight to the command. The template id is copied before the
// first wait, so the claim doesn't read parameters_ afterwards.
Engine::Task<void> DailyBonusRvLadderDialog::BeginClaim(std::int32_t index) {
  const Engine::Ref<DailyBonusRvLadderDialog> self(*this);
  if (parameters_ == nullptr) co_return;
  const std::int32_t id = parameters_->EntityTemplateId;
  if (index >= 0) {
    IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
    if (ads == nullptr) co_return;
    AdPromptResult prompt{.ShouldShow = true, .Reason = VideoSource};
    Engine::Task<VideoAdDisplayResult> video = ads->Spawn(std::move(prompt), VideoSource, std::string(), -1, false);
    const VideoAdDisplayResult watched = co_await video;
    if (!watched.ShouldReward || !self) co_return;
  }
  Engine::Task<game::PlayerCommandResult> claim = game::Enqueue(ClaimDailyBonusCommand::Create(id, nullptr, index));
  const game::PlayerCommandResult result = co_await claim;
  // Refusal is tested apart from success, so a refused claim is neither counted nor shown as a
  // grant.
  if (!result.successful() || ClaimDailyBonusCommand::WasRefused(result) || !self) co_return;
  if (IStats* stats = ServiceLocator::Stats()) {
    stats->Count(StatsAction::daily_bonus_rv_ladder_claimed,
                 {{StatsProp::type, std::string(index == -1 ? "free" : "rv")}, {StatsProp::index, index}});
  }
  const auto& reported = result.generic_grants_command_result().grants();
  const std::vector<game::Grant> grants(reported.begin(), reported.end());
  Common::TaskExtensions::WrapErrors(FlyUpText::Play(&grants, 0, false));
  UpdateFreeItem();
  UpdateRvLadderItems();
}

void DailyBonusRvLadderDialog::Close() {
  // This copy keeps the promise reachable whatever the base close does to the dialog, and the
  // waiting caller is told after the closing has run.
  const auto parameters = parameters_;
  BaseDialog::Close();
  if (parameters != nullptr && parameters->Promise) parameters->Promise->TrySetResult(true);
}

}  // namespace Vevidu::Game
