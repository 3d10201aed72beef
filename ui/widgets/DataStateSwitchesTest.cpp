/*
 * Checks the two components that pick a StateSwitch state from game data, one by experiment
 * variant and one by country. The fixture builds a switch with four named states, an inactive
 * driver node and a player whose experiments come from a fixed map. Each test adds components to
 * the driver, fills their fields and then activates the node, so the choice made on activation
 * sees the finished wiring. Later changes of the data are picked up by disabling and enabling the
 * component.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/GameState.h"
#include "common/hub/testing/HubScope.h"
#include "engine/scene/Node.h"
#include "engine/test/Harness.h"
#include "player/Player.h"
#include "player/ports/IExperimentManager.h"
#include "ui/widgets/EuOrUkStateSwitch.h"
#include "ui/widgets/ExperimentStateSwitch.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {
namespace {

using Engine::Node;

class FixedExperiments : public IExperimentManager {
 public:
  explicit FixedExperiments(std::map<std::string, std::int32_t> variants) : variants_(std::move(variants)) {}
  std::int32_t GetVariant(const std::string& name, std::int32_t defaultVal, bool /*allowOverrides*/) override {
    const auto it = variants_.find(name);
    // A name missing from the map yields the caller's default, which is how a test gets an
    // experiment that is not running.
    return it == variants_.end() ? defaultVal : it->second;
  }

 private:
  std::map<std::string, std::int32_t> variants_;
};

// A switch with the states "eu", "us", "control" and "treatment", each showing
// one child, and a driver on an inactive node that the test wires and activates.
class DataStateSwitchesTest : public ::testing::Test {
 protected:
  DataStateSwitchesTest() {
    Node& root = Node::Create("Root");
    switch_ = &root.AddComponent<StateSwitch>();
    for (const char* name : {"eu", "us", "control", "treatment"}) {
      switch_->Objects.push_back({name, {&Node::Create(name, &root)}});
    }
    driver_ = &Node::Create("Driver");
    // Switched off before any component is added, so that the tests can fill the fields first.
    driver_->SetActive(false);
    player_.SetExperiments(std::make_unique<FixedExperiments>(std::map<std::string, std::int32_t>{{"offer_test", 1}}));
    GameState::SetPlayer(&player_);
  }

  // Members are destroyed in reverse order, so the player goes before the hub scope and the
  // harness.
  Engine::Harness harness_;
  HubScope hubs_;
  Player player_;
  StateSwitch* switch_ = nullptr;
  Node* driver_ = nullptr;
};

TEST_F(DataStateSwitchesTest, AnExperimentSwitchShowsTheStateOfThePlayersVariant) {
  auto& experiment = driver_->AddComponent<ExperimentStateSwitch>();
  experiment.ExperimentName = "offer_test";
  experiment.StateSwitch = switch_;
  experiment.Variants = {{0, "control"}, {1, "treatment"}};
  driver_->SetActive(true);
  EXPECT_EQ(switch_->State(), "treatment");

  experiment.ExperimentName = "not_running";  // variant 0 by default
  // Changing the name alone does nothing: the variant is read again only on enable.
  experiment.SetEnabled(false);
  experiment.SetEnabled(true);
  EXPECT_EQ(switch_->State(), "control");
}

TEST_F(DataStateSwitchesTest, AVariantWithoutAnItemKeepsTheCurrentState) {
  switch_->SetState("eu");
  auto& experiment = driver_->AddComponent<ExperimentStateSwitch>();
  experiment.ExperimentName = "offer_test";
  experiment.StateSwitch = switch_;
  // The player's variant is 1 and the items cover 0 and 2, so no item matches and "eu" stays.
  experiment.Variants = {{0, "control"}, {2, "treatment"}};
  driver_->SetActive(true);
  EXPECT_EQ(switch_->State(), "eu");
}

TEST_F(DataStateSwitchesTest, ACountrySwitchTellsTheUsaFromEverywhereElse) {
  struct Case {
    std::optional<std::string> country;
    std::string state;
  };
  // Lower-case "us" counts as the USA too; an empty and an absent country both go to "eu".
  const std::vector<Case> cases{
      {"US", "us"}, {"us", "us"}, {"GB", "eu"}, {"FR", "eu"}, {"CA", "eu"}, {"", "eu"}, {std::nullopt, "eu"},
  };
  auto& country = driver_->AddComponent<EuOrUkStateSwitch>();
  country.StateSwitch = switch_;
  country.EuOrUkStateName = "eu";
  country.OtherStateName = "us";
  driver_->SetActive(true);
  for (const auto& c : cases) {
    GameState::SetGeoCountryIso(c.country);
    country.SetEnabled(false);
    country.SetEnabled(true);
    EXPECT_EQ(switch_->State(), c.state) << c.country.value_or("(no geo data)");
  }
}

TEST_F(DataStateSwitchesTest, ADriverWithoutASwitchDoesNothing) {
  auto& experiment = driver_->AddComponent<ExperimentStateSwitch>();
  experiment.ExperimentName = "offer_test";
  experiment.Variants = {{1, "treatment"}};
  driver_->AddComponent<EuOrUkStateSwitch>().EuOrUkStateName = "eu";
  driver_->SetActive(true);
  // Neither component got its StateSwitch reference, so the fixture's switch never received a
  // state.
  EXPECT_EQ(switch_->State(), std::nullopt);
}

}  // namespace
}  // namespace Vevidu::Game
