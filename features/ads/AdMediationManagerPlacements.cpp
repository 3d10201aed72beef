// The placement lookups and the view records of the ad manager.
#include <algorithm>

#include "engine/core/Logger.h"
#include "features/ads/AdMediationManager.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AdMediationManager"); }

std::string Describe(const std::string& adUnitId, const std::string& trigger, const std::string& viewId) {
  return adUnitId + " trigger: " + trigger + " viewId: " + viewId;
}

}  // namespace

// One ad unit can hold several records at once, so its id alone does not single one out; all three
// fields have to be equal.
bool AdMediationManager::AdViewInfo::Matches(const std::string& adUnitId, const std::string& trigger,
                                             const std::string& viewId) const {
  return AdUnitId == adUnitId && Trigger == trigger && ViewId == viewId;
}

std::string AdMediationManager::AdViewInfo::ToString() const {
  return "{AdUnitId: " + AdUnitId + " Trigger: " + Trigger + " ViewId: " + ViewId + "}";
}

// The returned list is a copy in stored order, but its entries are shared pointers, so a change to
// one reaches the settings. Missing settings and an unknown name both give an empty list.
AdPlacementList AdMediationManager::GetMappedPlacements(const std::string& friendlyPlacementName,
                                                        bool excludeDisabledPlacements) {
  const AdPlacementList* stored = settings_ != nullptr ? settings_->Find(friendlyPlacementName) : nullptr;
  if (stored == nullptr) return {};
  if (!excludeDisabledPlacements) return *stored;
  AdPlacementList enabled;
  std::copy_if(stored->begin(), stored->end(), std::back_inserter(enabled),
               [](const auto& placement) { return placement->Enabled; });
  return enabled;
}

// Takes the front of the filtered list, so stored order sets the priority. Gives nullptr when the
// name is unknown or its placements are all disabled.
std::shared_ptr<AdPlacementSettings> AdMediationManager::GetFirstEnabledMappedPlacement(
    const std::string& friendlyPlacementName) {
  const AdPlacementList enabled = GetMappedPlacements(friendlyPlacementName, true);
  return enabled.empty() ? nullptr : enabled.front();
}

// An ad unit id is stored as a placement's PlacementName, which is what is compared here. Disabled
// placements are included, and a unit listed under two names is found twice.
AdPlacementList AdMediationManager::GetPlacementsFromAdUnitId(const std::string& adUnitId) const {
  AdPlacementList found;
  if (settings_ == nullptr) return found;
  for (const auto& [name, list] : settings_->Placements)
    for (const auto& placement : list)
      if (placement->PlacementName == adUnitId) found.push_back(placement);
  return found;
}

std::string AdMediationManager::GetStatsPlacementName(const AdPlacementSettings& placement) {
  return placement.PlacementStatsName.empty() ? placement.PlacementName : placement.PlacementStatsName;
}

// nullopt sets a unit in no placement apart from one whose stats name falls back to its id. With
// several matches the first one found gives the name.
std::optional<std::string> AdMediationManager::GetStatsPlacementNameFromAdUnitId(const std::string& adUnitId) const {
  const AdPlacementList placements = GetPlacementsFromAdUnitId(adUnitId);
  if (placements.empty()) return std::nullopt;
  return GetStatsPlacementName(*placements.front());
}

// An empty optional compares unequal to a name, so a unit in no placement counts as not high-CPM.
bool AdMediationManager::IsAdUnitHighcpm(const std::string& adUnitId) const {
  return GetStatsPlacementNameFromAdUnitId(adUnitId) == HighCpmStatsName;
}

// High-CPM placements go in front, so a caller that walks the list meets them before the defaults.
AdPlacementList AdMediationManager::GetHighCPMAndDefaultRewardedAdPlacements(bool excludeDisabledPlacements) {
  AdPlacementList combined = GetMappedPlacements(AdPlacementHighCPMRewardedVideo, excludeDisabledPlacements);
  const AdPlacementList defaults = GetMappedPlacements(AdPlacementRewardedVideo, excludeDisabledPlacements);
  combined.insert(combined.end(), defaults.begin(), defaults.end());
  return combined;
}

AdPlacementList AdMediationManager::GetHighCPMAndDefaultInterstitialAdPlacements(bool excludeDisabledPlacements) {
  AdPlacementList combined = GetMappedPlacements(AdPlacementHighCPMInterstitial, excludeDisabledPlacements);
  const AdPlacementList defaults = GetMappedPlacements(AdPlacementOtherInterstitial, excludeDisabledPlacements);
  combined.insert(combined.end(), defaults.begin(), defaults.end());
  return combined;
}

