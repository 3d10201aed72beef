/*
 * Opens the details dialog of a solo event and fills in its reward and progress. Display packs the
 * event and a promise into parameters, gives them to the UI manager and returns the promise's
 * task. Show unpacks them for the base class, and the layout step adds the threshold part, which
 * reads the event's first prize tier, the player's score and the claimed state.
 */
#include "features/events/SoloEventDetailsDialog.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/view/AssetAddress.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "features/events/GameEventManager.h"
#include "game/templates/content_localization.pb.h"
#include "services/social/events/EventConfiguration.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventManager.h"
#include "services/social/events/EventParticipant.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// Null when the event manager or the local participant is missing; the caller then treats the
// reward as unclaimed.
const Services::Social::EventState* StateOf(const Services::Social::EventInstance& event) {
  auto* events = dynamic_cast<GameEventManager*>(ServiceLocator::Events());
  const Services::Social::EventParticipant* me = events != nullptr ? events->Service().Me() : nullptr;
  return me != nullptr ? me->GetEventState(event.UniqueId) : nullptr;
}

// Bound to the image: one that goes meanwhile ends the wait. An absent image gets nothing.
Engine::Task<void> SetIcon(Engine::Image& image, std::string path) {
  UIManager* manager = UIManager::Installed();
  if (manager == nullptr) co_return;
  const Common::AssetAddress address{std::move(path), {}, {}};
  co_await manager->SetIcon(image, &address);
}

void StartSettingIcon(Engine::Image* image, std::string path) {
  if (image != nullptr) Common::TaskExtensions::WrapErrors(SetIcon(*image, std::move(path)));
}

}  // namespace

// Not a coroutine: only the parameters own the promise.
Engine::Task<bool> SoloEventDetailsDialog::Display(const Services::Social::EventInstance& instance,
                                                   std::optional<Services::Social::EventRewardTier> tier) {
  auto parameters = std::make_shared<SoloEventDetailsDialogParams>();
  // Borrowed, so the event has to outlive the dialog's use of it.
  parameters->Instance = &instance;
  parameters->Tier = std::move(tier);
  parameters->Promise = std::make_shared<Engine::Promise<bool>>();
  // Taken before the parameters are moved away, as the promise is out of reach after that.
  Engine::Task<bool> closed = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

void SoloEventDetailsDialog::Show() {
  const auto* parameters = dynamic_cast<const SoloEventDetailsDialogParams*>(BaseParameters().get());
  // Parameters of another type leave the dialog unfilled.
  if (parameters == nullptr) return;
  ShowEvent(parameters->Instance, parameters->Promise);
}

void SoloEventDetailsDialog::DoInitialLayout() {
  // The base lays out its own part first; the threshold widgets are filled on top of it.
  EventDetailsDialogBase::DoInitialLayout();
  Common::TaskExtensions::WrapErrors(RenderThresholdRewards());
}

Engine::Task<void> SoloEventDetailsDialog::RenderThresholdRewards() {
  if (_instance == nullptr || _instance->Configuration == nullptr) co_return;
  const auto& tiers = _instance->Configuration->Rewards.PrizeTiers;
  // Both lists are read through front(), which is undefined on an empty list, so a missing tier or
  // reward stops here. Just the first tier and its first reward are shown.
  if (tiers.empty() || tiers.front().Rewards.empty()) throw std::runtime_error("The event has no threshold reward");
  const Services::Social::EventRewardTier& tier = tiers.front();
  const Common::CultureInfo culture = Common::CultureInfo::CurrentCulture();
  if (ThresholdRewardAmount) {
    ThresholdRewardAmount->SetText(
        Common::Loc::alize(game::General, "event_threshold_reward_amount",
                           {{"amount", culture.FormatN0(std::int64_t{tier.Rewards.front().grant_amount()})}}));
    // The amount is written even when the tier hides it; hiding acts on the label's node.
    ThresholdRewardAmount->GetNode().SetActive(!tier.HideQuantity);
  }
  // With a threshold of 500, a score of 125 reads 125 of 500 and fills a quarter of the bar, and a
  // score of 620 reads 500 of 500 with a full bar. With a threshold of 0 the score is shown
  // uncapped.
  const std::int32_t max = tier.EndThreshold;
  // The event goes on scoring past its threshold: the readout and the bar stop at it, never a count above it.
  const std::int32_t score = max > 0 ? std::min(GetScore(), max) : GetScore();
  if (ThresholdProgressAmount) {
    ThresholdProgressAmount->SetText(Common::Loc::alize(
        game::General, "event_threshold_progress",
        {{"curr", culture.FormatN0(std::int64_t{score})}, {"max", culture.FormatN0(std::int64_t{max})}}));
  }
  // The two icons load on their own, without holding up the texts and the bar.
  if (_presentation != nullptr) StartSettingIcon(EventIcon.Get(), _presentation->ScoreIconPrefab);
  StartSettingIcon(EventRewardIcon.Get(), tier.IconPrefab);
  // A threshold of 0 or less has no progress to show: an empty bar rather than a division by zero.
  if (ThresholdProgressBar)
    ThresholdProgressBar->SetFillAmount(max > 0 ? static_cast<float>(score) / static_cast<float>(max) : 0.0F);
  if (ThresholdRewardClaimedState) {
    const Services::Social::EventState* state = StateOf(*_instance);
    // Follows the recorded claim, not the score: reaching the threshold is not enough to show it.
    ThresholdRewardClaimedState->SetActive(state != nullptr && state->HighestThresholdClaimed > 0);
  }
  co_return;
}

std::int32_t SoloEventDetailsDialog::GetScore() const {
  const auto* events = dynamic_cast<const GameEventManager*>(ServiceLocator::Events());
  // Gives 0 when there is no event manager or no event, which renders as no progress.
  return events != nullptr && _instance != nullptr ? events->PrimaryScore(*_instance) : 0;
}

}  // namespace Vevidu::Game
