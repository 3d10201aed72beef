// Reads arbitrary bytes as one "Match" action to the local social service:
// the first byte picks the action, the rest is the body, sent with a valid
// tag and, when it is a JSON object, the player's valid session tokens and a
// match of theirs in place of any "MatchId". Nothing may fault, every answer
// is a social reply, and every match answered is one the caller plays in,
// with the keys a client needs to read it.

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "common/HashUtils.h"
#include "tools/localservices/IdentityRoute.h"
#include "tools/localservices/MatchRoute.h"
#include "tools/localservices/ServiceIds.h"
#include "tools/localservices/ServiceStore.h"
#include "tools/localservices/SocialRoute.h"
#include "tools/localservices/UrlSigner.h"

namespace {

using Json = nlohmann::ordered_json;
using namespace Vevidu::Tools::LocalServices;

// Used both to build the social route and to tag requests in Send; the two must agree or the tag
// will not match.
constexpr const char* kSalt = "0123456789abcdef0123456789abcdef";

// What NewAccount reads from an identity reply. Requests need both tokens, and PlayerId is the id
// the checks compare with.
struct Account {
  std::string UserToken;
  std::string GameToken;
  std::int64_t PlayerId = 0;
};

// A complete local service in a temporary directory, with two accounts and one match already
// opened. The process id in the directory name keeps parallel fuzzing processes apart.
struct Service {
  Service()
      : directory(std::filesystem::temp_directory_path() / ("fuzz-match-" + std::to_string(::getpid()))),
        store(Prepare(directory) / "services.sqlite"),
        identity(store),
        signer("fuzz-signing-key"),
        matches(store, signer, ids, directory),
        social(store, directory, kSalt) {
    // The routes are joined before the first match request, which passes through the social route.
    social.SetIdentity(identity);
    social.SetMatches(matches);
    matches.SetBaseUrl("https://127.0.0.1:1");
    player = NewAccount("fuzz-device");
    opponent = NewAccount("fuzz-opponent");
    const Json opened = Reply("FindMatch", Body(player, Json{{"QueueName", "q"}}).dump());
    matchId = opened["NewMatch"]["UniqueId"].get<std::string>();
    // The opponent asks for the same queue once the player's match is open; this reply is not
    // read.
    Reply("FindMatch", Body(opponent, Json{{"QueueName", "q"}}).dump());
  }
  ~Service() {
    // The error code overload reports failure without throwing, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  }

  static std::filesystem::path Prepare(const std::filesystem::path& directory) {
    // Clears what an earlier process with the same id may have left behind.
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    // The stream is a temporary, closed at the end of the statement, so the file is fully written
    // before anything reads it.
    std::ofstream(directory / "social.json")
        << R"({"avatarOptions":["Avatar:Anon"],"blockedWords":["idiot"],)"
           R"("bots":[{"playerId":9000000001,"appId":7001,"screenName":"Bot#0001","avatarUrl":"Avatar:Anon"}]})";
    // One format expires after 60 seconds and the other has expiry off, so requests can meet both
    // settings.
    std::ofstream(directory / "matches.json")
        << R"({"defaultMatchLimit":3,"defaultRating":1200,"expiry":{"enabled":true,"seconds":60,"reminders":[30]},)"
           R"("formats":[{"FormatName":"Default","BotsEnabled":true,"EnableExpiry":true,"ExpirySeconds":60,)"
           R"("GracePeriod":5},{"FormatName":"Fast","EnableExpiry":false}]})";
    return directory;
  }
  static std::chrono::system_clock::time_point Now() { return std::chrono::system_clock::now(); }

  Account NewAccount(const std::string& device) {
    const Json account{{"appId", 7001}, {"credentials", {{{"credentialType", 1}, {"credentialKey", device}}}}};
    const auto reply =
        Json::parse(identity.Handle({"POST", "/Identity", {{"Action", "CreateAccount"}}, account.dump()}, Now()).Body);
    // The first token belongs to the user account, the second to its first game account, whose id
    // becomes PlayerId.
    return {reply["Account"]["sessionToken"].get<std::string>(),
            reply["Account"]["gameAccounts"][0]["sessionToken"].get<std::string>(),
            reply["Account"]["gameAccounts"][0]["GameAccountId"].get<std::int64_t>()};
  }

  // Overwrites any tokens already in the body, so input cannot replace the valid ones. The body
  // must be a JSON object.
  static Json Body(const Account& account, Json body) {
    body["GameSessionToken"] = account.GameToken;
    body["UserSessionToken"] = account.UserToken;
    return body;
  }

  ServiceReply Send(const std::string& matchAction, const std::string& body) {
    ServiceRequest request{"POST", "/SocialCompressed", {{"Action", "Match"}, {"MatchAction", matchAction}}, body, {}};
    // The tag is the MD5 of the body, a colon and the salt, so the body must be final before Send.
    // For the body {} the hashed text is {}: followed by the salt.
    const std::string tagged = body + ":" + kSalt;
    request.Headers.emplace_back("Session-Id",
                                 Vevidu::Common::HashUtils::CreateMD5(
                                     std::span(reinterpret_cast<const std::uint8_t*>(tagged.data()), tagged.size())));
    return social.Handle(request, Now());
  }

  Json Reply(const std::string& matchAction, const std::string& body) {
    // With exceptions off, a body that is no JSON gives a discarded value instead of throwing.
    return Json::parse(Send(matchAction, body).Body, nullptr, false);
  }

  // Members are built in this order, whatever the initializer list says. The store needs the
  // directory, and the routes need the store, signer and ids above them.
  std::filesystem::path directory;
  ServiceStore store;
  IdentityRoute identity;
  UrlSigner signer;
  ServiceIds ids;
  MatchRoute matches;
  SocialRoute social;
  Account player;
  Account opponent;
  std::string matchId;
};

// The count must match the list: a missing entry would be a null pointer, which cannot become a
// std::string.
constexpr std::array<const char*, 17> kActions = {
    "FindMatch",          "CreateCustomMatch", "StartMatch",    "UpdateMatchState", "PassTurn",
    "CompleteMatch",      "ConcedeMatch",      "ExtendMatch",   "PostMessage",      "DepositStakes",
    "ClearRecentMatches", "UpdateBlockList",   "SetMatchLimit", "AdminSetELO",      "Register",
    "RefreshMatches",     "Unknown",
};

void CheckRecord(const Json& record, std::int64_t caller) {
  if (!record.is_object() || !record["UniqueId"].is_string() || !record["Players"].is_array()) std::abort();
  bool plays = false;
  // An entry of another JSON type just compares unequal, so it never counts as the caller.
  for (const auto& id : record["Players"]) plays = plays || id == caller;
  if (!plays || !record["ReadStorageURL"].is_object() || !record["WriteStorageURL"].is_object() ||
      !record["ChatRoomConfiguration"].is_object() || !record["Status"].is_string()) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Shared by all inputs of the process, so matches and settings changed by one input are still
  // there for the next.
  static Service service;
  if (size == 0) return 0;
  // The remainder keeps any byte in range: 16 picks Unknown, 17 wraps round to FindMatch and 20
  // picks UpdateMatchState.
  const std::string action = kActions[data[0] % kActions.size()];
  std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
  if (Json json = Json::parse(body, nullptr, false); json.is_object()) {
    // Replaced only when present, so requests that lack a match id are tried as well.
    if (json.contains("MatchId")) json["MatchId"] = service.matchId;
    // The replace handler substitutes invalid UTF-8, where the default one would throw. A body
    // that is no object skips this step and goes out byte for byte, without tokens.
    body = Service::Body(service.player, json).dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  const ServiceReply reply = service.Send(action, body);
  // Only the unknown action may answer 404. A refusal of a known action still has to come with
  // status 200 and say so in Successful and ErrorCode.
  if (reply.Status == 404 && action == "Unknown") return 0;
  if (reply.Status != 200) std::abort();
  const Json answer = Json::parse(reply.Body, nullptr, false);
  if (!answer.is_object() || !answer["Successful"].is_boolean() || !answer["ErrorCode"].is_number_integer()) {
    std::abort();
  }
  // NewMatch, MatchState and MyState are optional, and each is checked only when the answer holds
  // it.
  if (const auto match = answer.find("NewMatch"); match != answer.end()) CheckRecord(*match, service.player.PlayerId);
  if (const auto state = answer.find("MatchState"); state != answer.end()) {
    for (const auto& [id, match] : (*state)["MatchData"].items()) CheckRecord(match, service.player.PlayerId);
  }
  if (const auto me = answer.find("MyState"); me != answer.end() && (*me)["PlayerId"] != service.player.PlayerId) {
    std::abort();
  }
  return 0;
}
