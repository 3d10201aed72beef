#pragma once

#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

// The piggy bank's smaller screens, whose content comes from their assets:
// the thanks after a purchase that did not complete a cycle of tiers, the
// help screen, and the reminder that the bank may be bought.

class PiggyBankPurchasedDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/PiggyBankPurchasedDialog";
  PiggyBankPurchasedDialogParams() { AssetName = Asset; }
};

class PiggyBankPurchasedDialog : public BaseDialog {
  ENGINE_COMPONENT(PiggyBankPurchasedDialog)
 public:
  static void Display();
};

// Not the pick-a-prize reminder's PickPrizeTutorialDialogParams: one name for
// two classes made the piggy bank's help open the reminder.
class PiggyBankTutorialDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/PiggyBankTutorialDialog";
  PiggyBankTutorialDialogParams() { AssetName = Asset; }
};

class PiggyBankTutorialDialog : public BaseDialog {
  ENGINE_COMPONENT(PiggyBankTutorialDialog)
 public:
  static void Display();
};

class PiggyBankPurchaseDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/PiggyBankPurchaseDialog";
  PiggyBankPurchaseDialogParams() { AssetName = Asset; }
};

class PiggyBankPurchaseDialog : public BaseDialog {
  ENGINE_COMPONENT(PiggyBankPurchaseDialog)
 public:
  static void Display();
  // The bank may be bought and its reminder is unset or due.
  static bool ShouldShow();
  void Show() override;
};

}  // namespace Vevidu::Game
