/*
 * Shows a cheer for a tutorial turn and, on close, flies a copy of the gem to a marker in the
 * scene before paying the coins. Close starts one flow that flies, pays, pulses the marker, then
 * really closes the dialog and answers the caller. If the dialog is destroyed on the way,
 * OnDestroy makes up the missing payment and answer. Three flags keep this to one flight and one
 * payment.
 */
#include "features/tutorials/FtueRewardDialog.h"

#include <exception>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "features/analytics/Stats.h"
#include "player/commands/GrantResourceCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/SceneBindings.h"
#include "ui/core/UIManager.h"
#include "ui/core/UXHighlightableElement.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

// Not a coroutine: only the parameters own the promise.
Engine::Task<bool> FtueRewardDialog::Display(std::int32_t turn) {
  auto parameters = std::make_shared<Params>(turn);
  parameters->IsSystemDialog = true;
  // Taken before the parameters are moved into the manager, as the pointer is empty afterwards.
  Engine::Task<bool> closed = parameters->promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

std::size_t FtueRewardDialog::CheerIndex(std::int32_t turn, std::size_t keyCount) {
  if (keyCount == 0) return 0;
  // Signed arithmetic is needed for negative turns: -1 % 3 is -1, adding 3 gives 2, and the last
  // modulo keeps 2. For turn 4 it is 1, then 4, then 1 again.
  const auto count = static_cast<std::int64_t>(keyCount);
  // A negative turn still picks a key.
  return static_cast<std::size_t>(((static_cast<std::int64_t>(turn) % count) + count) % count);
}

std::shared_ptr<FtueRewardDialog::Params> FtueRewardDialog::Parameters() const {
  return std::dynamic_pointer_cast<Params>(BaseParameters());
}

void FtueRewardDialog::Show() {
  BaseDialog::Show();
  const auto parameters = Parameters();
  const std::int32_t turn = parameters != nullptr ? parameters->turn : 0;
  if (TextLabel* text = label.Get(); text != nullptr && !textLocKeys.empty()) {
    text->SetText(Common::Loc::alize(Common::Loc::GeneralSheet, textLocKeys[CheerIndex(turn, textLocKeys.size())]));
    text->TriggerAnimIfRelevant();
  }
  Stats::Count(StatsAction::ftue_view_cheering_step, {{StatsProp::step, turn + 1}});
}

void FtueRewardDialog::Close() {
  // Never reset, so a repeated close during the flight neither cuts it short nor pays again.
  if (closing_) return;
  closing_ = true;
  Common::TaskExtensions::WrapErrors(BeginGiveGems());
}

Engine::Task<void> FtueRewardDialog::BeginGiveGems() {
  Engine::Logger& log = *log_;
  UIManager* ui = UIManager::Installed();
  if (ui != nullptr && ui->FTUE().ClickCatch != nullptr) ui->FTUE().ClickCatch->SetActive(false);
  const std::vector<UXHighlightableElement*> markers =
      ui != nullptr ? ui->GetHighlightableElements(MarkerKey, true) : std::vector<UXHighlightableElement*>{};
  if (!markers.empty()) {
    try {
      // A failed flight is logged and goes no further, so the dialog still closes and its caller
      // still gets an answer.
      co_await FlyAndPay(markers.front()->GetNode());
    } catch (const std::exception& error) {
      log.Error(std::string("The reward's flight failed: ") + error.what());
    }
  }
  // A destroyed dialog answered its caller on the way out.
  BaseDialog::Close();
  CompletePromise();
}

Engine::Task<game::PlayerCommandResult> FtueRewardDialog::Pay() {
  // Set before the command is queued: if the dialog is destroyed while the payment is awaited,
  // OnDestroy sees it and doesn't pay twice.
  paid_ = true;
  return game::Enqueue(GrantResourceCommand::Create(KnownETs::Coins, RewardAmount, "ftue_rewards"));
}

Engine::Task<void> FtueRewardDialog::FlyAndPay(Engine::Node& markerNode) {
  // The marker may be destroyed during the awaits below, so it is held by a checked reference.
  const Engine::Ref<Engine::Node> marker(markerNode);
  flightStarted_ = true;
  UIManager* ui = UIManager::Installed();
  Engine::Node* canvas = ui != nullptr ? ui->FTUE().BaseCanvas : nullptr;
  if (gemIcon && canvas != nullptr) {
    // The copy hangs on the canvas, so hiding the dialog doesn't hide the flying gem.
    Engine::Node& gem = Engine::Node::Clone(*gemIcon, canvas, true);
    const Engine::Ref<Engine::Node> flying(gem);
    const Engine::Vec2 start = gem.Rect().AnchoredPosition();
    // Placing the gem on the marker and moving it back to the canvas gives the target in the same
    // coordinates as the start; then it returns to the start.
    gem.SetParent(marker.Get(), true);
    gem.Rect().SetAnchoredPosition({0, 0});
    gem.SetParent(canvas, true);
    const Engine::Vec2 end = gem.Rect().AnchoredPosition();
    gem.Rect().SetAnchoredPosition(start);
    GetNode().SetActive(false);
    // Eased apart on the two axes, the gem flies a curve.
    Engine::PropertyTweens::AnchorPosX(gem, end.x, FlightSeconds).SetEase(Engine::Ease::InSine);
    Engine::PropertyTweens::AnchorPosY(gem, end.y, FlightSeconds).SetEase(Engine::Ease::OutSine);
    const Engine::Tween shrink = Engine::PropertyTweens::Scale(gem, 0.1F, FlightSeconds).SetEase(Engine::Ease::Linear);
    // All three tweens last FlightSeconds, so waiting for the shrink covers the movement too.
    co_await shrink.Completion();
    if (flying) Engine::Object::Destroy(flying.Get());
  } else {
    GetNode().SetActive(false);
  }
  co_await Pay();
  if (!marker) co_return;
  // The marker jumps to 1.2 times its size and eases back to 1.
  marker->Rect().SetLocalScale({1.2F, 1.2F, 1});
  const Engine::Tween pulse =
      Engine::PropertyTweens::Scale(*marker, 1.0F, PulseSeconds).SetEase(Engine::Ease::OutCubic);
  co_await pulse.Completion();
}

void FtueRewardDialog::OnDestroy() {
  // Its flight's flow went with it: the player still gets what flew.
  if (flightStarted_ && !paid_) Common::TaskExtensions::WrapErrors(Pay());
  CompletePromise();
  BaseDialog::OnDestroy();
}

void FtueRewardDialog::CompletePromise() {
  const auto parameters = Parameters();
  if (parameters != nullptr && parameters->promise != nullptr) parameters->promise->TrySetResult(true);
}

}  // namespace Vevidu::Game
