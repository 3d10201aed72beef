#pragma once

#include <optional>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Animator;
}

namespace Vevidu::Game {

class TextLabel;

// A fill landing in the piggy bank: the amount added, and the pig filling or,
// when the bank was full already, showing that it is full. Play ends when
// the animation calls OnAnimationFinished.
class PiggyBankCelebrationAnimation : public Engine::Component {
  ENGINE_COMPONENT(PiggyBankCelebrationAnimation)
  ENGINE_REFS(Engine::Component, amountLabel, pigAnimator)
 public:
  static constexpr const char* FillState = "PiggyBankFill";
  static constexpr const char* FullState = "PiggyBankFull";

  // Whether the fill went into the bank: the amount before it was below the fill amount.
  static bool FillWentIn(std::int32_t amount, std::int32_t amountPerFill, std::int32_t fillAmount);

  Engine::Task<bool> Play();
  void OnAnimationFinished();

  Engine::Ref<TextLabel> amountLabel;
  Engine::Ref<Engine::Animator> pigAnimator;

 private:
  std::optional<Engine::Promise<bool>> finished_;
};

}  // namespace Vevidu::Game
