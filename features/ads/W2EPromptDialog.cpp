/*
 * Asks the player one yes-or-no question about a grant and answers through a promise. Display
 * hands the grant and the promise over in the dialog's parameters, Show draws the amounts from
 * them, and Close settles the promise whichever button led there.
 */
#include "features/ads/W2EPromptDialog.h"

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "player/Player.h"
#include "ui/core/UIManager.h"
#include "ui/device/SoundManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

Engine::Task<bool> W2EPromptDialog::Display(game::Grant grant) {
  Engine::Promise<bool> promise;
  Engine::Task<bool> answered = promise.GetTask();
  if (UIManager* ui = UIManager::Installed()) ui->ShowDialog(std::make_shared<Params>(std::move(grant), promise));
  return answered;
}

void W2EPromptDialog::Show() {
  const auto* parameters = dynamic_cast<const Params*>(BaseParameters().get());
  if (parameters == nullptr) return;
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip("DailyPuzzleCollect");
  const Common::CultureInfo culture = Common::CultureInfo::CurrentCulture();
  if (QuantityLabel)
    QuantityLabel->SetText(culture.FormatN0(static_cast<std::int64_t>(parameters->Grant.grant_amount())));
  if (Player* player = GameState::Player(); player != nullptr && CoinHUDLabel)
    CoinHUDLabel->SetText(culture.FormatN0(static_cast<std::int64_t>(player->GetCoins())));
}

void W2EPromptDialog::OnWatchClicked() {
  // Set before Close, which reads the flag for its answer.
  DidAgree = true;
  Close();
}

void W2EPromptDialog::Close() {
  // Parameters and answer are taken before the base class closes the dialog, so the answer needs
  // nothing from the dialog afterwards, and the waiting caller hears it once that close has run.
  auto parameters = std::dynamic_pointer_cast<Params>(BaseParameters());
  const bool agreed = DidAgree;
  BaseDialog::Close();
  if (parameters != nullptr) parameters->Promise.TrySetResult(agreed);
}

}  // namespace Vevidu::Game
