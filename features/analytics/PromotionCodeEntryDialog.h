#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/store/shop/ShopManager.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class TextInput;
class TextLabel;

class PromotionCodeEntryDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/PromotionCodeEntryDialog";
  PromotionCodeEntryDialogParams() { AssetName = Asset; }

  std::shared_ptr<Engine::Promise<std::optional<PromotionOffer>>> Promise;
};

// Lets the player type a promotion code and applies it through the shop
// manager. A successful code closes the dialog and answers its offer; a
// failed one shows its error under the field and the dialog stays for
// another try. The caller hears exactly once, when the dialog closes: the
// successful offer, or none.
class PromotionCodeEntryDialog : public BaseDialog {
  ENGINE_COMPONENT(PromotionCodeEntryDialog)
  ENGINE_REFS(BaseDialog, ErrorLabel, InputField)
 public:
  static constexpr const char* CheckingTitle = "Checking Promotion";
  static constexpr const char* SuccessSound = "CashRegister";
  // How long the player waits behind the overlay for the code's answer. The
  // service client's own time-outs and retries run past a minute; an answer
  // after this still grants, but the dialog has shown its error by then.
  static constexpr int ApplyLimitMilliseconds = 20000;

  static Engine::Task<std::optional<PromotionOffer>> Display();
  // Started at every close, unawaited: the subscriber rewards that are due.
  // Their library builds on this one, so the game fills this in; left empty,
  // a close shows nothing more.
  static std::function<void()> AfterClose;

  void Show() override;
  void Close() override;
  void OnSubmitClicked();
  Engine::Task<void> SubmitPromoCode();
  void UpdateErrorLabel(std::int32_t errorCode);

  Engine::Ref<TextLabel> ErrorLabel;
  Engine::Ref<TextInput> InputField;

 private:
  std::shared_ptr<PromotionCodeEntryDialogParams> Parameters;
  std::shared_ptr<Engine::Promise<std::optional<PromotionOffer>>> _Promise;
  std::optional<PromotionOffer> _result;
};

}  // namespace Vevidu::Game
