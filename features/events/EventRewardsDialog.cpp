/*
 * Claims the reward of an ended event and shows the place and the tier it earned. Display hands
 * the event id and a promise to the UI manager; Show copies both into the dialog and starts
 * BeginLoad. That waits for ClaimAndRecord, which enqueues the grants before it returns, so the
 * widgets filled afterwards have no part in paying the player. Close settles the promise on
 * failure, on a claim without a tier and on a normal close alike.
 */
#include "features/events/EventRewardsDialog.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/view/IAssetManager.h"
#include "common/view/UIUtils.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "features/analytics/AnalyticsManager.h"
#include "features/analytics/Stats.h"
#include "features/events/GameEventManager.h"
#include "features/events/LogEventRewardClaimedCommand.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/events/EventConfiguration.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventManager.h"
#include "ui/core/UIManager.h"
#include "ui/device/SoundManager.h"
#include "ui/widgets/AnimatedTextLabel.h"
#include "ui/widgets/ProgressionBar.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.EventRewardsDialog"); }

using Common::N0;

void SetActive(const Engine::Ref<Engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

void PlayClip(const char* clip) {
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip(clip);
}

// The claim's own rank is the position paid for.
void CountClaim(const Services::Social::EventInstance* event, std::int32_t rank) {
  const auto* events = dynamic_cast<const GameEventManager*>(ServiceLocator::Events());
  StatsProperties properties =
      events != nullptr ? events->EventProperties(event) : AnalyticsManager::GetEventProperties(event);
  // The rank goes out as the service counts it, from zero: the place shown as 1 in the dialog is
  // sent as 0. Without a parsed event no position is sent.
  if (event != nullptr) properties[StatsProp::position] = rank;
  Stats::Count(StatsAction::event_reward_claimed, properties);
}

}  // namespace

