/*
 * Keeps the table from envelope case to execution and refuses, with std::logic_error, entries that
 * cannot be right. Both ways to register go through the descriptor lookup and end in the same
 * insertion, so a bad case, a missing function, a wrong message type or a duplicate fails at
 * registration, before a command runs.
 */
#include "player/pipeline/PlayerCommandRegistry.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "schema/game/commands/PlayerCommand.h"

namespace Vevidu::Game {

namespace {

const google::protobuf::FieldDescriptor* CaseField(PlayerCommandRegistry::Case commandCase) {
  const auto* field = game::PlayerCommand::descriptor()->FindFieldByNumber(static_cast<int>(commandCase));
  // A number can be a field of the envelope and still no command: a field outside the oneof, such
  // as the header, has no containing oneof.
  if (field == nullptr || field->containing_oneof() == nullptr) {
    throw std::logic_error(std::to_string(static_cast<int>(commandCase)) + " is no case of the command envelope");
  }
  return field;
}

}  // namespace

void PlayerCommandRegistry::Register(Case commandCase, Execute execute, PlayerCommandTraits traits) {
  // Called for its throw alone; the descriptor it returns is not needed here.
  CaseField(commandCase);
  if (!execute) throw std::logic_error("No execution given for " + game::PlayerCommandInternalCaseName(commandCase));
  // `emplace` leaves an existing entry as it is, so after the throw the first registration is
  // still in force.
  const bool added = entries_.emplace(commandCase, Entry{std::move(execute), traits}).second;
  if (!added) throw std::logic_error(game::PlayerCommandInternalCaseName(commandCase) + " is registered twice");
}

void PlayerCommandRegistry::RequireMessageType(Case commandCase, const google::protobuf::Descriptor* type) {
  const auto* field = CaseField(commandCase);
  if (field->message_type() != type) {
    throw std::logic_error(game::PlayerCommandInternalCaseName(commandCase) + " carries " +
                           field->message_type()->full_name() + ", not " + type->full_name());
  }
}

const PlayerCommandRegistry::Entry* PlayerCommandRegistry::Find(Case commandCase) const {
  const auto entry = entries_.find(commandCase);
  // The pointer stays valid while more cases are registered, because a std::map does not move its
  // elements.
  return entry != entries_.end() ? &entry->second : nullptr;
}

std::vector<PlayerCommandRegistry::Case> PlayerCommandRegistry::RegisteredCases() const {
  std::vector<Case> cases;
  cases.reserve(entries_.size());
  for (const auto& [commandCase, entry] : entries_) cases.push_back(commandCase);
  return cases;
}

}  // namespace Vevidu::Game
