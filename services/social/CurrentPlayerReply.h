#pragma once

#include <memory>
#include <string_view>

#include "common/Json.h"
#include "services/social/BaseSocialCommand.h"
#include "services/social/PlayerProfile.h"

namespace Engine {
class Logger;
}

namespace Vevidu::Services::Social {

// The reply of a command that answers with the player's own new profile.
struct CurrentPlayerResponse : BaseSocialCommandResponse {
  std::shared_ptr<PlayerProfile> MyProfile;
};

// Reads a reply that carries "CurrentPlayer": the reply convention, then the
// profile, which must be there (9100), an object that parses (1003) and valid (1003).
class CurrentPlayerReply {
 public:
  template <class Response>
  static std::shared_ptr<Response> Parse(std::string_view text, Engine::Logger& log) {
    auto response = std::make_shared<Response>();
    Read(text, *response, log);
    return response;
  }

 private:
  static void Read(std::string_view text, CurrentPlayerResponse& response, Engine::Logger& log);
};

}  // namespace Vevidu::Services::Social
