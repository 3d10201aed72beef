/*
 * Runs a chest reveal as two independent coroutines over one set of parameters. Display packs a
 * promise, the chest type and the grants into the parameters and hands them to the UI manager;
 * Show keeps them and starts DisplaySequence, which waits for the overlay and then calls Close,
 * where the promise is completed. BeginClaimX2 starts from the button and may still be waiting
 * when the dialog is gone, so it works on copies taken before its first wait. Both coroutines hold
 * a Ref to the dialog and test it before touching members after a wait.
 */
#include "features/rewards/presentation/ChestOverlayDialog.h"

#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "match/screen/IRewardedVideoAds.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "player/Player.h"
#include "player/commands/RewardGrantsCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IExperimentManager.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// A missing player or experiment manager counts as variant 0, which leaves the plain buttons.
std::int32_t DoubleRewardsVariant() {
  Player* player = GameState::Player();
  IExperimentManager* experiments = player != nullptr ? player->Experiments() : nullptr;
  return experiments != nullptr ? experiments->GetVariant(ChestOverlayDialog::DoubleRewardsExperiment, 0, true) : 0;
}

}  // namespace

ChestOverlayDialogParameters::ChestOverlayDialogParameters(std::shared_ptr<Engine::Promise<bool>> promise,
                                                           std::string chestType, std::vector<game::Grant> grants,
                                                           bool systemDialog)
    : Promise(std::move(promise)), ChestType(std::move(chestType)), Grants(std::move(grants)) {
  AssetName = Asset;
  IsSystemDialog = systemDialog;
}

// Not a coroutine: only the parameters own the promise, so a dialog that goes
// without closing frees its waiters instead of keeping them in a cycle.
Engine::Task<bool> ChestOverlayDialog::Display(std::string chestType, std::vector<game::Grant> grants,
                                               bool systemDialog) {
  auto promise = std::make_shared<Engine::Promise<bool>>();
  Engine::Task<bool> closed = promise->GetTask();
  auto parameters =
      std::make_shared<ChestOverlayDialogParameters>(promise, std::move(chestType), std::move(grants), systemDialog);
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

void ChestOverlayDialog::Show() {
  banner_.Begin();
  parameters_ = std::dynamic_pointer_cast<ChestOverlayDialogParameters>(BaseParameters());
  // With parameters of another type no sequence starts and promise_ stays empty, which is why
  // Close tests it.
  if (parameters_ == nullptr) return;
  promise_ = parameters_->Promise;
  Common::TaskExtensions::WrapErrors(DisplaySequence());
}

void ChestOverlayDialog::Close() {
  banner_.End();
  BaseDialog::Close();
  // Close can come from the back key as well as from DisplaySequence, so this only tries to set
  // the result.
  if (promise_) promise_->TrySetResult(true);
}

void ChestOverlayDialog::OnClaimX2Clicked() { Common::TaskExtensions::WrapErrors(BeginClaimX2()); }

Engine::Task<void> ChestOverlayDialog::DisplaySequence() {
  const Engine::Ref<ChestOverlayDialog> self(*this);
  if (ButtonsStateSwitch) ButtonsStateSwitch->SetState(DoubleRewardsVariant() > 0 ? "claim_2x" : "default");
  // Without an overlay there is nothing to wait for and the dialog closes at once.
  if (ChestOverlay) co_await ChestOverlay->DisplayCollectionReward(parameters_->ChestType, parameters_->Grants);
  if (self) Close();
}

Engine::Task<void> ChestOverlayDialog::BeginClaimX2() {
  if (claiming_ || parameters_ == nullptr) co_return;
  // Set before the first wait, so a second tap while the video is still running returns at the
  // check above.
  claiming_ = true;
  const Engine::Ref<ChestOverlayDialog> self(*this);
  // Kept apart from the dialog: a claim outlives a close.
  const std::vector<game::Grant> grants = parameters_->Grants;
  std::vector<Engine::Ref<ChestOpenedRewardItem>> items;
  if (ChestOverlay) items = ChestOverlay->RewardItems;
  IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
  if (ads == nullptr) co_return;
  // Named first: temporaries inside a co_await expression are not safe with every compiler.
  AdPromptResult prompt{.ShouldShow = true, .Reason = ClaimX2Source};
  Engine::Task<VideoAdDisplayResult> video = ads->Spawn(std::move(prompt), ClaimX2Source, std::string(), -1, false);
  const VideoAdDisplayResult result = co_await video;
  if (!result.ShouldReward) co_return;
  // Paid before any label is touched, so the payout does not depend on the dialog or its items
  // still being there.
  co_await game::Enqueue(RewardGrantsCommand::Create(grants, GrantContextType::ChestX2));
  co_await Engine::Delay(BeforeDoublingMs);
  for (const Engine::Ref<ChestOpenedRewardItem>& item : items) {
    // The waits above give the overlay time to go, so each item is tested again before use.
    if (!item || !item->GetNode().ActiveInHierarchy()) continue;
    if (!item->amountText) continue;
    // Widened to 64 bits before doubling, so a large 32-bit amount cannot overflow. A grant of
    // 1000 reads "x2000".
    TextLabel& amount = *item->amountText;
    // Plain digits: the doubled text has no group separators.
    amount.SetText("x" + std::to_string(std::int64_t{item->Grant().grant_amount()} * 2));
    // The label jumps to 1.5 times its size and eases back to 1 over one second.
    amount.GetNode().Rect().SetLocalScale(Engine::Vec3(DoubledPopScale, DoubledPopScale, 1));
    Engine::PropertyTweens::Scale(amount.GetNode(), Engine::Vec3(1, 1, 1), DoubledPopSeconds)
        .SetEase(Engine::Ease::InSine);
  }
  co_await Engine::Delay(AfterDoublingMs);
  // self is tested first because ButtonsStateSwitch is itself a member of the dialog.
  if (self && ButtonsStateSwitch) ButtonsStateSwitch->SetState("default");
}

void ChestOverlayDialog::OnDestroy() {
  // Covers a dialog that is destroyed without Close having run.
  banner_.End();
  BaseDialog::OnDestroy();
}

}  // namespace Vevidu::Game
