#pragma once

namespace Vevidu::Game {

// The active scene as the back-key chain reaches it. The scenes' base class
// implements it; its default answer is the quit prompt.
class IScene {
 public:
  virtual ~IScene() = default;
  virtual void OnEscapePressed() = 0;
};

}  // namespace Vevidu::Game
