/*
 * Opens the low-gems prompt through the shared DisplayPrompt and records a prompt with
 * OfferPromptWindow whenever its details are shown.
 */
#include "features/shop/LowGemsDialog.h"

#include <memory>

#include "features/shop/OfferPromptWindow.h"

namespace Vevidu::Game {

Engine::Task<bool> LowGemsDialog::Display(std::int32_t iapEtid) {
  return DisplayPrompt(std::make_shared<LowGemsDialogParams>(iapEtid, Engine::Promise<bool>()));
}

void LowGemsDialog::ShowDetails() { OfferPromptWindow::RecordPrompt(); }

}  // namespace Vevidu::Game
