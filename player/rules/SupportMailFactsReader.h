#pragma once

#include <string>

#include "common/SupportMailFacts.h"

namespace Vevidu::Game {

// Reads the support mail's facts from the current player's record, the build
// environment, the device and the installed services. Until the discovery
// client and push messaging exist there is no geo data and no push token;
// the screen name shows while a social service and a profile manager are
// installed. No current player or environment faults the read.
class SupportMailFactsReader : public Common::ISupportMailFacts {
 public:
  // The build's display name, its id in the maker's services and the support
  // address, from the build's settings.
  SupportMailFactsReader(std::string appDisplayName, std::string appId, std::string supportAddress);

  Engine::Task<Common::SupportMailFacts> Read() override;
  // The same, at once.
  Common::SupportMailFacts ReadNow() const;

 private:
  std::string appDisplayName_;
  std::string appId_;
  std::string supportAddress_;
};

}  // namespace Vevidu::Game
