#pragma once

#include <cstdint>

namespace Vevidu::Game {

// The shop's package offer as the out-of-premium flow opens it. The shop's
// user interface implements it and hands it to the UI manager.
class IPackageOffer {
 public:
  virtual ~IPackageOffer() = default;
  // Opens the offer of the package with that purchase template; nobody waits for it.
  virtual void DisplayPackage(std::int32_t iapEntityTemplateId) = 0;
};

}  // namespace Vevidu::Game
