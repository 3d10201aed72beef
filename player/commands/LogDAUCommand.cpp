/*
 * Rolls the player's record over to a new activity day. The order matters: the turns completed so
 * far go into the recent-day history before the daily counter returns to 0, and the day count is
 * tested before it is raised.
 */
#include "player/commands/LogDAUCommand.h"

#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

namespace {

// Days of turns kept for the engagement averages.
constexpr int kRecentDaysKept = 30;

}  // namespace

game::PlayerCommand LogDAUCommand::Create(std::int32_t indexDay) {
  game::PlayerCommand envelope;
  envelope.mutable_log_dau()->set_dau_index(indexDay);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> LogDAUCommand::ExecuteCommand(const game::LogDAUCommand& command,
                                                                      Player& player, const game::PlayerCommand&,
                                                                      const game::PlayerCommandBatch&,
                                                                      PlayerCommandExecutionContext&) {
  Engine::Logger::Get("Vevidu.Game.LogDAUCommand").Info("Set dau index to " + std::to_string(command.dau_index()));
  auto& record = player.Record();
  record.set_dau_date(command.dau_index());
  record.set_ads_daily_interstitial_count(0);
  // The first counted day has no previous day whose turns could be kept.
  if (record.dau_count() > 0) {
    auto& recent = *record.mutable_recent_days_turns_played();
    recent.Add(record.daily_turns_completed());
    // New days are added at the back, so the oldest are dropped from the front: with 31 entries
    // one is erased and the newest 30 stay.
    if (recent.size() > kRecentDaysKept) recent.erase(recent.begin(), recent.end() - kRecentDaysKept);
  }
  record.set_daily_turns_completed(0);
  record.mutable_engagement_mod_values()->erase("dau");
  (*record.mutable_counters())["GamesPlayedToday"] = 0;
  // Raised only after the test above has seen the old count. The first run takes it from 0 to 1
  // and leaves the history alone; the second is the first to add an entry.
  record.set_dau_count(record.dau_count() + 1);
  player.LogSubscriptionDetails();
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
