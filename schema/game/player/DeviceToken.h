#pragma once

#include <google/protobuf/repeated_ptr_field.h>

#include <string>

#include "game/player/player_account.pb.h"

namespace game {

// Keeps one entry per device: a known `idfa` gets only its token replaced
// (its platform stays), an unknown one is appended.
void RecordDeviceToken(google::protobuf::RepeatedPtrField<DeviceToken>& tokens, const std::string& idfa,
                       const std::string& token, const std::string& platform);

}  // namespace game
