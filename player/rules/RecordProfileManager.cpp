/*
 * Derives the local player's profile and reported pictures from the current player record on each
 * call, so a replaced record shows up at the next read.
 */
#include "player/rules/RecordProfileManager.h"

#include "common/hub/GameState.h"
#include "game/player/player.pb.h"

namespace Vevidu::Game {

// Refills one shared member and returns a reference to it, so a later call overwrites what an
// earlier caller still refers to; copy it to keep it. Without a record the id is 0.
const Common::PlayerProfile& RecordProfileManager::Me() const {
  const game::Player* record = GameState::PlayerRecord();
  me_ = Common::PlayerProfile{};
  me_.PlayerId = record ? record->id() : 0;
  me_.ScreenName = ScreenName;
  me_.AvatarUrl = CannedAvatar;
  return me_;
}

std::vector<std::int64_t> RecordProfileManager::ReportedProfilePictures() const {
  const game::Player* record = GameState::PlayerRecord();
  if (record == nullptr) return {};
  return {record->profile_pictures_reported().begin(), record->profile_pictures_reported().end()};
}

Engine::Task<std::optional<std::string>> RecordProfileManager::GetCustomProfilePictureUrl(std::int64_t /*playerId*/) {
  return Engine::Task<std::optional<std::string>>::FromResult(std::nullopt);
}

std::optional<Common::PlayerProfile> RecordProfileManager::GetCachedProfile(std::int64_t playerId) const {
  const Common::PlayerProfile& me = Me();
  // An id of 0 means there is no record, so asking for player 0 finds nothing instead of matching
  // the placeholder.
  if (me.PlayerId != 0 && me.PlayerId == playerId) return me;
  return std::nullopt;
}

RecordProfileManager& RecordProfileManager::Instance() {
  static RecordProfileManager instance;
  return instance;
}

}  // namespace Vevidu::Game
