/*
 * Collects the ids of scored achievements in one list shared by the whole process, until Display
 * reports them together in a single alert that gives their number.
 */
#include "ui/dialogs/AchievementsNotificationDialog.h"

#include <string>

#include "ui/dialogs/AlertDialog.h"

namespace Vevidu::Game {
namespace {

std::vector<std::int32_t>& Notifications() {
  static std::vector<std::int32_t> pending;
  return pending;
}

}  // namespace

void AchievementsNotificationDialog::Queue(std::int32_t achievementId) { Notifications().push_back(achievementId); }

bool AchievementsNotificationDialog::ShouldDisplay() { return !Notifications().empty(); }

const std::vector<std::int32_t>& AchievementsNotificationDialog::Pending() { return Notifications(); }

void AchievementsNotificationDialog::Clear() { Notifications().clear(); }

Engine::Task<bool> AchievementsNotificationDialog::Display() {
  // The count is read before the list is emptied, since the text needs it. Emptying comes before
  // the alert, so an achievement queued while the alert is open waits for the next one.
  const auto count = Notifications().size();
  Notifications().clear();
  const std::string body =
      count == 1 ? "You scored an achievement." : "You scored " + std::to_string(count) + " achievements.";
  return AlertDialog::Display("Achievement scored", body, "OK", false);
}

}  // namespace Vevidu::Game
