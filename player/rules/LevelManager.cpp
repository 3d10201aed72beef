/*
 * Turns gains of xp resources into levels on the ladders that content defines. Public calls that
 * read or add xp first run the one-time setup and then scan for ladders unlocked since. Xp, level
 * index and unseen rewards live in the player's record; the manager itself keeps just two tables,
 * from ladder id to template and from xp resource to ladder ids. A level-up also grants score,
 * which can lead back into this class, so the order of steps and the copies taken before loops
 * matter.
 */
#include "player/rules/LevelManager.h"

#include <algorithm>
#include <string>

#include "common/SaturateInt32.h"
#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "content/EntityTemplateManager.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/ports/IGameProfileManager.h"
#include "player/rules/RequirementManager.h"
#include "schema/game/events/ModelEvents.h"
#include "schema/game/player/LevelState.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.LevelManager"); }

// Null when the player has no state on this ladder, which callers treat as level index 0. The
// lookup adds no entry to the record.
const game::LevelState* FindState(const Player& player, std::int32_t levelConfigId) {
  const auto entry = player.Record().level_state().find(levelConfigId);
  return entry != player.Record().level_state().end() ? &entry->second : nullptr;
}

// Indexes count from 0: with 5 levels, index 3 is below the last and index 4 is not. A ladder
// without levels compares with -1, so index 0 is already at its end.
bool IsBelowLastLevel(std::int32_t levelIndex, const game::LevelComponent& levelConfig) {
  return std::int64_t{levelIndex} < std::int64_t{levelConfig.levels_size()} - 1;
}

// Lowers the scan flag however the scan ends, a throwing requirement included.
class ScanFlag {
 public:
  // Only lowers the flag; the caller raises it first.
  explicit ScanFlag(bool& flag) : flag_(flag) {}
  ~ScanFlag() { flag_ = false; }
  // A copy would lower the flag when it is destroyed, while the scan is still running.
  ScanFlag(const ScanFlag&) = delete;
  ScanFlag& operator=(const ScanFlag&) = delete;

 private:
  bool& flag_;
};

}  // namespace

void LevelManager::Init(Player& player, Common::DateTime currTime) {
  if (_isInit) return;
  // Set before the work below, because a level-up there can grant a resource and come back to
  // Init, which must then return at once.
  _isInit = true;
  _levelConfigs.clear();
  _xpResourceToConfigId.clear();
  CheckForLevelConfigs();
  // Stored xp may already meet a threshold, for instance when content has lowered it; this applies
  // such levels without waiting for new xp.
  CheckLevelUps(player, currTime);
}

void LevelManager::TearDown() {
  // The next Init will then build both tables again.
  _isInit = false;
  // The templates may go with the content; nothing keeps pointing at them.
  _levelConfigs.clear();
  _xpResourceToConfigId.clear();
}

// Only adds ladders: one that is registered stays so until the tables are cleared, even if its
// unlock would fail later. Locked or faulty templates are tried again on each scan. Unlocks are
// checked for the current player at the game clock's now.
void LevelManager::CheckForLevelConfigs() {
  EntityTemplateManager* templates = ServiceLocator::GlobalEntityTemplateManager();
  Player* current = GameState::Player();
  IRequirementManager* requirements = ServiceLocator::Requirements();
  // An unlock that reads a level comes back here through the level lookup: the
  // scan already running covers it.
  if (templates == nullptr || current == nullptr || requirements == nullptr || _isScanning) return;
  _isScanning = true;
  const ScanFlag scanning(_isScanning);
  for (const game::EntityTemplate* et : templates->GetEntityTemplatesByTag(game::LevelConfig, true)) {
    const std::int32_t id = et->entity_template_id();
    if (_levelConfigs.contains(id)) continue;
    if (!et->components().has_level_config()) {
      Log().Error(std::to_string(id) + " had a level config tag but was not a level config");
      continue;
    }
    if (!et->components().has_feature()) {
      Log().Error(std::to_string(id) + " had a level config tag but was not a feature");
      continue;
    }
    const auto& unlock = et->components().feature().requirements().unlock();
    if (!requirements->CheckRequirements(unlock, *current, GameTime::Now())) continue;
    _levelConfigs[id] = et;
    const std::int32_t xp = et->components().level_config().xp_currency_id();
    auto ladders = std::find_if(_xpResourceToConfigId.begin(), _xpResourceToConfigId.end(),
                                [xp](const auto& entry) { return entry.first == xp; });
    // Several ladders may count the same resource, so each resource has one entry with a list of
    // ids. Insertion can move the entries, hence the iterator is replaced by the returned one.
    if (ladders == _xpResourceToConfigId.end()) ladders = _xpResourceToConfigId.insert(ladders, {xp, {}});
    ladders->second.push_back(id);
  }
}

