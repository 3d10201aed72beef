/*
 * Fills the duel-journey card and keeps its countdown running. Render picks one of three states
 * from the journey manager and leaves at most one of the two stored times set. OnUpdate works from
 * those times, rewriting the label about once a second and rendering again when the time has
 * passed. The manager is looked up anew at each use and may be null. The go button opens the
 * journey's screen on the active scene, while a claim waits for the manager, then notifies the
 * row's data and reloads the list.
 */
#include "features/lobby/LobbyDuelJourneyView.h"

#include <string>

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
#include "features/lobby/LobbyScrollerView.h"
#include "schema/game/templates/LocalizationSheet.h"
#include "services/social/events/EventInstance.h"
#include "ui/core/UIManager.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/MainScene.h"
#include "ui/widgets/DuelJourneyBoss.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// Null both when no service is registered and when it is of another type, so callers need one test
// for the two.
DuelJourneyManager* Journey() { return dynamic_cast<DuelJourneyManager*>(ServiceLocator::DuelJourney()); }

void SetText(const Engine::Ref<TextLabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

std::string TimeUntil(Common::DateTime when) { return Common::StringUtils::FormatTime(when - GameTime::Now(), 2); }

}  // namespace

void LobbyDuelJourneyView::Render() {
  // Cleared ahead of the early returns, so that OnUpdate finds no time left over from an earlier
  // render.
  nextStartsOn_.reset();
  curEndsOn_.reset();
  DuelJourneyManager* journey = Journey();
  if (data == nullptr) return;
  if (journey == nullptr) {
    // No journeys in this game: nothing runs and nothing comes.
    if (StateSwitch) StateSwitch->SetState("ended");
    SetText(nextTimeLabel, "");
    SetText(bodyText, "");
    return;
  }
  SetBossIcon();
  const Services::Social::EventInstance* current = journey->GetCurDuelJourneyEvent();
  const std::string bossName = journey->GetBossCharacter().name();
  const bool complete = journey->IsCurDuelJourneyComplete();
  const char* body = nullptr;
  // Tested first: rewards waiting to be claimed win over an event that is still running.
  if (journey->CanClaimRewards()) {
    if (StateSwitch) StateSwitch->SetState("claim");
    body = "duel_journey_completed";
  } else if (!complete && current != nullptr && !current->HasEnded()) {
    if (StateSwitch) StateSwitch->SetState("active");
    curEndsOn_ = current->EndsOn;
    body = "duel_journey_inprogress";
    // Written at once, as the next tick may be a second away.
    WriteCurrentTimer();
  } else {
    // Reached when the journey is complete with nothing to claim, when its event has ended, or
    // when there is no current event.
    if (StateSwitch) StateSwitch->SetState("ended");
    if (const Services::Social::EventInstance* next = journey->GetNextDuelJourneyEvent())
      nextStartsOn_ = next->StartsOn;
    WriteNextTimer();
    body = complete ? "duel_journey_completed" : "duel_journey_ended";
  }
  SetText(bodyText, Common::Loc::alize(game::General, body, {{"name", bossName}}));
}

void LobbyDuelJourneyView::SetBossIcon() {
  if (!bossContainer) return;
  // Render runs again on the same row, so the former icon goes before a new one is made.
  for (Engine::Node* child : bossContainer->Children()) Engine::Object::Destroy(child);
  DuelJourneyManager* journey = Journey();
  Common::IAssetManager* assets = ServiceLocator::Assets();
  if (journey == nullptr || assets == nullptr) return;
  if (Engine::Node* icon = assets->CreateAsset(journey->GetBossCharacter().view_icon(), "", true)) {
    // The boss's picture is larger than the card's square: it is scaled to fit.
    Common::UIUtils::SetParentScaleToFit(*icon, *bossContainer);
    if (auto* boss = icon->GetComponent<DuelJourneyBoss>()) boss->Setup(false, false);
  }
}

void LobbyDuelJourneyView::WriteCurrentTimer() {
  if (curEndsOn_) SetText(curTimeLabel, TimeUntil(*curEndsOn_));
}

void LobbyDuelJourneyView::WriteNextTimer() {
  if (nextStartsOn_) SetText(nextTimeLabel, TimeUntil(*nextStartsOn_));
}

void LobbyDuelJourneyView::OnUpdate() {
  const float now = Engine::Clock::Main().RealtimeSinceStartup();
  // The pace is real time and the comparison is strict: after a tick at 10.0 a call at 11.0 still
  // returns, and one at 11.02 goes on.
  if (now - lastTick_ <= tickRate || data == nullptr) return;
  lastTick_ = now;
  if (nextStartsOn_) {
    if (GameTime::Now() > *nextStartsOn_) {
      Render();
      // Render has just replaced both times and written the label, so there is nothing more to do
      // in this tick.
      return;
    }
    WriteNextTimer();
  }
  if (curEndsOn_) {
    // At the exact end the label is still written, with zero left; the row renders again on a
    // later tick.
    if (GameTime::Now() > *curEndsOn_) {
      Render();
    } else {
      WriteCurrentTimer();
    }
  }
}

void LobbyDuelJourneyView::OnGoClicked() {
  UIManager* ui = UIManager::Installed();
  BaseScene* scene = ui != nullptr ? ui->ActiveScene() : nullptr;
  if (scene == nullptr) return;
  Common::TaskExtensions::WrapErrors(scene->BeginShowScreenAsync(MainScene::DuelJourneyScreenViewId, {}, false, false,
                                                                 ScreenView::TransitionType::Swipe, ""));
}

void LobbyDuelJourneyView::OnClaimClicked() { Common::TaskExtensions::WrapErrors(BeginClaim()); }

Engine::Task<void> LobbyDuelJourneyView::BeginClaim() {
  DuelJourneyManager* journey = Journey();
  if (journey == nullptr) co_return;
  co_await journey->ClaimRewards(false);
  // The row's data is read only after the wait, since it can have changed meanwhile, and is tested
  // again after the callback for the same reason.
  if (data != nullptr && data->OnClaimed) data->OnClaimed();
  LobbyScrollerView* list = data != nullptr ? data->List : nullptr;
  if (list != nullptr) Common::TaskExtensions::WrapErrors(list->ReloadData(list->MatchesDirty()));
}

}  // namespace Vevidu::Game
