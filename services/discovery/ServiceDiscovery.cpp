/*
 * Builds the discovery query, sends it and parses the answer twice. The first parse fills the
 * protobuf message; the second reads the raw text as ordered JSON, solely to recover the order of
 * the Android version map. A failed request gives an unloaded result, while a body the protobuf
 * parser refuses throws. The ordered reading comes after that check and raises no parse error of
 * its own.
 */
#include "services/discovery/ServiceDiscovery.h"

#include <google/protobuf/util/json_util.h>

#include <nlohmann/json.hpp>
#include <utility>

#include "common/net/HttpRequestManager.h"

namespace Vevidu::Services::Discovery {

namespace {

// The seven flags are adjacent bools, so swapped arguments compile without complaint. For app 17
// with only the last flag set, the fields are Action=Discover, AppId=17 and
// IncludeAdsPlatform=true.
Common::HttpFields QueryArgs(std::int64_t appId, bool fullCatalog, bool includeInstruments, bool includeAds,
                             bool includeMOTDs, bool includeXpromo, bool includeRC, bool includeAdsPlatform) {
  using SD = ServiceDiscovery;
  Common::HttpFields args = {{std::string(SD::ActionArg), "Discover"},
                             {std::string(SD::AppIdArg), std::to_string(appId)}};
  // A false flag leaves its key out; "false" is never sent.
  const std::pair<std::string_view, bool> flags[] = {
      {SD::FullCatalogArg, fullCatalog},
      {SD::InstrumentsArg, includeInstruments},
      {SD::AdsArg, includeAds},
      {SD::AdsPlatformArg, includeAdsPlatform},
      {SD::MOTDsArg, includeMOTDs},
      {SD::XPromosArg, includeXpromo},
      {SD::RCArg, includeRC},
  };
  for (const auto& [key, set] : flags) {
    if (set) args.emplace_back(std::string(key), "true");
  }
  return args;
}

// A member by its JSON name or its field name, as the parser accepts either; null when neither is there.
const nlohmann::ordered_json* Member(const nlohmann::ordered_json& object, std::string_view jsonName,
                                     std::string_view fieldName) {
  // Arrays, null and the discarded value of a failed parse all end here, so callers need no type
  // check of their own.
  if (!object.is_object()) return nullptr;
  // The JSON name is tried first and wins if an object carries both spellings.
  for (const auto name : {jsonName, fieldName}) {
    const auto found = object.find(std::string(name));
    if (found != object.end()) return &*found;
  }
  return nullptr;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> ServiceDiscovery::ManifestVersionMapInOrder(
    std::string_view rawReply) {
  std::vector<std::pair<std::string, std::string>> entries;
  // `ordered_json` keeps members as written. The last argument turns exceptions off: bad text
  // gives a discarded value, and the chain below then falls through to null.
  const auto reply = nlohmann::ordered_json::parse(rawReply, nullptr, false);
  const auto* app = Member(reply, "appDetails", "app_details");
  const auto* configuration = app ? Member(*app, "appConfiguration", "app_configuration") : nullptr;
  const auto* android = configuration ? Member(*configuration, "Android", "Android") : nullptr;
  const auto* map = android ? Member(*android, "manifestVersionMap", "manifest_version_map") : nullptr;
  if (!map || !map->is_object()) return entries;
  for (const auto& [key, value] : map->items()) {
    // An entry whose value is not a string is skipped, and the others are kept.
    if (value.is_string()) entries.emplace_back(key, value.get<std::string>());
  }
  return entries;
}

Engine::Task<ServiceDiscovery::ServiceDiscoveryResults> ServiceDiscovery::Discover(
    const Common::HttpRequestManager& requests, std::string servicesBaseUrl, std::int64_t appId, bool fullCatalog,
    bool includeInstruments, bool includeAds, bool includeMOTDs, bool includeXpromo, bool includeRC,
    bool includeAdsPlatform) {
  ServiceDiscoveryResults results;
  auto args = QueryArgs(appId, fullCatalog, includeInstruments, includeAds, includeMOTDs, includeXpromo, includeRC,
                        includeAdsPlatform);
  const Common::HttpResponse response =
      co_await requests.Get(servicesBaseUrl + std::string(ServiceDiscoveryPath), std::move(args), true, {}, true);
  // The result is still at its defaults here: no response and an empty version map.
  if (!response.Success) co_return results;
  auto reply = std::make_shared<ServiceDiscoveryResponse>();
  // Default settings: a member the schema does not know fails the whole parse.
  const auto status = google::protobuf::util::JsonStringToMessage(response.RawText.value_or(""), reply.get());
  if (!status.ok()) throw ServiceDiscoveryParseError("Failed to parse the discovery reply: " + status.ToString());
  results.ManifestVersionMapInOrder = ManifestVersionMapInOrder(*response.RawText);
  results.Response = std::move(reply);
  // Set only once `Response` holds the message; `ProductCatalogManager::Init` dereferences it on
  // the strength of this flag.
  results.LoadedSuccessfully = true;
  co_return results;
}

}  // namespace Vevidu::Services::Discovery
