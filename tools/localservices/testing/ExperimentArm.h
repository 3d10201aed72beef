#pragma once

// Test support: the discovery seed rewritten so that one of the services'
// experiments puts every new player in one arm, where the seed itself draws
// the arm per player: a test that needs an arm's behaviour pins it.

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace Vevidu::Tools::LocalServices {

// `variant` is the value the arm gives the experiment's key of the same name.
inline void EnrolInTheExperimentArm(const std::filesystem::path& seedsDirectory, const std::string& experiment,
                                    int variant) {
  const auto file = seedsDirectory / "discovery.json";
  std::ifstream in(file);
  auto seed = nlohmann::ordered_json::parse(in, nullptr, false);
  if (!seed.is_object()) throw std::runtime_error("No discovery seed in " + seedsDirectory.string());
  in.close();
  const nlohmann::json treatments = nlohmann::json::array(
      {{{"Weight", 1},
        {"RemoteConfigChanges",
         nlohmann::json::array({{{"RemoteConfigKey", experiment}, {"NewValue", std::to_string(variant)}}})}}});
  seed["experiments"][experiment] = {
      {"experimentName", experiment}, {"treatmentsRaw", treatments.dump()}, {"hashRate", 100}};
  std::ofstream(file, std::ios::trunc) << seed.dump(2);
}

}  // namespace Vevidu::Tools::LocalServices
