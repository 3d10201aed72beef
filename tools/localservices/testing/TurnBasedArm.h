#pragma once

// Test support: the discovery seed rewritten so that the services' turn-based
// experiment puts every new player in one of its arms: a test that plays a
// match of one model pins it, as the seed itself draws the arm per player.

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace Vevidu::Tools::LocalServices {

// `variant` is the arm's "turn_based" value: 0 classic, 1 turn-based.
inline void EnrolInTheTurnBasedExperimentArm(const std::filesystem::path& seedsDirectory, int variant) {
  const auto file = seedsDirectory / "discovery.json";
  std::ifstream in(file);
  auto seed = nlohmann::ordered_json::parse(in, nullptr, false);
  if (!seed.is_object()) throw std::runtime_error("No discovery seed in " + seedsDirectory.string());
  in.close();
  const nlohmann::json treatments = nlohmann::json::array(
      {{{"Weight", 1},
        {"RemoteConfigChanges",
         nlohmann::json::array({{{"RemoteConfigKey", "turn_based"}, {"NewValue", std::to_string(variant)}}})}}});
  seed["experiments"]["turn_based"] = {
      {"experimentName", "turn_based"}, {"treatmentsRaw", treatments.dump()}, {"hashRate", 100}};
  std::ofstream(file, std::ios::trunc) << seed.dump(2);
}

inline void EnrolInTheTurnBasedArm(const std::filesystem::path& seedsDirectory) {
  EnrolInTheTurnBasedExperimentArm(seedsDirectory, 1);
}

inline void EnrolInTheClassicArm(const std::filesystem::path& seedsDirectory) {
  EnrolInTheTurnBasedExperimentArm(seedsDirectory, 0);
}

}  // namespace Vevidu::Tools::LocalServices
