/*
 * Runs the offer manager, the offer commands and the player's record together under a clock set by
 * hand, and checks the record, the counters and the active offers. Passes drives whole passes by
 * pumping the loop; other cases run a command directly or ask CanStartLto at a chosen instant.
 * Many times sit on a boundary or one second before it, so an expiry or recurrence that is off by
 * a second shows. Cases that need dates completed on another day build a new manager, since a
 * manager keeps the dates it has completed.
 */
#include "features/store/lto/LTOManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "engine/core/TestLogSink.h"
#include "features/store/ApplyTrustedPurchaseCommand.h"
#include "features/store/StoreCommands.h"
#include "features/store/lto/LTOCommands.h"
#include "features/store/testing/StoreTestContent.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/rules/ExperimentManager.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/RecordingSimulation.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

namespace Content = StoreTestContent;
using Common::DateTime;
using Common::DateTimeKind;
using Common::TimeSpan;

DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return DateTime(year, month, day, hour, minute, second, DateTimeKind::Utc);
}

class LTOManagerTest : public ::testing::Test {
 protected:
  // The clock is set before Init, and Init(false) keeps the manager away from the update
  // scheduler, so a pass runs only when a test asks for it. The bed is declared before the
  // manager, so the manager is destroyed first.
  LTOManagerTest() : bed(Content::OffersPack()) {
    StoreCommands::Register(bed.Registry);
    bed.Time.Set(Utc(2026, 6, 1, 12));  // a Monday
    manager.Init(false);
  }

  // The scheduler's passes: each runs to its end before the next begins.
  void Passes(int count = 2) {
    // A pass visits an offer once, so a change made late in the first pass can reach the offers
    // before it only in the second.
    for (int i = 0; i < count; ++i) {
      const auto pass = manager.UpdateLTOs();
      // The cap of 200 pumps turns a pass that hangs into a failed assertion instead of an endless
      // loop.
      for (int frame = 0; frame < 200 && !pass.IsCompleted(); ++frame) bed.Loop.Pump();
      ASSERT_TRUE(pass.IsCompleted());
      ASSERT_FALSE(manager.IsUpdating());
    }
  }
  // The ids come in display priority, so comparing them with an expected list checks the order
  // too.
  std::vector<std::int32_t> Active() {
    std::vector<std::int32_t> ids;
    for (const auto* et : manager.GetActiveLtos(true)) ids.push_back(et->entity_template_id());
    return ids;
  }
  // The entry must exist, so this is for offers that have been started. The reference reads the
  // live record and shows what later commands change.
  const game::LTOState& State(std::int32_t id) { return bed.Record().lto_state().at(id); }

  PlayerTestBed bed;
  LTOManager manager;
};

