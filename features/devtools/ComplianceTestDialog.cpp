/*
 * Backs a debug dialog that shows the consent state and drives the consent flows by hand. Click
 * handlers act on the compliance manager, or on the whitelist hook, both taken from DevToolsReach,
 * and then call UpdateUI, which reads the state afresh instead of keeping a copy. The two flows
 * that wait on the manager are coroutines started through WrapErrors, and they call UpdateUI once
 * the wait is over.
 */
#include "features/devtools/ComplianceTestDialog.h"

#include "common/TaskExtensions.h"
#include "features/analytics/ComplianceManager.h"
#include "features/devtools/DevToolsReach.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

ComplianceManager* Compliance() { return DevToolsReach::Get().Compliance; }

}  // namespace

std::shared_ptr<ComplianceTestDialogParams> ComplianceTestDialog::Display() {
  auto parameters = std::make_shared<ComplianceTestDialogParams>();
  // With no UI manager installed nothing is shown, yet the caller still gets valid parameters.
  if (UIManager* ui = UIManager::Installed()) ui->ShowDialog(parameters);
  return parameters;
}

void ComplianceTestDialog::UpdateUI() {
  // The manager may be null. The text is then lastResult_ alone and the privacy button cannot be
  // pressed.
  ComplianceManager* compliance = Compliance();
  if (debugText)
    debugText->SetText((compliance != nullptr ? compliance->DebugGetComplianceDialogString() : std::string()) +
                       lastResult_);
  if (privacySettingsButton)
    privacySettingsButton->SetInteractable(compliance != nullptr && compliance->ShouldShowPrivacySettingsButton());
  const DevToolsReach& reach = DevToolsReach::Get();
  // The whitelist getter is an optional hook. When it is not set the whitelist counts as off, so
  // the label offers to enable it.
  const bool whitelist = reach.ComplianceWhitelist && reach.ComplianceWhitelist();
  if (toggleGDPRWhitelistText)
    toggleGDPRWhitelistText->SetText(whitelist ? "Disable GDPR whitelist" : "Enable GDPR whitelist");
}

void ComplianceTestDialog::OnPrivacySettingsButtonClicked() {
  Common::TaskExtensions::WrapErrors(ShowPrivacySettings());
}

Engine::Task<void> ComplianceTestDialog::ShowPrivacySettings() {
  if (ComplianceManager* compliance = Compliance()) co_await compliance->OnPrivacySettingsClicked();
  UpdateUI();
}

void ComplianceTestDialog::OnResetCmpClicked() {
  if (ComplianceManager* compliance = Compliance()) compliance->DebugResetCMP();
  UpdateUI();
}

void ComplianceTestDialog::OnRewshowCmpClicked() { Common::TaskExtensions::WrapErrors(ReshowCmp()); }

Engine::Task<void> ComplianceTestDialog::ReshowCmp() {
  if (ComplianceManager* compliance = Compliance()) co_await compliance->DebugShowCmpForExistingUser();
  UpdateUI();
}

void ComplianceTestDialog::OnSetGDPRAppliesTrue() {
  if (ComplianceManager* compliance = Compliance()) compliance->DebugOverrideGDPRApplies(true);
  UpdateUI();
}

void ComplianceTestDialog::OnSetGDPRAppliesFalse() {
  if (ComplianceManager* compliance = Compliance()) compliance->DebugOverrideGDPRApplies(false);
  UpdateUI();
}

void ComplianceTestDialog::OnToggleGDPRWhitelistClicked() {
  if (const DevToolsReach& reach = DevToolsReach::Get(); reach.ToggleComplianceWhitelist)
    reach.ToggleComplianceWhitelist();
  UpdateUI();
}

}  // namespace Vevidu::Game
