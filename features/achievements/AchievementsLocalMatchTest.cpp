// The sample achievements scored by a whole local match, played through the
// match commands that the match's turn handler enqueues for the screens, and
// scored by the reports that handler makes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/time/TimeZoneInfo.h"
#include "content/testing/TestContentManager.h"
#include "features/achievements/AchievementCommands.h"
#include "features/achievements/AchievementsManager.h"
#include "match/testing/LocalMatchDriver.h"
#include "match/testing/MatchTestBed.h"
#include "player/Player.h"
#include "schema/game/events/ModelEvents.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

using Testing::LocalMatchDriver;

// The match content with the sample content's stand-alone achievements and their feature.
TestContentPack PackWithSampleAchievements(std::map<std::string, std::int32_t>& ids) {
  TestContentPack pack = LocalMatchDriver::Pack();
  TestContentManager sample{std::filesystem::path(VEVIDU_SAMPLE_CONTENT_PACK)};
  for (const game::EntityTemplate* et : sample.Manager().GetEntityTemplatesByTag(game::Achievement, false)) {
    if (et->components().achievement().achievement_group_etid() != 0) continue;
    const std::string name = sample.Manager().GetEntityTemplateName(et);
    ids[name] = et->entity_template_id();
    *pack.Add(et->entity_template_id(), name, {game::Achievement}).mutable_components() = et->components();
  }
  const game::EntityTemplate* feature = sample.Manager().GetEntityTemplateById(KnownETs::FeatureAchievements);
  *pack.Add(KnownETs::FeatureAchievements, "e_FeatureAchievements").mutable_components() = feature->components();
  return pack;
}

struct ScoredEvents {
  std::map<std::int32_t, int> count;
  void OnModel(game::ModelEvent& event) { ++count[event.achievement_scored().entity_template_id()]; }
};

class AchievementsLocalMatchTest : public ::testing::Test {
 protected:
  AchievementsLocalMatchTest() {
    Common::TimeZoneInfo::SetLocal(Common::TimeZoneInfo::FindSystemTimeZoneById("Etc/UTC"));
    bed = std::make_unique<Testing::MatchTestBed>(PackWithSampleAchievements(ids));
    ServiceLocator::SetUpDefaults();
    AchievementCommands::Register(bed->Registry());
    manager.Init();
    manager.SetNewDay(false);
    bed->Await(manager.RunUpdatePass());
    ServiceLocator::SetAchievements(&manager);
    game::SubscribeAchievementScoredModelEvent(bed->ActivePlayer(),
                                               ModelEventCallback(&events, &ScoredEvents::OnModel));
    driver = std::make_unique<LocalMatchDriver>(*bed);
  }
  ~AchievementsLocalMatchTest() override {
    ServiceLocator::SetAchievements(nullptr);
    driver.reset();
    bed.reset();
    Common::TimeZoneInfo::ResetLocal();
  }

  std::int32_t ScoreOf(const std::string& name) {
    const auto& states = bed->Record().achievement_states();
    const auto found = states.find(ids.at(name));
    return found != states.end() ? found->second.score() : -1;
  }
  int EventsOf(const std::string& name) { return events.count[ids.at(name)]; }
  void PlayAndCheck(std::uint32_t seed, LocalMatchDriver::Model model);

  std::map<std::string, std::int32_t> ids;
  std::unique_ptr<Testing::MatchTestBed> bed;
  AchievementsManager manager{AchievementsManager::Sources{[] { return true; }, [] { return true; }, nullptr}};
  ScoredEvents events;
  std::unique_ptr<LocalMatchDriver> driver;
};

int CardsOf(const game::PlayerTurnScore& slot, game::CardValue value) {
  return static_cast<int>(std::count_if(slot.cards().begin(), slot.cards().end(),
                                        [value](const game::Card& card) { return card.value() == value; }));
}

