#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Label;
}  // namespace Engine

namespace Vevidu::Tools {

// Counts the demo's button clicks and shows the count.
class DemoCounter : public Engine::Component {
  ENGINE_COMPONENT(DemoCounter)
  ENGINE_REFS(Engine::Component, label)
 public:
  Engine::Ref<Engine::Label> label;

  int Count() const { return count_; }
  void Add();

 private:
  int count_ = 0;
};

}  // namespace Vevidu::Tools
