// Reads arbitrary text as a chat message record. Nothing may fault; a record
// that parses has what its type needs.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "common/Json.h"
#include "engine/core/Logger.h"
#include "services/social/chat/ChatMessage.h"

using Vevidu::Services::Social::ChatMessage;
using Vevidu::Services::Social::ChatMessageType;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The initializer of a static local runs once, so the console is switched off on the first input
  // and stays off.
  static const bool quiet = [] {
    Engine::Logger::EnableConsole(false);
    return true;
  }();
  (void)quiet;
  Vevidu::Common::JsonValue object;
  try {
    // The length is passed because the input has no terminator and may hold zero bytes.
    object = Vevidu::Common::Json::Deserialize(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const std::exception&) {
    return 0;
  }
  ChatMessage message;
  // No object check comes first, so Parse also has to refuse arrays, numbers and null.
  if (!message.Parse(object)) return 0;
  if (message.UniqueId.empty() || message.SentOn <= 0) std::abort();
  const bool user = message.MessageType == ChatMessageType::UserMessage ||
                    message.MessageType == ChatMessageType::UserLocalizedTypedMessage;
  if (user && (message.SentBy <= 0 || message.RoomId.empty())) std::abort();
  // A language is demanded of UserMessage alone; the localized typed kind may lack one.
  if (message.MessageType == ChatMessageType::UserMessage && message.Language.empty()) std::abort();
  return 0;
}
