/*
 * Builds curves from an ease, from keys or from JSON, and evaluates them. FromKeys sorts by time,
 * and Evaluate depends on that order for its search. A preset is asked before the keys, and a
 * curve with neither returns its input.
 */
#include "engine/anim/Curve.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace Engine {

namespace {

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// Checks the whole entry before writing, so `key` is untouched on failure.
bool ReadKey(const nlohmann::json& json, Curve::Key& key, std::string* error) {
  if (!json.is_array() || json.size() < 2 || json.size() > 4) {
    return Fail(error, "a curve key is [time, value, inTangent, outTangent]");
  }
  for (const auto& number : json) {
    if (!number.is_number()) return Fail(error, "a curve key holds numbers only");
  }
  key.time = json[0].get<float>();
  key.value = json[1].get<float>();
  key.inTangent = json.size() > 2 ? json[2].get<float>() : 0;
  key.outTangent = json.size() > 3 ? json[3].get<float>() : 0;
  return true;
}

}  // namespace

Curve Curve::Of(Ease ease) {
  Curve curve;
  curve.preset_ = ease;
  return curve;
}

// The sort is stable, so keys at the same time keep their given order and can make a jump: with
// (0, 0), (1, 0), (1, 5), (2, 5) and flat tangents, the value is 0 just before time 1 and 5 at it.
Curve Curve::FromKeys(std::vector<Key> keys) {
  Curve curve;
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  curve.keys_ = std::move(keys);
  return curve;
}

std::optional<Curve> Curve::FromJson(const nlohmann::json& json, std::string* error) {
  if (!json.is_object()) {
    Fail(error, "a curve is an object with \"ease\" or \"keys\"");
    return std::nullopt;
  }
  // An ease wins over keys: when both are given, the keys are not looked at.
  if (auto ease = json.find("ease"); ease != json.end()) {
    auto preset = ease->is_string() ? EaseFromName(ease->get<std::string>()) : std::nullopt;
    if (!preset) {
      Fail(error, "unknown ease " + ease->dump());
      return std::nullopt;
    }
    return Of(*preset);
  }
  auto keys = json.find("keys");
  if (keys == json.end() || !keys->is_array() || keys->empty()) {
    Fail(error, "a curve needs an \"ease\" or at least one key");
    return std::nullopt;
  }
  std::vector<Key> read(keys->size());
  for (std::size_t i = 0; i < keys->size(); ++i) {
    if (!ReadKey((*keys)[i], read[i], error)) return std::nullopt;
  }
  return FromKeys(std::move(read));
}

float Curve::EndTime() const { return keys_.empty() ? 1.0f : keys_.back().time; }

// The two end checks leave `t` strictly between the first and last key, so the search below finds
// a key that has one before it.
float Curve::Evaluate(float t) const {
  if (preset_) return EvaluateEase(*preset_, t);
  if (keys_.empty()) return t;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
  const Key& a = *(next - 1);
  const Key& b = *next;
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  // An infinite tangent holds the value until the next key, as stepped editor keys do.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  const float s = (t - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time, while s runs from 0 to 1 across the segment, hence the
  // factor `span`. From (0, 0) to (2, 2) with slopes of 1, t = 0.5 gives s = 0.25 and 0.28125 +
  // 0.3125 - 0.09375 = 0.5, on the straight line.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace Engine
