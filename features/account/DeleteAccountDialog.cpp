#include "features/account/DeleteAccountDialog.h"

#include <memory>

#include "common/TaskExtensions.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "engine/ui/InputField.h"
#include "features/account/AccountHooks.h"
#include "features/settings/SettingsDialog.h"
#include "game/templates/content_localization.pb.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/widgets/GameButton.h"

namespace Vevidu::Game {

void DeleteAccountDialog::Display() {
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::make_shared<DeleteAccountDialogParams>());
}

void DeleteAccountDialog::Show() {
  // Evaluated before the words are filled in, so the first frame's button is never usable.
  RefreshDeleteButton();
  _validDeleteStrings.clear();
  _validDeleteStrings.push_back(Common::Loc::alize(game::Embedded, "deleteaccountdialog_deletebuttontext"));
  for (const char* word : {"delete", "supprimer", "löschen", "loschen"}) _validDeleteStrings.emplace_back(word);
}

void DeleteAccountDialog::OnUpdate() {
  BaseDialog::OnUpdate();
  RefreshDeleteButton();
}

void DeleteAccountDialog::RefreshDeleteButton() {
  if (deleteAccountButton)
    deleteAccountButton->SetInteractable(DoesDeleteStringMatch(InputText ? InputText->Text() : std::string()));
}

bool DeleteAccountDialog::DoesDeleteStringMatch(const std::string& checkString) const {
  const Common::CultureInfo culture = Common::CultureInfo::CurrentCulture();
  const std::string typed = culture.ToLower(checkString);
  for (const std::string& word : _validDeleteStrings)
    if (culture.ToLower(word) == typed) return true;
  return false;
}

void DeleteAccountDialog::OnCancelClicked() { Close(); }

void DeleteAccountDialog::OnDeleteAccountClicked() { Common::TaskExtensions::WrapErrors(BeginDeleteAccount()); }

Engine::Task<bool> DeleteAccountDialog::BeginDeleteAccount() {
  if (!DoesDeleteStringMatch(InputText ? InputText->Text() : std::string())) co_return false;
  BusyOverlayHold overlay;
  Common::TaskExtensions::WrapErrors(overlay.Display(Common::Loc::alize(game::Embedded, "deleteaccountdialog_loading"),
                                                     0, 0, LoadingScreen::DefaultAsset));
  // A failed deletion leaves the dialog open to try again or cancel.
  if (!co_await DeleteAccountThenRestart()) co_return false;
  Close();
  co_return true;
}

Engine::Task<bool> DeleteAccountDialog::DeleteAccountThenRestart() {
  AccountCallResult result;
  if (const AccountHooks& hooks = AccountHooks::Installed(); hooks.DeleteUserAccount) {
    Engine::Task<AccountCallResult> deleting = hooks.DeleteUserAccount();
    result = co_await deleting;
  }
  if (!result.Successful) {
    co_await LoadingScreen::Hide();
    Common::TaskExtensions::WrapErrors(
        AlertDialog::Display(Common::Loc::alize(game::Embedded, "deleteaccountdialog_failed_header"),
                             Common::Loc::alize(game::Embedded, "deleteaccountdialog_failed_body"), "", true));
    co_return false;
  }
  if (const SettingsDialogHooks& settings = SettingsDialog::Hooks(); settings.Restart) settings.Restart();
  co_return true;
}

}  // namespace Vevidu::Game
