/*
 * Runs the achievement toasts as a loop inside one dialog. Show calls TryDisplayNextNotif, which
 * takes the first pending achievement and starts DisplayNotif; that marks it seen, fills the
 * toast, slides it in, waits, slides it out and calls TryDisplayNextNotif again. The dialog closes
 * when nothing is pending. The marking must come before the next look at the list, or the same
 * achievement would come up again.
 */
#include "features/achievements/screens/AchievementsNotificationDialog.h"

#include <cmath>
#include <memory>
#include <string>

#include "common/TaskExtensions.h"
#include "common/view/AssetAddress.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "features/achievements/AchievementsManager.h"
#include "features/achievements/screens/AchievementUIRewardItem.h"
#include "ui/core/UIManager.h"
#include "ui/scenes/BaseScene.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// Rounds instead of truncating, so a float product just under a whole number loses no millisecond;
// 0.3 gives 300.
int Milliseconds(float seconds) { return static_cast<int>(std::lround(seconds * 1000.0F)); }

bool IsToast(BaseDialog* dialog) { return dynamic_cast<AchievementsNotificationDialog*>(dialog) != nullptr; }

}  // namespace

void AchievementsNotificationDialog::Opener::Display() {
  UIManager* manager = UIManager::Installed();
  if (manager == nullptr) return;
  // Looks through all layers for an open toast. One that is running picks up new tiers by itself,
  // so a second dialog would only cover it.
  for (const int layer : manager->DialogSortOrder()) {
    if (IsToast(manager->CurrentlyDisplayedDialog(layer))) return;
  }
  AchievementsNotificationDialog::Display();
}

bool AchievementsNotificationDialog::ShouldDisplay() {
  const AchievementsManager* manager = AchievementsManager::Installed();
  return manager != nullptr && !manager->GetAchievementNotifications().empty();
}

void AchievementsNotificationDialog::Display() {
  UIManager* manager = UIManager::Installed();
  if (manager == nullptr) return;
  auto parameters = std::make_shared<AchievementsNotificationDialogParams>();
  parameters->IsSystemDialog = true;
  manager->ShowDialog(std::move(parameters));
}

void AchievementsNotificationDialog::Show() { TryDisplayNextNotif(); }

// Passes the key to the first other dialog in the sort order, or to the active scene if there is
// none. One receiver at most gets it, and the toast stays open.
void AchievementsNotificationDialog::OnEscapePressed() {
  UIManager* manager = UIManager::Installed();
  if (manager == nullptr) return;
  for (const int layer : manager->DialogSortOrder()) {
    BaseDialog* dialog = manager->CurrentlyDisplayedDialog(layer);
    if (dialog != nullptr && dialog != this) {
      dialog->OnEscapePressed();
      return;
    }
  }
  if (BaseScene* scene = manager->ActiveScene()) scene->OnEscapePressed();
}

void AchievementsNotificationDialog::TryDisplayNextNotif() {
  const AchievementsManager* manager = AchievementsManager::Installed();
  const auto pending =
      manager != nullptr ? manager->GetAchievementNotifications() : std::vector<const game::EntityTemplate*>();
  if (pending.empty()) {
    Close();
    return;
  }
  // The reference is to the achievement's template, not to the local list, so it outlives this
  // call while the toast runs on.
  Common::TaskExtensions::WrapErrors(DisplayNotif(*pending.front()));
}

Engine::Task<void> AchievementsNotificationDialog::DisplayNotif(const game::EntityTemplate& achievementEt) {
  AchievementsManager* manager = AchievementsManager::Installed();
  if (manager == nullptr) co_return;
  co_await manager->AchievementNotificationSeen(achievementEt);
  // The wait may have seen the manager replaced or removed; the pointer is used further only if it
  // is still the installed one.
  if (AchievementsManager::Installed() != manager) co_return;
  const game::AchievementComponent& achievement = achievementEt.components().achievement();
  if (stateSwitch) stateSwitch->SetState(achievement.achievement_group_etid() != 0 ? "daily_goal" : "achievement");
  const game::AchievementTierGoal* goal = manager->GetCurrentTierGoal(achievementEt);
  const std::string description = manager->GetDescriptionString(achievementEt);
  if (notifIcon) {
    const game::AchievementPresentation& presentation = achievement.presentation();
    const bool hasIcon = !presentation.icon().path().empty();
    // The dialog is reused from toast to toast, so an achievement without an icon must hide the
    // previous one.
    notifIcon->GetNode().SetActive(hasIcon);
    UIManager* ui = UIManager::Installed();
    if (hasIcon && ui != nullptr) {
      const auto icon = Common::AssetAddress::FromRecord(presentation.icon());
      // The icon address is a local passed by pointer; awaiting here keeps it alive until the call
      // is done, and holds the slide back until then.
      co_await ui->SetIcon(*notifIcon, &icon);
    }
  }
  // Without a goal the list is empty, which hides the items left from the toast before.
  SetupRewardItems(goal != nullptr ? std::vector<game::Grant>(goal->rewards().begin(), goal->rewards().end())
                                   : std::vector<game::Grant>());
  for (const auto& label : notifDesc) Common::SafeSetExtensions::SafeSetText(label, description);

  // With the default durations a toast takes 0.3 + 2.5 + 0.3 = 3.1 seconds from here.
  co_await Slide(0, 1, notifStartX + notifOffsetX);
  co_await Engine::Delay(Milliseconds(notifStayDuration));
  co_await Slide(1, 0, notifStartX);
  TryDisplayNextNotif();
}

Engine::Task<void> AchievementsNotificationDialog::Slide(float fromAlpha, float toAlpha, float toX) {
  // With nothing to animate, the slide still takes its usual time, so the run of toasts keeps its
  // pace.
  if (!notifContainer) {
    co_await Engine::Delay(Milliseconds(notifAnimDuration));
    co_return;
  }
  Engine::Node& toast = notifContainer->GetNode();
  // Both tweens are created before either is awaited, so the toast fades and moves at once;
  // awaiting the fade first would make it move only afterwards.
  notifContainer->alpha = fromAlpha;
  const Engine::Tween fade =
      Engine::PropertyTweens::Fade(*notifContainer, toAlpha, notifAnimDuration).SetEase(Engine::Ease::OutCubic);
  // Sliding in starts from the hidden place; sliding out from wherever the toast stands.
  if (fromAlpha < toAlpha) toast.Rect().SetAnchoredPosition({notifStartX, toast.Rect().AnchoredPosition().y});
  const Engine::Tween move =
      Engine::PropertyTweens::AnchorPosX(toast, toX, notifAnimDuration).SetEase(Engine::Ease::OutCubic);
  // The slide's own tweens, on the clock they run on: real time that jumps ahead (a stall, a clock set on)
  // must not start the next slide over this one.
  co_await fade.Completion();
  co_await move.Completion();
}

// An unset item is skipped without using up a reward, and rewards beyond the last item are not
// shown. For gems, a loot table, gems: item 0 shows, item 1 is refused and next jumps to 3, so
// item 2 is hidden without a Setup call.
void AchievementsNotificationDialog::SetupRewardItems(const std::vector<game::Grant>& rewards) {
  std::size_t next = 0;
  for (const auto& item : rewardItems) {
    if (!item) continue;
    const bool shown = next < rewards.size() && item->Setup(rewards[next]);
    item->GetNode().SetActive(shown);
    // A reward an item cannot show stops the rest: the items after it stay hidden.
    next = shown ? next + 1 : rewards.size();
  }
}

}  // namespace Vevidu::Game
