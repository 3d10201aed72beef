/*
 * Fills the two daily goal views from their groups and keeps a countdown to the next goals. Setup
 * gives each view its group's first active achievement or the cool-down look, then picks the time
 * that OnUpdate turns into text.
 */
#include "features/achievements/screens/AchievementUIDailyContainer.h"

#include <array>
#include <utility>

#include "common/hub/GameState.h"
#include "common/view/SafeSetExtensions.h"
#include "features/achievements/AchievementsManager.h"
#include "features/achievements/screens/AchievementUIDaily.h"
#include "features/achievements/screens/DailyTasksProgress.h"
#include "player/Player.h"
#include "schema/game/events/ModelEvents.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// The order matters: a group's index here is also the index of its view in `dailyUis`, and Setup
// treats index 1 as the second group.
constexpr std::array<std::int32_t, 2> kGroups = {KnownETs::AchievementGroupDaily, KnownETs::AchievementGroupDaily2};

std::optional<Common::DateTime> RefreshTime(std::int32_t groupEtid) {
  const game::AchievementGroupState* state = AchievementsManager::GetAchievementGroupState(groupEtid);
  // A group without a state or a refresh time yields no time at all, not a zero date.
  if (state == nullptr || !state->has_refresh_timestamp()) return std::nullopt;
  return game::ToDateTime(state->refresh_timestamp());
}

}  // namespace

void AchievementUIDailyContainer::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
  // The row draws itself wholly: it keeps the data without drawing an achievement row.
  data = std::dynamic_pointer_cast<AchievementUICellData>(std::move(cellData));
  RegisterForEvents();
  AchievementsManager* manager = AchievementsManager::Installed();
  bool secondHasAchievement = false;
  for (std::size_t i = 0; i < kGroups.size(); ++i) {
    AchievementUIDaily* view = i < dailyUis.size() ? dailyUis[i].Get() : nullptr;
    const AchievementGroup* group = manager != nullptr ? manager->GetAchievementGroup(kGroups[i], true) : nullptr;
    const std::vector<const game::EntityTemplate*> active =
        group != nullptr ? AchievementsManager::GetActiveGroupAchievementEts(kGroups[i])
                         : std::vector<const game::EntityTemplate*>{};
    // Noted before the view check, so an active second goal counts even if the row has no view for
    // it.
    if (i == 1) secondHasAchievement = !active.empty();
    if (view == nullptr) continue;
    if (active.empty()) {
      view->SetCooldown();
      continue;
    }
    // Each view gets cell data of its own, because the row's data describes the whole row. The
    // row's handlers are copied in so that clicks in the view reach the list.
    auto goal = std::make_shared<AchievementUICellData>();
    goal->EntityTemplate = active.front();
    if (data != nullptr) {
      goal->OnClaim = data->OnClaim;
      goal->OnClickAction = data->OnClickAction;
    }
    view->SetAchievement(std::move(goal));
    hasActiveAchievement_ = true;
  }
  // The next goals come when the first group refreshes; before it ever showed one, when its schedule says.
  const AchievementGroup* first = manager != nullptr ? manager->GetAchievementGroup(kGroups[0], true) : nullptr;
  // `hasActiveAchievement_` is not reset between draws. A new row with both groups empty takes the
  // scheduled start; once a view has shown a goal, later draws use the refresh time even with both
  // groups empty.
  if (secondHasAchievement || hasActiveAchievement_)
    timer = RefreshTime(kGroups[0]);
  else
    timer = first != nullptr ? manager->GetNextGroupAchievementStartTime(*first) : std::nullopt;
  // Must be set before the call below, since OnUpdate returns at once without it. Calling it here
  // writes the countdown without waiting for the next frame.
  timerSet = true;
  OnUpdate();
}

void AchievementUIDailyContainer::OnUpdate() {
  if (!timerSet) return;
  const std::string left = DailyTasksProgress::TimeLeftText(timer);
  Common::SafeSetExtensions::SafeSetText(timeLeftText, left);
  Common::SafeSetExtensions::SafeSetText(timeTillNextText, left);
}

void AchievementUIDailyContainer::RegisterForEvents() {
  groupEvents_.Subscribe(ModelEventCallback(this, &AchievementUIDailyContainer::OnUpdateEvent));
}

void AchievementUIDailyContainer::UnregisterFromEvents() { groupEvents_.Unsubscribe(); }

void AchievementUIDailyContainer::OnDestroy() {
  // The subscription calls back into this object, so it is dropped before the base class tears the
  // row down.
  UnregisterFromEvents();
  AchievementUI::OnDestroy();
}

// The list redraws the row when it rebuilds; the events only keep it informed.
void AchievementUIDailyContainer::OnUpdateEvent(game::ModelEvent& /*event*/) {}

}  // namespace Vevidu::Game
