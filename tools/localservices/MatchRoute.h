#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tools/localservices/MatchRecords.h"
#include "tools/localservices/ServiceIds.h"

struct sqlite3;

namespace Vevidu::Tools::LocalServices {

class ChatSocket;
class ServiceStore;
class UrlSigner;

// The social service's "Match" actions and the "MatchState" block of its
// initial reply. Matches live in the store with the game state as the opaque
// text the client sent; the service reads of it only the match id it names,
// and refuses a state of another match (90000). Pairing keeps to one queue,
// format and stake, never pairs a player with themself or across a block,
// and keeps both players within their match limits (16001); a match asked
// against a player who blocked the asker answers 16017. Retried turns and
// completions change nothing. Matches time out by their format's rules on the
// service clock. Every record carries read and write URLs of its data blob
// and a chat room membership, both signed with the storage host's key.
// Formats, expiry settings, the default match limit and rating come from the
// seed "matches.json". Bot matches are scheduled per player and become
// matches on activation; a bot's prepared turn stays with its match until the
// player's client plays it. Players queue for invitations, senders invite a
// batch of them, and a custom match named by an invitation consumes it. Push
// messages are recorded, never delivered.
class MatchRoute {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr std::int32_t RequestParseError = 1002;
  static constexpr std::int32_t TooManyActiveMatches = 16001;
  static constexpr std::int32_t BlockedByPlayer = 16017;
  static constexpr std::int32_t WrongMatchId = 90000;
  static constexpr const char* StatusInit = "Init";
  static constexpr const char* StatusInProgress = "InProgress";
  static constexpr const char* StatusComplete = "Complete";
  // The rating that rating deltas move; a player's other scores start from it.
  static constexpr const char* RatingName = "ELO";

  // The player who asks, inside the social service's transaction.
  struct Caller {
    sqlite3* Db = nullptr;
    std::int64_t PlayerId = 0;
    // Unix seconds of the service clock.
    std::int64_t Now = 0;
    std::vector<std::int64_t> Bots;
    // A player's public profile as the social replies carry it; none for an unknown player.
    std::function<std::optional<Json>(std::int64_t)> Profile;
  };

  MatchRoute(ServiceStore& store, const UrlSigner& signer, ServiceIds& ids,
             const std::filesystem::path& seedsDirectory);

  // This host's address, for the signed blob URLs; set once the host listens.
  void SetBaseUrl(std::string baseUrl);
  // Where a change of a match by one player is pushed to the others; nowhere without it.
  void SetChat(ChatSocket& chat) { chat_ = &chat; }

  // The reply of one "MatchAction"; none for an action the service does not know.
  std::optional<Json> Handle(const Caller& caller, const std::string& matchAction, const Json& body) const;
  // Formats, expiry settings, the caller's participant state, their matches
  // and the profiles of the other players in them.
  Json StateBlock(const Caller& caller) const;

  const Json& Formats() const { return records_.Formats(); }
  // The push messages recorded for a player, oldest first.
  std::vector<RecordedPush> PushesTo(std::int64_t player) const;

 private:
  class Exchange;

  MatchRoute(ServiceStore& store, const UrlSigner& signer, ServiceIds& ids, const Json& seeds);
  std::string BaseUrl() const;

  ServiceStore& store_;
  ServiceIds& ids_;
  MatchRecords records_;
  bool expiryEnabled_ = false;
  std::int64_t expirySeconds_ = -1;
  std::vector<std::int64_t> expiryReminders_;
  std::int64_t defaultMatchLimit_ = 0;
  std::int64_t defaultRating_ = 0;
  mutable std::mutex mutex_;
  std::string baseUrl_;
  ChatSocket* chat_ = nullptr;
};

}  // namespace Vevidu::Tools::LocalServices