// Not a coroutine: only the parameters own the promise.
Engine::Task<bool> EventRewardsDialog::Display(std::int64_t eventId) {
  auto parameters = std::make_shared<EventRewardsDialogParams>();
  parameters->EventIdToClaim = eventId;
  parameters->Promise = std::make_shared<Engine::Promise<bool>>();
  // Taken before the parameters are moved into ShowDialog, since the local pointer is empty after
  // that.
  Engine::Task<bool> closed = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

void EventRewardsDialog::Show() {
  GetNode().SetActive(false);
  // With parameters of another type the event id stays -1 and Close has no promise to settle.
  if (const auto* parameters = dynamic_cast<const EventRewardsDialogParams*>(BaseParameters().get())) {
    _promise = parameters->Promise;
    _eventId = parameters->EventIdToClaim;
  }
  if (CoinHUDLabel) {
    Player* player = GameState::Player();
    const std::int32_t coins = player != nullptr ? player->GetResourceValue(KnownETs::Coins, GameTime::Now(), true) : 0;
    CoinHUDLabel->SetText(N0(coins));
  }
  SetActive(LoadedState, false);
  SetActive(LoadingFailedState, false);
  SetActive(LoadingState, true);
  // Show does not wait for the claim; it returns with the loading state set while the load goes
  // on.
  Common::TaskExtensions::WrapErrors(BeginLoad());
}

// Static, with the id taken by value: after the wait it touches no member of the dialog. Recording
// comes before the return, so it does not depend on what the caller does with the result.
Engine::Task<Services::Social::EventCompletionResult> EventRewardsDialog::ClaimAndRecord(std::int64_t eventId) {
  auto* events = dynamic_cast<GameEventManager*>(ServiceLocator::Events());
  Services::Social::EventCompletionResult result;
  if (events != nullptr) result = co_await events->Service().BeginClaimEvent(eventId);
  if (result.Successful) RecordClaim(eventId, result);
  co_return result;
}

Engine::Task<void> EventRewardsDialog::BeginLoad() {
  Services::Social::EventCompletionResult result = co_await ClaimAndRecord(_eventId);
  if (!result.Successful) {
    Log().Error("Automatically closing since we failed to load event rewards");
    SetActive(LoadingState, false);
    SetActive(LoadingFailedState, true);
    Close();
    co_return;
  }
  // A successful claim may carry no tier. It has been recorded with an empty grant list by now,
  // and the dialog closes without having been shown.
  if (!result.RewardTier) {
    Close();
    co_return;
  }
  // Moved out after RecordClaim has read them. Close reads these two members to tell whether the
  // blur was put up, so the early exits above must leave them unset.
  _rewardTier = std::move(result.RewardTier);
  _eventInfo = std::move(result.EventInfo);
  GetNode().SetActive(true);
  if (UIManager* manager = UIManager::Installed()) manager->ToggleBlurBackground(true, true);
  if (ProgressionBar* bar = GameState::ProgressionBar()) bar->Blur();
  SetActive(LoadedState, true);
  SetActive(LoadingState, false);
  if (BodyText) {
    const std::string nameKey = _eventInfo != nullptr && _eventInfo->Configuration != nullptr
                                    ? _eventInfo->Configuration->Presentation.FullNameKey
                                    : std::string();
    // Rank 0 reads as place 1. The rank is widened to 64 bits before the addition, so the largest
    // 32-bit rank cannot overflow. The name key is empty when the event or its configuration is
    // missing.
    BodyText->SetText(Common::Loc::alize(game::Events, "Event_RewardsBody",
                                         {{"placeNum", N0(std::int64_t{result.Rank} + 1)},
                                          {"tournamentName", Common::Loc::alize(game::Events, nameKey)}}));
  }
  PlayClip(CollectSound);
  if (!_rewardTier->Rewards.empty()) {
    SetActive(HasRewardState, true);
    if (ButtonText) ButtonText->SetText(Common::Loc::alize(game::Events, "event_rewardsbuttoncollect"));
    if (QuantityLabel) {
      // Shows the amount of the first grant alone, while the command receives the whole list:
      // grants of 50 and 2 show 50 and both are passed on.
      QuantityLabel->SetText(N0(_rewardTier->Rewards.front().grant_amount()));
      QuantityLabel->TriggerAnimIfRelevant();
    }
    Common::IAssetManager* assets = ServiceLocator::Assets();
    if (!_rewardTier->IconPrefab.empty() && assets != nullptr && IconHolder) {
      if (Engine::Node* icon = assets->CreateAsset(_rewardTier->IconPrefab, "", true)) {
        // Disables the holder's image but leaves its node active, as the icon becomes that node's
        // child. If no icon could be created, the holder's own image stays.
        IconHolder->SetEnabled(false);
        Common::UIUtils::SetParent(*icon, IconHolder->GetNode(), false);
      }
    }
  } else {
    SetActive(HasRewardState, false);
    if (ButtonText) ButtonText->SetText(Common::Loc::alize(game::Events, "Event_RewardsButtonOk"));
  }
}

void EventRewardsDialog::RecordClaim(std::int64_t eventId, const Services::Social::EventCompletionResult& result) {
  // Without a tier the list is empty, yet the command is still enqueued and the claim counted.
  const std::vector<game::Grant> grants = result.RewardTier ? result.RewardTier->Rewards : std::vector<game::Grant>{};
  // A tier is recorded even when the reply's event did not parse, so the
  // reward is not lost. The command's own guard makes a repeat of the claim
  // (a second dialog, a claim made again after a crash) grant nothing.
  const std::int64_t claimed = result.EventInfo != nullptr ? result.EventInfo->UniqueId : eventId;
  Common::TaskExtensions::WrapErrors(game::Enqueue(LogEventRewardClaimedCommand::Create(claimed, grants, -1)));
  CountClaim(result.EventInfo.get(), result.Rank);
}

void EventRewardsDialog::Close() {
  if (_rewardTier) PlayClip(CloseSound);
  // Undoes the blur that BeginLoad put up after storing the tier.
  if (_eventInfo != nullptr || _rewardTier) {
    if (UIManager* manager = UIManager::Installed()) manager->ToggleBlurBackground(false, true);
    if (ProgressionBar* bar = GameState::ProgressionBar()) bar->UnBlur();
  }
  BaseDialog::Close();
  // The result is true even after a failed claim, so a waiter learns that the dialog has closed,
  // not that a reward was paid.
  if (_promise) _promise->TrySetResult(true);
}

}  // namespace Vevidu::Game
