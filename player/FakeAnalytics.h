/*
 * Keeps reported resource changes in call order for tests to inspect.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "content/GrantContext.h"
#include "player/IAnalyticsManager.h"

namespace Vevidu::Game {

// Records every resource change it is told of.
class FakeAnalytics : public IAnalyticsManager {
 public:
  struct Change {
    std::int32_t EntityTemplateId;
    std::int32_t NewVal;
    std::int32_t Delta;
    GrantContextType Context;
    bool IsExpiring;
  };

  // Nothing is filtered, so a change of 0 is recorded too. Of the context only its type is kept,
  // so its other properties cannot be checked afterwards.
  void LogResourceChanged(std::int32_t entityTemplateId, std::int32_t newVal, std::int32_t delta,
                          const GrantContext& grantContext, bool isExpiring) override {
    Changes.push_back({entityTemplateId, newVal, delta, grantContext.grantContextType(), isExpiring});
  }

  std::vector<Change> Changes;
};

}  // namespace Vevidu::Game
