/*
 * Builds a discovery reply from a seed file that is read again on each request, so an edit to the
 * seed shows without a restart. The data passes through three forms: raw text for the host mark, a
 * JSON tree for the app check, the clock and the blocks, and a protobuf message whose JSON form is
 * the body. Handle works on its own copies and keeps nothing between calls.
 */
#include "tools/localservices/DiscoveryRoute.h"

#include <google/protobuf/util/json_util.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <utility>

#include "services/discovery/discovery.pb.h"

namespace Vevidu::Tools::LocalServices {

namespace {

// Each include flag and the reply members it brings.
const std::pair<const char*, std::vector<const char*>> kBlocks[] = {
    {"IncludeCatalog", {"fullCatalog"}},
    {"IncludeInstruments", {"instrumentsConfiguration"}},
    {"IncludeAds", {"adsConfiguration"}},
    {"IncludeAdsPlatform", {"adsPlatformConfiguration"}},
    {"IncludeMOTDs", {"motdsConfiguration"}},
    {"IncludeXPromos", {"xPromosConfiguration"}},
    {"IncludeRC", {"remoteConfig", "experiments"}},
};

constexpr const char* kContentHostMark = "{contentHost}";

ServiceReply Text(int status, std::string text) { return {status, "text/plain", std::move(text)}; }

}  // namespace

DiscoveryRoute::DiscoveryRoute(std::filesystem::path seedsDirectory) : seedFile_(seedsDirectory / "discovery.json") {}

ServiceReply DiscoveryRoute::Handle(const ServiceRequest& request, const std::string& contentHost,
                                    std::chrono::system_clock::time_point now) const {
  if (request.QueryValue("Action") != "Discover") return Text(400, "Unknown action");
  const std::string appId = request.QueryValue("AppId");
  if (appId.empty()) return Text(400, "AppId is missing");

  // A file that cannot be opened reads as empty text, which fails the parse below and ends in the
  // same 500 as malformed JSON.
  std::ifstream in(seedFile_);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Pictures named in the seed's configurations come from this host's content route.
  for (auto at = text.find(kContentHostMark); at != std::string::npos; at = text.find(kContentHostMark, at))
    text.replace(at, std::strlen(kContentHostMark), contentHost);
  auto seed = nlohmann::ordered_json::parse(text, nullptr, false);
  if (!seed.is_object()) return Text(500, "The discovery seed is not a JSON object");
  // The reference points into an ordered_json object, which stores its members in a vector. Adding
  // a member to the seed can move them, so app must not be used once currentTimeNano is set.
  auto& app = seed["appDetails"];
  if (app.contains("appId")) {
    const auto& seeded = app["appId"];
    // A seed may give the id as a number: 123 dumps to "123" and matches the query's text.
    if ((seeded.is_string() ? seeded.get<std::string>() : seeded.dump()) != appId) return Text(404, "Unknown app");
  }
  app["appConfiguration"]["cdnUrl"] = contentHost;
  const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
  seed["currentTimeNano"] = std::to_string(nanos);
  for (const auto& [flag, members] : kBlocks) {
    // Only the exact text "true" keeps a block; a missing flag, "True" or "1" drops it.
    if (request.QueryValue(flag) == "true") continue;
    for (const char* member : members) seed.erase(member);
  }

  Services::Discovery::ServiceDiscoveryResponse reply;
  // With default options a field that the schema lacks is an error, so a misspelt seed member ends
  // in the 500 below.
  const auto parsed = google::protobuf::util::JsonStringToMessage(seed.dump(), &reply);
  if (!parsed.ok()) return Text(500, "The discovery seed does not fit the schema: " + parsed.ToString());
  std::string body;
  google::protobuf::util::MessageToJsonString(reply, &body);
  return {200, "application/json", body};
}

}  // namespace Vevidu::Tools::LocalServices
