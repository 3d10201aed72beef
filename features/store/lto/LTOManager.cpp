/*
 * Polls the limited-time offers and moves them on, with their state kept in the player's record
 * rather than here. Update waits for readiness, then launches a pass unless one is still under
 * way; the pass walks the offers in display priority and awaits a command for each change. The
 * checks read the record anew, so a command's outcome is visible to the checks after it. The
 * manager itself holds the offer list and groups, built by Init, and the calendar windows, which
 * the start check completes and EndCalendarDate hands back.
 */
#include "features/store/lto/LTOManager.h"

#include <algorithm>

#include "common/TaskExtensions.h"
#include "common/UpdateManager.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "content/Date.h"
#include "engine/core/Logger.h"
#include "features/store/lto/LTOCommands.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/rules/ExperimentManager.h"
#include "player/rules/Feature.h"
#include "player/rules/RequirementManager.h"
#include "schema/game/shop/LTOState.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {

namespace {

LTOManager*& InstalledManager() {
  static LTOManager* installed = nullptr;
  return installed;
}

// Null means the offer has no entry, as before its first start, or that there is no player record.
// The pointer reaches into the record's map, so callers use it at once and do not keep it across
// an awaited command.
const game::LTOState* StateOf(std::int32_t etid) {
  const game::Player* record = GameState::PlayerRecord();
  if (record == nullptr) return nullptr;
  const auto found = record->lto_state().find(etid);
  return found == record->lto_state().end() ? nullptr : &found->second;
}

// The window across the new year, such as 15 December to 15 January.
bool IsWrapping(const game::Date& start, const game::Date& end) {
  // Only the months are compared: December to January gives 12 > 1 and wraps, while two dates in
  // one month do not, whatever their days. Once a year is filled in, the window no longer counts
  // as wrapping.
  return start.year() == 0 && end.year() == 0 && start.month() != 0 && end.month() != 0 && start.month() > end.month();
}

bool Holds(const game::Date& start, const game::Date& end) { return !game::IsFuture(start) && !game::IsPast(end); }

}  // namespace

LTOManager::LTOManager() = default;

LTOManager::~LTOManager() {
  if (scheduled_) Common::UpdateManager::Instance().Deregister(this);
  // A later Init may have installed another manager, and that one must stay installed when this
  // one goes.
  if (InstalledManager() == this) InstalledManager() = nullptr;
}

LTOManager* LTOManager::Installed() { return InstalledManager(); }

// May be called again: it rebuilds the list and the groups, while completed windows, readiness and
// the registration carry over.
void LTOManager::Init(bool schedule) {
  allLtoEts_.clear();
  groupLtos_.clear();
  if (Player* player = GameState::Player()) {
    for (const game::EntityTemplate* et : player->GetEntityTemplatesByTag(game::LTO, false)) {
      if (et != nullptr && et->components().has_lto()) allLtoEts_.push_back(et);
    }
  }
  // The order decides more than display: a pass visits the offers in it, so the first startable
  // offer of a group takes the group. Equal priorities keep the order in which the player returned
  // them.
  std::stable_sort(allLtoEts_.begin(), allLtoEts_.end(), [](const auto* a, const auto* b) {
    return a->components().lto().display_priority() < b->components().lto().display_priority();
  });
  for (const game::EntityTemplate* et : allLtoEts_) {
    const std::string& group = et->components().lto().group_id();
    if (!group.empty()) groupLtos_[group].push_back(et);
  }
  InstalledManager() = this;
  if (schedule && !scheduled_) {
    Common::UpdateManager::Instance().Register(this);
    scheduled_ = true;
  }
}

void LTOManager::Update() {
  if (!isReady_ && !BecomesReady()) return;
  if (!isUpdatingLtos_) Common::TaskExtensions::WrapErrors(UpdateLTOs());
}

