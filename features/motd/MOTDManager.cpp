/*
 * Holds the messages of the day and filters them on request. Init stores the raw text, and
 * OnPlayerLoaded parses it once the player's record can be consulted; it appends to the list, so
 * one call per Init keeps messages from doubling. The list keeps whatever parses, while the date
 * and requirement checks run again on each GetRelevantMOTDs.
 */
#include "features/motd/MOTDManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/time/ITimeManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/rules/RequirementManager.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.MOTDManager"); }

}  // namespace

void MOTDManager::Init(std::string rawJson) {
  rawJson_ = std::move(rawJson);
  allMotds_.clear();
}

void MOTDManager::OnPlayerLoaded() {
  if (rawJson_.empty()) return;
  try {
    const Common::JsonValue parsed = Common::Json::Deserialize(rawJson_);
    if (!parsed.is_array()) return;
    for (const Common::JsonValue& element : parsed) {
      if (!element.is_object()) {
        Log().Error("MOTD was not an object ");
        // A bad element costs itself alone; the rest are still read.
        continue;
      }
      std::optional<MOTD> motd = MOTD::Parse(element);
      if (!motd) {
        Log().Error("Failed to parse motd");
        continue;
      }
      NoteIfUnseen(*motd);
      allMotds_.push_back(std::move(*motd));
    }
    // Stable, so messages with the same live date keep their order from the JSON.
    std::stable_sort(allMotds_.begin(), allMotds_.end(),
                     [](const MOTD& x, const MOTD& y) { return CompareMOTDsByLiveTime(x, y) < 0; });
  } catch (const std::exception& e) {
    Log().Error(std::string("Caught error parsing MOTDs ") + e.what());
  }
}

void MOTDManager::AddMOTD(const MOTD& motd) {
  allMotds_.push_back(motd);
  NoteIfUnseen(motd);
}

bool MOTDManager::CanShowNow(const MOTD& motd) {
  return motd.IsLive() && motd.IsRelevantToPlayer() && !motd.IsExpired() && checkRequirements(motd);
}

void MOTDManager::NoteIfUnseen(const MOTD& motd) {
  // CanShowNow plus the seen check. The flag is only ever raised here; the dialog lowers it.
  if (motd.IsLive() && motd.IsRelevantToPlayer() && !motd.HasBeenSeen() && !motd.IsExpired() && checkRequirements(motd))
    HasUnseenMOTD = true;
}

std::vector<MOTD> MOTDManager::GetRelevantMOTDs() const {
  std::vector<MOTD> relevant;
  for (const MOTD& motd : allMotds_)
    if (CanShowNow(motd)) relevant.push_back(motd);
  return relevant;
}

bool MOTDManager::checkRequirements(const MOTD& motd) {
  if (!motd.Requirements) return true;
  Player* player = GameState::Player();
  RequirementManager* requirements = RequirementManager::Installed();
  // A message with requirements stays hidden when they cannot be checked.
  if (player == nullptr || requirements == nullptr) return false;
  const ITimeManager* time = ServiceLocator::Time();
  // Game time when there is a time service, otherwise the engine's UTC clock.
  const Common::DateTime now =
      time != nullptr ? time->GameTime() : Common::DateTime::FromUtcTimePoint(Engine::Clock::Main().UtcNow());
  return requirements->CheckVisibleAndUnlocked(&*motd.Requirements, *player, now).Successful;
}

int MOTDManager::CompareMOTDsByLiveTime(const MOTD& x, const MOTD& y) {
  // The newer message sorts first.
  if (y.LiveDate < x.LiveDate) return -1;
  if (x.LiveDate < y.LiveDate) return 1;
  return 0;
}

}  // namespace Vevidu::Game
