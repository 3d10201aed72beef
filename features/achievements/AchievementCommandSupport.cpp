#include "features/achievements/AchievementCommandSupport.h"

#include "player/Player.h"

namespace Vevidu::Game {

const game::EntityTemplate* FindAchievementTemplate(Player& player, std::int32_t achievementEtid) {
  const game::EntityTemplate* et = player.GetEntityTemplateById(achievementEtid);
  return et != nullptr && et->components().has_achievement() ? et : nullptr;
}

}  // namespace Vevidu::Game
