/*
 * Looks up the current player anew on each call and returns pointers into that player's own data,
 * so nothing is cached here.
 */
#include "match/play/CurrentPlayerRecord.h"

#include "common/hub/GameState.h"
#include "content/IPlayer.h"
#include "content/KnownETs.h"

namespace Vevidu::Game {

game::Player* CurrentPlayerRecord::Get() {
  IPlayer* player = Vevidu::Game::GameState::PlayerAsIPlayer();
  return player == nullptr ? nullptr : &player->Record();
}

const game::GlobalTuningComponent* CurrentPlayerRecord::GlobalTuning() {
  IPlayer* player = Vevidu::Game::GameState::PlayerAsIPlayer();
  if (player == nullptr) return nullptr;
  const game::EntityTemplate* tuning = player->GetEntityTemplateById(KnownETs::GlobalTuningEtid);
  // A template that exists but lacks the global tuning component also yields null.
  return tuning != nullptr && tuning->components().has_global_tuning() ? &tuning->components().global_tuning()
                                                                       : nullptr;
}

}  // namespace Vevidu::Game
