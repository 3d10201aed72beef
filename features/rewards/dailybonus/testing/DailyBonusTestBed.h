#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/time/DateTime.h"
#include "content/testing/TestContentPack.h"
#include "features/rewards/dailybonus/DailyBonusManager.h"
#include "player/ports/ILocalNotifManager.h"
#include "player/testing/PlayerTestBed.h"

namespace Vevidu::Game {

// A player over a small pack of daily bonuses with their commands
// registered, and a device clock of its own beside the game clock: use it for
// the policies, the implementations, the manager, the commands and the views.
// The loot table deals coins of 10, 20, 30, 40 and 50; the ladder's free
// reward is 5 coins and its five steps 100 to 500 coins.
class DailyBonusTestBed {
 public:
  static constexpr std::int64_t Start = 1767571200;  // 2026-01-05 00:00 UTC
  static constexpr std::int64_t Hour = 3600;
  static constexpr std::int64_t Day = 24 * Hour;

  // Random cards at local 10:00 (offset 0), five cards.
  static constexpr std::int32_t CardsAtTenOClock = 163001;
  // Random cards behind an experimental cooldown of a day.
  static constexpr std::int32_t CardsOnCooldown = 163002;
  // The ladder behind a last-claim cooldown of 4 hours; the run lasts 6 hours.
  static constexpr std::int32_t Ladder = 163003;
  // Random cards no player can see.
  static constexpr std::int32_t Locked = 163004;
  // A template without a daily bonus.
  static constexpr std::int32_t NotADailyBonus = 163005;
  // A daily bonus with a policy and no implementation.
  static constexpr std::int32_t NoImplementation = 163006;
  static constexpr std::int32_t LootTable = 163010;
  // The coins' icon, a template the views' test bed draws.
  static constexpr const char* CoinIcon = "Tests/DailyBonus/Coin";
  static constexpr std::int32_t LadderCooldown = 4 * Hour;
  static constexpr std::int32_t LadderReset = 6 * Hour;

  // `withEachCoins`, when given, is one more grant of each of the loot table's outcomes.
  static TestContentPack Pack(const std::optional<game::Grant>& withEachCoins = std::nullopt);

  explicit DailyBonusTestBed(const std::optional<game::Grant>& withEachCoins = std::nullopt);
  ~DailyBonusTestBed();
  DailyBonusTestBed(const DailyBonusTestBed&) = delete;
  DailyBonusTestBed& operator=(const DailyBonusTestBed&) = delete;

  // The game clock at that many seconds after `Start`.
  void At(std::int64_t secondsFromStart);
  Common::DateTime Now() const;
  // The device's clock, apart from the game clock.
  void DeviceAt(Common::DateTime utc);
  // Runs the command as the pipeline would at the game clock's now.
  game::PlayerCommandResult Execute(game::PlayerCommand command);
  void Update(std::int32_t etid);
  game::PlayerCommandResult Claim(std::int32_t etid, std::int32_t index);

  std::int32_t Coins();
  DailyBonusManager& Manager();
  game::DailyBonusState* State(std::int32_t etid);
  const game::EntityTemplate& Template(std::int32_t etid);

  struct RecordingNotifications : ILocalNotifManager {
    void ScheduleLocalNotification(Common::DateTime utcTime, const std::string& body, const std::string&,
                                   const std::string&, const std::string&, const std::string&,
                                   const std::string&) override {
      Times.push_back(utcTime);
      Bodies.push_back(body);
    }
    std::vector<Common::DateTime> Times;
    std::vector<std::string> Bodies;
  };

  std::unique_ptr<PlayerTestBed> Bed;
  RecordingNotifications Notifications;

 private:
  Common::DateTime device_;
};

}  // namespace Vevidu::Game
