/*
 * Shows an event's countdown in a dialog and reports its closing through a task. Display packs the
 * event and a promise into the parameters, and Show unpacks them, fills the fixed texts once and
 * draws the first countdown. OnUpdate then repeats Render at intervals until the event ends or a
 * button closes the dialog. Each of these ways out passes through Close, which completes the
 * promise.
 */
#include "features/events/EventNotRegisteredDialog.h"

#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "features/events/EventDetailsDialogBase.h"
#include "game/templates/content_localization.pb.h"
#include "services/social/events/EventConfiguration.h"
#include "services/social/events/EventInstance.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

float Now() { return Engine::Clock::Main().RealtimeSinceStartup(); }

void SetActive(const Engine::Ref<Engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

}  // namespace

// Not a coroutine: only the parameters own the promise.
Engine::Task<bool> EventNotRegisteredDialog::Display(const Services::Social::EventInstance& instance) {
  auto parameters = std::make_shared<EventNotRegisteredDialogParams>();
  // Only the address is kept, so the event must outlive the dialog.
  parameters->Instance = &instance;
  parameters->Promise = std::make_shared<Engine::Promise<bool>>();
  // Taken before the parameters are moved into ShowDialog, after which the local pointer is empty.
  Engine::Task<bool> closed = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

void EventNotRegisteredDialog::Show() {
  Parameters = std::dynamic_pointer_cast<EventNotRegisteredDialogParams>(BaseParameters());
  _instance = Parameters != nullptr ? Parameters->Instance : nullptr;
  // Points into the event's configuration. It is non-null only when _instance is too, which is why
  // DoInitialLayout checks this pointer alone.
  _presentation =
      _instance != nullptr && _instance->Configuration != nullptr ? &_instance->Configuration->Presentation : nullptr;
  DoInitialLayout();
  Render();
}

void EventNotRegisteredDialog::DoInitialLayout() {
  if (_presentation == nullptr) return;
  if (HeaderText) HeaderText->SetText(Common::Loc::alize(game::Events, _presentation->FullNameKey));
  if (RulesText) RulesText->SetText(Common::Loc::alize(game::Events, _presentation->ShortRulesKey));
  Common::TaskExtensions::WrapErrors(
      EventSplashImage::LoadAndDisplay(*_instance, *_presentation, SplashImageContainer.Get()));
}

void EventNotRegisteredDialog::OnUpdate() {
  BaseDialog::OnUpdate();
  // With a rate of 0.25, a last tick at 10.0 skips a frame at 10.2 and redraws at 10.3.
  if (Now() - _lastTick > _tickRate) Render();
}

void EventNotRegisteredDialog::Render() {
  // Set before any return, so a call from Show also delays the next redraw by a full interval.
  _lastTick = Now();
  if (_instance == nullptr) return;
  // Tested before the layout is touched, so an ended event closes without drawing another
  // countdown.
  if (_instance->HasEnded()) {
    Close();
    return;
  }
  const bool started = _instance->HasStarted();
  SetActive(EndingInTimer, started);
  SetActive(OKButton, started);
  SetActive(StartingInTimer, !started);
  const Engine::Ref<TextLabel>& label = started ? EndingInLabel : StartingInLabel;
  if (label)
    label->SetText(Common::StringUtils::FormatTimeDigital(started ? _instance->TimeRemainingToEnd()
                                                                  : _instance->TimeRemainingToStart()));
}

void EventNotRegisteredDialog::Close() {
  BaseDialog::Close();
  // The result is true however the dialog was closed, so a waiter learns only that it did.
  // TrySetResult lets a repeated Close pass without completing the promise twice.
  if (Parameters != nullptr && Parameters->Promise) Parameters->Promise->TrySetResult(true);
}

}  // namespace Vevidu::Game
