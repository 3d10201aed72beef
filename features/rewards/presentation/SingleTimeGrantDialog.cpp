/*
 * Presents a single-time reward and claims it on closing. Display packs the template id and a
 * promise into parameters for the UI manager and returns the promise's task; Show fills the labels
 * from the entity template; Close enqueues the claim, undoes what Show did to the screen and
 * completes the promise last. A caller awaiting the task therefore resumes only after the dialog
 * has gone through its closing steps.
 */
#include "features/rewards/presentation/SingleTimeGrantDialog.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/view/AssetAddress.h"
#include "common/view/SafeSetExtensions.h"
#include "content/ET.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "player/commands/ClaimSingleTimeRewardCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "ui/core/UIManager.h"
#include "ui/device/SoundManager.h"
#include "ui/widgets/AnimatedTextLabel.h"
#include "ui/widgets/ProgressionBar.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;

using Common::N0;

void PlaySound(const char* clip) {
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip(clip);
}

// Blurs or clears the background and the progression bar together. Either may be absent, and the
// other is still handled.
void Blur(bool on) {
  if (UIManager* manager = UIManager::Installed()) manager->ToggleBlurBackground(on, true);
  ProgressionBar* bar = GameState::ProgressionBar();
  if (bar == nullptr) return;
  if (on) {
    bar->Blur();
  } else {
    bar->UnBlur();
  }
}

}  // namespace

SingleTimeGrantDialogParams::SingleTimeGrantDialogParams(std::int32_t entityTemplateId,
                                                         std::shared_ptr<Engine::Promise<bool>> promise)
    : Promise(std::move(promise)), EntityTemplateId(entityTemplateId) {
  AssetName = Asset;
}

Engine::Task<bool> SingleTimeGrantDialog::Display(std::int32_t entityTemplateId) {
  auto promise = std::make_shared<Engine::Promise<bool>>();
  // The task has to be taken first: the promise is moved into the parameters on the next line and
  // is null here afterwards.
  Engine::Task<bool> closed = promise->GetTask();
  auto parameters = std::make_shared<SingleTimeGrantDialogParams>(entityTemplateId, std::move(promise));
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

void SingleTimeGrantDialog::Show() {
  // The suppression and the blur come before the early returns, because Close undoes both whatever
  // Show managed to load.
  banner_.Begin();
  Blur(true);
  // Parameters of another type give null here, and Close then skips both the claim and the
  // promise.
  parameters_ = std::dynamic_pointer_cast<SingleTimeGrantDialogParams>(BaseParameters());
  if (parameters_ == nullptr) return;
  Player* player = GameState::Player();
  if (player == nullptr) return;
  singleGrantEntityTemplate_ = player->GetEntityTemplateById(parameters_->EntityTemplateId);
  if (singleGrantEntityTemplate_ == nullptr) return;
  // The name is the stem of the text keys: "e_welcome_gift" leads to "e_welcome_gift_title" and
  // "e_welcome_gift_body".
  grantName_ = ET::GetName(singleGrantEntityTemplate_);
  const game::SingleTimeRewardComponent& config = singleGrantEntityTemplate_->components().single_time_grant();
  PlaySound(OpenSound);
  SafeSetExtensions::SafeSetText(HeaderText, Common::Loc::alize(Common::Loc::GeneralSheet, grantName_ + "_title"));
  // A reward without grants shows no amount rather than a made-up 0.
  const std::string amount = config.grants().empty() ? std::string() : N0(config.grants(0).grant_amount());
  SafeSetExtensions::SafeSetText(
      BodyText, Common::Loc::alize(Common::Loc::GeneralSheet, grantName_ + "_body", {{"amount", amount}}));
  SafeSetExtensions::SafeSetText(QuantityLabel, amount);
  // The balance before the claim, which happens at close.
  SafeSetExtensions::SafeSetText(CoinHUDLabel, N0(player->GetCoins(GameTime::Now())));
  UIManager* manager = UIManager::Installed();
  // Without an icon in the content, the holder keeps the plain disc from the template.
  if (IconHolder && manager != nullptr && config.has_icon()) {
    const auto address = Common::AssetAddress::FromRecord(config.icon());
    Common::TaskExtensions::WrapErrors(manager->SetIcon(*IconHolder, &address));
  }
}

void SingleTimeGrantDialog::Close() {
  banner_.End();
  if (parameters_ != nullptr) {
    Common::TaskExtensions::WrapErrors(
        game::Enqueue(ClaimSingleTimeRewardCommand::Create(parameters_->EntityTemplateId)));
  }
  PlaySound(CloseSound);
  Blur(false);
  BaseDialog::Close();
  // Works on the member parameters_, so the promise is still reachable after the base class has
  // closed the dialog. It may be null, hence the second check.
  if (parameters_ != nullptr && parameters_->Promise) parameters_->Promise->TrySetResult(true);
}

void SingleTimeGrantDialog::OnDestroy() {
  // Covers a dialog that is destroyed without having been closed. After an ordinary Close this is
  // a second call to End.
  banner_.End();
  BaseDialog::OnDestroy();
}

}  // namespace Vevidu::Game