// One record runs through all the steps, so each depends on those before it. With t0 at 1 June
// 12:00, the welcome offer is active on 2 June at 11:59:59 and gone at 12:00:00. The group's first
// offer is gone on 3 June at 12:00, and its follow-up a day later.
TEST_F(LTOManagerTest, ThePassStartsExpiresAndFollowsUpAtTheBoundarySeconds) {
  const DateTime t0 = bed.Time.GameTime();
  EXPECT_TRUE(Active().empty()) << "no records, no offers";
  struct Step {
    const char* name;
    DateTime at;
    std::vector<std::int32_t> active;
  };
  const std::vector<Step> steps = {
      {"the first passes: the welcome offer, and the first of its group only",
       t0,
       {Content::WelcomeOffer, Content::BundleFirst}},
      {"a second before the welcome offer's end",
       t0.AddDays(1).AddSeconds(-1),
       {Content::WelcomeOffer, Content::BundleFirst}},
      {"its end second: expired, and started only once ever", t0.AddDays(1), {Content::BundleFirst}},
      {"the group's first expires: its follow-up starts and holds the group", t0.AddDays(2), {Content::FollowUp}},
      {"the follow-up expires: the group's second may start", t0.AddDays(3), {Content::BundleSecond}},
      {"weeks later: the group's first does not recur", t0.AddDays(30), {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    bed.Time.Set(step.at);
    Passes();
    EXPECT_EQ(Active(), step.active);
  }
  // Six steps of two passes give the welcome offer twelve visits, yet it was offered once.
  EXPECT_EQ(bed.Player().GetCounterValue("lto_welcome_offered"), 1);
  // The finished record keeps its expiry: the follow-up started on day 2 and ended on day 3,
  // though the clock now stands at day 30.
  EXPECT_EQ(game::ToDateTime(State(Content::FollowUp).expires_on()), t0.AddDays(3));
}

// The offer ends a day after its start and may recur 3600 seconds later: at 3599 the check still
// refuses, at 3600 it agrees. The second run is marked bought, and then even a wait of five days
// does not bring it back.
TEST_F(LTOManagerTest, AFinishedOfferRecursAnHourAfterItsExpiryUnlessBoughtWithoutRecurringSuccess) {
  const DateTime t0 = bed.Time.GameTime();
  ASSERT_TRUE(bed.Run(StartLTOCommand::Create(Content::HourlyOffer)).successful());
  bed.Time.Set(t0.AddDays(1));
  Passes();
  ASSERT_TRUE(State(Content::HourlyOffer).marked_finished());
  struct Check {
    const char* name;
    DateTime at;
    bool canStart;
  };
  for (const Check& c : {Check{"a second short of the hour", t0.AddDays(1).AddSeconds(3599), false},
                         Check{"the hour", t0.AddDays(1).AddSeconds(3600), true}}) {
    SCOPED_TRACE(c.name);
    bed.Time.Set(c.at);
    EXPECT_EQ(manager.CanStartLto(Content::HourlyOffer), c.canStart);
  }
  ASSERT_TRUE(bed.Run(StartLTOCommand::Create(Content::HourlyOffer)).successful());
  ASSERT_TRUE(bed.Run(MarkLTOCompleteCommand::Create(Content::HourlyOffer, true)).successful());
  bed.Time.Set(bed.Time.GameTime().AddDays(5));
  EXPECT_FALSE(manager.CanStartLto(Content::HourlyOffer)) << "bought once, and it may not recur after a success";
}

// In the January case the clock says 2027, yet the window that holds began in 2026, so the years
// cannot simply come from the current date. On 1 March no pair holds, and the end date reads year
// 0 again.
TEST_F(LTOManagerTest, AYearlessWindowAcrossTheNewYearTakesTheYearsThatHoldIt) {
  struct Case {
    const char* name;
    DateTime firstCheck;
    bool allowed;
    int startYear;
    int endYear;
  };
  for (const Case& c :
       {Case{"20 December", Utc(2026, 12, 20), true, 2026, 2027},
        Case{"10 January", Utc(2027, 1, 10), true, 2026, 2027}, Case{"1 March", Utc(2027, 3, 1), false, 0, 0}}) {
    SCOPED_TRACE(c.name);
    bed.Time.Set(c.firstCheck);
    LTOManager fresh;  // a run that checks the window first on that day
    fresh.Init(false);
    EXPECT_EQ(fresh.CanStartLto(Content::WinterOffer), c.allowed);
    const auto end = fresh.EndCalendarDate(*bed.Player().GetEntityTemplateById(Content::WinterOffer));
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->year(), c.endYear);
    if (c.allowed) {
      manager.Init(false);
      fresh.Init(false);  // the start command asks the latest manager
      ASSERT_TRUE(bed.Run(StartLTOCommand::Create(Content::WinterOffer)).successful());
      // The expiry is the window's own end, midnight of 15 January, and not a duration counted
      // from the start.
      EXPECT_EQ(game::ToDateTime(State(Content::WinterOffer).expires_on()), Utc(c.endYear, 1, 15));
      bed.Record().mutable_lto_state()->erase(Content::WinterOffer);  // the next case's player never had it
    }
  }
}

// The window opens at 09:00, and one second earlier the check refuses. That check has already
// fixed the first manager's date to 1 June, so the second morning needs a manager that completes
// the date anew.
TEST_F(LTOManagerTest, ADateOfYearZeroAndDayZeroMeansTodayAtItsHour) {
  bed.Time.Set(Utc(2026, 6, 1, 8, 59, 59));
  EXPECT_FALSE(manager.CanStartLto(Content::MorningOffer));
  LTOManager later;
  bed.Time.Set(Utc(2026, 6, 2, 9));
  later.Init(false);
  EXPECT_TRUE(later.CanStartLto(Content::MorningOffer));
}

// The end is the next midnight that begins a Friday. From Friday 5 June 09:00 that day's midnight
// is already past, so it is 12 June; from Thursday 18 June 23:00 it is 19 June, one hour later.
TEST_F(LTOManagerTest, TheStartCommandEndsAtTheWeekdayAndRefusesWhatCannotStart) {
  struct Case {
    const char* name;
    DateTime start;
    DateTime expires;
  };
  for (const Case& c : {Case{"a Friday at 09:00", Utc(2026, 6, 5, 9), Utc(2026, 6, 12)},
                        Case{"a Thursday at 23:00", Utc(2026, 6, 18, 23), Utc(2026, 6, 19)}}) {
    SCOPED_TRACE(c.name);
    bed.Time.Set(c.start);
    ASSERT_TRUE(bed.Run(StartLTOCommand::Create(Content::FridayOffer)).successful());
    EXPECT_EQ(game::ToDateTime(State(Content::FridayOffer).expires_on()), c.expires);
    const std::string expires = State(Content::FridayOffer).expires_on().DebugString();
    EXPECT_TRUE(bed.Run(StartLTOCommand::Create(Content::FridayOffer)).successful()) << "a second starter";
    EXPECT_EQ(State(Content::FridayOffer).expires_on().DebugString(), expires) << "changes nothing";
    // Ends the run, so that the next case can start a new one on 18 June.
    ASSERT_TRUE(bed.Run(MarkLTOCompleteCommand::Create(Content::FridayOffer, false)).successful());
  }
  // Four start commands succeeded, but the two sent to an offer already running are not counted.
  EXPECT_EQ(bed.Player().GetCounterValue("lto_junsale_offered"), 2);

  struct Refusal {
    std::int32_t id;
    std::string error;
  };
  // The offer without an end is refused with an empty message, so the checks on the record and the
  // counter after the loop have to show that nothing happened.
  for (const Refusal& r :
       {Refusal{999, "Couldn't find an LTO by id 999"},
        Refusal{Content::Coins, "Provided entity template wasn't an LTO"}, Refusal{Content::EndlessOffer, ""}}) {
    SCOPED_TRACE(r.id);
    EXPECT_EQ(bed.Execute(StartLTOCommand::Create(r.id)).error_message(), r.error);
  }
  EXPECT_FALSE(bed.Record().lto_state().contains(Content::EndlessOffer)) << "a refusal changes nothing";
  EXPECT_EQ(bed.Player().GetCounterValue("lto_endless_offered"), 0);
}

TEST_F(LTOManagerTest, AnAutoStartOfferWithNoEndIsRefusedBeforeItsCommandRuns) {
  // A failed command panics the game, and the pass runs again after every boot.
  auto& endless = const_cast<game::EntityTemplate&>(*bed.Player().GetEntityTemplateById(Content::EndlessOffer));
  // Changes the content after Init, which works because the pass reads auto_start from the
  // template at each visit. The end check in CanStartLto is what then keeps the pass from
  // enqueueing a start that fails.
  endless.mutable_components()->mutable_lto()->set_auto_start(true);
  EXPECT_FALSE(manager.CanStartLto(Content::EndlessOffer));
  Passes();
  EXPECT_FALSE(bed.Manager().IsPanicked());
  EXPECT_FALSE(bed.Record().lto_state().contains(Content::EndlessOffer));
  EXPECT_EQ(Active(), (std::vector<std::int32_t>{Content::WelcomeOffer, Content::BundleFirst}))
      << "the other offers still start";
}

TEST_F(LTOManagerTest, ARestartKeepsTheCountsAndLosesThePurchasedProducts) {
  ASSERT_TRUE(bed.Run(StartLTOCommand::Create(Content::FridayOffer)).successful());
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(bed.Run(MarkLTOEtidPurchasedCommand::Create(Content::FridayOffer, Content::CoinPack)).successful());
  }
  EXPECT_EQ(State(Content::FridayOffer).purchased_etids_size(), 1) << "marked twice, listed once";
  ASSERT_TRUE(bed.Run(MarkLTOCompleteCommand::Create(Content::FridayOffer, true)).successful());
  // A copy, because the restart rewrites this entry and the comparison needs the earlier values;
  // restarted below is a reference to the live entry.
  const auto bought = State(Content::FridayOffer);
  EXPECT_EQ(bought.completion_count(), 1);
  EXPECT_TRUE(bought.marked_finished());

  bed.Time.Set(game::ToDateTime(bought.expires_on()).AddHours(1));  // it recurs an hour after its end
  ASSERT_TRUE(bed.Run(StartLTOCommand::Create(Content::FridayOffer)).successful());
  const auto& restarted = State(Content::FridayOffer);
  // The completion history survives a restart, while the purchased products and the two completion
  // marks belong to one run and begin empty.
  EXPECT_EQ(restarted.completion_count(), 1);
  EXPECT_EQ(restarted.last_completed_on().seconds(), bought.last_completed_on().seconds());
  EXPECT_EQ(restarted.purchased_etids_size(), 0);
  EXPECT_FALSE(restarted.marked_finished());
  EXPECT_FALSE(restarted.current_is_completed());
  EXPECT_EQ(Active(), std::vector<std::int32_t>{Content::FridayOffer});
}

