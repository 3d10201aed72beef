#pragma once

#include "services/discovery/discovery.pb.h"

namespace Vevidu::Services::Discovery {

// The configuration of the platform the game is built for, Android; null when
// the reply has none.
inline const ApplicationConfiguration* PlatformConfiguration(const GlobalConfiguration& configuration) {
  return configuration.has_android() ? &configuration.android() : nullptr;
}

}  // namespace Vevidu::Services::Discovery
