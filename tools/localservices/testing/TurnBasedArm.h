#pragma once

// Test support: the discovery seed rewritten so that the services run the
// turn-based experiment with every player in its turn-based arm.

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Vevidu::Tools::LocalServices {

inline void EnrolInTheTurnBasedArm(const std::filesystem::path& seedsDirectory) {
  const auto file = seedsDirectory / "discovery.json";
  std::ifstream in(file);
  auto seed = nlohmann::ordered_json::parse(in, nullptr, false);
  if (!seed.is_object()) throw std::runtime_error("No discovery seed in " + seedsDirectory.string());
  in.close();
  const nlohmann::json treatments = nlohmann::json::array(
      {{{"Weight", 1},
        {"RemoteConfigChanges", nlohmann::json::array({{{"RemoteConfigKey", "turn_based"}, {"NewValue", "1"}}})}}});
  seed["experiments"]["turn_based"] = {
      {"experimentName", "turn_based"}, {"treatmentsRaw", treatments.dump()}, {"hashRate", 100}};
  std::ofstream(file, std::ios::trunc) << seed.dump(2);
}

}  // namespace Vevidu::Tools::LocalServices
