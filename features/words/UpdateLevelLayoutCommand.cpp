/*
 * Carries a level's new layout from the caller to the player's stored level state. The envelope
 * holds ids, hashes and coins; execution turns the template id back into a template, finds the
 * state of the begun level and, for a completed one, loads its answers. All checks and the loading
 * come before ApplyLayoutUpdate, the one call here that is given the state to change, so a refusal
 * leaves the board as it was.
 */
#include "features/words/UpdateLevelLayoutCommand.h"

#include <optional>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "features/words/ILevelDataManager.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/minigames/WordLevelPersistentState.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.UpdateLevelLayoutCommand"); }

// A refusal is an already finished task holding an error result, not an exception; the message is
// what the caller sees.
Engine::Task<game::PlayerCommandResult> Fail(const std::string& message) {
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultError(message));
}

}  // namespace

game::PlayerCommand UpdateLevelLayoutCommand::Create(const game::EntityTemplate& entityTemplate,
                                                     game::LevelType levelType, const std::string& levelHash,
                                                     const std::string& layoutHash,
                                                     std::span<const game::CoinLetter> starLayout,
                                                     std::int32_t dailyLevelId) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_update_level_layout();
  // Only the template's id travels in the command. ExecuteCommand has to look the template up
  // again, which is why it can still fail on an id the player's content does not know.
  command.set_entity_template_id(entityTemplate.entity_template_id());
  command.set_level_type(levelType);
  command.set_level_hash(levelHash);
  command.set_layout_hash(layoutHash);
  for (const auto& coin : starLayout) *command.add_coin_layout() = coin;
  command.set_daily_level_id(dailyLevelId);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> UpdateLevelLayoutCommand::ExecuteCommand(
    const game::UpdateLevelLayoutCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  const std::string id = std::to_string(command.entity_template_id());
  Log().Info("Executing update level layout command " + id);
  const game::EntityTemplate* levelEt = player.GetEntityTemplateById(command.entity_template_id());
  if (levelEt == nullptr) return Fail("Couldn't find level entity template " + id);
  // This check also guards the read of referenced_level_id further down, which would otherwise
  // yield protobuf's default value for a template that is no level.
  if (!levelEt->components().has_word_level_reference()) return Fail(id + " was not a level");
  game::WordLevelPersistentState* state = player.GetLevelState(*levelEt);
  if (state == nullptr) return Fail("Level was not marked started");

  // A completed level shows all its answers again; without its data at hand
  // the board would lose them, so the layout is refused before any change.
  std::vector<std::string> answers;
  if (state->completed()) {
    ILevelDataManager* levelData = ServiceLocator::LevelData();
    const std::string& levelId = levelEt->components().word_level_reference().referenced_level_id();
    // A missing manager and a level the manager cannot supply at once both become an empty
    // optional, so the single check below refuses both.
    const std::optional<game::WordLevelComponent> level =
        levelData != nullptr ? levelData->LoadLevelImmediate(levelId) : std::nullopt;
    if (!level) return Fail("No level data at hand for completed level " + id);
    // Filled for a completed level only. For a run still in progress the list stays empty and the
    // board starts again with no word found.
    answers.assign(level->answers().begin(), level->answers().end());
  }
  const std::vector<game::CoinLetter> coins(command.coin_layout().begin(), command.coin_layout().end());
  game::ApplyLayoutUpdate(*state, command.level_hash(), command.layout_hash(), coins, answers);
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
