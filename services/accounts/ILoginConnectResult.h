#pragma once

#include "player/ports/IStats.h"

namespace Vevidu::Services::Accounts {

// The analytics view of a finished sign-in, counted by the account manager.
class ILoginConnectResult {
 public:
  virtual ~ILoginConnectResult() = default;
  virtual Game::StatsProperties GetStatsProps() const = 0;
  // The result's `Successful`; named apart from the field it reads.
  virtual bool WasSuccessful() const = 0;
};

}  // namespace Vevidu::Services::Accounts