// The grant command of a sale bought from an offer marks the offer: a kill
// after it can leave neither the goods without the mark nor the mark without them.
TEST_F(LTOManagerTest, ASaleFromAnOfferCompletesItAndStartsItsFollowUpInItsGrantCommandOnce) {
  ASSERT_TRUE(bed.Run(StartLTOCommand::Create(Content::SaleOffer)).successful());
  // One command with one transaction id is run twice, so the second round is a repeated delivery:
  // the coins stay at 500 and the count at 1, instead of 1000 and 2.
  const auto sale = ApplyTrustedPurchaseCommand::Create(Content::CoinPack, true, nullptr, "tx-1", Content::SaleOffer);
  for (int delivery = 0; delivery < 2; ++delivery) {
    SCOPED_TRACE(delivery == 0 ? "the sale" : "the same sale delivered again");
    ASSERT_TRUE(bed.Run(sale).successful());
    EXPECT_EQ(bed.Player().GetResourceValue(Content::Coins, bed.Time.GameTime(), true), 500);
    EXPECT_EQ(State(Content::SaleOffer).completion_count(), 1);
    EXPECT_TRUE(State(Content::SaleOffer).marked_finished()) << "bought once, it cannot be bought again";
    EXPECT_EQ(Active(), std::vector<std::int32_t>{Content::FridayOffer}) << "its follow-up runs";
  }
}

