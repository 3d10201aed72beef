#pragma once

namespace Vevidu::Game {

// What a scene is handed when it is set up; scenes derive their own.
class BaseSceneArguments {
 public:
  virtual ~BaseSceneArguments() = default;
};

}  // namespace Vevidu::Game
