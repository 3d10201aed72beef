/*
 * Shows an event's chest reward in a dialog and completes a task when it closes. The static
 * Display packs the reward and a promise into the parameters and returns the promise's task; Show
 * unpacks them and starts the member Display, which plays the chest and then calls Close. The back
 * key can reach Close first, so chestDone_ records whether the chest's waits still need releasing.
 */
#include "features/events/EventChestOverlayDialog.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "engine/scene/Node.h"
#include "game/templates/content_localization.pb.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

// Not a coroutine: only the parameters own the promise.
Engine::Task<bool> EventChestOverlayDialog::Display(std::string chestType, std::vector<game::Grant> grants,
                                                    std::int32_t rank, std::string eventType) {
  auto parameters = std::make_shared<EventChestOverlayDialogParameters>();
  parameters->Promise = std::make_shared<Engine::Promise<bool>>();
  parameters->ChestType = std::move(chestType);
  parameters->Grants = std::move(grants);
  parameters->Rank = rank;
  parameters->EventType = std::move(eventType);
  // Taken first, because the parameters are given away in the next step.
  Engine::Task<bool> closed = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

void EventChestOverlayDialog::Show() {
  // Null if the dialog was opened with other parameters; the chest is then skipped and the dialog
  // closes itself.
  _parameters = std::dynamic_pointer_cast<EventChestOverlayDialogParameters>(BaseParameters());
  _promise = _parameters != nullptr ? _parameters->Promise : nullptr;
  banner_.Begin();
  Common::TaskExtensions::WrapErrors(Display());
}

Engine::Task<void> EventChestOverlayDialog::Display() {
  const Engine::Ref<EventChestOverlayDialog> self(*this);
  if (EventHeader) EventHeader->SetActive(true);
  const std::string eventType = _parameters != nullptr ? _parameters->EventType : std::string();
  if (EventTypeSwitch) EventTypeSwitch->SetState(eventType);
  _subs["rank"] = Common::StringUtils::GetOrdinal(_parameters != nullptr ? _parameters->Rank : 0);
  Common::LocSubstitutions subs;
  for (const auto& [key, value] : _subs) subs.emplace_back(key, value);
  for (const Engine::Ref<TextLabel>& label : RankLabel) {
    if (label) label->SetText(Common::Loc::alize(game::General, "event_reward_claim", subs));
  }
  if (ChestOverlay && _parameters != nullptr) {
    co_await ChestOverlay->DisplayCollectionReward(_parameters->ChestType, _parameters->Grants);
    // The dialog may be destroyed while the chest plays, so no member is touched before this
    // check.
    if (!self) co_return;
  }
  // Tells Close that the chest has finished and has no waits to release.
  chestDone_ = true;
  Close();
}

void EventChestOverlayDialog::Close() {
  // Closed before the chest finished (the back key): the chest's waits are
  // released as if the player had continued, so no flow is left hanging.
  if (!chestDone_ && ChestOverlay) {
    // Set before the clicks, since they can resume Display, which calls Close again; that inner
    // call must not click a second time.
    chestDone_ = true;
    ChestOverlay->OnCollectClicked();
    ChestOverlay->OnTileContinueClicked();
  }
  BaseDialog::Close();
  banner_.End();
  // Settled last, so whoever awaits the task continues after the dialog and its banner are done.
  // Close can run twice, and TrySetResult lets the second call pass without effect.
  if (_promise) _promise->TrySetResult(true);
}

}  // namespace Vevidu::Game