AdPlacementList AdMediationManager::GetMappedAmazonAPSPlacements(const std::string& friendlyPlacementName) {
  const AdPlacementList* stored = settings_ != nullptr ? settings_->FindAmazonAPS(friendlyPlacementName) : nullptr;
  return stored != nullptr ? *stored : AdPlacementList{};
}

// For Amazon slots PlacementName holds the slot UUID, and the first entry of the slot's list is
// used.
std::optional<std::string> AdMediationManager::GetAmazonAPSSlotUUIDBySlotName(const std::string& slotName) {
  const AdPlacementList slots = GetMappedAmazonAPSPlacements(slotName);
  if (slots.empty()) return std::nullopt;
  return slots.front()->PlacementName;
}

void AdMediationManager::AssertOverrideExists(const std::string& adUnitId, const std::string& overrideAdId) {
  if (settings_ == nullptr) return;
  std::shared_ptr<AdPlacementSettings> overridden;
  AdPlacementList* overriddenList = nullptr;
  for (auto& [name, list] : settings_->Placements) {
    for (const auto& placement : list) {
      // An override that is already listed ends the call, so repeating a call adds no second
      // clone.
      if (placement->PlacementName == overrideAdId) return;
      // The scan goes on after a match, because the override may sit in a later list; if the unit
      // is in several lists, the last match is cloned.
      if (placement->PlacementName == adUnitId) {
        overridden = placement;
        overriddenList = &list;
      }
    }
  }
  if (overridden == nullptr) {
    Log().Error("Failed to assert override, failed to find clone");
    return;
  }
  // A new object is needed because the stored one is shared, and renaming that would lose the
  // original unit. The clone is enabled whatever the original says, and a stats name copied from
  // it keeps both in one waterfall.
  auto clone = std::make_shared<AdPlacementSettings>();
  clone->Enabled = true;
  clone->PlacementName = overrideAdId;
  clone->PlacementFriendlyName = overridden->PlacementFriendlyName;
  clone->PlacementStatsName = overridden->PlacementStatsName;
  clone->PlacementPosition = overridden->PlacementPosition;
  // At the front, the clone comes before the unit it stands for in lookups that take the first
  // placement.
  overriddenList->insert(overriddenList->begin(), std::move(clone));
  Log().Info("Added override for " + adUnitId + " as " + overrideAdId);
}

void AdMediationManager::AddToViewInfoMap(const std::string& adUnitId, const std::string& trigger,
                                          const std::string& viewId) {
  adUnitIdToAdViewInfoMap_[adUnitId].push_back({adUnitId, trigger, viewId});
}

// Takes out the newest equal record, whereas DequeueFromViewInfoMap takes the oldest. When nothing
// matches, an error is logged and the records stay as they are.
void AdMediationManager::RemoveFromViewInfoMap(const std::string& adUnitId, const std::string& trigger,
                                               const std::string& viewId) {
  const auto found = adUnitIdToAdViewInfoMap_.find(adUnitId);
  if (found == adUnitIdToAdViewInfoMap_.end()) {
    Log().Error("Attempted to remove from adViewInfo map for an ad unit that isn't there, adUnitId: " +
                Describe(adUnitId, trigger, viewId));
    return;
  }
  auto& views = found->second;
  // The map entry outlives its last record, so an emptied unit is reported apart from one that was
  // never added.
  if (views.empty()) {
    Log().Error("Attempted to remove from adViewInfo map from an empty trigger map, adUnitId: " +
                Describe(adUnitId, trigger, viewId));
    return;
  }
  for (auto view = views.rbegin(); view != views.rend(); ++view) {
    if (!view->Matches(adUnitId, trigger, viewId)) continue;
    // A reverse iterator's base() points one element past the one it denotes. In [a, b, c] with
    // view at b, base() is c and std::next(view).base() is b, the one to erase.
    views.erase(std::next(view).base());
    return;
  }
  std::string listed;
  for (const auto& view : views) listed += view.ToString();
  Log().Error("Attempted to remove from adViewInfo map an adViewInfo that is missing, adUnitId: " +
              Describe(adUnitId, trigger, viewId) + " adViewInfos: " + listed);
}

// First in, first out: AddToViewInfoMap appends, so the front is the earliest record left.
std::optional<AdMediationManager::AdViewInfo> AdMediationManager::DequeueFromViewInfoMap(const std::string& adUnitId) {
  const auto found = adUnitIdToAdViewInfoMap_.find(adUnitId);
  if (found == adUnitIdToAdViewInfoMap_.end() || found->second.empty()) return std::nullopt;
  AdViewInfo oldest = found->second.front();
  found->second.erase(found->second.begin());
  return oldest;
}

}  // namespace Vevidu::Game
