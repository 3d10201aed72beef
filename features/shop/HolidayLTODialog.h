#pragma once

#include <vector>

#include "features/shop/LTOPromptDialog.h"

namespace Vevidu::Game {

// The single-product offer that leads with its ad-free time: the first
// ad-free grant is shown first, the other goods keep their order.
class HolidayLTODialog : public LTOPromptDialog {
  ENGINE_COMPONENT(HolidayLTODialog)
 public:
  void SetPurchaseDetails() override;
  static std::vector<game::Grant> AdFreeFirst(std::vector<game::Grant> grants);
};

}  // namespace Vevidu::Game
