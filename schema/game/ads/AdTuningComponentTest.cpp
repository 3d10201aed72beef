/*
 * Checks the verdicts of `ShouldShow` for one prompt, from the ads switches through start-up delay
 * and spacing to the levels and turns routes. `Forced` supplies the base tuning, a `Row` alters it
 * and prepares the pacing record, and `Decide` builds the context and asks for the verdict.
 * `Decide` empties the fixture's record map first, so a decision depends on its own row alone. The
 * fixture also sets the local time zone, which the turn reset relies on.
 */
#include "schema/game/ads/AdTuningComponent.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/time/TimeZoneInfo.h"
#include "schema/game/templates/IGetRequirementsValue.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace game {
namespace {

using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeKind;
using Vevidu::Common::TimeZoneInfo;

constexpr std::int32_t kEtid = 105208;

class NoValues : public Vevidu::Game::IGetRequirementsValue {
 public:
  std::int32_t GetCurrentRequirementsValue(const Requirement& /*requirement*/,
                                           const DateTime& /*currentTime*/) override {
    return 0;
  }
};

// A forced prompt every 300 s, after 60 s of play.
AdTuningComponent Forced() {
  AdTuningComponent tuning;
  tuning.set_is_forced(true);
  tuning.set_seconds_between_force(300);
  tuning.set_min_seconds_since_app_start(60);
  return tuning;
}

struct Row {
  const char* name;
  // Must be callable in `PacingTable`, which runs it unchecked; an empty std::function would
  // throw. `Decide` never calls it, so the reset test leaves it null.
  std::function<void(AdTuningComponent&)> component;
  std::function<void(ForcedPresentationState&, DateTime now)> record;  // none: no record yet
  float secondsSinceStart;
  bool adsEnabled;
  bool playerAdsDisabled;
  bool expected;
  // Compared as full text in `PacingTable`, numbers included; the reset test leaves it empty and
  // checks just the verdict.
  const char* reason;
};

// A double lets a row sit between whole seconds: 299.5 puts the last forced prompt half a second
// short of the 300 s spacing.
void ShownSecondsAgo(ForcedPresentationState& record, DateTime now, double seconds) {
  *record.mutable_last_forced_interstitial() = ToTimestamp(now.AddSeconds(-seconds));
}

class AdTuningComponentTest : public ::testing::Test {
 protected:
  // A fixed zone makes the local reset hour independent of the machine; the destructor undoes it
  // so that later tests do not inherit Berlin time.
  AdTuningComponentTest() { TimeZoneInfo::SetLocal(TimeZoneInfo::FindSystemTimeZoneById("Europe/Berlin")); }
  ~AdTuningComponentTest() override { TimeZoneInfo::ResetLocal(); }

  AdPromptResult Decide(const AdTuningComponent& tuning, const Row& row, DateTime now) {
    records_.clear();
    // `records_[kEtid]` inserts the record before the setter runs; a row without a setter leaves
    // the map empty, as for a player who never had the prompt.
    if (row.record) row.record(records_[kEtid], now);
    AdPromptContext context{.AdsEnabled = row.adsEnabled,
                            .PlayerAdsDisabled = row.playerAdsDisabled,
                            .Unlocked = true,
                            .Requirements = RequirementCheck(nullptr, values_, now),
                            .ForcedPresentations = &records_,
                            .SecondsSinceAppStart = row.secondsSinceStart,
                            .CurrentTime = now};
    return ShouldShow(tuning, kEtid, context);
  }

