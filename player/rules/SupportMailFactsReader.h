#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/SupportMailFacts.h"

namespace Vevidu::Game {

// Reads the support mail's facts from the current player's record, the build
// environment, the device and the installed services; the geo data and the
// push token come from what the boot hands over, the token awaited. The
// screen name shows while a social service and a profile manager are
// installed. No current player or environment faults the read.
class SupportMailFactsReader : public Common::ISupportMailFacts {
 public:
  // What the boot knows beyond the player: the discovery reply's geo data
  // (none before it) and the push messaging token. Either may be empty.
  struct Sources {
    std::function<std::optional<Common::SupportMailGeo>()> Geo;
    std::function<Engine::Task<std::optional<std::string>>()> PushToken;
  };

  // The build's display name, its id in the maker's services and the support
  // address, from the build's settings.
  SupportMailFactsReader(std::string appDisplayName, std::string appId, std::string supportAddress,
                         Sources sources = {});

  Engine::Task<Common::SupportMailFacts> Read() override;
  // The same, at once.
  Common::SupportMailFacts ReadNow() const;

 private:
  std::string appDisplayName_;
  std::string appId_;
  std::string supportAddress_;
  Sources sources_;
};

}  // namespace Vevidu::Game