TEST_F(LTOManagerTest, ASaleFromAMultiProductOfferListsItsItemAndTheLastOneCompletesTheRun) {
  // With two products on offer, the first sale lists one and leaves the run open; the second lists
  // both, completes the run and brings the count to 1.
  ASSERT_TRUE(bed.Run(StartLTOCommand::Create(Content::PairOffer)).successful());
  ASSERT_TRUE(bed.Run(ApplyTrustedPurchaseCommand::Create(Content::CoinPack, true, nullptr, "tx-1", Content::PairOffer))
                  .successful());
  EXPECT_EQ(State(Content::PairOffer).purchased_etids_size(), 1);
  EXPECT_FALSE(State(Content::PairOffer).current_is_completed());
  ASSERT_TRUE(bed.Run(ApplyTrustedPurchaseCommand::Create(Content::GemPack, true, nullptr, "tx-2", Content::PairOffer))
                  .successful());
  EXPECT_EQ(State(Content::PairOffer).purchased_etids_size(), 2);
  EXPECT_TRUE(State(Content::PairOffer).current_is_completed());
  EXPECT_EQ(State(Content::PairOffer).completion_count(), 1);
}

TEST_F(LTOManagerTest, ASaleLandingAfterItsRunExpiredUnboughtStillMarksItBought) {
  // The order matters: the pass first ends the run unbought, and only then does the sale arrive.
  // It must still raise the count, because five days later the recurrence hour is long over and
  // only the purchase can hold the offer back.
  ASSERT_TRUE(bed.Run(StartLTOCommand::Create(Content::HourlyOffer)).successful());
  bed.Time.Set(bed.Time.GameTime().AddDays(1));
  Passes();
  ASSERT_TRUE(State(Content::HourlyOffer).marked_finished()) << "expired while the store sheet was up";
  ASSERT_TRUE(
      bed.Run(ApplyTrustedPurchaseCommand::Create(Content::CoinPack, true, nullptr, "tx-1", Content::HourlyOffer))
          .successful());
  EXPECT_EQ(State(Content::HourlyOffer).completion_count(), 1);
  bed.Time.Set(bed.Time.GameTime().AddDays(5));
  EXPECT_FALSE(manager.CanStartLto(Content::HourlyOffer)) << "bought, it may not recur after a success";
}

