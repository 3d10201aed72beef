/*
 * Carries out what a tutorial step does when it starts: show the overlay, lock the carousel, open
 * a lobby tab or present a reward. The driver calls Begin, which first stores its arguments
 * through the base class and then starts the work. Work that has to wait runs as a task handed to
 * WrapErrors, and Begin does not await it. None of these behaviours advances the script; that is
 * left to the driver and the step's criterion.
 */
#include "features/tutorials/UXScriptActions.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "features/lobby/TabButton.h"
#include "features/lobby/TabContainer.h"
#include "features/rewards/presentation/SingleTimeGrantDialog.h"
#include "features/tutorials/TutorialOverlay.h"
#include "game/events/events_view.pb.h"
#include "schema/game/events/ViewEventBus.h"
#include "ui/core/UIManager.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/ILobbyTabSwitch.h"
#include "ui/scenes/ScreenView.h"

namespace Vevidu::Game {

void UXScriptActionBase::Begin(UXScriptDriver& driver, const game::EntityTemplate& containingET,
                               const game::UXScriptAction& actionConfig) {
  // Only addresses are kept, so the driver, the template and the action must outlive their use
  // here. The next Begin replaces all three.
  driver_ = &driver;
  containingET_ = &containingET;
  action_ = &actionConfig;
}

void UXScriptActionTutorialOverlay::Begin(UXScriptDriver& driver, const game::EntityTemplate& containingET,
                                          const game::UXScriptAction& actionConfig) {
  UXScriptActionBase::Begin(driver, containingET, actionConfig);
  Engine::Logger::Get("Vevidu.Game.UXScriptActionTutorialOverlay").Info("Displaying tutorial ");
  Common::TaskExtensions::WrapErrors(LoadAndRender());
}

Engine::Task<void> UXScriptActionTutorialOverlay::LoadAndRender() {
  // Taken before the wait, because another Begin may change action_ while the overlay loads. Each
  // load thus displays the action it was started for.
  const game::UXScriptAction* action = action_;
  TutorialOverlay* overlay = co_await TutorialOverlay::Create();
  overlay_ = overlay;
  if (overlay != nullptr && action != nullptr) overlay->Display(*action);
}

void UXScriptActionTutorialOverlay::OnActionMarkedComplete() {
  if (TutorialOverlay* overlay = overlay_.Get()) overlay->BeginHide();
  overlay_ = nullptr;
}

void UXScriptActionLockCarousel::Begin(UXScriptDriver& driver, const game::EntityTemplate& containingET,
                                       const game::UXScriptAction& actionConfig) {
  UXScriptActionBase::Begin(driver, containingET, actionConfig);
  if (ILobbyTabSwitch* lobby = ILobbyTabSwitch::Active())
    lobby->LockCarousel(actionConfig.lock_carousel().carousel_item_type());
  Common::TaskExtensions::WrapErrors(DelayViewEvent());
}

// Static and free of member access, so the wait does not depend on the behaviour that started it.
Engine::Task<void> UXScriptActionLockCarousel::DelayViewEvent() {
  co_await Engine::Delay(EventDelayMs);
  game::ViewEvent event;
  // The message has no fields to fill in here; calling the mutable accessor is what marks it as
  // present in the event.
  event.mutable_carousel_locked();
  if (ViewEventBus* bus = ServiceLocator::ViewEvents()) bus->RaiseEvent(std::move(event), false);
}

void UXScriptActionShowHomeTab::Begin(UXScriptDriver& driver, const game::EntityTemplate& containingET,
                                      const game::UXScriptAction& actionConfig) {
  UXScriptActionBase::Begin(driver, containingET, actionConfig);
  Common::TaskExtensions::WrapErrors(ShowHomeTab(actionConfig.show_home_tab().tabname()));
}

// The name is taken by value, so the coroutine owns its copy while it waits for the screen change.
Engine::Task<void> UXScriptActionShowHomeTab::ShowHomeTab(std::string tabName) {
  UIManager* ui = UIManager::Installed();
  BaseScene* scene = ui != nullptr ? ui->ActiveScene() : nullptr;
  if (scene == nullptr) co_return;
  const Engine::Ref<BaseScene> sceneRef(scene);
  ScreenView* view =
      co_await scene->BeginShowScreenAsync(LobbyScreenId, {}, false, true, ScreenView::TransitionType::Swipe, "");
  // The wait can end without a view or with another screen, and then there are no lobby tabs to
  // search.
  if (view == nullptr || view->Id() != LobbyScreenId) co_return;
  for (TabContainer* tabs : view->GetNode().GetComponentsInChildren<TabContainer>()) {
    for (const Engine::Ref<TabButton>& button : tabs->TabButtons) {
      // The first button with the same name wins, and the return leaves both loops. With no match,
      // the lobby stays on the tab it shows.
      if (!button || button->TabName != tabName) continue;
      button->OnClicked();
      co_return;
    }
  }
}

void UXScriptActionSingletimeReward::Begin(UXScriptDriver& driver, const game::EntityTemplate& containingET,
                                           const game::UXScriptAction& actionConfig) {
  UXScriptActionBase::Begin(driver, containingET, actionConfig);
  Common::TaskExtensions::WrapErrors(
      SingleTimeGrantDialog::Display(actionConfig.single_time_reward().entity_template_id()));
}

}  // namespace Vevidu::Game
