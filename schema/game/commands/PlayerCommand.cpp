#include "schema/game/commands/PlayerCommand.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/util/time_util.h>

#include "schema/game/templates/OneofCaseName.h"

namespace game {

namespace {

const google::protobuf::OneofDescriptor& CommandOneof() {
  static const auto* oneof = PlayerCommand::descriptor()->FindOneofByName("PlayerCommandInternal");
  return *oneof;
}

}  // namespace

std::string PlayerCommandInternalCaseName(PlayerCommand::PlayerCommandInternalCase commandCase) {
  return OneofCaseName(CommandOneof(), commandCase);
}

std::string CaseName(const PlayerCommand& command) {
  return PlayerCommandInternalCaseName(command.PlayerCommandInternal_case());
}

const google::protobuf::Message* UntypedCommand(const PlayerCommand& command) {
  const auto* reflection = command.GetReflection();
  const auto* field = reflection->GetOneofFieldDescriptor(command, &CommandOneof());
  return field == nullptr ? nullptr : &reflection->GetMessage(command, field);
}

std::chrono::system_clock::time_point CommandTime(const PlayerCommand& command) {
  if (!command.has_header() || !command.header().has_created_on()) {
    throw std::logic_error("The command has no header time: it was never enqueued.");
  }
  const auto nanoseconds = google::protobuf::util::TimeUtil::TimestampToNanoseconds(command.header().created_on());
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(nanoseconds)));
}

PlayerCommand ParsePlayerCommand(std::string_view bytes) {
  PlayerCommand command;
  MergePlayerCommandFrom(command, bytes);
  return command;
}

void MergePlayerCommandFrom(PlayerCommand& command, std::string_view bytes) {
  google::protobuf::io::CodedInputStream input(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                               static_cast<int>(bytes.size()));
  if (!command.MergeFromCodedStream(&input) || !input.ConsumedEntireMessage()) {
    throw PlayerCommandParseError("Malformed PlayerCommand: the " + std::to_string(bytes.size()) +
                                  " bytes are truncated or not a valid encoding.");
  }
}

}  // namespace game
