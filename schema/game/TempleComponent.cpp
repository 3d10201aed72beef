/*
 * Turns a recurring schedule into the opening that a given time falls in, and derives the temple's
 * activity, period, door chest and pickaxe numbers. GetTempleWindow comes first: its start is also
 * the id that tells one period's saved state from the next. Cost and match count look up the same
 * first passing tier, so equal requirement answers give the same tier to both. Nothing is stored
 * here; time, progress and checks come in as arguments.
 */
#include "schema/game/TempleComponent.h"

namespace game {
namespace {

constexpr std::int32_t DefaultPickaxeCost = 20;
constexpr std::int32_t EngagementModTemplePickaxe = 111763;

// Built-in division truncates toward zero, so an inexact negative quotient is lowered by one: -480
// / 500 gives 0, while this gives -1. `b` must not be 0; the caller passes a positive recurrence.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

}  // namespace

std::optional<TempleWindow> GetTempleWindow(const TempleComponent& temple, std::int64_t now) {
  if (!temple.has_schedule()) return std::nullopt;
  const TempleSchedule& schedule = temple.schedule();
  std::int64_t start = schedule.start_time();
  if (schedule.recur_duration() > 0) {
    // With start 1000 and recurrence 500, a `now` of 2020 gives 2 cycles and start 2000, and a
    // `now` of 520 gives -1 and start 500.
    start += schedule.recur_duration() * FloorDiv(now - schedule.start_time(), schedule.recur_duration());
  }
  return TempleWindow{start, start + schedule.duration()};
}

bool IsInTempleWindow(const TempleWindow& window, std::int64_t now) { return window.start <= now && now <= window.end; }

bool IsTempleActive(const TempleComponent& temple, std::int64_t now, bool featureUnlocked,
                    std::int32_t doorsCompleted) {
  if (!featureUnlocked || doorsCompleted >= TempleDoorCount) return false;
  const auto window = GetTempleWindow(temple, now);
  return window && IsInTempleWindow(*window, now);
}

bool IsNewTemplePeriod(const TempleWindow& window, const TempleState* state) {
  // The saved id is 32 bits wide: compare as it is stored.
  return state == nullptr || state->id() != static_cast<std::int32_t>(window.start);
}

TempleState MakeTemplePeriodState(const TempleWindow& window) {
  TempleState state;
  state.set_id(static_cast<std::int32_t>(window.start));
  return state;
}

const TempleDoorConfig* GetTempleDoorConfig(const TempleComponent& temple, std::int32_t doorsCompleted) {
  // The door count is capped as well as the list size, so extra configured entries stay out of
  // reach.
  if (doorsCompleted < 0 || doorsCompleted >= TempleDoorCount || doorsCompleted >= temple.temple_configs_size()) {
    return nullptr;
  }
  return &temple.temple_configs(doorsCompleted);
}

const TemplePickaxeConfig* GetTemplePickaxeConfig(const TempleComponent& temple,
                                                  const IRequirementCheck& requirements) {
  return FindFirstPassing(temple.pickaxe_configs(), requirements);
}

std::int32_t GetTemplePickaxeCost(const TempleComponent& temple, const IRequirementCheck& requirements) {
  const TemplePickaxeConfig* config = GetTemplePickaxeConfig(temple, requirements);
  return config != nullptr ? config->pickaxe_cost() : DefaultPickaxeCost;
}

std::int32_t GetTempleMatchPickaxeCount(const TempleComponent& temple, const IRequirementCheck& requirements,
                                        const IEngagementModifier* engagement) {
  const TemplePickaxeConfig* config = GetTemplePickaxeConfig(temple, requirements);
  if (config == nullptr) return 0;
  if (engagement == nullptr) return config->num_pickaxes_per_turn();
  return engagement->GetValueModifiedByEngagement(config->num_pickaxes_per_turn(), EngagementModTemplePickaxe,
                                                  "temple");
}

}  // namespace game