bool LTOManager::BecomesReady() {
  // Asked every tick until it holds: a player without variants yet is
  // expected early on, so it is not an error.
  Player* player = GameState::Player();
  if (player == nullptr || !player->HasExperiments()) return false;
  const auto* experiments = dynamic_cast<const ExperimentManager*>(player->Experiments());
  if (experiments == nullptr || !experiments->RemoteConfigLoaded()) return false;
  // The answer is latched: once it is true Update no longer asks, and locking the feature again
  // does not stop the passes.
  isReady_ = Feature::IsUnlocked(KnownETs::FeatureLTO);
  return isReady_;
}

Engine::Task<void> LTOManager::UpdateLTOs() {
  isUpdatingLtos_ = true;
  try {
    co_await RunPass();
  } catch (...) {
    // Without this reset a failed command would leave the flag set and Update would start no
    // further pass. The rethrow still shows the fault to the awaiter.
    isUpdatingLtos_ = false;
    throw;
  }
  isUpdatingLtos_ = false;
}

Engine::Task<void> LTOManager::RunPass() {
  // A copy, because Init may rebuild allLtoEts_ while this coroutine is suspended on a command,
  // which would invalidate iterators into the member.
  const std::vector<const game::EntityTemplate*> offers = allLtoEts_;
  for (const game::EntityTemplate* offer : offers) {
    const game::LimitedTimeOfferComponent& lto = offer->components().lto();
    // Expiry and follow-up are handled before later offers are visited. When a group's first offer
    // ends, a follow-up of the same group starts here, and the group's second offer then finds the
    // group taken.
    if (IsNowExpired(*offer)) {
      co_await game::Enqueue(MarkLTOCompleteCommand::Create(offer->entity_template_id(), false));
      if (CanStartLto(lto.start_lto_on_expire())) {
        co_await game::Enqueue(StartLTOCommand::Create(lto.start_lto_on_expire()));
      }
    }
    if (CanAutoStartLto(*offer)) {
      co_await game::Enqueue(StartLTOCommand::Create(offer->entity_template_id()));
    }
    if (IsLtoActive(*offer) && !RequirementsPass(lto)) {
      co_await game::Enqueue(MarkLTOCompleteCommand::Create(offer->entity_template_id(), false));
    }
  }
}

bool LTOManager::RequirementsPass(const game::LimitedTimeOfferComponent& lto) const {
  Player* player = GameState::Player();
  RequirementManager* requirements = RequirementManager::Installed();
  if (player == nullptr || requirements == nullptr) return false;
  return static_cast<bool>(requirements->CheckVisibleAndUnlocked(&lto.requirements(), *player, GameTime::Now()));
}

// Copies the content's dates on first use, because CalendarAllows writes into them and the
// template must keep its zeros for other managers.
LTOManager::Window& LTOManager::WindowOf(const game::EntityTemplate& ltoEt) {
  const auto found = windows_.find(ltoEt.entity_template_id());
  if (found != windows_.end()) return found->second;
  const game::LimitedTimeOfferComponent& lto = ltoEt.components().lto();
  Window window;
  if (lto.has_start_calendar_date()) window.start = lto.start_calendar_date();
  if (lto.has_end_calendar_date()) window.end = lto.end_calendar_date();
  return windows_.emplace(ltoEt.entity_template_id(), std::move(window)).first->second;
}

bool LTOManager::CalendarAllows(const game::EntityTemplate& ltoEt) {
  Window& window = WindowOf(ltoEt);
  if (window.start && window.end && IsWrapping(*window.start, *window.end)) {
    const int year = GameTime::Now().Year();
    // Last year's start is tried first, since in January the running window began in December: on
    // 10 January 2027 the years 2026 and 2027 hold. On 20 December 2026 the pair 2025 and 2026 is
    // past, so the second try holds. The years that hold stay in the window.
    for (const int startYear : {year - 1, year}) {
      window.start->set_year(startYear);
      window.end->set_year(startYear + 1);
      if (Holds(*window.start, *window.end)) return true;
    }
    // Back to year zero, so that the window still counts as wrapping and the next check tries both
    // pairs again; on 1 March neither holds.
    window.start->set_year(0);
    window.end->set_year(0);
    return false;
  }
  if (window.start) {
    // Fills a zero year, month or day in place, so a date completed on 1 June stays on 1 June for
    // this manager. A start still ahead returns before the end is completed.
    game::ConvertZerosToNow(*window.start, true, true, true, false, false, false);
    if (game::IsFuture(*window.start)) return false;
  }
  if (window.end) {
    game::ConvertZerosToNow(*window.end, true, true, true, false, false, false);
    if (game::IsPast(*window.end)) return false;
  }
  return true;
}

