#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

// Every Delay seconds of real time, wobbles the BackAndForth objects about z
// and pulses the Scale objects. A jiggle of duration d takes four steps of
// d/4, all out-back for the wobble: to -RotateAmount, over two steps to
// +RotateAmount, back to 0, so the wobble ends after d; the pulse grows to
// PunchAmount in one step and shrinks back to 1 in the third, ending after 3d/4.
class Jiggler : public Engine::Component {
  ENGINE_COMPONENT(Jiggler)
  ENGINE_REFS(Engine::Component, BackAndForth, Scale)
 public:
  std::vector<Engine::Ref<Engine::Node>> BackAndForth;
  std::vector<Engine::Ref<Engine::Node>> Scale;
  float Delay = 1;         // seconds of real time between jiggles
  float RotateAmount = 5;  // degrees
  float PunchAmount = 1.1f;
  float JiggleDuration = 0.5f;

  void Jiggle();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void Wobble(Engine::Node& node) const;
  void Pulse(Engine::Node& node) const;

  double notedAt_ = 0;
};

}  // namespace Vevidu::Game
