#pragma once

#include <string>
#include <string_view>

#include "game/commands/commands.pb.h"

// Hand-written members of the command result. Both factories stamp
// `created_on` from the device's UTC clock, not the game clock.
namespace game {

PlayerCommandResult PlayerCommandResultOK();
PlayerCommandResult PlayerCommandResultError(std::string_view message);

std::string PlayerCommandResultInternalCaseName(PlayerCommandResult::PlayerCommandResultInternalCase resultCase);

}  // namespace game
