#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "tools/localservices/MatchStore.h"

namespace Vevidu::Tools::LocalServices {

class UrlSigner;

// The match service's formats and the wire form of its records: a stored
// record with its time-out, the rules of an extended match, signed URLs of
// its data blob and the reader's signed chat room membership. A format no
// longer seeded reads as the default one, so older matches still load.
class MatchRecords {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr const char* DefaultFormat = "Default";
  // The blob of a match's shared data, named by the match id.
  static constexpr const char* MatchBlob = "MatchData";

  // `formats` holds format objects by their "FormatName" and must hold the default one.
  MatchRecords(Json formats, const UrlSigner& signer);

  const Json& Formats() const { return formats_; }
  bool HasFormat(const std::string& name) const { return formats_.contains(name); }
  const Json& Format(const Json& record) const;

  // When the active player forfeits by not moving; 0 while the match cannot
  // time out (a bot's turn included: its player's client plays it).
  std::int64_t ForfeitsOn(const StoredMatch& match) const;
  // The forfeit time and the format's grace: when the service ends the match; 0: never.
  std::int64_t ExpiresAt(const StoredMatch& match) const;
  // The record as `player` receives it at `now`, with URLs on `baseUrl`.
  Json ForPlayer(const StoredMatch& match, std::int64_t player, std::int64_t now, const std::string& baseUrl) const;

  // The outcome of every result (a win of each player, and 0 for a draw),
  // with Elo deltas from the players' ratings, in seat order.
  static Json Outcomes(const std::vector<std::pair<std::int64_t, std::int64_t>>& ratings);

 private:
  Json StorageUrl(const Json& record, const char* action, std::int64_t now, const std::string& baseUrl) const;
  Json ChatRoom(const Json& record, std::int64_t player) const;

  Json formats_;
  const UrlSigner& signer_;
};

}  // namespace Vevidu::Tools::LocalServices