bool LTOManager::CanStartLto(const game::EntityTemplate& ltoEt, bool) {
  const game::LimitedTimeOfferComponent& lto = ltoEt.components().lto();
  // An offer turned down here leaves its window untouched. CalendarAllows below fixes dates as a
  // side effect, even when the caller only asks.
  if (!RequirementsPass(lto) || IsLtoActive(ltoEt) || IsGroupLtoActive(lto.group_id())) return false;
  if (!CalendarAllows(ltoEt) || !HasConfiguredEndTime(ltoEt)) return false;
  return game::CanLtoRecur(StateOf(ltoEt.entity_template_id()), lto, GameTime::Now());
}

bool LTOManager::CanStartLto(std::int32_t ltoEtid, bool printLogs) {
  if (ltoEtid == 0) return false;
  Player* player = GameState::Player();
  const game::EntityTemplate* et = player != nullptr ? player->GetEntityTemplateById(ltoEtid) : nullptr;
  if (et == nullptr || !et->components().has_lto()) return false;
  return CanStartLto(*et, printLogs);
}

bool LTOManager::CanAutoStartLto(const game::EntityTemplate& ltoEt) {
  const game::LimitedTimeOfferComponent& lto = ltoEt.components().lto();
  if (!lto.auto_start()) return false;
  // A record of any kind blocks the offer, finished or not; without auto_start_once the recurrence
  // rule in CanStartLto decides.
  if (lto.auto_start_once() && StateOf(ltoEt.entity_template_id()) != nullptr) return false;
  return CanStartLto(ltoEt);
}

bool LTOManager::IsLtoActive(const game::EntityTemplate& ltoEt) const {
  return game::IsLtoActive(StateOf(ltoEt.entity_template_id()));
}

bool LTOManager::IsLtoActive(std::int32_t ltoEtid) const { return ltoEtid != 0 && game::IsLtoActive(StateOf(ltoEtid)); }

bool LTOManager::IsGroupLtoActive(const std::string& groupId) const {
  if (groupId.empty()) return false;
  const auto group = groupLtos_.find(groupId);
  if (group == groupLtos_.end()) return false;
  return std::any_of(group->second.begin(), group->second.end(), [this](const auto* et) { return IsLtoActive(*et); });
}

bool LTOManager::IsNowExpired(const game::EntityTemplate& ltoEt) const {
  return game::IsLtoNowExpired(StateOf(ltoEt.entity_template_id()), GameTime::Now());
}

std::vector<const game::EntityTemplate*> LTOManager::GetActiveLtos(bool sorted) {
  std::vector<const game::EntityTemplate*> active;
  for (const game::EntityTemplate* et : allLtoEts_) {
    if (IsLtoActive(*et)) active.push_back(et);
  }
  if (sorted) {
    std::stable_sort(active.begin(), active.end(), [](const auto* a, const auto* b) {
      return a->components().lto().display_priority() < b->components().lto().display_priority();
    });
  }
  return active;
}

std::optional<game::Date> LTOManager::EndCalendarDate(const game::EntityTemplate& ltoEt) const {
  const auto found = windows_.find(ltoEt.entity_template_id());
  if (found != windows_.end()) return found->second.end;
  const auto& lto = ltoEt.components().lto();
  if (lto.has_end_calendar_date()) return lto.end_calendar_date();
  return std::nullopt;
}

bool LTOManager::HasConfiguredEndTime(const game::EntityTemplate& ltoEt) const {
  const auto& lto = ltoEt.components().lto();
  return EndCalendarDate(ltoEt).has_value() || !lto.end_time_day_of_week().empty() || lto.duration_seconds() != 0;
}

}  // namespace Vevidu::Game
