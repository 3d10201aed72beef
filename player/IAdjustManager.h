#pragma once

#include <string>

namespace Vevidu::Game {

// The attribution manager, as far as requirements read it. The analytics
// subsystem implements it.
class IAdjustManager {
 public:
  virtual ~IAdjustManager() = default;
  // The network and campaign of the latest attribution; empty when unknown.
  virtual std::string InstallNetwork() const = 0;
  virtual std::string InstallCampaign() const = 0;
};

}  // namespace Vevidu::Game
