/*
 * Keeps one ad ladder's button in step with the player's record. Init fixes the ladder and draws
 * at once, OnUpdate redraws on a timer, and both go through Refresh, which works out badge,
 * completed look and time left afresh. A click opens the ladder's dialog.
 */
#include "features/ads/W2ELadderButton.h"

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/StringUtils.h"
#include "common/time/DateTimeExtensions.h"
#include "common/time/ITimeManager.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "features/ads/AdLadderDialog.h"
#include "features/ads/AdLadderPeriod.h"
#include "player/Player.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

Common::DateTime GameNow() {
  if (const ITimeManager* time = ServiceLocator::Time()) return time->GameTime();
  return Common::DateTime::FromUtcTimePoint(Engine::Clock::Main().UtcNow());
}

}  // namespace

// The comparison is strict: a dialog opened exactly 86400 seconds ago shows no badge, one second
// more does. A flag of -1 lies so far back that the badge shows.
bool W2ELadderButton::ShouldShowBadge(std::int64_t nowUnixSeconds, std::int64_t viewedFlag) {
  return nowUnixSeconds - viewedFlag > 86400;
}

void W2ELadderButton::Init(std::int32_t entityTemplateId) {
  entityTemplateId_ = entityTemplateId;
  hasInit_ = true;
  Refresh();
}

void W2ELadderButton::OnUpdate() {
  if (hasInit_ && Engine::Clock::Main().RealtimeSinceStartup() - lastTick_ > 0.25F) Refresh();
}

void W2ELadderButton::Refresh() {
  // Stamped before the player check, so that without a player the next try waits for the timer and
  // does not come on the next frame.
  lastTick_ = Engine::Clock::Main().RealtimeSinceStartup();
  Player* player = GameState::Player();
  if (player == nullptr) return;
  const Common::DateTime now = GameNow();
  const auto nowSeconds = static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(now));
  const bool badge = ShouldShowBadge(nowSeconds, player->GetFlag(AdLadderDialog::ViewedFlag, -1));
  const game::EntityTemplate* entity = player->GetEntityTemplateById(entityTemplateId_);
  const game::AdLadderComponent ladder =
      entity != nullptr ? entity->components().ad_ladder() : game::AdLadderComponent();
  const game::AdLadderState* state = player->GetAdLadderState(entityTemplateId_);
  // A full tier count from a period that has run out does not count as completed. When completed
  // is true, state is not null, which the time left below relies on.
  const bool completed = state != nullptr && AdLadderPeriod::IsRunningForClaim(*state, ladder, now) &&
                         state->current_tier() >= ladder.tiers_size();
  if (BadgeState) BadgeState->SetActive(badge && !completed);
  if (InactiveState) InactiveState->SetActive(completed);
  if (ActiveState) ActiveState->SetActive(!completed);
  if (completed && TimeRemainingLabel) {
    // With a duration of 86400 and 56341 seconds elapsed, 30059 remain, shown as 08:20:59.
    const double left = static_cast<double>(ladder.duration_seconds()) - AdLadderPeriod::ElapsedSeconds(*state, now);
    TimeRemainingLabel->SetText(Common::StringUtils::FormatTimeDigital(Common::TimeSpan::FromSeconds(left)));
  }
}

void W2ELadderButton::OnClick() { Common::TaskExtensions::WrapErrors(AdLadderDialog::Display(entityTemplateId_)); }

}  // namespace Vevidu::Game
