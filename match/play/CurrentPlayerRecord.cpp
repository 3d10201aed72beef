#include "match/play/CurrentPlayerRecord.h"

#include "content/CurrentPlayer.h"
#include "content/IPlayer.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {

game::Player* CurrentPlayerRecord::Get() {
  IPlayer* player = CurrentPlayer::Player();
  return player == nullptr ? nullptr : &player->Record();
}

const game::GlobalTuningComponent* CurrentPlayerRecord::GlobalTuning() {
  IPlayer* player = CurrentPlayer::Player();
  if (player == nullptr) return nullptr;
  const game::EntityTemplate* tuning = player->GetEntityTemplateById(KnownETs::GlobalTuningEtid);
  return tuning != nullptr && tuning->components().has_global_tuning() ? &tuning->components().global_tuning()
                                                                       : nullptr;
}

}  // namespace Vevidu::Game
