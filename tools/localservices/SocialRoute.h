#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "tools/localservices/ScreenNameRules.h"
#include "tools/localservices/ServiceExchange.h"
#include "tools/localservices/SocialProfiles.h"

namespace Vevidu::Tools::LocalServices {

class EventRoute;
class LeagueRoute;
class TeamRoute;
class ChatSocket;
class IdentityRoute;
class LeaderboardRoute;
class LiveOpsRoute;
class MatchRoute;
class ServiceStore;
class SocialNetworkConnects;

// "/Social" and "/SocialCompressed" (the same actions; the compressed path's
// replies go gzipped to a client that accepts it): the social service. A
// request's "Session-Id" header must be the MD5 of the body bytes as
// received, ":" and the integrity salt, else it is refused with 1002; its
// game session token names the player (the identity service's game account,
// 1004 when unknown) and its user session token must be that player's live
// one (1005 once it expired). The first command of a player makes their
// profile with a default name and avatar. Bots, the blocked words of screen
// names and the avatar options come from the seed "social.json".
class SocialRoute {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr std::string_view PlainPath = "/Social";
  static constexpr std::string_view CompressedPath = "/SocialCompressed";
  static constexpr std::chrono::hours ScreenNameChangeInterval{24};
  static constexpr const char* DefaultScreenName = "Player";
  static constexpr std::int32_t RequestParseError = 1002;
  static constexpr std::int32_t InvalidUserSessionToken = 1004;
  static constexpr std::int32_t ExpiredUserSessionToken = 1005;
  // Search answers at most this many profiles a page.
  static constexpr std::int64_t SearchPageLimit = 100;

  SocialRoute(ServiceStore& store, const std::filesystem::path& seedsDirectory, std::string integritySalt);

  // The salt in `file`, made (32 lower-case hexadecimal digits, readable by
  // the owner only) when the file does not exist yet.
  static std::string LoadOrCreateIntegritySalt(const std::filesystem::path& file);
  static bool Serves(std::string_view path) { return path == PlainPath || path == CompressedPath; }

  // The source of the players: the identity service's game accounts and sessions.
  void SetIdentity(IdentityRoute& identity) { identity_ = &identity; }
  // The "Match" actions and the "MatchState" block of "Init"; none without it.
  void SetMatches(const MatchRoute& matches) { matches_ = &matches; }
  // The "Event" actions and the "EventInit" block of "Init"; none without it.
  void SetEvents(const EventRoute& events) { events_ = &events; }
  // The "League" actions, the "League" and "LeagueLeaderboard" blocks of "Init" and the profile's league fields.
  void SetLeagues(const LeagueRoute& leagues) { leagues_ = &leagues; }
  // The "Team" actions, the team blocks of "Init" and the profiles' team fields; none without it.
  void SetTeams(const TeamRoute& teams) { teams_ = &teams; }
  // The "Chat" block of "Init"; none without it.
  void SetChat(const ChatSocket& chat) { chat_ = &chat; }
  // The seeded bots, in seed order, as the events' boards rank them.
  const std::vector<std::int64_t>& Bots() const { return botIds_; }
  // The leaderboard actions; none without it.
  void SetLeaderboards(const LeaderboardRoute& leaderboards) { leaderboards_ = &leaderboards; }
  // The "LiveOpsInit" block of "Init"; none without it.
  void SetLiveOps(const LiveOpsRoute& liveOps) { liveOps_ = &liveOps; }
  // The "SocialNetwork" action and the profiles' "SocialNetworkSettings"; none without it.
  void SetSocialNetworks(const SocialNetworkConnects& networks) { networks_ = &networks; }

  ServiceReply Handle(const ServiceRequest& request, std::chrono::system_clock::time_point now);
  // Whether the "Session-Id" tag is that of the body; the link service checks it with the same salt.
  bool TagMatches(const ServiceRequest& request) const;

  // The salt that the game's settings hold as well, for the tests that play the client.
  const std::string& IntegritySalt() const { return integritySalt_; }
  // For tests: the notifications recorded, in arrival order; an install
  // attribution offered to a player; the reports made of a player.
  std::vector<SocialProfiles::Notification> Notifications() const;
  void OfferInstallAttribution(std::int64_t playerId, std::int64_t inviter);
  std::int64_t ProfilePictureReports(std::int64_t playerId) const;
  // For tests: how many suffixes one chosen name may have (9999 unless set).
  void SetChosenNameSuffixLimit(int limit) { chosenNameSuffixLimit_ = limit; }

 private:
  class Exchange;

  SocialRoute(ServiceStore& store, const Json& seeds, std::string integritySalt);
  void SeedBots(const Json& bots);

  ServiceStore& store_;
  std::string integritySalt_;
  IdentityRoute* identity_ = nullptr;
  const MatchRoute* matches_ = nullptr;
  const EventRoute* events_ = nullptr;
  const LeagueRoute* leagues_ = nullptr;
  const TeamRoute* teams_ = nullptr;
  const ChatSocket* chat_ = nullptr;
  const LeaderboardRoute* leaderboards_ = nullptr;
  const LiveOpsRoute* liveOps_ = nullptr;
  const SocialNetworkConnects* networks_ = nullptr;
  ScreenNameRules nameRules_;
  std::vector<std::string> avatarOptions_;
  std::vector<std::int64_t> botIds_;
  std::atomic<int> chosenNameSuffixLimit_{9999};
};

}  // namespace Vevidu::Tools::LocalServices
