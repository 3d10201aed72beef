// Reads arbitrary text as a team member's help request. Nothing may fault; a
// request that parses has its clickers under their own ids.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "common/Json.h"
#include "engine/core/Logger.h"
#include "services/social/teams/TeamMemberRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    Engine::Logger::EnableConsole(false);
    return true;
  }();
  (void)quiet;
  Vevidu::Common::JsonValue object;
  try {
    object = Vevidu::Common::Json::Deserialize(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const std::exception&) {
    return 0;
  }
  if (!object.is_object()) return 0;
  Vevidu::Services::Social::TeamMemberRequest request;
  if (request.BaseParse(object)) {
    if (request.UniqueId.empty() || request.Type.empty() || request.ClickersMax < 1 || request.PlayerId < 0) {
      std::abort();
    }
    for (const auto& [id, clicker] : request.Clickers) {
      if (clicker.PlayerId != id || id < 0 || clicker.ClickedOn < 0) std::abort();
    }
  }
  return 0;
}
