/*
 * Reveals one tile set in timed steps and reports the dialog's closing through a promise. Display
 * copies the template and a new promise into the parameters, hands them to the UI manager and
 * returns the promise's task. Show picks the parameters up again and starts Reveal as a coroutine.
 * Reveal sets doneDisplaying_ at its end, and OnCloseClicked ignores taps until then, while Close
 * itself does not wait for it.
 */
#include "features/tiles/UnlockTileSetDialog.h"

#include <cmath>
#include <utility>

#include "common/TaskExtensions.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "schema/game/templates/LocalizationKey.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

Engine::Task<bool> UnlockTileSetDialog::Display(const game::EntityTemplate& tileSetEt) {
  auto parameters = std::make_shared<UnlockTileSetDialogParameters>();
  parameters->Promise = std::make_shared<Engine::Promise<bool>>();
  parameters->TileSetEt = tileSetEt;
  // Taken before ShowDialog, because the parameters are moved away there.
  Engine::Task<bool> closed = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

void UnlockTileSetDialog::Show() {
  parameters_ = std::dynamic_pointer_cast<UnlockTileSetDialogParameters>(BaseParameters());
  if (parameters_ != nullptr) promise_ = parameters_->Promise;
  doneDisplaying_ = false;
  Common::TaskExtensions::WrapErrors(Reveal());
}

Engine::Task<void> UnlockTileSetDialog::Reveal() {
  // The back key may close the dialog mid-reveal; the reveal then stops.
  const Engine::Ref<UnlockTileSetDialog> self(this);
  if (parameters_ == nullptr) co_return;
  const game::TileSetComponent& set = parameters_->TileSetEt.components().tile_set();
  UIManager* ui = UIManager::Installed();
  if (TileSetImage && ui != nullptr)
    Common::TaskExtensions::WrapErrors(ui->SetIcon(*TileSetImage, set.tile_set_currency_etid()));
  if (TileSetName) TileSetName->SetText(game::Localize(&set.name()));
  if (TileSetNameCG) TileSetNameCG->alpha = 0;
  if (TapToContinue) TapToContinue->alpha = 0;
  if (UnlockAnimation) {
    UnlockAnimation->Play(UnlockAnimationClip);
    // The length in seconds becomes whole milliseconds for Delay: a clip of 1.5 s waits 1500 ms.
    const auto clipMs = static_cast<int>(UnlockAnimation->Length(UnlockAnimationClip) * 1000);
    co_await Engine::Delay(clipMs);
    // The dialog may be gone after a wait, so self is checked before a member is touched again.
    if (!self) co_return;
  }
  if (TileSetNameCG) Engine::PropertyTweens::Fade(*TileSetNameCG, 1, static_cast<float>(kNameFadeMs) / 1000);
  // Lasts as long as the name's fade (500 ms, passed to it as 0.5 s), so the tap line starts once
  // the name is fully visible.
  co_await Engine::Delay(kNameFadeMs);
  if (!self) co_return;
  if (TapToContinue) Engine::PropertyTweens::Fade(*TapToContinue, 1, kTapFadeSeconds);
  // Set when the tap line begins to fade in, so taps already count during its quarter second.
  doneDisplaying_ = true;
}

void UnlockTileSetDialog::OnCloseClicked() {
  if (doneDisplaying_) Close();
}

// The result is true even when the reveal was cut short; false is never set here.
void UnlockTileSetDialog::Close() {
  BaseDialog::Close();
  if (promise_) promise_->TrySetResult(true);
}

}  // namespace Vevidu::Game
