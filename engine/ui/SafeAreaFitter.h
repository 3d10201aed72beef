#pragma once

#include "engine/scene/Component.h"

namespace Engine {

// Holds a node, stretched over a parent that fills the screen, to the part of
// the screen that system bars and cut-outs leave free, and follows it when it
// changes (a turned phone).
class SafeAreaFitter : public Component {
  ENGINE_COMPONENT(SafeAreaFitter)

 protected:
  void OnEnable() override { Fit(); }
  void OnUpdate() override { Fit(); }

 private:
  void Fit();
};

}  // namespace Engine
