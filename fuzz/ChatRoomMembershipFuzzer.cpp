// Reads arbitrary text as a chat room membership. Nothing may fault; a
// membership that parses holds its ticket keys.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "common/Json.h"
#include "engine/core/Logger.h"
#include "services/social/chat/ChatRoomMembership.h"

using Vevidu::Services::Social::ChatRoomMembership;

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
  ChatRoomMembership membership;
  if (!membership.Parse(object)) return 0;
  if (membership.RoomId.empty() || membership.MaxHistory < 0 || membership.Signature.empty() ||
      membership.Language.empty()) {
    std::abort();
  }
  return 0;
}
