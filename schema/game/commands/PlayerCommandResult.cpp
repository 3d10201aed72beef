/*
 * Builds successful and failed command results, with both factories handing created_on to one
 * helper for stamping, and names result cases through the schema's descriptor.
 */
#include "schema/game/commands/PlayerCommandResult.h"

#include <chrono>
#include <cstdint>

#include "engine/core/Clock.h"
#include "schema/game/templates/OneofCaseName.h"

namespace game {

namespace {

// Set in place: a time made aside and copied in costs a message more.
void SetDeviceUtcNow(google::protobuf::Timestamp& time) {
  const auto now = Engine::Clock::Main().UtcNow().time_since_epoch();
  // Floor, not truncation, keeps the remainder between 0 and 999999999 as Timestamp requires, even
  // before 1970: half a second before the epoch becomes seconds -1 and nanos 500000000, where
  // truncation would give 0 and -500000000.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(now);
  time.set_seconds(seconds.count());
  time.set_nanos(
      static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now - seconds).count()));
}

}  // namespace

PlayerCommandResult PlayerCommandResultOK() {
  PlayerCommandResult result;
  result.set_successful(true);
  SetDeviceUtcNow(*result.mutable_created_on());
  return result;
}

PlayerCommandResult PlayerCommandResultError(std::string_view message) {
  PlayerCommandResult result;
  result.set_successful(false);
  SetDeviceUtcNow(*result.mutable_created_on());
  result.set_error_message(std::string(message));
  return result;
}

std::string PlayerCommandResultInternalCaseName(PlayerCommandResult::PlayerCommandResultInternalCase resultCase) {
  return OneofCaseName(*PlayerCommandResult::descriptor()->FindOneofByName("PlayerCommandResultInternal"), resultCase);
}

}  // namespace game