TEST_F(LTOManagerTest, ASaleThatNamesNoOfferLeftToBuyGrantsItsGoodsAndMarksNothing) {
  ASSERT_TRUE(bed.Run(StartLTOCommand::Create(Content::SaleOffer)).successful());
  ASSERT_TRUE(bed.Run(StartLTOCommand::Create(Content::HourlyOffer)).successful());
  ASSERT_TRUE(bed.Run(MarkLTOCompleteCommand::Create(Content::HourlyOffer, true)).successful());
  // Takes each offer's whole state as text, so that a changed field or an added entry shows in the
  // comparison.
  auto offers = [this] {
    std::map<std::int32_t, std::string> states;
    for (const auto& [id, state] : bed.Record().lto_state()) states[id] = state.DebugString();
    return states;
  };
  const auto before = offers();
  struct Case {
    const char* name;
    std::int32_t offer;
  };
  int sold = 0;
  for (const Case& c :
       {Case{"no offer named", 0}, Case{"a run that ended bought", Content::HourlyOffer},
        Case{"an offer never started", Content::PairOffer}, Case{"a template that is no offer", Content::CoinPack}}) {
    SCOPED_TRACE(c.name);
    // A new transaction id makes each case a sale of its own, so the coins grow by 500 each time,
    // to 2000 after the fourth.
    const std::string tx = "tx-" + std::to_string(++sold);
    ASSERT_TRUE(
        bed.Run(ApplyTrustedPurchaseCommand::Create(Content::CoinPack, true, nullptr, tx, c.offer)).successful())
        << "the goods are granted whatever the offer";
    EXPECT_EQ(bed.Player().GetResourceValue(Content::Coins, bed.Time.GameTime(), true), 500 * sold);
    EXPECT_EQ(offers(), before);
  }
}

