#pragma once

#include <vector>

#include "content/grants/GrantContextType.h"
#include "content/grants/IGrantManager.h"

namespace Vevidu::Game {

// Records every ProcessGrants call and reports the grants as applied. Use it
// where a test checks which grants were handed on, not what they did.
class FakeGrantManager : public IGrantManager {
 public:
  struct Call {
    std::vector<game::Grant> grants;
    IPlayer* player;
    Common::DateTime time;
    GrantContextType context;
  };

  GrantResult ProcessGrants(const std::vector<game::Grant>& grants, IPlayer& player, const Common::DateTime& currTime,
                            const GrantContext& grantContext) override;

  std::vector<Call> Calls;
};

}  // namespace Vevidu::Game
