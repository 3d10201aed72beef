/*
 * Turns a search or resolve reply into a list of id and profile pairs. The shared reply reader
 * settles the outcome first, and a successful reply then has its results object walked entry by
 * entry. A bad key throws and loses the whole list, while a bad value costs only its own profile.
 */
#include "services/social/ProfilesReply.h"

#include <cctype>
#include <charconv>
#include <stdexcept>
#include <string>

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

// A decimal 64-bit integer with an optional sign and white space around it.
std::optional<std::int64_t> ParsePlayerId(std::string_view key) {
  // The cast is needed because std::isspace is undefined for negative char values.
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!key.empty() && isSpace(key.front())) key.remove_prefix(1);
  while (!key.empty() && isSpace(key.back())) key.remove_suffix(1);
  // std::from_chars takes a minus sign but no plus, so " +7 " has to be cut down to "7" first.
  if (!key.empty() && key.front() == '+') key.remove_prefix(1);
  if (key.empty()) return std::nullopt;
  std::int64_t id = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
  // Both checks are needed: a number beyond 64 bits sets error, while "12x" parses as 12 and is
  // caught by end.
  if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
  return id;
}

}  // namespace

void ProfilesReply::Read(std::string_view text, std::string_view resultsKey, EntryLog entryLog,
                         ProfilesResponse& response, Engine::Logger& log) {
  const auto reply = Accounts::ServiceCommand::ReadReply(text, response, log);
  if (!reply || !response.Successful) return;
  const auto results = reply->find(std::string(resultsKey));
  if (results == reply->end()) {
    response.Successful = false;
    response.ErrorCode = SocialErrorCodes::FailedToRetrievePlayerProfile;
    return;
  }
  if (!results->is_object()) throw std::runtime_error(std::string(resultsKey) + " is not an object");
  for (const auto& [key, value] : results->items()) {
    const auto id = ParsePlayerId(key);
    if (!id) {
      log.Error("Failed to parse player id correctly " + key);
      throw std::runtime_error("Failed to parse player id correctly " + key);
    }
    std::shared_ptr<PlayerProfile> profile;
    if (!value.is_object()) {
      if (entryLog == EntryLog::Logged) log.Error("Blob was null!");
    } else if (auto parsed = PlayerProfile::Parse(value); !parsed->IsValid()) {
      if (entryLog == EntryLog::Logged) log.Error("Player " + std::to_string(parsed->PlayerId) + " is invalid!");
    } else {
      profile = std::move(parsed);
    }
    // The id is added even when profile is null, so callers must test the pointer.
    response.Profiles.emplace_back(*id, std::move(profile));
  }
}

}  // namespace Vevidu::Services::Social
