/*
 * Shows one-button messages and answers the caller through a promise kept in the dialog's
 * parameters. Display fills the parameters and hands them to the UI manager; Show later copies
 * them into the labels, and Close fulfils the promise with whether OK was clicked. The premium
 * flow builds on this: it works out the shortfall, looks for a package in the catalogue that
 * covers it, and falls back to an alert when there is none to offer.
 */
#include "ui/dialogs/AlertDialog.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/text/Loc.h"
#include "content/IPlayer.h"
#include "engine/core/Logger.h"
#include "game/templates/content.pb.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"
#include "player/commands/SkipItExchangeCommand.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/IPackageOffer.h"

namespace Vevidu::Game {
namespace {

// A label that the template leaves unlinked is skipped, so the dialog still opens without it.
void SetText(const Engine::Ref<TextLabel>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

}  // namespace

Engine::Task<bool> AlertDialog::Display(std::string header, std::string body, std::string buttonText,
                                        bool systemLayer) {
  auto parameters = std::make_shared<AlertDialogParams>();
  parameters->Header = std::move(header);
  parameters->Body = std::move(body);
  parameters->ButtonText = std::move(buttonText);
  parameters->IsSystemDialog = systemLayer;
  // Taken before the parameters go to the manager, so the caller holds the task by the time the
  // dialog can answer.
  Engine::Task<bool> answer = parameters->Promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return answer;
}

Engine::Task<bool> AlertDialog::ComingSoon(const std::string& featureName) {
  return Display("Coming Soon", "[" + featureName + "] hasn't been implemented yet", "", false);
}

bool AlertDialog::ShowsSkipItRefusal(const std::optional<std::string>& skipItSource) {
  Player* player = GameState::Player();
  if (player == nullptr) return false;
  const std::optional<std::string> refusal =
      SkipItExchangeCommand::WhyExchangeIsRefused(*player, skipItSource, GameTime::Now());
  // No refusal means that the caller may go on and collect the reward.
  if (!refusal) return false;
  Engine::Logger::Get("Vevidu.Game.AlertDialog").Warn(*refusal + "; the reward is not collected");
  Common::TaskExtensions::WrapErrors(
      Display(Common::Loc::alize(Common::Loc::GeneralSheet, SkipItExchangeCommand::RefusedHeaderKey),
              Common::Loc::alize(Common::Loc::GeneralSheet, SkipItExchangeCommand::RefusedBodyKey), "", false));
  return true;
}

Engine::Task<bool> AlertDialog::DisplayOutOfPremium(const std::vector<game::Requirement>& failedRequirements) {
  // Starts at the lowest value so that any real shortfall replaces it. If no requirement concerns
  // premium currency it stays negative, no package is looked for, and the alert is shown.
  std::int32_t shortfall = std::numeric_limits<std::int32_t>::min();
  Player* player = GameState::Player();
  for (const game::Requirement& requirement : failedRequirements) {
    if (requirement.requirement_type() != game::ResourceRequirement ||
        requirement.check_subject_id() != OutOfPremiumCurrency)
      continue;
    const std::int32_t have = player ? player->GetResourceValue(OutOfPremiumCurrency, GameTime::Now(), true) : 0;
    // Needing 100 and 80 with 30 in hand gives shortfalls of 70 and 50, so 70 is kept. Without a
    // player the amount in hand counts as 0.
    shortfall = std::max(shortfall, requirement.check_amount() - have);
  }
  return DisplayOutOfPremium(shortfall);
}

Engine::Task<bool> AlertDialog::DisplayOutOfPremium(std::int32_t additionalPremiumRequired) {
  const std::int32_t package = GetSufficientPremiumPackage(additionalPremiumRequired);
  UIManager* manager = UIManager::Installed();
  IPackageOffer* offers = manager ? manager->PackageOffer() : nullptr;
  if (package != -1 && offers != nullptr) {
    offers->DisplayPackage(package);
    return Engine::Task<bool>::FromResult(false);
  }
  // Opened as a system dialog, so it may appear on a layer that is already in use.
  return Display(Common::Loc::alize(game::General, "oor_header"), Common::Loc::alize(game::General, "oor_body"),
                 Common::Loc::alize(game::General, "oor_button"), true);
}

std::int32_t AlertDialog::GetSufficientPremiumPackage(std::int32_t additionalPremiumRequired) {
  // A negative amount means that nothing is lacking. Zero goes on, and any grant of premium
  // currency that is not negative covers it.
  if (additionalPremiumRequired < 0) return -1;
  IPlayer* player = GameState::PlayerAsIPlayer();
  const game::EntityTemplate* catalog =
      player ? player->GetEntityTemplateById(KnownETs::PremiumCurrencyCatalog) : nullptr;
  if (catalog == nullptr || !catalog->has_components() || !catalog->components().has_shop_catalog()) return -1;
  std::int32_t best = -1;
  std::int32_t bestPrice = std::numeric_limits<std::int32_t>::max();
  for (const game::ShopItem& item : catalog->components().shop_catalog().contents()) {
    // An item whose purchase template is missing, or is no purchase, offers nothing.
    const game::EntityTemplate* iap = player->GetEntityTemplateById(item.iap_entity_template_id());
    if (iap == nullptr || !iap->components().has_iap()) continue;
    const game::IAPComponent& component = iap->components().iap();
    // One grant must cover the amount by itself; grants are not added up. For a shortfall of 70,
    // two grants of 40 do not qualify.
    const bool grantsEnough = std::any_of(
        component.grants().begin(), component.grants().end(), [additionalPremiumRequired](const game::Grant& grant) {
          return grant.grant_type() == game::ResourceGrant && grant.grant_subject_id() == OutOfPremiumCurrency &&
                 grant.grant_amount() >= additionalPremiumRequired;
        });
    // The strict comparison keeps the earlier of two equal prices: with 499, 299 and 299 the
    // second item wins. The test for -1 accepts the first match whatever its price.
    if (grantsEnough && (best == -1 || component.msrp_pennies() < bestPrice)) {
      best = iap->entity_template_id();
      bestPrice = component.msrp_pennies();
    }
  }
  return best;
}

void AlertDialog::Show() {
  // Parameters of another kind give null here, and the labels then keep the template's text.
  parameters_ = std::dynamic_pointer_cast<AlertDialogParams>(BaseParameters());
  if (!parameters_) return;
  const std::string button =
      parameters_->ButtonText.empty() ? Common::Loc::alize(game::Embedded, "buttontext_ok") : parameters_->ButtonText;
  SetText(BodyText, parameters_->Body);
  SetText(HeaderText, parameters_->Header);
  SetText(ButtonText, button);
}

void AlertDialog::OnOkClicked() {
  // Has to be set before Close, which reads it for the answer.
  DidClickOk = true;
  Close();
}

void AlertDialog::Close() {
  // The base closes first, so a caller that resumes on the answer finds this dialog already
  // reported as closed. The node is destroyed only at the end of the frame, so the members can
  // still be read below.
  BaseDialog::Close();
  if (parameters_) parameters_->Promise.TrySetResult(DidClickOk);
}

}  // namespace Vevidu::Game
