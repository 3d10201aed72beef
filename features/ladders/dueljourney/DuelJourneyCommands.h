#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class DuelJourneyManager;
class Player;
class PlayerCommandRegistry;

// The duel journey's seven commands: every change the journey makes to the
// record. Each takes the state of its event through the manager: the match
// finish and the variant choice store a fresh state over another event's,
// the others change only a state the record already holds for their event.

// A new ladder match counts as open and starts without a stored turn.
class BeginDuelJourneyMatchCommand {
 public:
  static game::PlayerCommand Create();
  static game::PlayerCommandResult ExecuteCommand(const game::BeginDuelJourneyMatchCommand& command, Player& player);
};

// A win climbs one level (with `draw` also set it is still a win) and beats
// the boss when it completes the ladder; a loss costs a life; a draw changes
// nothing. The match is resolved in every case.
class DuelJourneyMatchFinishedCommand {
 public:
  static game::PlayerCommand Create(std::int64_t eventId, bool playerWon, bool draw);
  static game::PlayerCommandResult ExecuteCommand(const game::DuelJourneyMatchFinishedCommand& command, Player& player,
                                                  DuelJourneyManager& manager);
};

// Full lives for the coins it costs, charged in the same step: a kill never
// leaves the coins paid and the lives empty. Refused as a logged no-op
// (nothing charged) when the record holds no journey of that event or the
// player holds too few coins; the dialog checks both before it sends it.
class DuelJourneyReviveCommand {
 public:
  // The charge's source in the analytics, as the out-of-lives dialog names its revive.
  static constexpr const char* ChargeSource = "duel_journey_out_of_lives";

  static game::PlayerCommand Create(std::int64_t eventId, std::int32_t coinCost);
  static std::optional<std::string> WhyReviveIsRefused(const game::DuelJourneyReviveCommand& command, Player& player,
                                                       const Common::DateTime& now);
  static game::PlayerCommandResult ExecuteCommand(const game::DuelJourneyReviveCommand& command, Player& player,
                                                  const game::PlayerCommand& containingCommand);
};

// Back to level 1 with full lives; the best progress and the claim stay.
class ResetDuelJourneyStateCommand {
 public:
  static game::PlayerCommand Create(std::int64_t eventId);
  static game::PlayerCommandResult ExecuteCommand(const game::ResetDuelJourneyStateCommand& command, Player& player);
};

class DuelJourneySetConfigIndexCommand {
 public:
  static game::PlayerCommand Create(std::int64_t eventId, std::int32_t configIndex);
  static game::PlayerCommandResult ExecuteCommand(const game::DuelJourneySetConfigIndexCommand& command, Player& player,
                                                  DuelJourneyManager& manager);
};

// Pays the event's reward once: only for the record's state of that event,
// with its ladder complete and its reward unclaimed. Anything else is
// refused: it answers OK without a claim result and pays nothing, so a
// repeated claim cannot pay twice.
class ClaimDuelJourneyRewardsCommand {
 public:
  static game::PlayerCommand Create(std::int64_t eventId, const std::vector<game::Grant>& rewards);
  static game::PlayerCommandResult ExecuteCommand(const game::ClaimDuelJourneyRewardsCommand& command, Player& player,
                                                  const game::PlayerCommand& containingCommand,
                                                  DuelJourneyManager& manager);
};

// A boss enters the collection with no defeats; a known boss keeps its count.
class DiscoveredDuelJourneyBossCommand {
 public:
  static game::PlayerCommand Create(const std::string& bossId);
  static game::PlayerCommandResult ExecuteCommand(const game::DiscoveredDuelJourneyBossCommand& command,
                                                  Player& player);
};

class DuelJourneyCommands {
 public:
  using ManagerSource = std::function<DuelJourneyManager&()>;
  // The commands that need the manager ask `manager` for it as they run.
  static void Register(PlayerCommandRegistry& registry, ManagerSource manager);
  // With the manager of the `DuelJourney` slot: the game's registry outlives
  // the manager of one start-up.
  static void Register(PlayerCommandRegistry& registry);
};

}  // namespace Vevidu::Game