  NoValues values_;
  google::protobuf::Map<std::int32_t, ForcedPresentationState> records_;
};

TEST_F(AdTuningComponentTest, PacingTable) {
  const DateTime now(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc);
  auto none = [](AdTuningComponent&) {};
  // Returns a setter for the record. The captures are copies because `rejects` and `secondsAgo`
  // are gone by the time a row runs it.
  auto streak = [](std::int32_t rejects, double secondsAgo) {
    return [=](ForcedPresentationState& r, DateTime at) {
      r.set_reject_streak(rejects);
      ShownSecondsAgo(r, at, secondsAgo);
    };
  };
  // From a streak of 2 the expected spacing is 300 * 2^(streak - 1), at most 86400 s: streak 2
  // gives 600, streak 4 gives 2400, and streak 10 would give 153600 but stops at 86400.
  auto backOff = [](AdTuningComponent& t) {
    t.set_inc_seconds_between_force(true);
    t.set_min_reject_streak_for_inc(2);
  };
  // Reaching a limit exactly passes: 60 s of play is enough and 59.99 is not; 2400 s is enough for
  // streak 4 and 2399 is not. The internal prompt passes with both ads switches against it, and
  // the unforced one passes 1 s after the last prompt, so those exemptions must come before the
  // checks they skip.
  const std::vector<Row> rows = {
      {"ads off for the build", none, nullptr, 100, false, false, false, "Ads aren't enabled by game constants"},
      {"player ad-free", none, nullptr, 100, true, true, false, "Player had ads disabled"},
      {"internal ignores ad-free", [](AdTuningComponent& t) { t.set_is_internal(true); }, nullptr, 100, false, true,
       true, "Showing ad since we never have for this user before"},
      {"not forced", [](AdTuningComponent& t) { t.set_is_forced(false); }, streak(0, 1), 100, true, false, true,
       "Ad was not forced"},
      {"start-up delay at its boundary", none, nullptr, 60, true, false, true,
       "Showing ad since we never have for this user before"},
      {"start-up delay just below", none, nullptr, 59.99F, true, false, false,
       "Player has not played enough yet to encounter it"},
      {"spacing not yet passed", none, streak(0, 299.5), 100, true, false, false,
       "Ad was not shown because it has been too recently shown to this player 299.5s"},
      {"spacing passed", none, streak(0, 300), 100, true, false, true,
       "Showing ad - has been 300 seconds since we last forced an ad"},
      {"back-off streak 1 keeps 300", backOff, streak(1, 300), 100, true, false, true,
       "Showing ad - has been 300 seconds since we last forced an ad"},
      {"back-off streak 2 gives 600", backOff, streak(2, 599), 100, true, false, false,
       "Ad was not shown because it has been too recently shown to this player 599s"},
      {"back-off streak 2 at 600", backOff, streak(2, 600), 100, true, false, true,
       "Showing ad - has been 600 seconds since we last forced an ad"},
      {"back-off streak 4 gives 2400", backOff, streak(4, 2399), 100, true, false, false,
       "Ad was not shown because it has been too recently shown to this player 2399s"},
      {"back-off streak 4 at 2400", backOff, streak(4, 2400), 100, true, false, true,
       "Showing ad - has been 2400 seconds since we last forced an ad"},
      {"back-off streak 10 stops at a day", backOff, streak(10, 86400), 100, true, false, true,
       "Showing ad - has been 86400 seconds since we last forced an ad"},
      {"back-off streak 10 below a day", backOff, streak(10, 86399), 100, true, false, false,
       "Ad was not shown because it has been too recently shown to this player 86399s"},
      {"an option replaces the backed-off spacing",
       [&](AdTuningComponent& t) {
         backOff(t);
         // The streak of 10 alone would demand 86400 s; the option's 30 is applied after the
         // back-off, so 30 s suffice.
         t.add_tuning_options()->set_seconds_between_force(30);
       },
       streak(10, 30), 100, true, false, true, "Showing ad - has been 30 seconds since we last forced an ad"},
      {"alt seconds replace delay and spacing, even with zeros", [](AdTuningComponent& t) { t.add_alt_seconds(); },
       streak(0, 0), 0, true, false, true, "Showing ad - has been 0 seconds since we last forced an ad"},
      {"after-turns spacing from the counter",
       [](AdTuningComponent& t) {
         // The counter of 10 reaches `after_turns_number`, so 60 s apply instead of 300, and a
         // prompt 60 s old no longer blocks.
         auto* alt = t.add_alt_seconds();
         alt->set_seconds_between_force(300);
         alt->set_after_turns_number(10);
         alt->set_after_turns_seconds_between_force(60);
       },
       [](ForcedPresentationState& r, DateTime at) {
         r.set_turns_counter(10);
         ShownSecondsAgo(r, at, 60);
       },
       100, true, false, true, "Showing ad - has been 60 seconds since we last forced an ad"},
      {"after-turns off with a zero spacing",
       [](AdTuningComponent& t) {
         // `after_turns_seconds_between_force` stays at its default 0, which switches the
         // after-turns rule off: the counter of 10 is ignored and 60 s falls short of 300.
         auto* alt = t.add_alt_seconds();
         alt->set_seconds_between_force(300);
         alt->set_after_turns_number(10);
       },
       [](ForcedPresentationState& r, DateTime at) {
         r.set_turns_counter(10);
         ShownSecondsAgo(r, at, 60);
       },
       100, true, false, false, "Ad was not shown because it has been too recently shown to this player 60s"},
      {"levels route", [](AdTuningComponent& t) { t.set_min_levels_between_force(3); },
       [](ForcedPresentationState& r, DateTime at) {
         // Three levels meet the minimum of 3, which lets the prompt through although just 10 of
         // the 300 s have passed: the routes are alternatives, not joint conditions.
         r.set_levels_since_last_forced_interstitial(3);
         ShownSecondsAgo(r, at, 10);
       },
       100, true, false, true, "Showing ad - has been 3 levels since we last forced"},
      {"turns route", [](AdTuningComponent& t) { t.set_min_turns_between_force(4); },
       [](ForcedPresentationState& r, DateTime at) {
         r.set_turns_since_last_forced_interstitial(4);
         ShownSecondsAgo(r, at, 10);
       },
       100, true, false, true, "Showing ad - has been 4 turns since we last forced"},
      {"turns route off at 0", [](AdTuningComponent& t) { t.set_min_turns_between_force(0); },
       [](ForcedPresentationState& r, DateTime at) {
         // A minimum of 0 disables the route instead of being met by any count, so 40 turns do not
         // help and the 10 s decide.
         r.set_turns_since_last_forced_interstitial(40);
         ShownSecondsAgo(r, at, 10);
       },
       100, true, false, false, "Ad was not shown because it has been too recently shown to this player 10s"},
  };
  for (const auto& row : rows) {
    AdTuningComponent tuning = Forced();
    row.component(tuning);
    const AdPromptResult result = Decide(tuning, row, now);
    EXPECT_EQ(result.ShouldShow, row.expected) << row.name;
    EXPECT_EQ(result.Reason, row.reason) << row.name;
  }
}

TEST_F(AdTuningComponentTest, TurnsCountFromTheLocalResetHourOfTheCurrentDate) {
  // Berlin is UTC+1 in March: 03:00 local is 02:00 UTC; the reset moment is 05:00 local of the same date.
  const DateTime threeAm(2026, 3, 2, 2, 0, 0, DateTimeKind::Utc);
  AdTuningComponent tuning = Forced();
  tuning.set_min_turns_between_force(2);
  tuning.set_reset_turns_at_local_hour(5);
  // The turn reset needs an alternative entry with `reset_turns`; its 300 s spacing keeps the time
  // route shut 10 s after the last prompt, so the turns alone settle the verdict.
  auto* alt = tuning.add_alt_seconds();
  alt->set_seconds_between_force(300);
  alt->set_reset_turns(true);
  const struct {
    const char* name;
    DateTime lastTurn;
    bool expected;
  } cases[] = {
      // 01:00 local the same night is before today's 05:00: the turns count as 0.
      {"raised after local midnight", DateTime(2026, 3, 2, 0, 0, 0, DateTimeKind::Utc), false},
      {"raised the evening before", DateTime(2026, 3, 1, 20, 0, 0, DateTimeKind::Utc), false},
  };
  // The reset moment is 04:00 UTC, still ahead at 02:00 UTC. Both last turns, at 00:00 and at
  // 20:00 the day before, precede it, so the stored 5 turns count as 0 and miss the minimum of 2.
  for (const auto& c : cases) {
    Row row{c.name,
            nullptr,
            [&](ForcedPresentationState& r, DateTime at) {
              r.set_turns_since_last_forced_interstitial(5);
              *r.mutable_turns_last_incremented() = ToTimestamp(c.lastTurn);
              ShownSecondsAgo(r, at, 10);
            },
            100,
            true,
            false,
            c.expected,
            ""};
    EXPECT_EQ(Decide(tuning, row, threeAm).ShouldShow, c.expected) << c.name;
  }
  // After 05:00 local a turn raised at 05:30 counts.
  const DateTime sixAm(2026, 3, 2, 5, 0, 0, DateTimeKind::Utc);
  // The turn at 04:30 UTC follows the 04:00 UTC reset, so the 5 turns stand and meet the minimum
  // of 2.
  Row counted{"raised after the reset",
              nullptr,
              [&](ForcedPresentationState& r, DateTime at) {
                r.set_turns_since_last_forced_interstitial(5);
                *r.mutable_turns_last_incremented() = ToTimestamp(DateTime(2026, 3, 2, 4, 30, 0, DateTimeKind::Utc));
                ShownSecondsAgo(r, at, 10);
              },
              100,
              true,
              false,
              true,
              ""};
  const AdPromptResult result = Decide(tuning, counted, sixAm);
  EXPECT_TRUE(result.ShouldShow);
  EXPECT_EQ(result.Reason, "Showing ad - has been 5 turns since we last forced");
}

TEST_F(AdTuningComponentTest, ADecisionAddsAMissingRecordOnlyPastTheUnlockCheck) {
  const DateTime now(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc);
  google::protobuf::Map<std::int32_t, ForcedPresentationState> records;
  AdPromptContext locked{.Unlocked = false,
                         .Requirements = RequirementCheck(nullptr, values_, now),
                         .ForcedPresentations = &records,
                         .SecondsSinceAppStart = 0,
                         .CurrentTime = now};
  EXPECT_EQ(ShouldShow(Forced(), kEtid, locked).Reason, "Player has not unlocked ads yet");
  EXPECT_TRUE(records.empty());
  AdPromptContext early = locked;
  early.Unlocked = true;
  // Zero seconds of play fail the 60 s delay, yet the record exists by then: it is added between
  // the unlock check and the delay check.
  EXPECT_EQ(ShouldShow(Forced(), kEtid, early).Reason, "Player has not played enough yet to encounter it");
  ASSERT_EQ(records.count(kEtid), 1U);
  // A refused prompt must not be stamped as shown, or the refusal itself would start the spacing.
  EXPECT_FALSE(records.at(kEtid).has_last_forced_interstitial());
}

}  // namespace
}  // namespace game
