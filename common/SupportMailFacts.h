#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"

namespace Vevidu::Common {

// The geo data of the discovery reply, as far as the support mail reads it.
struct SupportMailGeo {
  std::string Country;     // display text
  std::string CountryIso;  // "US", "FR", ...
};

// What the support mail reports about the player, the build and the device,
// read at the moment the mail is prepared.
struct SupportMailFacts {
  // The build's constants: display name, numeric id in the maker's services
  // and support address (a setting).
  std::string AppDisplayName;
  std::string AppId;
  std::string SupportAddress;

  std::int64_t PlayerId = 0;
  // Only while the social service is online.
  std::optional<std::string> ScreenName;
  std::string AppVersion;  // dotted form
  DateTime InstallDate;
  DateTime GameNow;   // the game clock, UTC
  DateTime LocalNow;  // the device's local clock
  DateTime UtcNow;    // the device's UTC clock
  std::string Platform;
  std::string DeviceModel;
  std::string OperatingSystem;
  std::string DeviceId;
  // Absent until the discovery reply arrived.
  std::optional<SupportMailGeo> Geo;
  std::int32_t LifetimeSpendCents = 0;
  std::int32_t LifetimeSubscriptionSpendCents = 0;
  // The player's revenue code, "(12-5s)".
  std::string RevenueCode;
  std::int64_t SessionSeconds = 0;
  // 0 while the player record has no history.
  std::int32_t ForcedInterstitialsSeen = 0;
  std::string InstallNetwork;
  std::optional<std::string> PushToken;
};

// Reads the facts from the player record and the services that hold them;
// a fact that cannot be read (no player, no profile) faults the task.
class ISupportMailFacts {
 public:
  virtual ~ISupportMailFacts() = default;
  virtual Engine::Task<SupportMailFacts> Read() = 0;
};

// Uploads the player's recent log so that support can match a mail to it.
class ILogSpooler {
 public:
  virtual ~ILogSpooler() = default;
  virtual Engine::Task<bool> UploadLogs() = 0;
};

}  // namespace Vevidu::Common
