#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/widgets/TextLabel.h"

namespace game {
class Requirement;
}  // namespace game

namespace Vevidu::Game {

class AlertDialogParams : public BaseDialogParams {
 public:
  AlertDialogParams() { AssetName = "UI/Dialogs/AlertDialog"; }

  std::string Header;
  std::string Body;
  // Empty: the localized OK text.
  std::string ButtonText;
  Engine::Promise<bool> Promise;
};

// A message with one button. It answers true when OK closed it and false
// when anything else did; the answer comes only after the dialog has closed.
// Also the out-of-premium flow: the cheapest package that covers the
// shortfall, else an alert.
class AlertDialog : public BaseDialog {
  ENGINE_COMPONENT(AlertDialog)
  ENGINE_REFS(BaseDialog, HeaderText, BodyText, ButtonText)
 public:
  static constexpr std::int32_t OutOfPremiumCurrency = KnownETs::PremiumCurrency;

  static Engine::Task<bool> Display(std::string header, std::string body, std::string buttonText, bool systemLayer);
  static Engine::Task<bool> ComingSoon(const std::string& featureName);
  // True when the exchange for the skip-it that stood in for a video would be refused now
  // (SkipItExchangeCommand::WhyExchangeIsRefused): the reason is logged and the alert shown, not awaited, so
  // that the caller shows it instead of the reward. False when no skip-it stood in.
  static bool ShowsSkipItRefusal(const std::optional<std::string>& skipItSource);
  // The largest shortfall of premium currency among the failed requirements.
  static Engine::Task<bool> DisplayOutOfPremium(const std::vector<game::Requirement>& failedRequirements);
  // Offers a package without waiting (answering false at once), or shows the alert.
  static Engine::Task<bool> DisplayOutOfPremium(std::int32_t additionalPremiumRequired);
  // The cheapest package of the premium catalogue that grants at least that
  // much premium currency; the first listed wins a tie; -1 when none.
  static std::int32_t GetSufficientPremiumPackage(std::int32_t additionalPremiumRequired);

  void Show() override;
  void Close() override;
  void OnOkClicked();

  Engine::Ref<TextLabel> HeaderText;
  Engine::Ref<TextLabel> BodyText;
  Engine::Ref<TextLabel> ButtonText;
  bool DidClickOk = false;

 private:
  std::shared_ptr<AlertDialogParams> parameters_;
};

}  // namespace Vevidu::Game
