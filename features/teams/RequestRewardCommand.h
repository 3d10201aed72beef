#pragma once

#include <cstdint>
#include <string>

#include "content/grants/GrantContextType.h"
#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Engine {
class Logger;
}

namespace Vevidu::Game {

class Player;

// The shared execution of the two help-request reward commands: the server's
// signature over the payload is checked, then the payload is granted once per
// request and counterpart. A bad signature, a repeated key or a payload that
// does not parse ends the command successfully without any effect, so the
// batch goes on. A granted or repeated reward answers with a grant list (empty
// for a repeat); a refused one answers without, so its caller can tell.
class RequestRewardCommand {
 public:
  // Who ran the request and who helped it, as both devices sign it.
  struct Parties {
    std::int64_t Poster = 0;
    std::int64_t Clicker = 0;
  };
  struct Reward {
    const std::string& RequestId;
    std::int64_t CounterpartId;  // the key's second part: the command's `player_id`
    const std::string& Payload;
    const std::string& Signature;
    Parties Signed;
    GrantContextType GrantContext;
    const char* UnparsableLine;
  };

  // "payload-constant-request-poster-clicker" as 32 upper-case hexadecimal digits.
  static std::string ExpectedSignature(const std::string& payload, const std::string& buildConstant,
                                       const std::string& requestId, Parties parties);
  // The build constant of the running build; a fault when none is installed.
  static const std::string& BuildConstant();

  // True for the successful answer of a reward that was refused and granted nothing.
  static bool WasRefused(const game::PlayerCommandResult& result);

  static Engine::Task<game::PlayerCommandResult> Execute(const Reward& reward, Player& player,
                                                         const game::PlayerCommand& containingCommand,
                                                         Engine::Logger& log);
};

}  // namespace Vevidu::Game
