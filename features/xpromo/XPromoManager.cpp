/*
 * Holds the raw promotion text until the player record is there, turns it into a list of live
 * promotions, and picks one from that list on request. Init has to come before OnPlayerLoaded,
 * which reads the stored text. GetXPromo tests the list afresh on each call, because the clock,
 * the claims and the cool-down stamps move on after loading. The code here only reads the player
 * record; showing a promotion is left to the dialog.
 */
#include "features/xpromo/XPromoManager.h"

#include <algorithm>
#include <exception>

#include "common/Json.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/time/DateTimeExtensions.h"
#include "common/time/ITimeManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "features/planner/InterstitialResult.h"
#include "features/xpromo/XPromo.h"
#include "player/Player.h"
#include "player/rules/RequirementManager.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.XPromoManager"); }

// Falls back to the engine's UTC clock while no time manager is installed.
Common::DateTime Now() {
  if (const ITimeManager* time = ServiceLocator::Time()) return time->GameTime();
  return Common::DateTime::FromUtcTimePoint(Engine::Clock::Main().UtcNow());
}

}  // namespace

void XPromoManager::Init(std::string rawJson) {
  rawJson_ = std::move(rawJson);
  // OnPlayerLoaded appends, so promotions from an earlier text have to go first.
  allXpromos_.clear();
}

void XPromoManager::OnPlayerLoaded() {
  if (rawJson_.empty()) return;
  // A bad element is logged and skipped, but an exception ends the loop; promotions added before
  // it stay in the list.
  try {
    const Common::JsonValue parsed = Common::Json::Deserialize(rawJson_);
    if (!parsed.is_array() || parsed.empty()) return;
    for (const Common::JsonValue& element : parsed) {
      if (!element.is_object()) {
        Log().Error("XPromo was not an object ");
        continue;
      }
      std::shared_ptr<XPromo> xPromo = XPromo::Parse(element);
      if (xPromo == nullptr) {
        Log().Error("Failed to parse XPromo");
        continue;
      }
      if (xPromo->IsLive()) allXpromos_.push_back(std::move(xPromo));
    }
  } catch (const std::exception& e) {
    Log().Error(std::string("Caught error parsing XPromos ") + e.what());
  }
}

std::shared_ptr<const XPromo> XPromoManager::GetXPromo() {
  RequirementManager* requirements = RequirementManager::Installed();
  if (requirements == nullptr || !requirements->CheckFeature(KnownETs::FeatureXPromo).Successful) return nullptr;
  const Common::DateTime now = Now();
  for (const auto& xPromo : allXpromos_) {
    // Liveness is tested again because a promotion may have ended since loading.
    if (!xPromo->IsLive(now) || !xPromo->IsCountryAllowed()) continue;
    if (!MeetsRequirements(*xPromo) || IsClaimed(*xPromo) || !HasCooledDown(*xPromo)) continue;
    return xPromo;
  }
  return nullptr;
}

bool XPromoManager::MeetsRequirements(const XPromo& xPromo) {
  if (!xPromo.Requirements) return true;
  Player* player = GameState::Player();
  RequirementManager* requirements = RequirementManager::Installed();
  // Requirements that cannot be checked count as not met.
  if (player == nullptr || requirements == nullptr) return false;
  return requirements->CheckVisibleAndUnlocked(&*xPromo.Requirements, *player, Now()).Successful;
}

bool XPromoManager::IsClaimed(const XPromo& xPromo) {
  const game::Player* record = GameState::PlayerRecord();
  if (record == nullptr) return false;
  const auto& claimed = record->claimed_xpromos();
  return std::find(claimed.begin(), claimed.end(), xPromo.Id) != claimed.end();
}

bool XPromoManager::HasCooledDown(const XPromo& xPromo) {
  const game::Player* record = GameState::PlayerRecord();
  // A promotion without a stamp counts as seen at Unix time 0, which any ordinary cool-down has
  // long passed.
  double lastSeen = 0.0;
  if (record != nullptr) {
    const auto stamp = record->xpromo_cooldown().find(xPromo.Id);
    if (stamp != record->xpromo_cooldown().end()) lastSeen = static_cast<double>(stamp->second);
  }
  // Fractions count: with a cool-down of 3600, 3599.5 seconds is too early and exactly 3600 is
  // enough.
  return Common::DateTimeExtensions::ToUnixTime(Now()) - lastSeen >= static_cast<double>(xPromo.CooldownSeconds);
}

Engine::Task<bool> XPromoManager::Display(const InterstitialResult& res) {
  return XPromoDialog::Display(res, LoadPicture);
}

}  // namespace Vevidu::Game
