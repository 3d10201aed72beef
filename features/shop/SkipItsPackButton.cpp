/*
 * Passes a click, with the button's index, to its shop dialog.
 */
#include "features/shop/SkipItsPackButton.h"

#include "features/shop/SkipItsShopDialog.h"

namespace Vevidu::Game {

void SkipItsPackButton::OnClicked() {
  if (dialog) dialog->OnPurchaseClicked(index);
}

}  // namespace Vevidu::Game
