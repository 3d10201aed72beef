/*
 * Updates or appends one device entry in the caller's list by a linear search on `idfa`;
 * `platform` is used only when an entry is appended.
 */
#include "schema/game/player/DeviceToken.h"

namespace game {

void RecordDeviceToken(google::protobuf::RepeatedPtrField<DeviceToken>& tokens, const std::string& idfa,
                       const std::string& token, const std::string& platform) {
  for (DeviceToken& known : tokens) {
    if (known.idfa() == idfa) {
      known.set_token(token);
      return;
    }
  }
  DeviceToken& added = *tokens.Add();
  added.set_idfa(idfa);
  added.set_token(token);
  added.set_platform(platform);
}

}  // namespace game
