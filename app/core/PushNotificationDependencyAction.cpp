/*
 * Runs the notification step of the boot: it waits for the push permission when the social manager
 * offers push, then makes, publishes and starts the local notification manager, which happens with
 * or without push.
 */
#include "app/core/PushNotificationDependencyAction.h"

#include <memory>
#include "app/core/IdentifyPlayerDependencyAction.h"
#include "app/core/SocialInitDependencyAction.h"
#include "app/core/StartupContext.h"
#include "app/notifications/LocalNotifManager.h"
#include "app/remoteconfig/FirebaseInitDependencyAction.h"
#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "game/templates/content_localization.pb.h"
#include "platform/notifications/LocalNotifications.h"
#include "services/social/SocialManager.h"
#include "services/social/push/PushNotificationManager.h"

namespace Vevidu::Game {

Engine::Task<void> PushNotificationDependencyAction::Execute() {
  co_await Engine::CompletedTask();
  auto* social = context_.Social.get();
  if (auto* push = social != nullptr ? social->PushNotifs() : nullptr) {
    // Taken before the wait and kept as a local, so it can be read afterwards without touching
    // context_, which may be gone by then.
    const auto alive = context_.Lifetime.Watch();
    co_await push->PromptForPermissions();
    // A restart tore the run down meanwhile: this step and its executor may be gone.
    if (!alive) co_return;
    // Not awaited, so a slow or failing badge call does not hold up the boot.
    Common::TaskExtensions::WrapErrors(push->ClearBadgeCount());
  }
  context_.LocalNotifs =
      std::make_unique<LocalNotifManager>(Platform::Notifications::LocalNotifications::Main(), localizationLoaded_);
  // Published before Init, so a lookup through the locator during Init already finds the manager.
  ServiceLocator::SetLocalNotifs(context_.LocalNotifs.get());
  context_.LocalNotifs->Init();
  OnComplete();
}

std::vector<StepClass> PushNotificationDependencyAction::GetDependencies() const {
  return {StepClassOf<IdentifyPlayerDependencyAction>(), StepClassOf<FirebaseInitDependencyAction>(),
          StepClassOf<SocialInitDependencyAction>()};
}

std::string PushNotificationDependencyAction::GetDescription() {
  return Common::Loc::alize(game::LocalizationSheet::System, "loading_check_push_notifications");
}

}  // namespace Vevidu::Game
