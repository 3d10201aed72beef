/*
 * Checks the country tests, the stored difficulty and the main-thread test of GameState through
 * its static interface.
 */
#include "common/hub/GameState.h"

#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/testing/HubScope.h"
#include "engine/device/Prefs.h"

namespace Vevidu::Game {
namespace {

TEST(GameStateTest, TheCountryTestsReadTheGeoDataOfDiscovery) {
  HubScope hubs;
  struct Case {
    std::optional<std::string> iso;
    bool euOrUk;
    bool usa;
  };
  // The two tests treat letter case differently: "de" fails the EU test, while "us" passes the USA
  // one. "UK" counts and "GB" does not.
  const std::vector<Case> cases = {
      {std::nullopt, false, false}, {"", false, false},   {"DE", true, false},
      {"de", false, false},         {"GB", false, false}, {"UK", true, false},
      {"US", false, true},          {"us", false, true},  {"USA", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.iso.value_or("(none)"));
    GameState::SetGeoIpCountryIso(c.iso);
    EXPECT_EQ(GameState::IsEUorUK(), c.euOrUk);
    EXPECT_EQ(GameState::IsUSA(), c.usa);
  }
}

TEST(GameStateTest, TheGameDifficultyIsKeptInTheDevicePreferences) {
  auto& prefs = Engine::Prefs::Device();
  // A value left by an earlier run would hide the empty default, so the key is deleted first, and
  // again at the end.
  prefs.DeleteKey("LastGameDifficulty");
  EXPECT_EQ(GameState::CurrentGameDifficulty(), "");
  GameState::SetCurrentGameDifficulty("hard");
  EXPECT_EQ(GameState::CurrentGameDifficulty(), "hard");
  EXPECT_EQ(prefs.GetString("LastGameDifficulty"), "hard");
  prefs.DeleteKey("LastGameDifficulty");
}

TEST(GameStateTest, OnlyTheStartingThreadIsTheMainThread) {
  EXPECT_TRUE(GameState::IsMainThread());
  // The async policy forces another thread; a deferred call would run inside get() on this thread
  // and return true.
  EXPECT_FALSE(std::async(std::launch::async, [] { return GameState::IsMainThread(); }).get());
}

}  // namespace
}  // namespace Vevidu::Game
