#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace Vevidu::Tools::LocalServices {

// One team as the team tables keep it.
struct StoredTeam {
  std::int64_t TeamId = 0;
  std::int64_t AppId = 0;
  std::string Name;
  std::string Emblem;
  std::string Language;
  std::string Country;
  std::int64_t MinLevel = 0;
  std::int64_t JoinPolicy = 0;
  std::int64_t MaxCapacity = 0;
};

// One member of a team.
struct StoredTeamMember {
  std::int64_t PlayerId = 0;
  std::int64_t Role = 0;
  std::int64_t JoinedOn = 0;
  std::int64_t ProgressionScore = 0;
};

// One click on a help request.
struct StoredClick {
  std::int64_t PlayerId = 0;
  std::int64_t ClickedOn = 0;
  std::string MetaData;
  bool Claimed = false;
};

// One help request with its clicks, oldest first.
struct StoredRequest {
  std::string UniqueId;
  std::int64_t TeamId = 0;
  std::int64_t PlayerId = 0;
  std::string Type;
  std::int64_t PostedOn = 0;
  std::int64_t ExpiresOn = 0;
  std::int64_t ClickerMax = 0;
  std::string ClickerPayload;
  std::string ReceiverPayload;
  std::string MetaData;
  std::vector<StoredClick> Clicks;
};

// The team service's tables, worked on inside one transaction of the host's
// store: the teams, their members (one team per player), the players asking
// to join, the help requests with their clicks, and each player's recent
// sends and clicks by request type.
class TeamStore {
 public:
  static const std::vector<std::string>& Migrations();

  explicit TeamStore(sqlite3* db) : db_(db) {}

  std::int64_t AddTeam(const StoredTeam& team);
  void SaveTeam(const StoredTeam& team);
  std::optional<StoredTeam> Team(std::int64_t teamId) const;
  void DeleteTeam(std::int64_t teamId);
  // Teams whose name holds the term in any case (every team for an empty term), by id.
  std::vector<StoredTeam> Teams(const std::string& term) const;

  // The player's team; none outside every team.
  std::optional<std::int64_t> TeamOf(std::int64_t playerId) const;
  // By join order.
  std::vector<StoredTeamMember> Members(std::int64_t teamId) const;
  void AddMember(std::int64_t teamId, const StoredTeamMember& member);
  void SetRole(std::int64_t playerId, std::int64_t role);
  void SetProgressionScore(std::int64_t playerId, std::int64_t score);
  // Takes the player out of their team with their help requests.
  void RemoveMember(std::int64_t playerId);

  // Players asking to join, by when they asked.
  std::vector<std::int64_t> Pending(std::int64_t teamId) const;
  void AddPending(std::int64_t teamId, std::int64_t playerId);
  // False when the player was not asking to join that team.
  bool RemovePending(std::int64_t teamId, std::int64_t playerId);
  // Every request of the player, to any team.
  void RemoveAllPending(std::int64_t playerId);

  void AddRequest(const StoredRequest& request);
  std::optional<StoredRequest> Request(const std::string& uniqueId) const;
  // The requests of a team that have not expired at `now`, oldest first.
  std::vector<StoredRequest> OpenRequests(std::int64_t teamId, std::int64_t now) const;
  std::int64_t RequestsPostedSince(std::int64_t teamId, std::int64_t since) const;
  void AddClick(const std::string& uniqueId, const StoredClick& click);
  // False when the click is not there or was claimed before.
  bool Claim(const std::string& uniqueId, std::int64_t clickingPlayer);

  // "Send" or "Click" stamps of a player, by type.
  void Record(std::int64_t playerId, const std::string& type, const std::string& kind, std::int64_t stamp);
  std::vector<std::int64_t> Stamps(std::int64_t playerId, const std::string& type, const std::string& kind) const;
  std::vector<std::string> RecordedTypes(std::int64_t playerId) const;

 private:
  std::vector<StoredClick> Clicks(const std::string& uniqueId) const;

  sqlite3* db_;
};

}  // namespace Vevidu::Tools::LocalServices
