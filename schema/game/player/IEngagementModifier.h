#pragma once

#include <cstdint>
#include <string>

namespace game {

// The player's engagement modifiers as content records read them
// (`Player.GetValueModifiedByEngagement`): a base value times the modifier
// the player holds for that template and value key, rounded half to even;
// the base value unchanged when the player holds none.
class IEngagementModifier {
 public:
  virtual ~IEngagementModifier() = default;

  virtual std::int32_t GetValueModifiedByEngagement(std::int32_t baseValue, std::int32_t engagementModEtid,
                                                    const std::string& uniqueValueId) const = 0;
};

}  // namespace game
