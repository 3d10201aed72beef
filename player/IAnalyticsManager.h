#pragma once

#include <cstdint>

namespace Vevidu::Game {

class GrantContext;

// The analytics manager, as far as the resource model reports to it. The
// analytics subsystem implements it: a change of 0 or of a resource it does
// not track counts nothing; otherwise an earned or spent event with the
// context's properties, the template's name ("expiring_" before it for
// expiring units), the context's type name, the absolute change and the new value.
class IAnalyticsManager {
 public:
  virtual ~IAnalyticsManager() = default;
  virtual void LogResourceChanged(std::int32_t entityTemplateId, std::int32_t newVal, std::int32_t delta,
                                  const GrantContext& grantContext, bool isExpiring) = 0;
};

}  // namespace Vevidu::Game