TEST_F(LTOManagerTest, TheTickWaitsForRemoteConfigurationAndTheFeatureAndThenStaysReady) {
  const Engine::TestLogSink log;
  // Goes through Update rather than UpdateLTOs, so that the readiness checks take part. When no
  // pass began, the loop ends without a pump.
  const auto tick = [this] {
    manager.Update();
    for (int frame = 0; frame < 200 && manager.IsUpdating(); ++frame) bed.Loop.Pump();
  };
  const auto flag = [this](std::int32_t value) {
    ASSERT_TRUE(bed.Run(SetFlagCommand::Create(Content::OffersUnlockedFlag, value)).successful());
  };
  // No variants yet, then variants without remote configuration, then the feature locked: no pass.
  for (int i = 0; i < 3; ++i) tick();
  EXPECT_TRUE(log.MessagesAt(Engine::LogLevel::Error).empty()) << "a player without variants is expected early";
  bed.Player().InitializeExperiments();
  tick();
  EXPECT_FALSE(manager.IsEnabled());
  // From here only the feature is missing, as its flag is still unset, so the next tick must stay
  // unready for that reason alone.
  dynamic_cast<ExperimentManager&>(*bed.Player().Experiments()).ReceiveRemoteConfig({});
  tick();
  EXPECT_FALSE(manager.IsEnabled());
  EXPECT_TRUE(bed.Record().lto_state().empty()) << "no pass ran";

  flag(1);
  tick();
  EXPECT_TRUE(manager.IsEnabled());
  EXPECT_FALSE(bed.Record().lto_state().empty()) << "the first ready tick ran a pass";
  // Locking the feature again changes nothing, because isReady_ is already set and Update skips
  // the check.
  flag(0);
  tick();
  EXPECT_TRUE(manager.IsEnabled()) << "once ready, for the manager's life";
}

TEST_F(LTOManagerTest, APassThatFaultsStillClearsItsRunningFlag) {
  // With the pipeline panicked, the first command the pass awaits fails, and the exception leaves
  // RunPass through the catch in UpdateLTOs.
  bed.Manager().Panic("a test stops the pipeline");
  const auto pass = manager.UpdateLTOs();
  for (int i = 0; i < 50 && !pass.IsCompleted(); ++i) bed.Loop.Pump();
  ASSERT_TRUE(pass.IsCompleted());
  EXPECT_TRUE(pass.IsFaulted());
  EXPECT_FALSE(manager.IsUpdating()) << "the next tick starts a pass again";
}

// The manager is destroyed while its pass is suspended, so a pass that carried on would read
// members that no longer exist. The test builds its own bed because the fixture's manager lives as
// long as the test does.
TEST(LTOManagerGoneTest, AManagerThatGoesWhileAPassWaitsOnItsCommandIsNotTouchedWhenTheAnswerComes) {
  PlayerTestBed bed(Content::OffersPack());
  StoreCommands::Register(bed.Registry);
  bed.Time.Set(Utc(2026, 6, 1, 12));
  RecordingSimulation held;
  held.HoldAnswers = true;
  // Kept so that the bed's own simulation can be put back before the bed is torn down.
  ISimulationManager* pipeline = ServiceLocator::SimulationManager();
  ServiceLocator::SetSimulationManager(&held);
  auto manager = std::make_unique<LTOManager>();
  manager->Init(false);
  const auto pass = manager->UpdateLTOs();
  ASSERT_FALSE(pass.IsCompleted());
  ASSERT_EQ(held.Commands.size(), 1u) << "the pass waits on its first command";
  manager.reset();
  game::PlayerCommandResult done;
  done.set_successful(true);
  // The answer is a success, so a pass that was still alive would go on to its next offer and
  // record a second command.
  held.Answer.TrySetResult(done);
  for (int i = 0; i < 5; ++i) bed.Loop.Pump();
  EXPECT_TRUE(pass.IsCompleted() && !pass.IsFaulted()) << "its awaiter hears the pass ended";
  EXPECT_EQ(held.Commands.size(), 1u) << "the pass went no further";
  ServiceLocator::SetSimulationManager(pipeline);
}

}  // namespace
}  // namespace Vevidu::Game