// Plays one match from a fixed seed and checks each sample achievement
// against the slots, points and outcome the match came to.
void AchievementsLocalMatchTest::PlayAndCheck(std::uint32_t seed, LocalMatchDriver::Model model) {
  ASSERT_TRUE(manager.IsEnabled());
  {
    driver->Seed(seed);
    const auto result = driver->Play("m" + std::to_string(seed), model, LocalMatchDriver::Submission::Handler);

    // Slot by slot: each Full House of 25 or more, and the aces of a slot (a joker counts once).
    int fullHouses = 0;
    int aces = 0;
    int aceSlots = 0;
    for (const game::MatchGameStateTurn& turn : result.myTurns) {
      for (const game::PlayerTurnScore& slot : turn.scores()) {
        if (slot.type() == game::FullHouse && slot.score() >= 25) ++fullHouses;
        const int slotAces = std::max(CardsOf(slot, game::Ace), CardsOf(slot, game::Joker) > 0 ? 1 : 0);
        if (slotAces > 0 && aces < 35) ++aceSlots;
        aces += slotAces;
      }
    }
    // A turn-based turn files its slot with the turn; a classic card's slots
    // are reported by the screen as each is scored, which no screen does here.
    if (model == LocalMatchDriver::Model::TurnBased) {
      EXPECT_EQ(ScoreOf("e_AchBigSlot"), fullHouses);
      EXPECT_EQ(EventsOf("e_AchBigSlot"), fullHouses);
      EXPECT_EQ(ScoreOf("e_AchAcesPlayed"), std::min(aces, 35)) << "the ladder's three goals add up to 35";
      EXPECT_EQ(EventsOf("e_AchAcesPlayed"), aceSlots);
      EXPECT_GT(aceSlots, 0) << "the seed plays aces";
    }

    // Every turn's points add up to the last goal (1000); the best turn's
    // points (without the upper bonus) become the score at each new high, up to 120.
    int points = 0;
    int pointEvents = 0;
    int best = 0;
    int bestEvents = 0;
    for (const game::MatchGameStateTurn& turn : result.myTurns) {
      if (turn.score() > 0 && points < 1000) ++pointEvents;
      points = std::min(1000, points + turn.score());
      const int turnPoints = turn.score() - turn.bonus_points();
      if (turnPoints > best && best < 120) ++bestEvents;
      best = std::min(120, std::max(best, turnPoints));
    }
    EXPECT_EQ(ScoreOf("e_AchTurnPoints"), points);
    EXPECT_EQ(EventsOf("e_AchTurnPoints"), pointEvents);
    EXPECT_EQ(ScoreOf("e_AchBestTurn"), best);
    EXPECT_EQ(EventsOf("e_AchBestTurn"), bestEvents);

    // A practice match against the bot is no classic match: its end reports
    // nothing, so the match-end achievements neither score nor reset.
    for (const char* matchEnd : {"e_AchWeekendMatches", "e_AchDailyWins", "e_AchWinStreak"}) {
      EXPECT_EQ(ScoreOf(matchEnd), 0) << matchEnd;
      EXPECT_EQ(EventsOf(matchEnd), 0) << matchEnd;
    }
    EXPECT_FALSE(result.grants.empty()) << "the match was resolved";

    // What a match does not report stays at nothing.
    for (const char* untouched : {"e_AchChests", "e_AchLeagueDivision", "e_AchNewDay"}) {
      EXPECT_EQ(ScoreOf(untouched), 0) << untouched;
      EXPECT_EQ(EventsOf(untouched), 0) << untouched;
    }
  }
}

TEST_F(AchievementsLocalMatchTest, AFixedSeedClassicMatchScoresTheSampleAchievementsWithWhatItReports) {
  PlayAndCheck(2024, LocalMatchDriver::Model::Classic);
}

TEST_F(AchievementsLocalMatchTest, AFixedSeedTurnBasedMatchScoresTheSampleAchievementsWithWhatItReports) {
  PlayAndCheck(7, LocalMatchDriver::Model::TurnBased);
}

}  // namespace
}  // namespace Vevidu::Game
