/*
 * Declares a solo event's details dialog and the parameters that carry the event and the closing
 * promise to it. Display is the static way in; Show and the layout step then work on the opened
 * instance.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Task.h"
#include "features/events/EventDetailsDialogBase.h"
#include "services/social/events/EventRewardStructure.h"

namespace Engine {
class Image;
}

namespace Vevidu::Game {

// The constructor fills in the asset name, so an opener sets just the fields below.
class SoloEventDetailsDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Events/SoloEventDetailsDialog";
  SoloEventDetailsDialogParams() { AssetName = Asset; }

  // Carried for the opener; the dialog does not read it.
  std::optional<Services::Social::EventRewardTier> Tier;
  // Not owned: the event must stay alive for as long as the dialog reads it.
  const Services::Social::EventInstance* Instance = nullptr;
  // Display returns this promise's task, and Show passes the promise on with the event.
  std::shared_ptr<Engine::Promise<bool>> Promise;
};

// A running solo event with the player's progress towards its threshold reward.
class SoloEventDetailsDialog : public EventDetailsDialogBase {
  ENGINE_COMPONENT(SoloEventDetailsDialog)
  ENGINE_REFS(EventDetailsDialogBase, EventIcon, EventRewardIcon, ThresholdRewardAmount, ThresholdProgressAmount,
              ThresholdProgressBar, ThresholdRewardClaimedState)
 public:
  // Each of these references may be unset; rendering skips the widgets that are absent.
  Engine::Ref<Engine::Image> EventIcon;
  Engine::Ref<Engine::Image> EventRewardIcon;
  Engine::Ref<TextLabel> ThresholdRewardAmount;
  Engine::Ref<TextLabel> ThresholdProgressAmount;
  Engine::Ref<Engine::Image> ThresholdProgressBar;
  // Active once the player's event state records a claimed threshold above 0.
  Engine::Ref<Engine::Node> ThresholdRewardClaimedState;

  static Engine::Task<bool> Display(const Services::Social::EventInstance& instance,
                                    std::optional<Services::Social::EventRewardTier> tier);

  void Show() override;
  Engine::Task<void> RenderThresholdRewards();
  std::int32_t GetScore() const;

 protected:
  void DoInitialLayout() override;
};

}  // namespace Vevidu::Game
