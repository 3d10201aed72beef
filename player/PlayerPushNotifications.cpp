// The player model's push-notification members. Push tokens are registered
// with the social service instead, so these only answer as done.
#include "player/Player.h"

namespace Vevidu::Game {

Engine::Task<bool> Player::SchedulePushNotificationForTime(const std::string&, const std::string&, std::int32_t,
                                                           const std::string&) {
  return Engine::Task<bool>::FromResult(true);
}

Engine::Task<bool> Player::SendPushNotif(const std::string&, const std::string&, std::optional<Common::DateTime>,
                                         const std::string&) {
  return Engine::Task<bool>::FromResult(true);
}

Engine::Task<bool> Player::ClearBadgeCount() { return Engine::Task<bool>::FromResult(true); }

}  // namespace Vevidu::Game
