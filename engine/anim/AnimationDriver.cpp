#include "engine/anim/AnimationDriver.h"

#include <vector>

#include "engine/core/Dispatcher.h"
#include "engine/scene/Ref.h"

namespace Engine {

namespace {

// Main thread only, like the world it belongs to.
std::vector<Ref<AnimationDriver>>& Drivers() {
  static std::vector<Ref<AnimationDriver>> drivers;
  return drivers;
}

}  // namespace

void AnimationDriver::AdvanceAll(float seconds) {
  // A copy: a driver may enable or disable others while it advances.
  const auto drivers = Drivers();
  for (const auto& ref : drivers) {
    auto* driver = ref.Get();
    if (!driver || !driver->IsActiveAndEnabled()) continue;
    try {
      driver->Advance(seconds);
    } catch (...) {
      Dispatcher::Main().RaiseUncaught(std::current_exception());
    }
  }
  std::erase_if(Drivers(), [](const auto& ref) { return !ref; });
}

void AnimationDriver::OnEnable() { Drivers().emplace_back(this); }

void AnimationDriver::OnDisable() {
  std::erase_if(Drivers(), [this](const auto& ref) { return ref.Target() == this; });
}

}  // namespace Engine
