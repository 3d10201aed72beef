#include "schema/game/commands/PlayerCommandResult.h"

#include <google/protobuf/util/time_util.h>

#include "engine/core/Clock.h"
#include "schema/game/templates/OneofCaseName.h"

namespace game {

namespace {

google::protobuf::Timestamp DeviceUtcNow() {
  const auto now = Engine::Clock::Main().UtcNow().time_since_epoch();
  return google::protobuf::util::TimeUtil::NanosecondsToTimestamp(
      std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

}  // namespace

PlayerCommandResult PlayerCommandResultOK() {
  PlayerCommandResult result;
  result.set_successful(true);
  *result.mutable_created_on() = DeviceUtcNow();
  return result;
}

PlayerCommandResult PlayerCommandResultError(std::string_view message) {
  PlayerCommandResult result;
  result.set_successful(false);
  *result.mutable_created_on() = DeviceUtcNow();
  result.set_error_message(std::string(message));
  return result;
}

std::string PlayerCommandResultInternalCaseName(PlayerCommandResult::PlayerCommandResultInternalCase resultCase) {
  return OneofCaseName(*PlayerCommandResult::descriptor()->FindOneofByName("PlayerCommandResultInternal"), resultCase);
}

}  // namespace game
