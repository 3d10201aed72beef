/*
 * Lists the supported languages and carries out a change of language. Show builds one cell per
 * locale code, and a pressed cell hands its data back to the dialog, which asks for confirmation,
 * stores the choice, reloads the texts and restarts. The list, the reload and the restart come
 * from the hooks shared with the settings dialog. Display and Close are tied together by a promise
 * that travels in the dialog's parameters.
 */
#include "features/settings/LocaleDialog.h"

#include <vector>

#include "common/TaskExtensions.h"
#include "common/text/Loc.h"
#include "features/settings/SettingsDialog.h"
#include "game/templates/content_localization.pb.h"
#include "ui/core/UIManager.h"
#include "ui/device/LocaleUtils.h"
#include "ui/device/PlayerPreferencesManager.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/widgets/ScrollingGridView.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

LocaleDialogCellData* LocaleDialogCellItem::getData() const { return dynamic_cast<LocaleDialogCellData*>(Data.get()); }

void LocaleDialogCellItem::OnNewDataReceived() {
  const LocaleDialogCellData* data = getData();
  if (data != nullptr && TextLabel) TextLabel->SetText(data->LocaleDisplayString);
}

void LocaleDialogCellItem::OnButtonPressed() {
  auto data = std::dynamic_pointer_cast<LocaleDialogCellData>(Data);
  // A cell whose data is unset, of another type or without a dialog ignores the press.
  if (!data || data->Dialog == nullptr) return;
  Common::TaskExtensions::WrapErrors(data->Dialog->OnLocaleClicked(data));
}

// The task is taken before the parameters are handed to the manager. Show picks the promise up
// from them, and Close completes it.
Engine::Task<bool> LocaleDialog::Display() {
  auto parameters = std::make_shared<LocaleDialogParameters>();
  parameters->Promise = std::make_shared<Engine::Promise<bool>>();
  Engine::Task<bool> closed = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return closed;
}

void LocaleDialog::Show() {
  if (auto parameters = std::dynamic_pointer_cast<LocaleDialogParameters>(BaseParameters()))
    promise_ = parameters->Promise;
  const SettingsDialogHooks& hooks = SettingsDialog::Hooks();
  // Without the hook the list is empty, and the dialog opens with no cells.
  const std::vector<std::string> codes = hooks.SupportedLocales ? hooks.SupportedLocales() : std::vector<std::string>{};
  std::vector<std::shared_ptr<GridCellData>> cells;
  for (const std::string& code : codes) {
    auto cell = std::make_shared<LocaleDialogCellData>();
    cell->LocaleCode = code;
    cell->LocaleDisplayString = LocaleUtils::GetLocaleNameInNativeLanguage(code);
    // A plain pointer back to the dialog, which does not own it: the cells are meant to be used
    // only while the dialog lives.
    cell->Dialog = this;
    cells.push_back(std::move(cell));
  }
  if (!View) return;
  View->Init();
  View->Populate(cells);
}

// Takes the data by value, so the shared pointer keeps it alive across the awaits even if the grid
// drops the cell. Choosing the stored locale ends at once, with no question asked.
Engine::Task<void> LocaleDialog::OnLocaleClicked(std::shared_ptr<LocaleDialogCellData> data) {
  PlayerPreferencesManager* preferences = PlayerPreferencesManager::Installed();
  if (!data || preferences == nullptr || data->LocaleCode == preferences->Locale()) co_return;
  // Fills the language's own name into the header and the body; the button texts take no
  // substitution.
  const Common::LocSubstitutions language{{"language", data->LocaleDisplayString}};
  const std::string header = Common::Loc::alize(game::General, "confirm_set_locale_header", language);
  const std::string body = Common::Loc::alize(game::General, "confirm_set_locale_body", language);
  const std::string confirm = Common::Loc::alize(game::General, "confirm_set_locale_confirm");
  const std::string cancel = Common::Loc::alize(game::General, "confirm_set_locale_cancel");
  const bool confirmed =
      co_await ConfirmDialog::DisplayAsync(ConfirmDisposition::Neutral, header, body, confirm, cancel, false);
  if (!confirmed) co_return;
  // Stored before the reload and the restart, so both can work from the new locale.
  preferences->SetLocale(data->LocaleCode);
  // On disk before the restart: otherwise only a later pause or quit writes it.
  preferences->Save();
  const SettingsDialogHooks& hooks = SettingsDialog::Hooks();
  if (hooks.ReloadLocalization) {
    Engine::Task<bool> reloaded = hooks.ReloadLocalization();
    co_await reloaded;
  }
  if (hooks.Restart) hooks.Restart();
}

// The dialog closes before the promise is completed, so code waiting on Display continues after
// the base close.
void LocaleDialog::Close() {
  BaseDialog::Close();
  if (promise_) promise_->TrySetResult(true);
}

}  // namespace Vevidu::Game
