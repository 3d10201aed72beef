#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/commands/commands.pb.h"

// Hand-written members of the command envelope. Enqueueing lives with the
// simulation manager's interface, in player/PlayerCommandEnqueue.h.
namespace game {

// The case's name as content, logs and the command-enqueued view event carry
// it, letter case included ("SetFlag", "ClaimW2EPromptReward", "None").
std::string PlayerCommandInternalCaseName(PlayerCommand::PlayerCommandInternalCase commandCase);
// The name of the envelope's case, from a table made once.
const std::string& CaseName(const PlayerCommand& command);

// The message of the active case without knowing its type, so that the
// pipeline can run any case through one path; null for an envelope without one.
const google::protobuf::Message* UntypedCommand(const PlayerCommand& command);

// The command's own time: its header's `created_on`, the game time at which it
// was stamped. The header is stamped once, on enqueueing, and never replaced
// while the command waits or runs, so every read during execution gives the
// same time. Throws std::logic_error for an envelope that was never stamped.
std::chrono::system_clock::time_point CommandTime(const PlayerCommand& command);

// Bytes that are truncated or otherwise not a valid encoding.
class PlayerCommandParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decodes an envelope. Fields of numbers the schema does not define are kept
// as unknown fields (an unknown case decodes to no case); the last case field
// read decides the case, and repeated occurrences of one case merge.
PlayerCommand ParsePlayerCommand(std::string_view bytes);

// Merges an encoded envelope into `command`; on malformed input throws and
// leaves what was read before the fault in `command`.
void MergePlayerCommandFrom(PlayerCommand& command, std::string_view bytes);

}  // namespace game
