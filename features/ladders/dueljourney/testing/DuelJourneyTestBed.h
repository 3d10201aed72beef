#pragma once

// Test support: the duel journey over a player of a small journey content,
// with journey events a test makes and places in the running, ended or
// upcoming list. Use it for the manager's and the commands' tests.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/time/DateTime.h"
#include "content/testing/TestContentPack.h"
#include "features/ladders/dueljourney/DuelJourneyManager.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/events/DuelJourneyConfiguration.h"
#include "services/social/events/EventInstance.h"

namespace Vevidu::Game::Testing {

struct DuelJourneyTestContent {
  static constexpr std::int32_t Lives = 3;
  static constexpr std::int32_t PayerLives = 5;
  static constexpr std::int32_t Easy = KnownETs::BotDifficultyDefault;
  static constexpr std::int32_t Hard = KnownETs::BotDifficultyDjHard;
  static constexpr std::int32_t RewardCoins = 250;
  static constexpr const char* CoinIcon = "Tests/DuelJourneyCoinIcon";

  // Four bosses "boss_a".."boss_d" on both tunings; the payer tuning has more lives and its own names.
  static TestContentPack Pack();
  // The same journey content added to another pack (coins, features, tunings).
  static void AddTo(TestContentPack& pack);
  static std::vector<std::string> ProfileImages();
  // The bosses' bot icons, and the letter of each one's face.
  static std::vector<std::string> BossIcons();
  static std::string BossLetter(const std::string& icon);
  // A ten-level shape: level 1-3 easy, 4 on hard, the boss last.
  static Services::Social::DuelJourneyConfiguration::Level TenLevels(std::int32_t pickChance = 100);
};

class DuelJourneyTestBed {
 public:
  enum class List { Active, Ended, Upcoming };

  explicit DuelJourneyTestBed(const TestContentPack& pack = DuelJourneyTestContent::Pack());
  ~DuelJourneyTestBed();

  // A journey event with one ten-level shape, 250 coins as its reward and
  // revive costs of 30 coins (6 or more levels left) and 60 (fewer).
  Services::Social::EventInstance& AddEvent(std::int64_t id, List list = List::Active);
  static std::unique_ptr<Services::Social::EventInstance> MakeEvent(std::int64_t id);
  void Move(std::int64_t id, List list);
  // Every event made anew, as a reload of the event client does: what held the old ones holds freed memory.
  void ReloadEvents();

  game::PlayerCommandResult Run(game::PlayerCommand command) { return bed.Run(std::move(command)); }
  game::DuelJourneyLocalState& Stored() { return *bed.Record().mutable_duel_journey_local_state(); }
  std::int32_t Coins() { return bed.Player().GetCoins(); }

  PlayerTestBed bed;
  DuelJourneyManager manager;

 private:
  struct Placed {
    std::unique_ptr<Services::Social::EventInstance> event;
    List list;
  };
  std::vector<const Services::Social::EventInstance*> In(List list) const;
  std::vector<Placed> events_;
};

}  // namespace Vevidu::Game::Testing
