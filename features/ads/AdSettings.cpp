/*
 * Turns the ad configuration JSON into per-platform settings, trying the text held by GameState
 * first and a bundled text resource second. Data flows downward: the load picks a root object,
 * each platform entry reads its own keys, and placements and providers are filled from nested
 * objects. Lookup helpers absorb missing or mistyped keys, while structural errors either skip one
 * entry or reject the whole document. Experiments can override a placement's switch during parsing
 * and again when the player's experiments arrive.
 */
#include "features/ads/AdSettings.h"

#include <stdexcept>

#include "common/hub/GameState.h"
#include "engine/core/Logger.h"
#include "engine/scene/Assets.h"
#include "player/Player.h"
#include "player/ports/IExperimentManager.h"

namespace Vevidu::Game {
namespace {

using Json = nlohmann::ordered_json;

Engine::Logger& SettingsLog() { return Engine::Logger::Get("Vevidu.Game.AdSettings"); }
Engine::Logger& PlatformLog() { return Engine::Logger::Get("Vevidu.Game.PlatformAdSettings"); }
Engine::Logger& PlacementLog() { return Engine::Logger::Get("Vevidu.Game.AdPlacementSettings"); }

// A missing key, a null or a value of another type reads as the default.
std::string StringOr(const Json& object, const char* key, std::string fallback = "") {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : fallback;
}

// Strict about type: the number 1 or the string "true" yields the fallback, not true.
bool BoolOr(const Json& object, const char* key, bool fallback = false) {
  const auto found = object.find(key);
  return found != object.end() && found->is_boolean() ? found->get<bool>() : fallback;
}

// The result points into the given document, so that document must outlive it. Null covers both an
// absent key and a value that is not an object.
const Json* ObjectAt(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_object() ? &*found : nullptr;
}

// Linear search by exact name. The returned list is the map's own entry, so pushing to it changes
// the map.
AdPlacementList* FindIn(AdPlacementMap& map, const std::string& name) {
  for (auto& [key, list] : map)
    if (key == name) return &list;
  return nullptr;
}

}  // namespace

// Only the name is mandatory; other missing fields become empty strings or false and the placement
// is still accepted.
bool AdPlacementSettings::Parse(const Json& object, const std::string& rawPlacementSettingsKey) {
  PlacementName = StringOr(object, "PlacementName");
  if (PlacementName.empty()) {
    PlacementLog().Error("Failed to parse placement settings, no name was provided");
    return false;
  }
  // The friendly name is the JSON key, not a field of the object, so placements listed in an array
  // under one key all share it.
  PlacementFriendlyName = rawPlacementSettingsKey;
  PlacementSize = StringOr(object, "Size");
  PlacementPosition = StringOr(object, "Position");
  PlacementColor = StringOr(object, "Color");
  PlacementStatsName = StringOr(object, "PlacementStatsName");
  ExperimentToSetEnabled = StringOr(object, "ExperimentToSetEnabled");
  Enabled = BoolOr(object, "Enabled");
  // Must follow the reads of the experiment name and Enabled, since it uses the first and may
  // overwrite the second.
  SetEnabledFromExperiment();
  return true;
}

void AdPlacementSettings::SetEnabledFromExperiment() {
  if (ExperimentToSetEnabled.empty()) return;
  auto* player = GameState::Player();
  // Without experiments the document's switch stands until the next call.
  if (player == nullptr || player->Experiments() == nullptr) return;
  // The variant replaces the document's value in both directions: variant 0 turns off a placement
  // marked Enabled, and variant 2 turns on one that was not.
  Enabled = player->Experiments()->GetVariant(ExperimentToSetEnabled, 0, true) > 0;
}

// Succeeds for any object; absent keys simply leave empty strings.
bool AdProviderSettings::Parse(const Json& object) {
  ApiKey = StringOr(object, "ApiKey");
  AppId = StringOr(object, "AppId");
  return true;
}

bool PlatformAdSettings::Parse(const Json& object, const std::string& platformName) {
  Enabled = BoolOr(object, "Enabled");
  MediationKey = StringOr(object, "MediationKey");
  AmazonAPSAppId = StringOr(object, "AmazonAPSAppId");
  // Checked before Enabled, so even a disabled platform needs a mediation key to be accepted.
  if (MediationKey.empty()) {
    PlatformLog().Error("Failed to parse platform ad settings " + platformName + " - no mediation key");
    return false;
  }
  PlatformName = platformName;
  // A disabled platform is a valid result with no placements or providers, so lookups on it find
  // nothing.
  if (!Enabled) return true;
  ParsePlacements(object, "Placements", platformName, Placements);
  ParsePlacements(object, "AmazonAPSPlacements", platformName, AmazonAPSPlacements);
  const Json* providers = ObjectAt(object, "Configuration");
  if (providers == nullptr) return true;
  for (const auto& [key, value] : providers->items()) {
    // One malformed provider is logged and skipped; the others still load.
    if (!value.is_object()) {
      PlatformLog().Error("Failed to parse provider config for " + key + " for platform " + platformName +
                          " was not a dictionary");
      continue;
    }
    AdProviderSettings provider;
    provider.Parse(value);
    Providers[key] = provider;
  }
  return true;
}

// Accepts either a single object or an array of objects per key. For example, "banner": [{...},
// {...}] with both names set gives one "banner" list holding two placements in array order.
void PlatformAdSettings::ParsePlacements(const Json& object, const std::string& placementsKey,
                                         const std::string& platformName, AdPlacementMap& map) {
  const Json* placements = ObjectAt(object, placementsKey.c_str());
  if (placements == nullptr) return;
  for (const auto& [name, value] : placements->items()) {
    if (ParseRawPlacement(value, name, platformName, map)) continue;
    // An object without a PlacementName also lands here, because its parse returned false. The
    // exception ends the whole load in LoadFromRaw, whereas the same object inside an array is
    // only logged and skipped.
    if (!value.is_array())
      throw std::runtime_error("placement configuration " + name + " is neither a placement nor a list of them");
    for (const auto& element : value) {
      if (ParseRawPlacement(element, name, platformName, map)) continue;
      PlatformLog().Error("Failed to parse placement configuration " + name + " for platform " + platformName +
                          " was not parseable as a single placement dictionary or an array of placement "
                          "dictionaries");
    }
  }
}

bool PlatformAdSettings::ParseRawPlacement(const Json& value, const std::string& rawPlacementName,
                                           const std::string& platformName, AdPlacementMap& map) {
  // Silent because an array is a normal input here; the caller then walks its elements.
  if (!value.is_object()) return false;
  auto placement = std::make_shared<AdPlacementSettings>();
  if (!placement->Parse(value, rawPlacementName)) {
    PlatformLog().Error("Failed to parse " + rawPlacementName + " for platform " + platformName);
    return false;
  }
  AdPlacementList* list = FindIn(map, rawPlacementName);
  // The list is created only after a placement has parsed, so a key whose entries all fail leaves
  // no empty list behind.
  if (list == nullptr) list = &map.emplace_back(rawPlacementName, AdPlacementList{}).second;
  list->push_back(std::move(placement));
  return true;
}

// Placements parsed before the experiments were available get their final switch here. Objects are
// updated in place, so anyone sharing a placement sees the new value, and repeated calls just read
// the variant again.
void PlatformAdSettings::OnPlayerExperimentsLoaded() {
  // Pre-bid slots take their switch only while parsing.
  for (auto& [name, list] : Placements)
    for (auto& placement : list) placement->SetEnabledFromExperiment();
}

AdPlacementList* PlatformAdSettings::Find(const std::string& friendlyName) { return FindIn(Placements, friendlyName); }

AdPlacementList* PlatformAdSettings::FindAmazonAPS(const std::string& slotName) {
  return FindIn(AmazonAPSPlacements, slotName);
}

std::optional<AdSettings> AdSettings::Load() {
  const std::string& raw = GameState::RawAdPlatformConfiguration();
  if (raw.empty()) {
    SettingsLog().Error("Didn't have backend ad platform config from discovery, falling back to baked config");
  } else {
    // Any failure inside the parse comes back as an empty optional, which leads on to the bundled
    // resource.
    if (auto settings = LoadFromRaw(raw)) return settings;
    SettingsLog().Error(
        "Backend ad platform config from discovery didn't parse correctly, falling back to baked config");
  }
  const auto resource = Engine::Assets::Main().LoadText(ResourceName);
  if (resource == nullptr) return std::nullopt;
  return LoadFromRaw(resource->Text());
}

std::optional<AdSettings> AdSettings::LoadFromRaw(const std::string& raw) {
  try {
    AdSettings settings;
    // Malformed text throws here and is turned into an empty result by the catch below. The parsed
    // document stays alive for the whole block because root points into it.
    const Json parsed = Json::parse(raw);
    if (!parsed.is_object()) {
      SettingsLog().Error("Failed to parse ad configuration - was not a dictionary");
      return std::nullopt;
    }
    const Json* root = ObjectAt(parsed, "applovin");
    if (root == nullptr) {
      SettingsLog().Error("Failed to parse applovin settings, falling back to non-specified (ironsource) settings");
      // Without an "applovin" object, the platform entries are looked up at the top level of the
      // document instead.
      root = &parsed;
    }
    // Both platforms are required whatever device is running: a document with a valid iOS entry
    // but no Android entry is rejected as a whole.
    if (!settings.LoadPlatformSettings(*root, "iOS")) {
      SettingsLog().Error("Failed to parse iOS settings");
      return std::nullopt;
    }
    if (!settings.LoadPlatformSettings(*root, "Android")) {
      SettingsLog().Error("Failed to parse Android settings");
      return std::nullopt;
    }
    return settings;
  } catch (const std::exception& fault) {
    SettingsLog().Error(std::string("Caught exception parsing ad mediation settings: ") + fault.what());
    return std::nullopt;
  }
}

bool AdSettings::LoadPlatformSettings(const Json& object, const std::string& platform) {
  const Json* entry = ObjectAt(object, platform.c_str());
  if (entry == nullptr) {
    SettingsLog().Error("Failed to parse platform settings for " + platform + " was not set");
    return false;
  }
  PlatformAdSettings settings;
  if (!settings.Parse(*entry, platform)) return false;
  // Stored only after a successful parse, so a half-filled platform never enters the map.
  PlatformSettings[platform] = std::move(settings);
  return true;
}

}  // namespace Vevidu::Game
