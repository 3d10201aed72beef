#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tools/localservices/ScreenNameRules.h"

struct sqlite3;

namespace Vevidu::Tools::LocalServices {

class ChatSocket;
class ServiceStore;
class UrlSigner;

// The social service's "Team" actions and the "TeamConfiguration",
// "TeamEmblemOptions" and "MyTeam" blocks of its initial reply. A player is
// in one team at most; a team's creator leads it; the leader hands the lead
// on before leaving a team that others are in, and the last member's leave
// ends the team. Joining an open team is immediate, one that needs approval
// waits for its leader or an officer. Names follow the screen-name rules and
// the blocked words of "social.json"; emblems, the team size and the help
// requests' limits and payloads come from the seed "teams.json". Every member
// holds a signed membership of the team's chat room. Help requests take at
// most their clicker count of clicks, one per team mate; each click's payload
// and each claim's payload is signed with the MD5 of the payload, the build
// constant, the request id, the poster and the clicker joined by hyphens.
// The team's other members get a "Team" data update over the chat socket when
// the team changes and a "TeamRequest" one when a request is posted or clicked.
class TeamRoute {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr std::int32_t RequestParseError = 1002;
  static constexpr std::int32_t CannotJoinSecond = 15001;
  static constexpr std::int32_t CannotJoinFull = 15003;
  static constexpr std::int32_t NotAMember = 15004;
  static constexpr std::int32_t AdminCantLeave = 15005;
  static constexpr std::int32_t InsufficientLevel = 15006;
  static constexpr std::int32_t PendingApproval = 15007;
  static constexpr std::int32_t NameTooShort = 15008;
  static constexpr std::int32_t NameTooLong = 15009;
  static constexpr std::int32_t NameProfane = 15010;
  static constexpr std::int32_t BadEmblem = 15011;
  static constexpr std::int32_t BadPerms = 15012;
  // This service's own codes.
  static constexpr std::int32_t UnknownTeam = 15100;
  static constexpr std::int32_t UnknownRequest = 15101;
  static constexpr std::int32_t RequestFull = 15102;
  static constexpr std::int32_t AlreadyClicked = 15103;
  static constexpr std::int32_t NotClicked = 15104;
  static constexpr std::int32_t AlreadyClaimed = 15105;

  static constexpr std::int64_t SearchPageLimit = 100;
  static constexpr std::int64_t ChatHistory = 50;

  // The player who asks, inside the social service's transaction.
  struct Caller {
    sqlite3* Db = nullptr;
    std::int64_t PlayerId = 0;
    // Unix seconds of the service clock.
    std::int64_t Now = 0;
    std::int64_t AppId = 0;
    std::string Language;
    std::string Country;
  };

  // `buildConstant`: the text the game's build signs with as well, a setting of both.
  TeamRoute(ServiceStore& store, const UrlSigner& signer, const std::filesystem::path& seedsDirectory,
            std::string buildConstant);

  // The build constant in `file`, made (a random GUID, readable by the owner
  // only) when the file does not exist yet.
  static std::string LoadOrCreateBuildConstant(const std::filesystem::path& file);
  // The signature of a click's or a claim's payload: 32 upper-case hexadecimal digits.
  static std::string Signature(const std::string& payload, const std::string& buildConstant,
                               const std::string& requestId, std::int64_t poster, std::int64_t clicker);

  // Where the data updates and the room kicks go; none without it.
  void SetChat(ChatSocket& chat) { chat_ = &chat; }

  // The reply of one "TeamAction"; none for an action the service does not know.
  std::optional<Json> Handle(const Caller& caller, const std::string& teamAction, const Json& body) const;
  // Adds "TeamConfiguration", "TeamEmblemOptions" and, for a member, "MyTeam".
  void AddInitBlocks(const Caller& caller, Json& reply) const;
  // The player's team id; 0 outside every team, as other players' profiles read it.
  std::int64_t GuildOf(sqlite3* db, std::int64_t playerId) const;
  // The player's help-request history as a profile carries it.
  Json MemberState(sqlite3* db, std::int64_t playerId) const;

  // The constant the game's settings hold as well, for the tests that play the client.
  const std::string& BuildConstant() const { return buildConstant_; }

 private:
  class Exchange;

  struct RequestType {
    std::int64_t ClickerMax = 1;
    std::int64_t LifetimeSeconds = 0;
    std::string ClickerPayload;
    std::string ReceiverPayload;
  };

  TeamRoute(ServiceStore& store, const UrlSigner& signer, const Json& seeds, std::vector<std::string> blockedWords,
            std::string buildConstant);

  const UrlSigner& signer_;
  ChatSocket* chat_ = nullptr;
  std::string buildConstant_;
  ScreenNameRules nameRules_;
  Json configuration_;
  std::vector<std::string> emblems_;
  std::map<std::string, RequestType> requestTypes_;
  std::int64_t maxTeamSize_ = 0;
};

}  // namespace Vevidu::Tools::LocalServices
