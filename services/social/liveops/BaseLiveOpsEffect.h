#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "common/Json.h"
#include "game/templates/content_requirements.pb.h"

namespace Vevidu::Services::Social {

class LiveOpsInstance;

enum class LiveOpsEffectType : std::int32_t { MOTD = 0, LeaguePointsModifier = 1 };

// One effect of a live-ops window. Made only by the factory `Parse`, which
// gives an effect only when the whole of it read; its instance owns it.
class BaseLiveOpsEffect {
 public:
  BaseLiveOpsEffect() = default;
  BaseLiveOpsEffect(const BaseLiveOpsEffect&) = delete;
  BaseLiveOpsEffect& operator=(const BaseLiveOpsEffect&) = delete;
  BaseLiveOpsEffect(BaseLiveOpsEffect&&) = delete;
  BaseLiveOpsEffect& operator=(BaseLiveOpsEffect&&) = delete;
  virtual ~BaseLiveOpsEffect() = default;

  // The effect of its kind, or none after its log line.
  static std::unique_ptr<BaseLiveOpsEffect> Parse(const LiveOpsInstance& instance, const Common::JsonValue& raw);

  LiveOpsEffectType EffectType() const { return effectType_; }
  const LiveOpsInstance* ContainingInstance() const { return containingInstance_; }
  // None when the effect has none.
  const std::optional<game::RequirementSet>& Requirements() const { return requirements_; }

  // Runs once its whole instance has read.
  virtual void OnParsedSuccessfully() {}

 protected:
  // The kind's own keys.
  virtual bool ParseEffect(const Common::JsonValue& /*raw*/) { return true; }

 private:
  LiveOpsEffectType effectType_ = LiveOpsEffectType::MOTD;
  const LiveOpsInstance* containingInstance_ = nullptr;
  std::optional<game::RequirementSet> requirements_;
};

}  // namespace Vevidu::Services::Social
