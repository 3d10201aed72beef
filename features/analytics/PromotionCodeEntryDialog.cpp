/*
 * Takes a promotion code from the player, has the shop apply it within a time limit and hands the
 * offer to whoever opened the dialog. Display puts a promise into the parameters, Show picks it
 * up, and Close settles it with the stored result. A submission that fails leaves the dialog open
 * with an error text, so the promise stays pending and the player can try again.
 */
#include "features/analytics/PromotionCodeEntryDialog.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/core/Logger.h"
#include "ui/core/UIManager.h"
#include "ui/device/SoundManager.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/widgets/FlyUpText.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.PromotionCodeEntryDialog"); }

using BoundedOffer = Engine::Promise<std::optional<PromotionOffer>>;

// A fault reads as a failed request, as an answer with no offer would.
Engine::Task<void> SettleWithOffer(Engine::Task<PromotionOffer> apply, BoundedOffer first) {
  try {
    PromotionOffer offer = co_await std::move(apply);
    // The offer and the timer race for one promise. The first to settle it wins, and the later
    // TrySetResult changes nothing.
    first.TrySetResult(std::optional<PromotionOffer>(std::move(offer)));
  } catch (const std::exception& fault) {
    Log().Error(std::string("Applying a promotion code failed: ") + fault.what());
    first.TrySetResult(std::optional<PromotionOffer>(PromotionOffer{}));
  }
}

Engine::Task<void> SettleWithNothing(int milliseconds, BoundedOffer first) {
  co_await Engine::Delay(milliseconds);
  // Warns only when the timer won; after an answer in time it ends silently.
  if (first.TrySetResult(std::optional<PromotionOffer>())) Log().Warn("Applying a promotion code ran out of time");
}

// The apply's offer, or none once `milliseconds` passed first. The apply runs
// on to its end either way, so whatever the service counted is still paid.
Engine::Task<std::optional<PromotionOffer>> WithinTime(Engine::Task<PromotionOffer> apply, int milliseconds) {
  // Both racers get a copy of this promise, and the copies share one result.
  BoundedOffer first;
  Engine::Task<std::optional<PromotionOffer>> answered = first.GetTask();
  Common::TaskExtensions::WrapErrors(SettleWithOffer(std::move(apply), first));
  Common::TaskExtensions::WrapErrors(SettleWithNothing(milliseconds, first));
  return answered;
}

}  // namespace

// One hook for all dialogs of this type, called at the end of each Close.
std::function<void()> PromotionCodeEntryDialog::AfterClose;

Engine::Task<std::optional<PromotionOffer>> PromotionCodeEntryDialog::Display() {
  auto parameters = std::make_shared<PromotionCodeEntryDialogParams>();
  parameters->Promise = std::make_shared<Engine::Promise<std::optional<PromotionOffer>>>();
  // Taken before the dialog is shown, so the caller's task does not depend on how long the
  // parameters live.
  Engine::Task<std::optional<PromotionOffer>> closed = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return closed;
}

void PromotionCodeEntryDialog::Show() {
  Parameters = std::dynamic_pointer_cast<PromotionCodeEntryDialogParams>(BaseParameters());
  if (Parameters) _Promise = Parameters->Promise;
  SafeSetExtensions::SafeSetText(ErrorLabel, "");
}

void PromotionCodeEntryDialog::OnSubmitClicked() {
  SafeSetExtensions::SafeSetText(ErrorLabel, "");
  Common::TaskExtensions::WrapErrors(SubmitPromoCode());
}

Engine::Task<void> PromotionCodeEntryDialog::SubmitPromoCode() {
  // The dialog may be gone after any wait below; this reference tells whether it still exists.
  const Engine::Ref<PromotionCodeEntryDialog> self(*this);
  SafeSetExtensions::SafeSetText(ErrorLabel, "");
  // Read before the first wait, so later edits of the field do not change the code being sent.
  const std::string code = InputField ? InputField->Text() : std::string();
  BusyOverlayHold overlay;
  co_await overlay.Display(CheckingTitle, 0, 0, LoadingScreen::DefaultAsset);
  // Neither a fault nor a service that never answers may leave the modal
  // overlay over the game: both read as a failed request.
  PromotionOffer offer;
  ShopManager* shop = ShopManager::Installed();
  if (shop == nullptr) {
    Log().Error("No shop manager to apply a promotion code with");
  } else {
    offer =
        (co_await WithinTime(shop->ApplyPromotionCode(code, true), ApplyLimitMilliseconds)).value_or(PromotionOffer{});
  }
  // The overlay goes before the check for the dialog, so it is taken down even when the dialog no
  // longer exists.
  co_await overlay.Hide();
  if (!self) co_return;
  if (!offer.Successful) {
    UpdateErrorLabel(offer.ErrorCode);
    co_return;
  }
  // Must be stored before Close, which hands it to the promise.
  _result = offer;
  const auto firstResource =
      std::find_if(offer.ResourceGrants.begin(), offer.ResourceGrants.end(),
                   [](const game::Grant& grant) { return grant.grant_type() == game::ResourceGrant; });
  // Only the first resource grant gets the sound and the fly-up; an offer without one closes
  // quietly.
  if (firstResource != offer.ResourceGrants.end()) {
    if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip(SuccessSound);
    Common::TaskExtensions::WrapErrors(
        FlyUpText::Play(firstResource->grant_subject_id(), firstResource->grant_amount(), 0, false));
  }
  Close();
}

void PromotionCodeEntryDialog::UpdateErrorLabel(std::int32_t errorCode) {
  const std::string code = std::to_string(errorCode);
  std::string key = "promo_code_error_" + code;
  Common::LocSubstitutions substitutions;
  // Code 12 looks for "promo_code_error_12". If the sheet lacks it, the generic text is used with
  // "12" filled in for codeName.
  if (!Common::Loc::HasKey(Common::Loc::GeneralSheet, key)) {
    key = "promo_code_error_generic";
    substitutions.emplace_back("codeName", code);
  }
  SafeSetExtensions::SafeSetText(ErrorLabel, Common::Loc::alize(Common::Loc::GeneralSheet, key, substitutions));
}

void PromotionCodeEntryDialog::Close() {
  BaseDialog::Close();
  // Settles the promise on every way of closing, so a caller waiting on Display resumes without a
  // successful code too.
  if (_Promise) _Promise->TrySetResult(_result);
  if (AfterClose) AfterClose();
}

}  // namespace Vevidu::Game
