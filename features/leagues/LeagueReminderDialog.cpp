/*
 * Shows where the player stands in the league and gives the caller a task that completes when the
 * dialog closes. Display puts a shared promise into the parameters; Show reads them back and fills
 * the state, the member rows, the ways to earn points and the time left, of which OnUpdate
 * refreshes only the time. Close can be called from outside or by RenderTimeLeft when the time has
 * run out, and closed_ turns a second call into nothing.
 */
#include "features/leagues/LeagueReminderDialog.h"

#include <string>
#include <utility>

#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "features/leagues/GameLeagueManager.h"
#include "features/leagues/LeagueLeaderboardCell.h"
#include "features/leagues/LeagueLeaderboardRows.h"
#include "services/social/leagues/LeagueManager.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;
using Services::Social::EventLeaderboardMember;

// Null when the locator has no league service or one of another type, so callers check the result
// before use.
GameLeagueManager* Leagues() { return dynamic_cast<GameLeagueManager*>(ServiceLocator::Leagues()); }

using Common::N0;

}  // namespace

// Not a coroutine: only the parameters own the promise.
Engine::Task<bool> LeagueReminderDialog::Display(std::vector<EventLeaderboardMember> leaderboardMembers,
                                                 LeaderboardReminderState state, Services::Social::LeagueTier tier) {
  auto promise = std::make_shared<Engine::Promise<bool>>();
  // The task is taken before the promise is moved into the parameters, as the local pointer is
  // empty after that.
  Engine::Task<bool> closed = promise->GetTask();
  auto parameters = std::make_shared<LeagueReminderDialogParams>(std::move(promise), std::move(leaderboardMembers),
                                                                 state, std::move(tier));
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

const char* LeagueReminderDialog::StateName(LeaderboardReminderState state) {
  switch (state) {
    case LeaderboardReminderState::First: return "First";
    case LeaderboardReminderState::AlmostFirst: return "AlmostFirst";
    // Leaves the switch for the final return, so a value outside the three names still yields a
    // string.
    case LeaderboardReminderState::AlmostPromotion: break;
  }
  return "AlmostPromotion";
}

void LeagueReminderDialog::Show() {
  // Begun before the parameters are checked, so it is in force even if Show returns early; Close
  // ends it.
  banner_.Begin();
  parameters_ = std::dynamic_pointer_cast<LeagueReminderDialogParams>(BaseParameters());
  if (parameters_ == nullptr) return;
  SafeSetExtensions::SafeSetState(StateSwitch, StateName(parameters_->State));
  RenderMembers();
  RenderActions();
  RenderTimeLeft();
}

void LeagueReminderDialog::RenderMembers() {
  const std::vector<EventLeaderboardMember>& members = parameters_->LeaderboardMembers;
  const LeaderboardReminderState state = parameters_->State;
  const std::vector<Engine::Ref<LeagueLeaderboardCell>>& cells =
      state == LeaderboardReminderState::First         ? FirstPlaceStateCells
      : state == LeaderboardReminderState::AlmostFirst ? AlmostFirstStateCells
                                                       : AlmostPromotionStateCells;
  if (!members.empty() && state == LeaderboardReminderState::AlmostFirst) {
    // The leader is first and the player last: 1200 against 950 gives 250 points. Widening one
    // score first makes the subtraction 64-bit, so scores far apart cannot overflow a narrower
    // type.
    const std::int64_t missing = std::int64_t{members.front().Score} - members.back().Score;
    SafeSetExtensions::SafeSetText(
        AlmostFirstText,
        Common::Loc::alize(Common::Loc::GeneralSheet, "league_reminder_almost_first", {{"points", N0(missing)}}));
  } else if (members.size() >= 2 && state == LeaderboardReminderState::AlmostPromotion) {
    // The row just above the player's is the one to catch: scores of 900, 640 and 610 give 640 -
    // 610 = 30. The size check in the condition keeps size() - 2 from wrapping round to a huge
    // index.
    const std::int64_t missing = std::int64_t{members[members.size() - 2].Score} - members.back().Score;
    SafeSetExtensions::SafeSetText(
        AlmostPromotionText,
        Common::Loc::alize(Common::Loc::GeneralSheet, "league_reminder_almost_promotion", {{"points", N0(missing)}}));
  }
  for (std::size_t i = 0; i < cells.size(); ++i) {
    LeagueLeaderboardCell* cell = cells[i].Get();
    if (cell == nullptr) continue;
    // With three cells and two members the third cell is switched off. Members beyond the last
    // cell are not shown.
    if (i >= members.size()) {
      cell->GetNode().SetActive(false);
      continue;
    }
    cell->GetNode().SetActive(true);
    auto row = std::make_shared<LeagueLeaderboardCellData>();
    row->DataType = LeagueListItemDataType::Player;
    row->Record = members[i];
    // A pointer into the parameters, not a copy, so parameters_ has to stay in place for as long
    // as a cell uses this row.
    row->LeagueTier = &parameters_->Tier;
    cell->SetData(std::move(row), nullptr);
  }
}

void LeagueReminderDialog::RenderActions() {
  GameLeagueManager* leagues = Leagues();
  const auto& configuration = leagues != nullptr ? leagues->Service().Configuration() : std::nullopt;
  // Counts filled slots, not actions, and carries on into the last loop. With four slots and three
  // actions, the second of them hidden, slots 0 and 1 are filled and 2 and 3 are switched off.
  // Without a configuration every slot is switched off.
  std::size_t slot = 0;
  if (configuration) {
    for (const Services::Social::LeagueScoringAction& action : configuration->ScoringActions) {
      if (slot >= Actions.size()) break;
      if (action.HideInActionList) continue;
      const LeagueReminderCupActions& cup = Actions[slot++];
      SafeSetExtensions::SafeSetActive(cup.Container.Get(), true);
      SafeSetExtensions::SafeSetText(
          cup.LeagueActionName,
          Common::Loc::alize(Common::Loc::GeneralSheet, "LeagueActionDesc_" + action.ScoringName));
      SafeSetExtensions::SafeSetText(cup.LeagueActionPoints, "x" + N0(action.ScoringAmount));
    }
  }
  for (; slot < Actions.size(); ++slot) SafeSetExtensions::SafeSetActive(Actions[slot].Container.Get(), false);
}

void LeagueReminderDialog::RenderTimeLeft() {
  // Stamped before the early returns, so without a league service the next attempt waits for
  // RefreshSeconds instead of coming with every update.
  lastUpdated_ = Engine::Clock::Main().RealtimeSinceStartup();
  GameLeagueManager* leagues = Leagues();
  if (leagues == nullptr) return;
  const Common::TimeSpan left = leagues->TimeTillNextLeague();
  // Also reached from Show, so a dialog opened after the season's end closes again straight away.
  if (left.TotalSeconds() <= 0) {
    SafeSetExtensions::SafeSetText(TimeLeftLabel, "Soon!");
    Close();
    return;
  }
  SafeSetExtensions::SafeSetText(TimeLeftLabel, Common::StringUtils::FormatTime(left, 2));
}

// The slots' parts are references too: a copy of the dialog must reach its own.
void LeagueReminderDialog::VisitRefs(Engine::RefVisitor& visitor) {
  BaseDialog::VisitRefs(visitor);
  // A reference field is visited only if it is listed here, so one added to the class has to be
  // added to this list too.
  VisitEach(visitor, AlmostFirstText, AlmostPromotionText, TimeLeftLabel, StateSwitch, FirstPlaceStateCells,
            AlmostFirstStateCells, AlmostPromotionStateCells);
  for (LeagueReminderCupActions& cup : Actions)
    VisitEach(visitor, cup.Container, cup.LeagueActionName, cup.LeagueActionPoints);
}

void LeagueReminderDialog::OnUpdate() {
  if (closed_) return;
  if (Engine::Clock::Main().RealtimeSinceStartup() - lastUpdated_ > RefreshSeconds) RenderTimeLeft();
}

void LeagueReminderDialog::Close() {
  if (closed_) return;
  // Set before BaseDialog::Close, so a call that comes back here from there returns at once.
  closed_ = true;
  BaseDialog::Close();
  banner_.End();
  // The result is true however the dialog was closed. The null check covers a Show that found
  // parameters of another type.
  if (parameters_ != nullptr && parameters_->Promise) parameters_->Promise->TrySetResult(true);
}

}  // namespace Vevidu::Game
