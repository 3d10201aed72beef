#pragma once

#include <cstdint>

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/templates/content_grants.pb.h"

namespace Vevidu::Game {

class DailyBonusRandomCardsDialog;
class TextLabel;

// One card of the random-cards dialog: a face-down side (the part that moves
// when the cards are dealt again) and a face-up side with the reward's icon
// and amount. A tap reports the card to its dialog.
class DailyBonusRandomCard : public Engine::Component {
  ENGINE_COMPONENT(DailyBonusRandomCard)
  ENGINE_REFS(Engine::Component, HiddenState, RevealedState, QuantityLabel, IconContainer, SelectedState, RevealPFX)
 public:
  static constexpr float FlipSeconds = 0.15F;
  static constexpr float FlySeconds = 0.2F;

  Engine::Ref<Engine::Node> HiddenState;
  Engine::Ref<Engine::Node> RevealedState;
  Engine::Ref<TextLabel> QuantityLabel;
  Engine::Ref<Engine::Node> IconContainer;
  Engine::Ref<Engine::Node> SelectedState;
  Engine::Ref<Engine::Node> RevealPFX;
  std::int32_t Index = 0;

  void Init(DailyBonusRandomCardsDialog& containingDialog, std::int32_t index);
  void OnClick();
  // A positive delay (seconds of unscaled time) waits, then reveals at once.
  void Reveal(const game::Grant& grant, float delay, bool isSelected);
  void RevealImmediate(const game::Grant& grant, bool isSelected);
  void Hide(float delay);
  void FlyToPoint(const Engine::Node& point, float delay);
  void ResetBackToOrigin(float delay);
  bool IsRevealed() const;

 private:
  void ShowGrant(const game::Grant& grant);
  void FlyTo(Engine::Vec3 target, float delay);

  Engine::Ref<DailyBonusRandomCardsDialog> containingDialog_;
  Engine::Vec3 origin_{};
};

}  // namespace Vevidu::Game
