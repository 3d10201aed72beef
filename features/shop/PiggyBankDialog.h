#pragma once

#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class PiggyBankManager;
class ProgressBar;
class StateSwitch;
class TextLabel;

class PiggyBankDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/PiggyBankDialog";

  explicit PiggyBankDialogParams(std::string source) : source(std::move(source)) { AssetName = Asset; }

  // "hud_pill", "carousel" or "auto_popup".
  std::string source;
};

// The piggy bank's main screen: how full the bank is, from what amount it may
// be bought, its price, and the buy, play and help buttons. Each showing
// marks it seen and, while the bank may be bought, moves the purchase reminder.
class PiggyBankDialog : public BaseDialog {
  ENGINE_COMPONENT(PiggyBankDialog)
  ENGINE_REFS(BaseDialog, stateSwitch, bodyText, progressBar, coinAmountContainer, purchaseAmountContainer,
              coinAmountText, fullCoinAmountText, purchaseCoinAmountText, iapPriceText)
 public:
  static constexpr const char* SeenFlag = "PiggyBankDialog_Seen";
  static constexpr const char* PlaySource = "race_mode_dialog";

  static void Display(std::string source);
  static bool ShouldAutoShow();
  // The bank's amount, never more than it holds when full.
  static std::int32_t ShownAmount(const PiggyBankManager& bank);

  void Show() override;
  // Refused while the bank's sale is out (the back key under the store's sheet).
  void Close() override;
  void OnPurchaseClicked();
  void OnPlayClicked();
  void OnHelpClicked();
  Engine::Task<void> BeginPlayNow();
  bool IsPurchasing() const { return purchasing_; }

  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<TextLabel> bodyText;
  Engine::Ref<ProgressBar> progressBar;
  Engine::Ref<Engine::Node> coinAmountContainer;
  Engine::Ref<Engine::Node> purchaseAmountContainer;
  Engine::Ref<TextLabel> coinAmountText;
  Engine::Ref<TextLabel> fullCoinAmountText;
  Engine::Ref<TextLabel> purchaseCoinAmountText;
  Engine::Ref<TextLabel> iapPriceText;

 private:
  // The sale and what follows it (the celebration, the purchased dialog) in
  // a flow of its own: the bank's manager grants the sale, and the dialog,
  // if it is still there, only closes.
  static Engine::Task<void> Sell(Engine::Ref<PiggyBankDialog> dialog);
  void EndPurchase(bool bought);
  void Setup(PiggyBankManager& bank);
  std::string source_;
  bool purchasing_ = false;
};

}  // namespace Vevidu::Game
