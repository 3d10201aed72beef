#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "services/discovery/discovery.pb.h"
#include "ui/loading/BaseDependencyAction.h"

namespace Vevidu::Game {

class StartupContext;
namespace Shell {
class Environment;
}

// The first step on the network: asks discovery for the app's configuration,
// hands out the server time, the geo data and the raw payloads, then applies
// the gates that end the start-up here (maintenance, geo restriction, an app
// older than the minimum version). The environment takes the configuration
// only once every gate has passed.
class ServiceDiscoveryDependencyAction : public BaseDependencyAction {
 public:
  static constexpr const char* LoadFailedMessage = "Failed to load service configuration properly";
  static constexpr const char* MaintenanceHeader = "Maintenance";
  static constexpr const char* GeoRestrictedHeader = "Oops!";
  static constexpr const char* GeoRestrictedText =
      "This application isn't available in your country just yet, please try again later!";
  static constexpr const char* NewVersionHeader = "New Version";
  static constexpr const char* NewVersionText = "A new version is available, please update to continue!";

  explicit ServiceDiscoveryDependencyAction(StartupContext& context) : context_(context) {}

  Engine::Task<void> Execute() override;
  std::vector<StepClass> GetDependencies() const override;
  // The System text "loading_service_discovery".
  std::string GetDescription() override;

  // Never fails the step: a payload that is not a JSON object is logged and skipped.
  static void LoadInstrumentationPayload(const std::string& payload);
  static void LoadTraceConfiguration(const nlohmann::ordered_json& trace);
  // "True"/"False" in any letter case; the default otherwise.
  static bool SafeParseBool(const google::protobuf::Map<std::string, std::string>& values, const std::string& key,
                            bool defaultValue);
  // The service's switch "adsEnabled" (on unless "false"), for the ad step
  // still to run and the analytics already made.
  static void ApplyAdsSwitch(const google::protobuf::Map<std::string, std::string>& extra);
  // The reply's geo data (or its absence) for the country checks, the crash
  // reports and the log form of the environment.
  static void ApplyGeoIp(const Services::Discovery::GeoIpInformation* geo, Shell::Environment& environment);

 private:
  // False when a gate failed the step.
  bool PassGates();
  // A fresh cross-promotion manager over the reply's promotion text, and the
  // rate-app manager over the store's review; both in the service locator.
  void StartPromotionPrompts(const std::string& xPromosPayload);

  StartupContext& context_;
};

}  // namespace Vevidu::Game
