#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "services/social/events/EventRewardStructure.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Engine {
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Services::Social {
class EventInstance;
struct EventCompletionResult;
}  // namespace Vevidu::Services::Social

namespace Vevidu::Game {

class AnimatedTextLabel;
class TextLabel;

class EventRewardsDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Events/EventRewardsDialog";
  EventRewardsDialogParams() { AssetName = Asset; }

  std::int64_t EventIdToClaim = -1;
  std::shared_ptr<Engine::Promise<bool>> Promise;
};

// Claims the end reward of one ended server event on the service and shows
// the final place and tier. The claim is recorded (and granted) by a command
// as soon as the service answers, even when the dialog is gone by then; a
// failed claim records nothing, so the event stays claimable, and the service
// answers a repeated claim as the first. The dialog stays hidden until a tier
// has loaded.
class EventRewardsDialog : public BaseDialog {
  ENGINE_COMPONENT(EventRewardsDialog)
  ENGINE_REFS(BaseDialog, CoinHUDLabel, IconHolder, QuantityLabel, HeaderText, BodyText, ButtonText, LoadingState,
              LoadedState, LoadingFailedState, HasRewardState)
 public:
  static constexpr const char* CollectSound = "DailyPuzzleCollect";
  static constexpr const char* CloseSound = "CashRegister";

  Engine::Ref<TextLabel> CoinHUDLabel;
  Engine::Ref<Engine::Image> IconHolder;
  Engine::Ref<AnimatedTextLabel> QuantityLabel;
  Engine::Ref<TextLabel> HeaderText;
  Engine::Ref<TextLabel> BodyText;
  Engine::Ref<TextLabel> ButtonText;
  Engine::Ref<Engine::Node> LoadingState;
  Engine::Ref<Engine::Node> LoadedState;
  Engine::Ref<Engine::Node> LoadingFailedState;
  Engine::Ref<Engine::Node> HasRewardState;

  static Engine::Task<bool> Display(std::int64_t eventId);

  void Show() override;
  void Close() override;
  Engine::Task<void> BeginLoad();

 private:
  // Not the dialog's flow: the claim is recorded whatever becomes of the
  // dialog meanwhile (the back key, a closed home screen), since the
  // service's claim is done and only this grants it.
  static Engine::Task<Services::Social::EventCompletionResult> ClaimAndRecord(std::int64_t eventId);
  static void RecordClaim(std::int64_t eventId, const Services::Social::EventCompletionResult& result);

  std::shared_ptr<Engine::Promise<bool>> _promise;
  std::int64_t _eventId = -1;
  std::optional<Services::Social::EventRewardTier> _rewardTier;
  std::shared_ptr<Services::Social::EventInstance> _eventInfo;
};

}  // namespace Vevidu::Game
