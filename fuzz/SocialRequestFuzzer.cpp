// Reads arbitrary bytes as one command to the local social service: the
// first byte picks the action, the rest is the body, sent with a valid tag
// and, when it is a JSON object, the player's valid session tokens. Nothing
// may fault, every answer is a social reply or a refusal by status, and a
// profile answered as the caller's is the caller's.

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "common/HashUtils.h"
#include "tools/localservices/IdentityRoute.h"
#include "tools/localservices/ServiceStore.h"
#include "tools/localservices/SocialRoute.h"

namespace {

using Json = nlohmann::ordered_json;
using namespace Vevidu::Tools::LocalServices;

// Given to the social route at construction and hashed into each request's tag below; both sides
// must use the same value for the tag to match.
constexpr const char* kSalt = "0123456789abcdef0123456789abcdef";

// Holds the services and one signed-up player. Members are built in declaration order, and the
// order matters: the directory path comes first, Prepare fills that directory while the store's
// path is being formed, and both routes then take the finished store.
struct Service {
  Service()
      : directory(std::filesystem::temp_directory_path() / ("fuzz-social-" + std::to_string(::getpid()))),
        store(Prepare(directory) / "services.sqlite"),
        identity(store),
        social(store, directory, kSalt) {
    social.SetIdentity(identity);
    // The account is made through the identity route itself, so the tokens and player id read from
    // the reply are ones the store knows.
    const Json account{{"appId", 7001}, {"credentials", {{{"credentialType", 1}, {"credentialKey", "fuzz-device"}}}}};
    const auto reply =
        Json::parse(identity.Handle({"POST", "/Identity", {{"Action", "CreateAccount"}}, account.dump()}, Now()).Body);
    userToken = reply["Account"]["sessionToken"].get<std::string>();
    gameToken = reply["Account"]["gameAccounts"][0]["sessionToken"].get<std::string>();
    playerId = reply["Account"]["gameAccounts"][0]["GameAccountId"].get<std::int64_t>();
  }
  ~Service() {
    // The overload taking an error code reports failure without throwing; an exception leaving a
    // destructor would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  }

  static std::filesystem::path Prepare(const std::filesystem::path& directory) {
    // Process ids are reused, so a directory left by an earlier run could carry the same name;
    // wiping it makes each run start from an empty store.
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    std::ofstream(directory / "social.json")
        << R"({"avatarOptions":["Avatar:Anon"],"blockedWords":["idiot"],)"
           R"("bots":[{"playerId":9000000001,"appId":7001,"screenName":"Bot#0001","avatarUrl":"Avatar:Anon"}]})";
    return directory;
  }
  static std::chrono::system_clock::time_point Now() { return std::chrono::system_clock::now(); }

  std::filesystem::path directory;
  ServiceStore store;
  IdentityRoute identity;
  SocialRoute social;
  std::string userToken;
  std::string gameToken;
  std::int64_t playerId = 0;
};

// Each entry is an action, optionally followed by one more query parameter after an ampersand. The
// input's first byte selects by position, so reordering or inserting entries changes which action
// an existing corpus file exercises.
constexpr std::array<const char*, 12> kQueries = {
    "Init",
    "UpdateScreenName",
    "UpdatePrivateProfile",
    "UpdateProfilePicture",
    "UpdateFollowing",
    "ClaimInstallAttribution",
    "PlayerReporting&ReportAction=ProfilePicture",
    "ResolveProfiles",
    "Search&SearchAction=FindPlayer",
    "UpdateMeta",
    "Notifications",
    "Unknown",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built on the first call and shared by all later ones, so what one input stores is still there
  // for the next.
  static Service service;
  if (size == 0) return 0;
  // The remainder keeps the index in range: a first byte of 14 gives 14 % 12 = 2,
  // UpdatePrivateProfile.
  const std::string query = kQueries[data[0] % kQueries.size()];
  std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
  // With exceptions turned off, malformed text parses to a discarded value, which is no object, so
  // such a body goes out byte for byte as it came.
  if (Json json = Json::parse(body, nullptr, false); json.is_object()) {
    // Overwrites any tokens the input carried, so an object body speaks for the account made
    // above.
    json["GameSessionToken"] = service.gameToken;
    json["UserSessionToken"] = service.userToken;
    body = json.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  ServiceRequest request{"POST", "/SocialCompressed", {}, body, {}};
  const auto amp = query.find('&');
  request.Query.emplace_back("Action", query.substr(0, amp));
  if (amp != std::string::npos) {
    const auto equals = query.find('=', amp);
    // For "Search&SearchAction=FindPlayer" the ampersand is at 6 and the equals sign at 19, so the
    // key is the 12 characters from 7 and the value starts at 20.
    request.Query.emplace_back(query.substr(amp + 1, equals - amp - 1), query.substr(equals + 1));
  }
  // Must follow the token insertion, because the tag covers the body exactly as sent.
  const std::string tagged = body + ":" + kSalt;
  request.Headers.emplace_back("Session-Id", Vevidu::Common::HashUtils::CreateMD5(std::span(
                                                 reinterpret_cast<const std::uint8_t*>(tagged.data()), tagged.size())));
  const ServiceReply reply = service.social.Handle(request, Service::Now());
  // Not found is accepted for the unknown action alone; for the others, any status but 200 is a
  // failure.
  if (reply.Status == 404 && query == "Unknown") return 0;
  if (reply.Status != 200) std::abort();
  const Json answer = Json::parse(reply.Body, nullptr, false);
  if (!answer.is_object() || !answer["Successful"].is_boolean() || !answer["ErrorCode"].is_number_integer()) {
    std::abort();
  }
  // Only successful answers may carry this profile, and its id must be the one the account was
  // created with, whatever ids the body named.
  if (const auto me = answer.find("CurrentPlayer"); me != answer.end()) {
    if (!answer["Successful"].get<bool>() || (*me)["PlayerId"] != service.playerId) std::abort();
    if ((*me)["ScreenName"].get<std::string>().find('#') == std::string::npos) std::abort();
  }
  return 0;
}
