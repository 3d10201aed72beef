#pragma once

#include <cstdint>
#include <map>

#include "common/time/DateTime.h"

namespace game {
class EntityTemplate;
}

namespace Vevidu::Game {

class ILocalNotifManager;
class Player;

// The ad ladders of the content library, collected once the player record is
// loaded: templates tagged as ladders that carry both a ladder and a feature.
class AdLadderManager {
 public:
  void Init(Player& player);
  // Whether the ladder's next rung, by the display rule, is free.
  bool IsFreeRewardAvailable(Player& player, std::int32_t entityTemplateId, Common::DateTime now) const;
  // The end-of-period notification of every ladder in play; a time already
  // past is the notification service's to refuse.
  void ScheduleLocalNotifs(Player& player, ILocalNotifManager& notifications) const;

  const std::map<std::int32_t, const game::EntityTemplate*>& AllAdLadders() const { return allAdLadders_; }

 private:
  std::map<std::int32_t, const game::EntityTemplate*> allAdLadders_;
};

}  // namespace Vevidu::Game
