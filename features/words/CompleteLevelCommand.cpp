/*
 * Applies the end of a word level to the player's record in one synchronous pass. ExecuteCommand
 * finds the level, updates its state and the tallies, pays the word rewards through
 * PayWordRewards, and then works out whether the level's stage is done. The order matters, since
 * both the reward step and the stage check depend on when the level is marked completed. Failed
 * lookups come back as error results, while a missing grant manager throws.
 */
#include "features/words/CompleteLevelCommand.h"

#include <algorithm>
#include <stdexcept>

#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "features/words/WordCommandSupport.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandExecutionContext.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/minigames/WordLevelPersistentState.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.CompleteLevelCommand"); }

Engine::Task<game::PlayerCommandResult> Fail(const std::string& message) {
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultError(message));
}

}  // namespace

game::PlayerCommand CompleteLevelCommand::Create(std::int32_t levelId, game::LevelType levelType,
                                                 std::int32_t dailyLevelId) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_complete_level();
  command.set_level_id(levelId);
  command.set_level_type(levelType);
  command.set_daily_level_id(dailyLevelId);
  return envelope;
}

// Pays the bonus-word grant if the player has one for this state, then the grants of each found
// word that has an entry in the tuning. Words without an entry pay nothing. It does not check for
// an earlier payment: the has_ever_been_completed test in ExecuteCommand keeps a replay from
// paying again.
void CompleteLevelCommand::PayWordRewards(Player& player, const game::WordLevelPersistentState& state,
                                          const game::PlayerCommand& containingCommand,
                                          PlayerCommandExecutionContext& context) {
  GrantManager* grants = GrantManager::Installed();
  if (grants == nullptr) throw std::logic_error("No grant manager to pay a word level with");
  const Common::DateTime commandTime = WordCommandTime(containingCommand);
  if (const auto bonus = player.GetBonusWordGrant(state, context.CurrentTime)) {
    grants->ProcessGrant(*bonus, player, commandTime, nullptr, GrantContext(GrantContextType::BonusWord));
  }
  const auto& basicWordGrants = player.Tuning().basic_word_grants();
  for (const std::string& word : state.current_words_found()) {
    if (const game::WordGrant* entry = Player::GetWordGrant(basicWordGrants, word)) {
      grants->ProcessGrants(entry->grants(), player, commandTime, GrantContext(GrantContextType::MainWord));
    }
  }
}

Engine::Task<game::PlayerCommandResult> CompleteLevelCommand::ExecuteCommand(
    const game::CompleteLevelCommand& command, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext& context) {
  const std::string id = std::to_string(command.level_id());
  Log().Info("Executing complete level  " + id);
  // Both lookups come before this method's first write to the record, so a failure in either
  // returns before any tally or reward.
  game::WordLevelPersistentState* state = player.GetLevelState(command.level_id(), command.level_type(), -1);
  if (state == nullptr) return Fail("Failed to find level state for level " + id);
  const game::EntityTemplate* levelEt = player.GetEntityTemplateById(command.level_id());
  if (levelEt == nullptr) return Fail("Failed to find level et for level " + id);

  game::Player& record = player.Record();
  auto& history = *record.mutable_player_history();
  *state->mutable_last_completed_on() = game::ToTimestamp(context.CurrentTime);
  // This flag guards only the tallies; the rewards follow has_ever_been_completed. A second call
  // on a state still marked completed adds nothing, while a replay whose flag was cleared moves a
  // total of 7 to 8 and pays no words.
  if (!state->completed()) {
    history.set_total_levels_completed(history.total_levels_completed() + 1);
    record.set_daily_levels_completed(record.daily_levels_completed() + 1);
    state->set_completed(true);
  }
  // The rewards read the level as not yet ever completed.
  if (!state->has_ever_been_completed()) PayWordRewards(player, *state, containingCommand, context);
  game::MarkLevelCompleted(*state, context.CurrentTime);

  const std::int32_t stageEtid = levelEt->components().derived().word_level_stage_parent();
  game::EntityInstance* stage = player.GetStageState(stageEtid);
  if (stage == nullptr) return Fail("Couldn't find stage for level " + id);
  const game::EntityTemplate* stageEt = player.GetEntityTemplateById(stageEtid);
  const auto& levels = stageEt->components().word_stage().word_levels();
  // Evaluated after MarkLevelCompleted so that the level just finished is counted; evaluated
  // earlier, the last open level would keep its stage open. An empty level list would count as
  // done.
  const bool stageDone = std::all_of(levels.begin(), levels.end(),
                                     [&player](std::int32_t level) { return player.IsLevelCompleted(level); });

  // This is the number from the level's template, not the template id that the command carries.
  // The maximum keeps a replay from lowering the record: with 12 reached, finishing level 7 leaves
  // 12.
  const std::int32_t levelNumber = levelEt->components().word_level_reference().level_id();
  record.set_highest_level_completed(std::max(record.highest_level_completed(), levelNumber));
  if (stageDone) {
    // Checked first because the mutable accessors below would create an empty word stage instead
    // of reporting the bad state.
    if (!stage->has_persistent_data() || !stage->persistent_data().has_word_stage()) {
      return Fail("Invalid stage state for level " + id);
    }
    auto& stageState = *stage->mutable_persistent_data()->mutable_word_stage();
    // The stage total grows only when the stage goes from open to completed, so replays in a
    // finished stage do not count it again.
    if (!stageState.is_completed()) {
      stageState.set_is_completed(true);
      history.set_total_stages_completed(history.total_stages_completed() + 1);
    }
  }
  for (auto& [key, presentation] : *record.mutable_forced_presentations()) {
    presentation.set_levels_since_last_forced_interstitial(presentation.levels_since_last_forced_interstitial() + 1);
  }
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
