#pragma once

// Test support: the league widgets' world, for the leagues feature's screen
// tests. Use it where a test opens a league dialog or the table: the UI over
// the headless renderer, the league world over a scripted social service
// with the manager in the service locator, the league commands and
// templates, and the baked English General sheet as the texts.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/testing/FakeLocalizer.h"
#include "common/text/CultureInfo.h"
#include "content/BakedLocalizationSheet.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "features/leagues/LeagueCommands.h"
#include "features/leagues/LeagueTemplates.h"
#include "features/leagues/LeaguesTestBed.h"
#include "schema/game/templates/LocalizationSheet.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game::Testing {

class LeagueScreensTestBed {
 public:
  static constexpr std::int64_t kMe = LeaguesTestBed::kMe;

  explicit LeagueScreensTestBed(Engine::HarnessConfig config = {}) : ui(config) {
    Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
    LoadGeneralSheet();
    LeagueCommands::Register(world.bed.Registry);
    RegisterLeagueTemplates();
    Engine::TemplateRegistry::Main().Register(LeaguesTestContent::CoinIcon, [](Engine::NodeBuilder& root) {
      root.Stretch().Panel(Engine::Color::FromBytes(246, 190, 60), 60);
    });
    world.bed.Record().set_id(kMe);
  }
  ~LeagueScreensTestBed() { ServiceLocator::SetLeagues(nullptr); }

  // The thirteen tiers of the game, 30 members in the player's division with
  // the player 12th, and a reward for each of the first ten places.
  // `effects` are live-ops effects, each in a window of its own that ends in an hour.
  void StartSeason(std::int32_t stay = 20, std::int32_t promotion = 5, const std::string& league = "Pro2",
                   const std::vector<JsonValue>& effects = {}) {
    JsonValue config = LeaguesTestBed::League({{"WinMatch", 10}}, TierIds());
    for (auto& tier : config["Tiers"]) {
      tier["StayCount"] = stay;
      tier["PromotionCount"] = promotion;
      tier["Rewards"] = Rewards();
    }
    config["Tiers"][7]["BonusRewardPercentage"] = 0.125;
    world.Start(config, effects, league, false);
    JsonValue scores = JsonValue::array();
    for (std::int32_t i = 0; i < 30; ++i) {
      const std::int64_t id = i == 11 ? kMe : 100 + i;
      scores.push_back({{"PlayerId", id}, {"Score", 3000 - 90 * i}});
    }
    world.leagues->LoadLeagueLeaderboard({{"EventId", 9}, {"Scores", scores}});
    ServiceLocator::SetLeagues(world.manager.get());
  }

  // The game clock's now, Unix seconds.
  static std::int64_t Noon() { return LeaguesTestBed::kNoon; }

  static std::vector<std::string> TierIds() {
    return {"Beginner1", "Beginner2", "Beginner3", "Rookie1", "Rookie2", "Rookie3", "Pro1",
            "Pro2",      "Pro3",      "Genius",    "Genius2", "Genius3", "Champion"};
  }

  // A frame of the game: the harness, then the command pipeline. Each first
  // waits for the replies in flight, as a phone's frames would have them by
  // then, so a count of frames is a count of exchanges however busy the machine.
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) {
      Engine::HttpClient::Main().AwaitReplies(std::chrono::seconds(20));
      ui.Harness.Frame();
      world.bed.Manager().Update();
    }
  }

  UiTestBed ui;
  LeaguesTestBed world;
  Common::FakeLocalizer localizer;

 private:
  static JsonValue Rewards() {
    JsonValue tiers = JsonValue::array();
    const struct {
      std::int32_t from, to, coins;
      const char* icon;
    } places[] = {{0, 0, 500, "Gold"}, {1, 2, 300, "Silver"}, {3, 9, 100, "Bronze"}};
    for (const auto& place : places) {
      tiers.push_back({{"ThresholdType", 0},
                       {"StartThreshold", place.from},
                       {"EndThreshold", place.to},
                       {"Presentation", place.icon},
                       {"Rewards",
                        {{"Grants", JsonValue::array({{{"grantType", "ResourceGrant"},
                                                       {"grantSubject", "coins"},
                                                       {"grantAmount", place.coins}}})}}}});
    }
    return {{"Tiers", tiers}};
  }

  void LoadGeneralSheet() {
    const std::string name = game::LookupName(game::General);
    std::ifstream file(std::filesystem::path(VEVIDU_SHEETS_DIR) / (name + ".txt"));
    if (!file) throw std::runtime_error("No baked sheet " + name);
    std::stringstream text;
    text << file.rdbuf();
    std::vector<std::string> errors;
    for (const auto& [key, phrase] : BakedLocalizationSheet::Parse(text.str(), name, errors)) {
      localizer.SetPhrase(game::General, key, phrase);
    }
    // The game's localizer folds the case of the keys it is asked for; the fake one does not.
    for (const char* key : {"LeagueBoostLocked", "LeagueActionDesc_WinMatch", "LeagueActionDesc_WinMatchDJ",
                            "LeagueActionDesc_PlayMatch"}) {
      localizer.SetPhrase(game::General, key,
                          localizer.Localize(game::General, BakedLocalizationSheet::FormatKey(key), {}));
    }
    for (const std::string& tier : TierIds()) {
      const std::string key = "LeagueName_" + tier;
      localizer.SetPhrase(game::General, key,
                          localizer.Localize(game::General, BakedLocalizationSheet::FormatKey(key), {}));
    }
  }
};

}  // namespace Vevidu::Game::Testing
