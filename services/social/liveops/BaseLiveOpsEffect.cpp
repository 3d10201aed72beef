/*
 * Turns one raw live-ops effect into an object of its kind. The factory maps the type text to a
 * number, makes the matching subclass, fills the shared fields and then runs the subclass's own
 * parse. If a step fails, the caller gets null and the half-built object is destroyed.
 */
#include "services/social/liveops/BaseLiveOpsEffect.h"

#include <charconv>
#include <string>

#include "common/DictionaryExtensions.h"
#include "content/requirements/Requirement.h"
#include "engine/core/Logger.h"
#include "services/social/liveops/LeaguePointsModifierLiveOpsEffect.h"
#include "services/social/liveops/MOTDLiveOpsEffect.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.BaseLiveOpsEffect"); }

// The kind's exact name, or its value written as a decimal number; none otherwise.
std::optional<std::int32_t> TypeValue(const std::string& text) {
  if (text == "MOTD") return static_cast<std::int32_t>(LiveOpsEffectType::MOTD);
  if (text == "LeaguePointsModifier") return static_cast<std::int32_t>(LiveOpsEffectType::LeaguePointsModifier);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one number that fits: "1" gives 1, while "1x", " 1" and "+1" give none.
  // "7" passes here and is turned down by MakeKind.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::unique_ptr<BaseLiveOpsEffect> MakeKind(std::int32_t value) {
  switch (value) {
    case static_cast<std::int32_t>(LiveOpsEffectType::MOTD): return std::make_unique<MOTDLiveOpsEffect>();
    case static_cast<std::int32_t>(LiveOpsEffectType::LeaguePointsModifier):
      return std::make_unique<LeaguePointsModifierLiveOpsEffect>();
    default: return nullptr;
  }
}

}  // namespace

std::unique_ptr<BaseLiveOpsEffect> BaseLiveOpsEffect::Parse(const LiveOpsInstance& instance,
                                                            const Common::JsonValue& raw) {
  using Common::DictionaryExtensions;
  const std::string typeName = DictionaryExtensions::SafeGetString(raw, "EffectType", "");
  if (typeName.empty()) {
    Log().Error("Failed to parse life ops effect, no effect type was present");
    return nullptr;
  }
  const auto value = TypeValue(typeName);
  if (!value) {
    Log().Error("Failed to parse life ops effect, unknown effect type");
    return nullptr;
  }
  std::unique_ptr<BaseLiveOpsEffect> effect = MakeKind(*value);
  if (!effect) return nullptr;
  // Requirements are optional; without the key the effect keeps none.
  if (const Common::JsonValue* requirements = DictionaryExtensions::SafeGetDict(raw, "Requirements")) {
    effect->requirements_ = game::ParseRequirementSet(*requirements);
  }
  effect->effectType_ = static_cast<LiveOpsEffectType>(*value);
  // Type, requirements and instance are set before ParseEffect, so a kind can read them there. The
  // pointer does not own the instance, which must outlive the effect.
  effect->containingInstance_ = &instance;
  if (!effect->ParseEffect(raw)) {
    Log().Error("Failed to parse effect");
    return nullptr;
  }
  return effect;
}

}  // namespace Vevidu::Services::Social
