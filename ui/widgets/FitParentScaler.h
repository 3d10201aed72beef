#pragma once

#include <optional>

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace Vevidu::Game {

// Scales its rectangle uniformly to fit inside its parent's (or, with
// fillParent, to cover it), checking every frame whether either size changed.
// Its own size is its rectangle's, whatever its scale.
class FitParentScaler : public Engine::Component {
  ENGINE_COMPONENT(FitParentScaler)
 public:
  // Sizes whose difference has a squared length below this are the same.
  static constexpr float SizeTolerance = 1e-10f;

  bool expand = true;
  bool shrink = true;
  bool fillParent = false;

  // The uniform scale for these sizes.
  float ScaleFor(Engine::Vec2 own, Engine::Vec2 parent) const;

 protected:
  void OnUpdate() override;

 private:
  static bool Same(const std::optional<Engine::Vec2>& recorded, Engine::Vec2 size);

  std::optional<Engine::Vec2> ownSize_;
  std::optional<Engine::Vec2> parentSize_;
};

}  // namespace Vevidu::Game
