#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/Ease.h"

namespace Engine {

// An editor-style curve: keys with in and out tangents joined by cubic
// Hermite segments (flat before the first key and after the last), or one of
// the standard eases. Easing curves map time 0..1 to progress; a clip track's
// curve maps clip seconds to a property's value. A curve with neither keys
// nor a preset is the straight line v = t.
class Curve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
  };

  Curve() = default;
  static Curve Of(Ease ease);
  static Curve FromKeys(std::vector<Key> keys);
  // From 0 at time 0 to 1 at time 1, straight.
  static Curve Linear() { return FromKeys({{0, 0, 1, 1}, {1, 1, 1, 1}}); }
  // The same value at every time.
  static Curve Constant(float value) { return FromKeys({{0, value, 0, 0}}); }

  // Either {"ease": "OutQuad"} or {"keys": [[time, value, inTangent, outTangent], ...]}
  // (tangents may be left out: 0). Nothing, with `error` set, for anything else.
  static std::optional<Curve> FromJson(const nlohmann::json& json, std::string* error = nullptr);

  float Evaluate(float t) const;
  const std::vector<Key>& Keys() const { return keys_; }
  const std::optional<Ease>& Preset() const { return preset_; }
  // The time of the last key (1 for a preset or the straight line).
  float EndTime() const;

 private:
  std::vector<Key> keys_;
  std::optional<Ease> preset_;
};

}  // namespace Engine
