/*
 * Copies three keyed values into a chat message without checks or log lines of its own; missing
 * values are left to the lookup helpers.
 */
#include "services/social/matches/MatchUserMessage.h"

#include "common/DictionaryExtensions.h"

namespace Vevidu::Services::Social {

MatchUserMessage MatchUserMessage::Parse(const Common::JsonValue& raw) {
  using Common::DictionaryExtensions;
  MatchUserMessage message;
  message.Body = DictionaryExtensions::SafeGetString(raw, "Body");
  message.SentOn = DictionaryExtensions::SafeGetLong(raw, "SentOn");
  message.SentBy = DictionaryExtensions::SafeGetLong(raw, "SentBy");
  return message;
}

}  // namespace Vevidu::Services::Social
