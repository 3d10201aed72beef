#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/time/DateTime.h"
#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "game/minigames/player_minigames.pb.h"
#include "game/minigames/tuning_temple.pb.h"
#include "game/templates/content.pb.h"
#include "schema/game/minigames/TempleState.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {

class Player;

// The temple dig's rules outside its screen: the schedule's window, the
// player's record for that window and its reset, the active and force-show
// tests, pickaxe tiers and prices, the way into the screen and its analytics.
// Keeps nothing of its own: the state is the player's `temple_state` and the
// tuning is the temple feature's component. A missing feature or schedule
// reads as a temple that is never active.
class TempleManager {
 public:
  static constexpr std::int32_t DoorCount = game::TempleDoorCount;
  static constexpr std::int32_t PaidPickaxeLimit = game::TemplePaidPickaxeLimit;
  static constexpr std::int32_t PickaxeEtid = KnownETs::ResourceTemplePickaxe;
  static constexpr std::int32_t PickaxeCurrencyEtid = KnownETs::PremiumCurrency;
  static constexpr const char* EngagementKey = "temple";
  static constexpr const char* LastPlayedTimer = "temple_last_played";
  static constexpr double ForceShowHours = 24;
  static constexpr const char* ScreenId = "Temple";
  static constexpr const char* BackScreenId = "Lobby";

  // The current window's start and end; true while the game clock lies inside it.
  bool GetStartEndTime(Common::DateTime& startTime, Common::DateTime& endTime) const;
  // The current player's record for the current window. A record of an
  // earlier window (or none) answers a fresh one and enqueues its reset
  // without waiting, so a caller may see several equal fresh records before
  // the reset has run.
  game::TempleState GetState() const;
  // The same inside a command: the fresh record is installed at once.
  game::TempleState& GetState(Player& player) const;
  // Installs a new window's record: the engagement value "temple" goes and the
  // player holds exactly one pickaxe, whatever was left over.
  static void ResetPlayerState(Player& player, const game::TempleState& state);

  bool IsUnlocked() const;
  // Unlocked, inside the window and with a door left (reading the state may start a reset).
  bool IsActive() const;
  // Active and never visited, or last visited 24 hours ago or more.
  bool ShouldForceShow() const;
  const game::EntityTemplate* GetEntityTemplate() const;
  // Pickaxes per match of the first passing tier, through the engagement modifier; 0 without a tier.
  std::int32_t GetMatchPickaxeCount() const;
  // Premium currency per pickaxe of the first passing tier; 20 without a tier.
  std::int32_t GetPickaxeCost() const;
  void GivePickaxe(std::int32_t amt) const;
  // Counts the visit, stamps the last-played timer and opens the screen.
  Engine::Task<void> BeginPlay(std::string source, bool back) const;

  // Why a command of the temple would do what the player could not: shared by
  // the commands, which refuse it and change nothing, and the views that offer it.
  static std::optional<std::string> WhyBreakIsRefused(Player& player, std::int32_t cost, Common::DateTime now);
  static std::optional<std::string> WhyDoorIsRefused(const game::TempleState& state);
  static std::optional<std::string> WhyPurchaseIsRefused(Player& player, const game::TempleState& state, bool rv,
                                                         std::int32_t resourceEtid, std::int32_t cost,
                                                         Common::DateTime now);

  static void LogTempleViewUi(const std::string& source);
  static void LogTempleUseAxe(std::int32_t level, bool gemPiece, bool uncoveredGem);
  static void LogTempleWinCheckpoint(std::int32_t level);
  static void LogTempleFtueComplete();
  static void LogTempleEarnAxe(std::int32_t amount);
  static void LogTempleMoreAxes(bool accepted, bool rv);

  // The temple component of the player's content; the empty one when missing.
  static const game::TempleComponent& Component(Player& player);
  // The window of the schedule at `now`, counted in whole seconds.
  static game::TempleWindow Window(const game::TempleComponent& temple, Common::DateTime now);

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
