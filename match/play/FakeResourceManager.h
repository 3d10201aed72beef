#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "content/GrantContextType.h"
#include "player/IResourceManager.h"

namespace Vevidu::Game {

// A wallet for tests: one balance per resource id, kept at 0 or above, whose
// changes raise the resource-changed model event on the player and are recorded.
class FakeResourceManager : public IResourceManager {
 public:
  struct Grant {
    std::int32_t Etid;
    std::int32_t Amount;
    Common::DateTime Time;
    GrantContextType Context;
  };

  std::int32_t GetResourceValue(Player& player, std::int32_t etid, const Common::DateTime& currTime,
                                bool includeExpiring) override;
  std::int32_t GrantResource(Player& player, std::int32_t etid, std::int32_t amount, const Common::DateTime& currTime,
                             const GrantContext& grantContext) override;

  std::map<std::int32_t, std::int32_t> Balances;
  std::vector<Grant> Grants;
};

}  // namespace Vevidu::Game
