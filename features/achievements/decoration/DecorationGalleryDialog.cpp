/*
 * Opens the gallery of decoration worlds and reports when it has closed, through a promise carried
 * in the dialog's parameters. The list view builds its rows when the dialog is shown.
 */
#include "features/achievements/decoration/DecorationGalleryDialog.h"

#include "features/achievements/decoration/DecorationWorldListView.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {

Engine::Task<bool> DecorationGalleryDialog::Display() {
  auto parameters = std::make_shared<Params>();
  Engine::Task<bool> closed = parameters->promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return closed;
}

void DecorationGalleryDialog::Show() {
  if (worldList) worldList->Setup();
}

void DecorationGalleryDialog::Close() {
  // Taken before the base class closes, so the promise is still there to complete.
  auto parameters = std::dynamic_pointer_cast<Params>(BaseParameters());
  BaseDialog::Close();
  if (parameters != nullptr) parameters->promise.TrySetResult(true);
}

}  // namespace Vevidu::Game
