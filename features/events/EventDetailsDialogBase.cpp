/*
 * Runs the common part of the event details dialogs. ShowEvent stores the event and its promise,
 * takes the presentation from the event's configuration, lays out the texts and the splash,
 * renders once and counts the view. From then on OnUpdate renders again at each tick, which
 * refreshes the countdown or, once the event has ended, switches to the over state and records
 * that in a player flag. Close completes the promise, which ends the wait on the dialog's task.
 */
#include "features/events/EventDetailsDialogBase.h"

#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "common/view/IAssetManager.h"
#include "common/view/UIUtils.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "features/analytics/AnalyticsManager.h"
#include "features/analytics/Stats.h"
#include "features/events/GameEventManager.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "services/social/events/EventConfiguration.h"
#include "services/social/events/EventInstance.h"
#include "ui/widgets/AnimatedTextLabel.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.EventDetailsDialog"); }

// Spaces the ticks only; whether the event has ended and how long it still runs come from the
// instance.
float Now() { return Engine::Clock::Main().RealtimeSinceStartup(); }

void SetActive(const Engine::Ref<Engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

std::string EventText(const std::string& key) { return Common::Loc::alize(game::Events, key); }

}  // namespace

void EventSplashImage::Render(const Services::Social::EventInstance& ei) {
  _instance = &ei;
  if (TextLabel && ei.Configuration != nullptr)
    TextLabel->SetText(EventText(ei.Configuration->Presentation.ShortNameKey));
}

Engine::Task<void> EventSplashImage::LoadAndDisplay(
    const Services::Social::EventInstance& instance,
    const Services::Social::EventPresentationConfiguration& presentation, Engine::Node* container) {
  Common::IAssetManager* assets = ServiceLocator::Assets();
  if (assets == nullptr) co_return;
  Engine::Node* splash = assets->CreateAsset(presentation.SplashPrefab, "", true);
  if (splash == nullptr) co_return;
  auto* image = splash->GetComponent<EventSplashImage>();
  if (image == nullptr) {
    Engine::Object::Destroy(splash);
    Log().Error("Splash was missing event splash image component");
    co_return;
  }
  image->Render(instance);
  // With no container the splash stays where it was created.
  if (container != nullptr) Common::UIUtils::SetParent(*splash, *container);
}

void EventDetailsDialogBase::ShowEvent(const Services::Social::EventInstance* instance,
                                       std::shared_ptr<Engine::Promise<bool>> promise) {
  _instance = instance;
  promise_ = std::move(promise);
  // Null without an event or a configuration; the header, rules and splash steps then do nothing.
  _presentation =
      instance != nullptr && instance->Configuration != nullptr ? &instance->Configuration->Presentation : nullptr;
  // Both calls read the fields set above, so they can't move up.
  DoInitialLayout();
  Render();
  const auto* events = dynamic_cast<const GameEventManager*>(ServiceLocator::Events());
  Stats::Count(StatsAction::event_dialog_shown, events != nullptr ? events->EventProperties(_instance)
                                                                  : AnalyticsManager::GetEventProperties(_instance));
}

void EventDetailsDialogBase::DoInitialLayout() {
  if (HeaderText && _presentation != nullptr) HeaderText->SetText(EventText(_presentation->FullNameKey));
  UpdateRulesText();
  Common::TaskExtensions::WrapErrors(LoadAndDisplaySplash());
}

void EventDetailsDialogBase::OnUpdate() {
  BaseDialog::OnUpdate();
  // At 60 frames a second this renders on about every sixteenth frame, since 15 frames are 0.25
  // seconds and not more.
  if (Now() - _lastTick > TickRate) Render();
}

void EventDetailsDialogBase::Render() {
  // Stamped before the null check, so a dialog without an event also waits a full tick.
  _lastTick = Now();
  if (_instance == nullptr) return;
  if (_instance->HasEnded()) {
    SetActive(EventActiveState, false);
    SetActive(EventOverState, true);
    LogOverIfNeeded();
    // The rules were laid out while the event may still have been running, so they are written
    // again. This branch runs at each tick after the end and its steps must bear repeating.
    UpdateRulesText();
    return;
  }
  SetActive(EventActiveState, true);
  SetActive(EndingInTimer, true);
  SetActive(EventOverState, false);
  if (EndingInLabel) EndingInLabel->SetText(Common::StringUtils::FormatTimeDigital(_instance->TimeRemainingToEnd()));
}

void EventDetailsDialogBase::UpdateRulesText() {
  if (!RulesText || _instance == nullptr || _presentation == nullptr) return;
  if (!_instance->HasEnded()) {
    RulesText->SetText(EventText(_presentation->ShortRulesKey));
    return;
  }
  // The name is localized first and then put into the body's placeholder.
  RulesText->SetText(
      Common::Loc::alize(game::Events, "Event_EndBody", {{"tournamentName", EventText(_presentation->FullNameKey)}}));
}

void EventDetailsDialogBase::LogOverIfNeeded() {
  const Player* player = GameState::Player();
  if (player == nullptr || _instance == nullptr || overLogged_) return;
  const std::string flag = std::to_string(_instance->UniqueId) + "_OverSeen";
  // An unset flag reads as -1, so the command is sent; a flag of 1 from an earlier dialog stops it
  // here. Event 81 uses "81_OverSeen".
  if (player->GetFlag(flag, -1) >= 1) return;
  overLogged_ = true;
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(flag, 1)));
}

Engine::Task<void> EventDetailsDialogBase::LoadAndDisplaySplash() {
  if (_presentation == nullptr || _instance == nullptr) co_return;
  co_await EventSplashImage::LoadAndDisplay(*_instance, *_presentation, SplashImageContainer.Get());
}

void EventDetailsDialogBase::Close() {
  BaseDialog::Close();
  // The result is true whichever way the dialog was closed.
  if (promise_) promise_->TrySetResult(true);
}

}  // namespace Vevidu::Game
