#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "services/social/BaseSocialCommand.h"
#include "services/social/PlayerProfile.h"

namespace Engine {
class Logger;
}

namespace Vevidu::Services::Social {

// A reply of profiles keyed by player id, in reply order. An entry without a
// profile is an id the service answered with nothing usable.
struct ProfilesResponse : BaseSocialCommandResponse {
  std::vector<std::pair<std::int64_t, std::shared_ptr<PlayerProfile>>> Profiles;
};

// Reads the search and resolve replies: the reply convention, then the
// object under `resultsKey` (9100 when a successful reply lacks it). A key
// that is not a decimal id throws, so the whole reply is unreadable (1003);
// so does a results value that is not an object.
class ProfilesReply {
 public:
  enum class EntryLog { Quiet, Logged };

  template <class Response>
  static std::shared_ptr<Response> Parse(std::string_view text, std::string_view resultsKey, EntryLog entryLog,
                                         Engine::Logger& log) {
    auto response = std::make_shared<Response>();
    Read(text, resultsKey, entryLog, *response, log);
    return response;
  }

 private:
  static void Read(std::string_view text, std::string_view resultsKey, EntryLog entryLog, ProfilesResponse& response,
                   Engine::Logger& log);
};

}  // namespace Vevidu::Services::Social
