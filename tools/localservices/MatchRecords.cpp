/*
 * Turns a stored match into the record a player receives, and computes when it times out and what
 * its result is worth in rating. ForPlayer works on a copy of the record: it adds the forfeit time
 * from ForfeitsOn, the rules of an extended match, two signed storage URLs and the reader's chat
 * room. ExpiresAt builds on ForfeitsOn, so the time shown to the client and the time the match is
 * ended come from the same sum. The only state is the table of formats and a reference to the
 * signer; no method changes either after construction.
 */
#include "tools/localservices/MatchRecords.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

#include "tools/localservices/JsonFields.h"
#include "tools/localservices/StorageRoute.h"
#include "tools/localservices/UrlSigner.h"

namespace Vevidu::Tools::LocalServices {

namespace {

using Json = MatchRecords::Json;

// The rating change of one match at most: the classic factor of the Elo system.
constexpr double RatingFactor = 32.0;
constexpr std::int64_t ChatHistory = 50;
constexpr const char* ChatRoomType = "GameRoom";
constexpr const char* DefaultLocale = "en-US";

// A missing key or a value of another type, such as 1 or "true", reads as false instead of
// throwing.
bool BoolOf(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_boolean() && found->get<bool>();
}

}  // namespace

// The check reads the member because the parameter has been moved from by then. The signer is kept
// by reference and must outlive this object.
MatchRecords::MatchRecords(Json formats, const UrlSigner& signer) : formats_(std::move(formats)), signer_(signer) {
  if (!formats_.contains(DefaultFormat)) throw std::runtime_error("The match formats lack the Default format");
}

// Returns a reference into the format table, so it stays valid as long as this object. The at() of
// the fallback cannot fail because the constructor insists on the default format.
const Json& MatchRecords::Format(const Json& record) const {
  const auto found = formats_.find(record.at("FormatName").get<std::string>());
  return found != formats_.end() ? *found : formats_.at(DefaultFormat);
}

std::int64_t MatchRecords::ForfeitsOn(const StoredMatch& match) const {
  const Json& record = match.Record;
  const Json& format = Format(record);
  // The clock starts with the first finished turn: a match with an empty seat or a TurnCount of 0
  // stays open however long it waits.
  if (!BoolOf(format, "EnableExpiry") || record.at("Status") != "InProgress" || record.at("Players").size() < 2 ||
      IntOr(record, "TurnCount") < 1) {
    return 0;
  }
  // A bot moves when its player's client plays its planned turn, so a bot to
  // move never makes its player forfeit.
  if (BoolOf(record, "IsBotMatch") && IntOr(record, "ActivePlayer") != IntOr(record, "CreatedBy")) return 0;
  // A last move at 1000, an ExpirySeconds of 600 and an Extension of 300 give 1900.
  return IntOr(record, "LastMoveOn") + IntOr(format, "ExpirySeconds") + match.Extension;
}

// With a forfeit time of 1900 and a GracePeriod of 60 this is 1960. The 0 is passed on without the
// grace, or it would turn into a real time.
std::int64_t MatchRecords::ExpiresAt(const StoredMatch& match) const {
  const std::int64_t forfeits = ForfeitsOn(match);
  return forfeits > 0 ? forfeits + IntOr(Format(match.Record), "GracePeriod") : 0;
}

Json MatchRecords::ForPlayer(const StoredMatch& match, std::int64_t player, std::int64_t now,
                             const std::string& baseUrl) const {
  Json record = match.Record;
  const Json& format = Format(record);
  record["PlayerForfeitsOn"] = ForfeitsOn(match);
  record["CanBeExpired"] = BoolOf(format, "EnableExpiry");
  if (match.Extension > 0) {
    // An extended match carries its own rules, so the client counts the longer time.
    Json rules = format;
    // Changes a copy of the rules, since the format itself is shared by other matches.
    rules["ExpirySeconds"] = IntOr(format, "ExpirySeconds") + match.Extension;
    record["FormatRules"] = std::move(rules);
  }
  record["ReadStorageURL"] = StorageUrl(record, "Get", now, baseUrl);
  record["WriteStorageURL"] = StorageUrl(record, "Post", now, baseUrl);
  record["ChatRoomConfiguration"] = ChatRoom(record, player);
  return record;
}

// The expiry goes into the signed blob and also into the reply, so both must come from the one
// value computed here.
Json MatchRecords::StorageUrl(const Json& record, const char* action, std::int64_t now,
                              const std::string& baseUrl) const {
  const std::string id = record.at("UniqueId").get<std::string>();
  const std::int64_t expires =
      now + std::chrono::duration_cast<std::chrono::seconds>(StorageRoute::UrlLifetime).count();
  // Both players reach the same blob, kept under the match's creator.
  const UrlSigner::Blob blob{IntOr(record, "CreatedBy"), MatchBlob, id, action, expires};
  return Json{{"Action", action},      {"FullUrl", baseUrl + signer_.Sign(blob)},
              {"BlobName", MatchBlob}, {"BlobId", id},
              {"SubjectId", id},       {"ExpiresOn", expires}};
}

// The signature covers the room and the player, so two players of one match receive different
// memberships of the same room.
Json MatchRecords::ChatRoom(const Json& record, std::int64_t player) const {
  const std::string id = record.at("UniqueId").get<std::string>();
  const std::string roomId = "match-" + id;
  const std::string locale = TextOf(record, "Locale");
  return Json{{"RoomId", roomId},
              {"MaxHistory", ChatHistory},
              {"Signature", signer_.SignRoom(roomId, player)},
              {"Censored", true},
              {"RoomType", ChatRoomType},
              {"Language", locale.empty() ? DefaultLocale : locale},
              {"RoomName", ""},
              {"GameMetaData", id},
              {"RoomSubject", "Match"},
              {"CreatedOn", IntOr(record, "CreatedOn")}};
}

// Equal ratings expect 0.5 each, so a win gives 16, a loss -16 and a draw 0. At 1400 against 1200
// the stronger player expects about 0.76: a win gives 8, a loss -24 and a draw -8.
Json MatchRecords::Outcomes(const std::vector<std::pair<std::int64_t, std::int64_t>>& ratings) {
  std::vector<std::int64_t> winners;
  for (const auto& [player, rating] : ratings) winners.push_back(player);
  winners.push_back(0);
  Json outcomes = Json::object();
  for (const auto winner : winners) {
    Json results = Json::object();
    for (const auto& [player, rating] : ratings) {
      const auto own = static_cast<double>(rating);
      // Starts from the player's own rating, so a player without an opponent expects 0.5.
      double others = own;
      for (const auto& [other, otherRating] : ratings) {
        if (other != player) others = static_cast<double>(otherRating);
      }
      const double expected = 1.0 / (1.0 + std::pow(10.0, (others - own) / 400.0));
      const double scored = winner == 0 ? 0.5 : (winner == player ? 1.0 : 0.0);
      results[std::to_string(player)] = {{"BaseScore", rating},
                                         {"Delta", std::lround(RatingFactor * (scored - expected))}};
    }
    outcomes[std::to_string(winner)] = {{"Results", std::move(results)}};
  }
  return outcomes;
}

}  // namespace Vevidu::Tools::LocalServices
