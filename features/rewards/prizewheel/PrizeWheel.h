#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/commands/commands.pb.h"
#include "game/events/events_model.pb.h"
#include "game/minigames/tuning_prize_wheel.pb.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class PrizeWheelItemUI;
class TextLabel;

// Draws a prize wheel and plays its spins. The wedges come from the same
// layout selection as the spin command's, so the command's winning position
// names a wedge of this view. A spin sends the command, grants the prize as
// the winner is known unless SkipAutoGrant (a dialog that grants it itself),
// turns the disc onto the winner with an eased rotation while the pointer
// wobbles, and completes
// with the winning item, or with nothing when the command names no wedge of
// this layout. While enabled it plays every prize-wheel event of
// the current player.
class PrizeWheel : public Engine::Component {
  ENGINE_COMPONENT(PrizeWheel)
  ENGINE_REFS(Engine::Component, wedgeContainer, jackpotContainer, arrow, debugLabel)
 public:
  static constexpr const char* SpinSound = "Prize Wheel_01";
  // The pointer's swing: degrees and seconds of each half swing, then of its return.
  static constexpr float WobbleDegrees = -8.0F;
  static constexpr float WobbleSeconds = 0.3F;
  static constexpr float WobbleReturnSeconds = 0.25F;
  // The wobble stops this many seconds before the disc does.
  static constexpr float WobbleStopBeforeEnd = 1.0F;

  using GrantPicked = std::function<void(const game::Grant& grant, const std::string& chestType)>;
  // The command that pays a spin's prize, with whatever must be recorded in the same step.
  using PrizeCommand = std::function<game::PlayerCommand(const game::Grant& prize)>;

  void Setup(std::int32_t prizeWheelEtid);
  // Completes with the winning item once the disc has stopped; at once with
  // nothing, sending no command, while a spin runs. A skip-it that stood in
  // for the spin's video (`skipItSource`) goes with the prize's grant.
  Engine::Task<std::optional<game::PrizeWheelItem>> Spin(std::int32_t forcePrizeEtid, std::int32_t forcePrizeAmount,
                                                         std::int32_t avoidPrizeEtid, std::int32_t avoidQty,
                                                         std::optional<std::string> skipItSource = std::nullopt);
  // A prize drawn now by the spin command's rule, for a sale that grants it before the
  // spin shows it (Spin forced to it); none when the wheel has no prizes.
  std::optional<game::PrizeWheelItem> DrawPrize() const;
  void SetArrowOnGrant(const game::Grant& grant);
  const game::PrizeWheelItem* GetItemWithGrant(const game::Grant* grant) const;
  std::string GetItemIdWithGrant(const game::Grant* grant) const;
  static float EaseOut(float t);

  const std::vector<game::PrizeWheelItem>& PrizeItems() const { return prizeItems_; }
  bool IsSpinning() const { return isSpinning_; }
  void SetOnGrantPicked(GrantPicked onGrantPicked) { onGrantPicked_ = std::move(onGrantPicked); }
  // Unset: a plain grant of the prize.
  void SetPrizeCommand(PrizeCommand prizeCommand) { prizeCommand_ = std::move(prizeCommand); }
  std::int32_t PrizeWheelEtid() const { return prizeWheelEtid_; }
  const std::vector<Engine::Ref<PrizeWheelItemUI>>& PrizeWheelItemUIs() const { return prizeWheelItemUIs_; }

  Engine::Ref<Engine::Node> wedgeContainer;
  Engine::Ref<Engine::Node> jackpotContainer;
  Engine::Ref<Engine::Node> arrow;
  Engine::Ref<TextLabel> debugLabel;
  // Wedge distance from the centre, as a fraction of half the disc's height.
  float itemDistFromCenter = 0.6F;
  float spinDuration = 4.0F;  // seconds
  float spinRotations = 4.0F;
  // Wedge steps between position 0 and the pointer.
  std::int32_t rotationItemOffset = 0;
  bool makeJackpotFirst = false;
  bool SkipAutoGrant = false;
  bool PlaySound = true;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetupDebugLabel(std::int32_t prizeWheelEtid);
  void MoveJackpotFirst();
  void AddWedge(std::size_t position);
  void OnPrizeWheelRewardGranted(game::ModelEvent& event);
  static Engine::Task<void> NoteGranted(Engine::Task<game::PlayerCommandResult> exchange,
                                        std::shared_ptr<bool> granted);
  Engine::Routine SpinSequence(std::int32_t position);
  // Frees the wheel for the next spin and answers the pending one with the item, or with nothing.
  void EndSpin(std::optional<game::PrizeWheelItem> item);
  void SetDiscRotation(float degrees);
  float StepDegrees() const;

  std::int32_t prizeWheelEtid_ = 0;
  std::vector<game::PrizeWheelItem> prizeItems_;
  std::vector<Engine::Ref<PrizeWheelItemUI>> prizeWheelItemUIs_;
  GrantPicked onGrantPicked_;
  PrizeCommand prizeCommand_;
  std::optional<Engine::Promise<std::optional<game::PrizeWheelItem>>> pendingSpin_;
  // The skip-it that the running spin's prize pays for its video.
  std::optional<std::string> spinSkipItSource_;
  // Set false once the exchange that paid the running spin's prize answers no grants (every grant at its cap, the
  // skip-it kept): the spin then ends with nothing to celebrate. Shared, so that an answer after the wheel went
  // reaches nothing.
  std::shared_ptr<bool> spinPrizeGranted_;
  Engine::Tween wobble_;
  bool isSpinning_ = false;
};

}  // namespace Vevidu::Game