void LevelManager::CheckLevelUps(Player& player, Common::DateTime currTime) {
  // Copies: a level-up grants a resource, whose gain can register more ladders meanwhile.
  const auto registered = _xpResourceToConfigId;
  for (const auto& [xp, ladders] : registered) {
    for (const std::int32_t id : ladders) {
      const game::LevelComponent& levelConfig = _levelConfigs.at(id)->components().level_config();
      const game::LevelState* state = FindState(player, id);
      // A ladder without state is skipped, so it makes no progress here until its first xp
      // arrives.
      if (state != nullptr && IsBelowLastLevel(state->level_index(), levelConfig)) {
        DoLevelUp(player, id, levelConfig, currTime);
      }
    }
  }
}

std::int32_t LevelManager::GetLevelIndex(Player& player, Common::DateTime currTime, std::int32_t levelConfigEtid) {
  Init(player, currTime);
  CheckForLevelConfigs();
  const game::LevelState* state = FindState(player, levelConfigEtid);
  // Gives 0 both for a player on the first level and for a ladder never started.
  return state != nullptr ? state->level_index() : 0;
}

std::int32_t LevelManager::GetNextLevelTheshold(Player& player, Common::DateTime currTime,
                                                std::int32_t levelConfigEtid) {
  Init(player, currTime);
  CheckForLevelConfigs();
  const auto ladder = _levelConfigs.find(levelConfigEtid);
  // An unregistered ladder gives 0; a registered one without xp is measured from an empty state.
  if (ladder == _levelConfigs.end()) return 0;
  const game::LevelState* state = FindState(player, levelConfigEtid);
  return game::GetNextLevelThreshold(state != nullptr ? *state : game::LevelState(),
                                     ladder->second->components().level_config());
}

void LevelManager::OnResourceAdded(Player& player, std::int32_t resourceEtid, std::int32_t amount,
                                   Common::DateTime currTime) {
  Init(player, currTime);
  CheckForLevelConfigs();
  const auto counted = std::find_if(_xpResourceToConfigId.begin(), _xpResourceToConfigId.end(),
                                    [resourceEtid](const auto& entry) { return entry.first == resourceEtid; });
  if (counted == _xpResourceToConfigId.end()) return;
  // Copied because a level-up below can register another ladder and change this list during the
  // loop.
  const std::vector<std::int32_t> ladders = counted->second;
  for (const std::int32_t id : ladders) {
    const game::LevelComponent& levelConfig = _levelConfigs.at(id)->components().level_config();
    // Creates the state on the first gain, at index 0 with no xp.
    game::LevelState& state = (*player.Record().mutable_level_state())[id];
    // Added in 64 bits and then clamped, so a huge total stops at the 32-bit limit instead of
    // wrapping. Xp is also kept on the last level, where no level-up follows.
    state.set_xp_in_level(Common::SaturateInt32(static_cast<std::int64_t>(state.xp_in_level()) + amount));
    if (IsBelowLastLevel(state.level_index(), levelConfig)) DoLevelUp(player, id, levelConfig, currTime);
  }
}

void LevelManager::DoLevelUp(Player& player, std::int32_t levelConfigId, const game::LevelComponent& levelConfig,
                             Common::DateTime currTime) {
  game::LevelState& state = (*player.Record().mutable_level_state())[levelConfigId];
  bool gained = false;
  // Each level gained uses its own threshold and queues its own rewards; a threshold of 0 is reached at once.
  for (std::int64_t next = std::int64_t{state.level_index()} + 1;
       next >= 1 && next < levelConfig.levels_size() &&
       state.xp_in_level() >= levelConfig.levels(static_cast<int>(next)).threshold();
       ++next) {
    const game::LevelThreshold& level = levelConfig.levels(static_cast<int>(next));
    state.set_level_index(static_cast<std::int32_t>(next));
    state.set_xp_in_level(state.xp_in_level() - level.threshold());
    for (const game::Grant& reward : level.rewards()) *state.add_unseen_grants() = reward;
    // Checked after each level, so a jump over many levels doesn't pile up rewards until the end.
    if (state.unseen_grants_size() > kMaxGrantsBeforeFlatten)
      game::FlattenLevelUpGrants(*state.mutable_unseen_grants());
    gained = true;
  }
  if (!gained) return;
  game::RaiseLevelUpModelEvent(player, levelConfigId);
  // The progression score mirrors the main ladder's level, whichever ladder moved.
  const std::int32_t score = player.GetResourceValue(KnownETs::ScoreCurrency, currTime, true);
  const game::LevelState* main = FindState(player, PlayerLevelConfig);
  // Read after the loop, so it includes a level just gained on the main ladder. Index 4 means
  // level 5; with no state the level is 1.
  const std::int32_t playerLevel = (main != nullptr ? main->level_index() : 0) + 1;
  // Grants the difference, not the level: at level 5 with a score of 3 it adds 2, and a score that
  // is too high gets a negative amount.
  player.GrantResource(KnownETs::ScoreCurrency, playerLevel - score, currTime,
                       GrantContext(GrantContextType::LevelSyncing));
  if (auto* profiles = ServiceLocator::GameProfileManager()) {
    Common::TaskExtensions::WrapErrors(profiles->UpdateProfileMeta(true));
  }
}

}  // namespace Vevidu::Game
