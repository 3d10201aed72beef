// Reads arbitrary text as one frame from the chat socket: the envelope, then
// the message its type names. Nothing may fault; a message that parses keeps
// the invariants its readers promise.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Logger.h"
#include "services/social/chat/ServerChatEnvelope.h"

namespace Social = Vevidu::Services::Social;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    Engine::Logger::EnableConsole(false);
    return true;
  }();
  (void)quiet;
  Social::ServerChatEnvelope envelope;
  if (!envelope.Parse(std::string(reinterpret_cast<const char*>(data), size))) return 0;
  const auto message = envelope.ParseMessage();
  if (!message) return 0;
  if (message->TimedOut) std::abort();
  if (const auto* kicked = dynamic_cast<const Social::KickedFromRoomMessage*>(message.get())) {
    if (kicked->RoomId.empty()) std::abort();
  }
  if (const auto* presence = dynamic_cast<const Social::PresenceUpdateMessage*>(message.get())) {
    if (presence->PlayerId < 0) std::abort();
  }
  if (const auto* join = dynamic_cast<const Social::ChatRoomJoinResultMessage*>(message.get())) {
    for (const auto& user : join->OtherPlayers) {
      if (user.PlayerId < 0) std::abort();
    }
    for (const auto& record : join->History) {
      if (record.UniqueId.empty() || record.SentOn <= 0) std::abort();
    }
  }
  return 0;
}
