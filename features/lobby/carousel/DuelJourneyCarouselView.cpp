/*
 * Draws the duel-journey page in one of three states and keeps its countdown going. Render asks
 * the manager for the state, stores by value the one time the page waits for, and writes text,
 * boss icon and timer. OnUpdate compares that stored time with the game clock about once a second,
 * and either rewrites the label or calls Render when the time has passed. Setup and the end of a
 * claim go through the same Render, so the state is chosen in one place.
 */
#include "features/lobby/carousel/DuelJourneyCarouselView.h"

#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "common/view/IAssetManager.h"
#include "common/view/UIUtils.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "features/ladders/dueljourney/DuelJourneyManager.h"
#include "services/social/events/EventInstance.h"
#include "ui/core/UIManager.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/MainScene.h"
#include "ui/widgets/DuelJourneyBoss.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// Null when the installed service is missing or of another type; users of the pointer test it
// first.
DuelJourneyManager* Manager() { return dynamic_cast<DuelJourneyManager*>(ServiceLocator::DuelJourney()); }

// The 2 limits the text to two units, such as "1m 30s" for 90 seconds.
std::string TimeLeft(Common::DateTime until) { return Common::StringUtils::FormatTime(until - GameTime::Now(), 2); }

}  // namespace

void DuelJourneyCarouselView::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
  CarouselScrollerItem::Setup(std::move(cellData));
  Render();
}

void DuelJourneyCarouselView::Render() {
  // Both times are cleared first, and a branch below sets at most one of them. In the claim state
  // neither is set, so OnUpdate has nothing to count down or to wait for.
  nextStartsOn_.reset();
  curEndsOn_.reset();
  DuelJourneyManager* manager = Manager();
  if (manager == nullptr) return;
  SetBossIcon();
  const Services::Social::EventInstance* current = manager->GetCurDuelJourneyEvent();
  const std::string bossName = manager->GetBossCharacter().name();
  const bool complete = manager->IsCurDuelJourneyComplete();
  const auto body = [this, &bossName](const char* key) {
    if (bodyText) bodyText->SetText(Common::Loc::alize(Common::Loc::GeneralSheet, key, {{"name", bossName}}));
  };
  // Tested before the running event, so a reward that can be claimed takes the page even while the
  // journey has time left.
  if (manager->CanClaimRewards()) {
    if (StateSwitch) StateSwitch->SetState("claim");
    body("duel_journey_completed");
    return;
  }
  // Events end by the game clock, as the per-frame check reads it.
  if (!complete && current != nullptr && GameTime::Now() < current->EndsOn) {
    // Reached while now is before EndsOn; at the exact end the page already counts as ended.
    // OnUpdate renders again once now is past this time, and that render then falls through to the
    // ended state.
    curEndsOn_ = current->EndsOn;
    if (StateSwitch) StateSwitch->SetState("active");
    body("duel_journey_inprogress");
    WriteCurrentTimer();
    return;
  }
  if (StateSwitch) StateSwitch->SetState("ended");
  // Without a next event the time stays empty, and WriteNextTimer leaves its label alone.
  if (const Services::Social::EventInstance* next = manager->GetNextDuelJourneyEvent()) nextStartsOn_ = next->StartsOn;
  WriteNextTimer();
  // A completed journey gets here before its event is over, once its reward is no longer
  // claimable, and keeps the victory text.
  body(complete ? "duel_journey_completed" : "duel_journey_ended");
}

void DuelJourneyCarouselView::SetBossIcon() {
  DuelJourneyManager* manager = Manager();
  if (!bossContainer || manager == nullptr) return;
  // Render runs many times on one page, so the previous icon goes first; otherwise the bosses
  // would pile up in the container.
  for (Engine::Node* child : bossContainer->Children()) Engine::Object::Destroy(child);
  Common::IAssetManager* assets = ServiceLocator::Assets();
  const std::string& path = manager->GetBossCharacter().view_icon();
  if (Engine::Node* icon = assets != nullptr ? assets->CreateAsset(path, "", true) : nullptr) {
    Common::UIUtils::SetParent(*icon, *bossContainer);
    if (auto* boss = icon->GetComponent<DuelJourneyBoss>()) boss->Setup(false, false);
  }
}

void DuelJourneyCarouselView::WriteCurrentTimer() {
  if (curTimeLabel && curEndsOn_) curTimeLabel->SetText(TimeLeft(*curEndsOn_));
}

void DuelJourneyCarouselView::WriteNextTimer() {
  if (nextTimeLabel && nextStartsOn_) nextTimeLabel->SetText(TimeLeft(*nextStartsOn_));
}

void DuelJourneyCarouselView::OnUpdate() {
  CarouselScrollerItem::OnUpdate();
  const float now = Engine::Clock::Main().RealtimeSinceStartup();
  // The throttle uses real time while the deadlines below use game time. A page that has not been
  // given its data yet does nothing.
  if (now - lastTick_ <= TimerPeriod || data == nullptr) return;
  lastTick_ = now;
  if (nextStartsOn_) {
    if (GameTime::Now() > *nextStartsOn_) {
      Render();
      // Render has already replaced both times and written the matching label, so nothing is left
      // for this tick.
      return;
    }
    WriteNextTimer();
  }
  if (curEndsOn_) {
    if (GameTime::Now() > *curEndsOn_) {
      Render();
    } else {
      WriteCurrentTimer();
    }
  }
}

void DuelJourneyCarouselView::OnGoClicked() {
  UIManager* ui = UIManager::Installed();
  BaseScene* scene = ui != nullptr ? ui->ActiveScene() : nullptr;
  if (scene == nullptr) return;
  Common::TaskExtensions::WrapErrors(scene->BeginShowScreenAsync(MainScene::DuelJourneyScreenViewId, {}, false, false,
                                                                 ScreenView::TransitionType::Swipe, ""));
}

void DuelJourneyCarouselView::OnClaimClicked() { Common::TaskExtensions::WrapErrors(BeginClaim()); }

Engine::Task<void> DuelJourneyCarouselView::BeginClaim() {
  if (DuelJourneyManager* manager = Manager()) co_await manager->ClaimRewards(false);
  // Unlike the list's row, the page has no list to reload: it renders itself.
  if (!IsDestroyed()) Render();
}

}  // namespace Vevidu::Game
