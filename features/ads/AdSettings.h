#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Vevidu::Game {

// One configured ad unit (or pre-bid slot) under its friendly name. The lists
// that hold them are handed out by reference, and override placements are
// inserted into them at run time, so placements are kept by pointer.
struct AdPlacementSettings {
  std::string PlacementName;  // the ad unit id; never empty once parsed
  std::string PlacementFriendlyName;
  std::string PlacementSize;
  std::string PlacementPosition;
  std::string PlacementColor;
  std::string PlacementStatsName;  // "highcpm" marks a high-CPM unit
  std::string ExperimentToSetEnabled;
  bool Enabled = false;

  bool Parse(const nlohmann::ordered_json& object, const std::string& rawPlacementSettingsKey);
  // The current player's variant of the switch decides, once experiments are set up.
  void SetEnabledFromExperiment();
};

using AdPlacementList = std::vector<std::shared_ptr<AdPlacementSettings>>;
// Friendly name -> placements in document order; the map keeps names in document order too.
using AdPlacementMap = std::vector<std::pair<std::string, AdPlacementList>>;

struct AdProviderSettings {
  std::string ApiKey;
  std::string AppId;

  bool Parse(const nlohmann::ordered_json& object);
};

// The ad settings of one platform. Without "Enabled" it has no placements,
// slots or providers, whatever the document holds under them.
struct PlatformAdSettings {
  std::string PlatformName;
  std::string MediationKey;
  std::string AmazonAPSAppId;
  bool Enabled = false;
  AdPlacementMap Placements;
  AdPlacementMap AmazonAPSPlacements;
  std::map<std::string, AdProviderSettings> Providers;

  bool Parse(const nlohmann::ordered_json& object, const std::string& platformName);
  // Throws when an entry is neither a placement nor a list of them: the whole document is then refused.
  static void ParsePlacements(const nlohmann::ordered_json& object, const std::string& placementsKey,
                              const std::string& platformName, AdPlacementMap& map);
  static bool ParseRawPlacement(const nlohmann::ordered_json& value, const std::string& rawPlacementName,
                                const std::string& platformName, AdPlacementMap& map);
  void OnPlayerExperimentsLoaded();

  // The stored list of a friendly name, none when absent.
  AdPlacementList* Find(const std::string& friendlyName);
  AdPlacementList* FindAmazonAPS(const std::string& slotName);
};

// The ad platform settings of every platform: from the discovery reply's
// text, else from the app's resource "ad_configuration.json". A document
// without valid "iOS" and "Android" entries gives none at all.
struct AdSettings {
  static constexpr const char* ResourceName = "ad_configuration.json";

  std::map<std::string, PlatformAdSettings> PlatformSettings;

  static std::optional<AdSettings> Load();
  static std::optional<AdSettings> LoadFromRaw(const std::string& raw);
  bool LoadPlatformSettings(const nlohmann::ordered_json& object, const std::string& platform);
};

}  // namespace Vevidu::Game
