#include "player/ports/MOTD.h"

#include "common/DictionaryExtensions.h"

namespace Vevidu::Game {

std::optional<MOTD> MOTD::Parse(const Common::JsonValue& raw) {
  using Common::DictionaryExtensions;
  MOTD motd{.Id = DictionaryExtensions::SafeGetLong(raw, "Id", 0),
            .LiveDate = DictionaryExtensions::SafeGetLong(raw, "LiveDate", 0),
            .JsonPayload = DictionaryExtensions::SafeGetString(raw, "JsonPayload", "")};
  if (motd.Id <= 0 || motd.LiveDate <= 0) return std::nullopt;
  try {
    if (!Common::Json::Deserialize(motd.JsonPayload).is_object()) return std::nullopt;
  } catch (const Common::JsonValue::exception&) {
    return std::nullopt;
  }
  return motd;
}

}  // namespace Vevidu::Game
