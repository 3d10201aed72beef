/*
 * Shows how many push tokens the player's record holds and runs two asynchronous checks from
 * buttons: the permission prompt and a series of test pushes. The click handlers pass their
 * coroutines to WrapErrors. Each coroutine builds its report in LastDebugString, and
 * UpdateDebugString joins that to the current token count. A missing social or push service is
 * reported as a failed result.
 */
#include "features/devtools/PNTestDialog.h"

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/BoolText.h"
#include "services/social/PlayerProfile.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/push/PushNotificationManager.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// Gives null both when no social service is installed and when the installed one is not a
// SocialManager, so callers check before use.
Services::Social::SocialManager* Social() {
  return dynamic_cast<Services::Social::SocialManager*>(ServiceLocator::Social());
}

Services::Social::PushNotificationManager* Push() {
  Services::Social::SocialManager* social = Social();
  return social != nullptr ? social->PushNotifs() : nullptr;
}

}  // namespace

std::shared_ptr<PNTestDialogParams> PNTestDialog::Display() {
  auto parameters = std::make_shared<PNTestDialogParams>();
  if (UIManager* ui = UIManager::Installed()) ui->ShowDialog(parameters);
  return parameters;
}

void PNTestDialog::Show() {
  LastDebugString = "\n\nWaiting...";
  UpdateDebugString();
}

void PNTestDialog::UpdateDebugString() {
  if (!DebugLabel) return;
  Services::Social::SocialManager* social = Social();
  const Services::Social::ProfileManager* profiles = social != nullptr ? social->Profiles() : nullptr;
  const Services::Social::PlayerProfile* me = profiles != nullptr ? profiles->MeRecord().get() : nullptr;
  const std::size_t tokens = me != nullptr ? me->PushNotificationTokens.size() : 0;
  // LastDebugString brings its own leading line breaks, which keeps the token count on a line of
  // its own.
  DebugLabel->SetText((tokens > 0 ? std::to_string(tokens) + " Device Token(s) Registered" : "No Tokens") +
                      LastDebugString);
}

void PNTestDialog::OnRegisterClicked() { Common::TaskExtensions::WrapErrors(BeginRegister()); }

Engine::Task<void> PNTestDialog::BeginRegister() {
  LastDebugString = "\n\n Starting Registration...\n";
  Services::Social::PushNotificationManager* push = Push();
  bool registered = false;
  if (push != nullptr) {
    Engine::Task<bool> prompt = push->PromptForPermissions();
    registered = co_await prompt;
  }
  LastDebugString += "Successful? " + Common::BoolText(registered);
  UpdateDebugString();
}

void PNTestDialog::OnTestSendClicked() { Common::TaskExtensions::WrapErrors(BeginTestSend()); }

Engine::Task<void> PNTestDialog::BeginTestSend() {
  LastDebugString = "\n\n";
  for (const int delay : TestDelaysSeconds) {
    // Looked up afresh on each pass, so no service pointer is held across the await of the
    // previous send.
    Services::Social::PushNotificationManager* push = Push();
    bool sent = false;
    if (push != nullptr) {
      Engine::Task<bool> send =
          push->SendTestNotification("Test Title", "Test Body - " + std::to_string(delay) + "s", delay);
      // Each send is awaited before the next begins, so the report lines keep the order of the
      // delays, and the label changes once, after the last.
      sent = co_await send;
    }
    LastDebugString += "Send Test " + std::to_string(delay) + "s - " + Common::BoolText(sent) + "\n";
  }
  UpdateDebugString();
}

}  // namespace Vevidu::Game
