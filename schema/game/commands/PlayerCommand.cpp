/*
 * Names, unwraps, dates and decodes the command envelope without a switch over its cases. The
 * naming and unwrapping functions share one oneof descriptor, so a case added to the schema is
 * picked up through reflection. Decoding goes through `MergePlayerCommandFrom`, which
 * `ParsePlayerCommand` calls on an empty envelope.
 */
#include "schema/game/commands/PlayerCommand.h"

#include <unordered_map>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/util/time_util.h>

#include "schema/game/templates/OneofCaseName.h"

namespace game {

namespace {

const google::protobuf::OneofDescriptor& CommandOneof() {
  // The string must match the oneof's name in the schema: the lookup gives null for an unknown
  // name, and the result is dereferenced.
  static const auto* oneof = PlayerCommand::descriptor()->FindOneofByName("PlayerCommandInternal");
  return *oneof;
}

// The names of every case the envelope defines and of none, made once: the
// pipeline names each command it enqueues and runs.
const std::unordered_map<int, std::string>& CaseNames() {
  static const std::unordered_map<int, std::string> names = [] {
    std::unordered_map<int, std::string> made;
    const google::protobuf::OneofDescriptor& oneof = CommandOneof();
    // Case 0 is no field, so the loop would miss it and `CaseName` would throw for an empty
    // envelope.
    made.emplace(0, OneofCaseName(oneof, 0));
    for (int i = 0; i < oneof.field_count(); ++i) {
      const int number = oneof.field(i)->number();
      made.emplace(number, OneofCaseName(oneof, number));
    }
    return made;
  }();
  return names;
}

}  // namespace

std::string PlayerCommandInternalCaseName(PlayerCommand::PlayerCommandInternalCase commandCase) {
  const auto& names = CaseNames();
  const auto found = names.find(commandCase);
  // A number outside the table, such as one cast from an integer, is named afresh, hence the
  // return by value.
  return found != names.end() ? found->second : OneofCaseName(CommandOneof(), commandCase);
}

const std::string& CaseName(const PlayerCommand& command) {
  // The generated case is always one the envelope defines, or none.
  return CaseNames().at(command.PlayerCommandInternal_case());
}

const google::protobuf::Message* UntypedCommand(const PlayerCommand& command) {
  const auto* reflection = command.GetReflection();
  const auto* field = reflection->GetOneofFieldDescriptor(command, &CommandOneof());
  // The message belongs to `command`, so the pointer is valid only while the envelope lives and
  // keeps this case.
  return field == nullptr ? nullptr : &reflection->GetMessage(command, field);
}

std::chrono::system_clock::time_point CommandTime(const PlayerCommand& command) {
  if (!command.has_header() || !command.header().has_created_on()) {
    throw std::logic_error("The command has no header time: it was never enqueued.");
  }
  const auto nanoseconds = google::protobuf::util::TimeUtil::TimestampToNanoseconds(command.header().created_on());
  // The cast drops what is finer than the system clock's tick: with microsecond ticks, 1999 ns
  // becomes 1 microsecond.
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
  // Merging can also succeed by stopping at an end-group tag, so the second check is needed to
  // reject bytes that were not read to their end.
  if (!command.MergeFromCodedStream(&input) || !input.ConsumedEntireMessage()) {
    throw PlayerCommandParseError("Malformed PlayerCommand: the " + std::to_string(bytes.size()) +
                                  " bytes are truncated or not a valid encoding.");
  }
}

}  // namespace game
