#pragma once

#include <string>

namespace Engine {

// A call a clip makes at a moment of its timeline: the function's name and
// its arguments, delivered to every component of the animated node.
struct AnimationEvent {
  float time = 0;  // seconds into the clip
  std::string function;
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;
};

}  // namespace Engine
