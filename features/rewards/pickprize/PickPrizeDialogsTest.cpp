// Pick-a-prize's dialogs and widgets headless: when the landing and the
// reminder are due across runs and cooldowns, each dialog's buttons and
// answers, the flags set once, and pictures of every dialog at phone sizes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/testing/FakeLocalizer.h"
#include "common/text/CultureInfo.h"
#include "common/time/DateTimeExtensions.h"
#include "content/testing/BakedSheets.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/test/Harness.h"
#include "engine/test/NodeQuery.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "features/rewards/pickprize/PickPrizeCommands.h"
#include "features/rewards/pickprize/PickPrizeDialogParams.h"
#include "features/rewards/pickprize/PickPrizeExitDialog.h"
#include "features/rewards/pickprize/PickPrizeLandingDialog.h"
#include "features/rewards/pickprize/PickPrizeLoseDialog.h"
#include "features/rewards/pickprize/PickPrizeNewFeatureDialog.h"
#include "features/rewards/pickprize/PickPrizeReminderDialog.h"
#include "features/rewards/pickprize/PickPrizeRewardsDialog.h"
#include "features/rewards/pickprize/PickPrizeTemplates.h"
#include "features/rewards/pickprize/PickPrizeTutorialDialog.h"
#include "features/rewards/pickprize/PickPrizeWidgets.h"
#include "features/rewards/pickprize/testing/PickPrizeTestBed.h"
#include "features/shop/ShopDialogParameters.h"
#include "features/shop/ShopRewardTemplates.h"
#include "features/shop/TicketPurchaseDialog.h"
#include "match/screen/testing/FakeRewardedVideoAds.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/LocalizationSheet.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

constexpr std::int32_t Etid = KnownETs::FeaturePickPrize;
// In seconds, the unit of the time offsets in the step tables below.
constexpr std::int64_t Hour = 3600;

// Notes the dialogs that stand in for the shop and the ticket purchase.
struct Openings {
  // One entry per opening, written as the context's number, a space and the stats source, so a
  // single string comparison checks both.
  std::vector<std::string> Shop;
  int Tickets = 0;
};
// The registry builds the probes itself and no test holds a pointer to them, so they report
// through this one shared record. Each new DialogBed empties it, which keeps counts from leaking
// between the rows of a table.
Openings& Opened() {
  static Openings openings;
  return openings;
}

class ProbeShop : public BaseDialog {
  ENGINE_COMPONENT(ProbeShop)
 public:
  void Show() override {
    // Parameters of another type give null here, and such an opening leaves no entry.
    auto parameters = std::dynamic_pointer_cast<ShopDialogParameters>(BaseParameters());
    if (parameters != nullptr) {
      Opened().Shop.push_back(std::to_string(static_cast<std::int32_t>(parameters->Context)) + " " +
                              parameters->StatsSource);
    }
  }
};

class ProbeTickets : public BaseDialog {
  ENGINE_COMPONENT(ProbeTickets)
 public:
  void Show() override { ++Opened().Tickets; }
};

// A missing label reads as empty text, so a check against "" cannot tell an unset label from a
// blank one.
std::string Label(const TextLabel* label) { return label != nullptr ? label->Text() : std::string(); }

// The UI over a harness with the pick-a-prize player, its manager installed,
// the English sheets, rewarded videos that answer as told and probes for the shop.
class DialogBed {
 public:
  explicit DialogBed(Engine::HarnessConfig config = {}) : UI(config) {
    // The record outlives each bed, so what an earlier one noted is dropped before this one
    // starts.
    Opened() = {};
    // Tests compare labels as exact strings such as "2h, 0m", so the culture is fixed here instead
    // of taken from the machine. The picture test switches it again after the bed is built.
    Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
    Testing::LoadBakedSheet(Localizer, game::General, VEVIDU_SHEETS_DIR);
    // The locator receives plain addresses of this bed's members. They hold only while the bed
    // lives, and the destructor takes them back.
    ServiceLocator::SetRewardedVideos(&Ads);
    ServiceLocator::SetPickPrize(&Game.Manager);
    RegisterPickPrizeTemplates();
    RegisterShopRewardTemplates();
    auto& registry = Engine::TemplateRegistry::Main();
    // Registered under the real shop's asset name, so a dialog that asks for the shop gets the
    // probe. The ticket purchase below is replaced in the same way.
    registry.Register(ShopDialogParameters::Asset, [](Engine::NodeBuilder& root) { root.Stretch().Add<ProbeShop>(); });
    registry.Register(TicketPurchaseDialogParameters::Asset,
                      [](Engine::NodeBuilder& root) { root.Stretch().Add<ProbeTickets>(); });
  }
  // The body runs before the members are destroyed, so the locator lets go of Game and Ads while
  // both still exist. The culture is process-wide too and would otherwise carry over into the next
  // test.
  ~DialogBed() {
    ServiceLocator::SetPickPrize(nullptr);
    ServiceLocator::SetRewardedVideos(nullptr);
    Common::CultureInfo::ResetCurrentCulture();
  }
  // A copy would have its own members while the locator kept pointing into the first bed, and two
  // destructors would clear the same globals.
  DialogBed(const DialogBed&) = delete;
  DialogBed& operator=(const DialogBed&) = delete;

  void Run(double seconds) {
    // The division is cut down to a whole number and one frame is added, so at least the asked
    // time passes. Run(0.2) makes 5 frames or 0.25 seconds, and even Run(0.05) makes 2.
    const int frames = static_cast<int>(seconds / 0.05) + 1;
    for (int i = 0; i < frames; ++i) {
      UI.Harness.Advance(0.05);
      // The game's manager is updated by hand after each UI frame, so work on both sides moves
      // forward in the same loop.
      Game.Bed->Manager().Update();
    }
  }
  // Tries up to 40 times with two frames after each try, about four seconds in all, so a button
  // that is still animating in gets time to appear. The frames also run after the successful
  // click, so its first effects have happened when this returns true.
  bool Click(const std::string& glob) {
    for (int i = 0; i < 40; ++i) {
      const bool clicked = UI.Harness.Find(glob).Visible() && UI.Harness.Click(glob);
      Run(0.05);
      if (clicked) return true;
    }
    return false;
  }
  template <class Dialog>
  Dialog* Open() {
    // Gives null when no such dialog is under the root. Tests use it both to reach a dialog's
    // fields and to prove that it has closed.
    return UI.Bindings.UI.Root->GetComponentInChildren<Dialog>();
  }
  // Events can land in either of two fakes, the game bed's or the UI bed's, so both are searched.
  // The result lists the game's matches first, which is not the order in time when both have some.
  std::vector<StatsProperties> Counted(StatsAction action) const {
    std::vector<StatsProperties> found;
    for (const FakeStats* stats : {static_cast<const FakeStats*>(&Game.Bed->Stats), &UI.Stats}) {
      for (const auto& call : stats->Counts)
        if (call.Action == action) found.push_back(call.Properties);
    }
    return found;
  }
  // The stored record, made when missing.
  game::PickPrizeState& Record() { return Game.Manager.GetState(Game.Bed->Player()); }
  // Leaves the current run through the command: the cooldown starts.
  void LeaveRun() { Game.Run(PickPrizeExitCommand::Create(Etid)); }
  // The odd default keeps a flag that was never stored apart from the values the tests expect,
  // such as 1 or a run's id.
  std::int32_t Flag(const char* key, std::int32_t absent = -7) { return Game.Bed->Player().GetFlag(key, absent); }
  std::int64_t Timer(const char* key) { return Game.Bed->Player().GetTimer(key); }
  // Tables give seconds from the test bed's start, while stored timers and timestamps hold Unix
  // seconds. This turns the first into the second.
  std::int64_t Unix(std::int64_t seconds) const { return PickPrizeTestBed::Start + seconds; }
  // Pictures go below the working directory, in screens/pickprize. The folders are made when
  // missing, and existing ones are no error, so each test can call this without preparation.
  bool Screenshot(const std::string& name) {
    const std::filesystem::path directory = std::filesystem::current_path() / "screens" / "pickprize";
    std::filesystem::create_directories(directory);
    return UI.Harness.Screenshot(directory / (name + ".png"));
  }

  UiTestBed UI;
  PickPrizeTestBed Game;
  Common::FakeLocalizer Localizer;
  Testing::FakeRewardedVideoAds Ads;
};

// Shows the landing dialog and lets it settle; the flag command runs.
Engine::Task<bool> ShowLanding(DialogBed& bed) {
  // The task is returned along with the open dialog, so a test can click first and look at the
  // answer afterwards.
  auto answer = PickPrizeLandingDialog::Display();
  bed.Run(0.3);
  return answer;
}

// One bed lives through all the steps, so each row starts from what the rows before it left
// behind. Moving or removing a row changes what the later ones mean.
TEST(PickPrizeLandingTest, ShouldDisplayOncePerRunAcrossCooldowns) {
  DialogBed bed;
  struct Step {
    const char* name;
    std::int64_t at;
    enum { Look, Show, Leave } action;
    bool shouldDisplay;
    std::int64_t runId;
  };
  const std::int64_t cooldown = PickPrizeTestBed::Cooldown;
  // The first leave is at 3610 seconds, so the cooldown ends at 3610 + cooldown. One second
  // earlier the run is still 1 and seen. At exactly that second it is run 2 and the landing is due
  // again.
  const std::vector<Step> steps = {
      {"a first run, never seen", 0, Step::Look, true, 1},
      {"seen", 10, Step::Show, false, 1},
      {"still the same run an hour later", Hour, Step::Look, false, 1},
      {"left: the cooldown keeps the run", Hour + 10, Step::Leave, false, 1},
      {"a second before the cooldown ends", Hour + 10 + cooldown - 1, Step::Look, false, 1},
      {"the cooldown over: the next run is unseen", Hour + 10 + cooldown, Step::Look, true, 2},
      {"the next run seen", Hour + 20 + cooldown, Step::Show, false, 2},
      {"left again", 2 * Hour + cooldown, Step::Leave, false, 2},
      {"the third run after the second cooldown", 2 * Hour + 2 * cooldown, Step::Look, true, 3},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    bed.Game.At(step.at);
    if (step.action == Step::Show) {
      auto answer = ShowLanding(bed);
      auto* dialog = bed.Open<PickPrizeLandingDialog>();
      ASSERT_NE(dialog, nullptr);
      // Closed without pressing a button, which has to complete the task with false, as checked
      // after a few frames.
      dialog->Close();
      bed.Run(0.2);
      EXPECT_FALSE(answer.Result());
    } else if (step.action == Step::Leave) {
      bed.LeaveRun();
    }
    // The two expected columns describe the moment after the step's action, not before it.
    EXPECT_EQ(bed.Game.Manager.GetState().id(), step.runId);
    EXPECT_EQ(PickPrizeLandingDialog::ShouldDisplay(), step.shouldDisplay);
    // Seen and due are exact opposites in every row, also during the cooldown, when the run that
    // was left still counts as seen.
    EXPECT_EQ(PickPrizeLandingDialog::HasSeen(), !step.shouldDisplay);
  }
  // The last step only looks at run 3. The flag still holds 2, which shows that displaying the
  // landing writes the run's id and asking whether it is due does not.
  EXPECT_EQ(bed.Flag(PickPrizeLandingDialog::FlagKey), 2);
}

TEST(PickPrizeLandingTest, TheManagersEntryShowsTheLandingOnlyWhenNeeded) {
  DialogBed bed;
  // The manager reaches the landing through this hook, and the bed does not set it, so the test
  // installs it before the first BeginPlay.
  bed.Game.Manager.SetLandingDialog(PickPrizeLandingDialog::Hook());
  auto first = bed.Game.Manager.BeginPlay("carousel");
  bed.Run(0.3);
  ASSERT_NE(bed.Open<PickPrizeLandingDialog>(), nullptr);
  // The first BeginPlay is waiting on the landing's answer. Pressing Play gives it, and the task
  // can then finish.
  ASSERT_TRUE(bed.Click("**/PickPrizeLandingDialog/**/PlayFirst/Play"));
  bed.Run(0.2);
  EXPECT_TRUE(first.IsCompletedSuccessfully());
  // Seen for this run: the entry goes straight on.
  auto second = bed.Game.Manager.BeginPlay("carousel");
  bed.Run(0.3);
  EXPECT_EQ(bed.Open<PickPrizeLandingDialog>(), nullptr);
  EXPECT_TRUE(second.IsCompletedSuccessfully());
  // Two views are expected for the two entries, though the landing opened in the first one only.
  EXPECT_EQ(bed.Counted(StatsAction::pap_view_ui).size(), 2U);
}

TEST(PickPrizeLandingTest, ShowsTheStateOfTheRun) {
  struct Case {
    const char* name;
    bool seenBefore;  // the flag holds an older run's id
    bool cooldown;
    std::int32_t completedCount;
    const char* state;
    const char* cost;
  };
  // The completed count sets the price of playing again: 1 asks for 5, 2 asks for 10, and 3 stays
  // at 10. The state with the video is expected for a count of 1 only.
  const std::vector<Case> cases = {
      {"the very first landing", false, false, 0, "play_first", ""},
      {"a later run", true, false, 0, "play", ""},
      {"the first play again of a period", true, true, 1, "play_again_rv", "5"},
      {"the second play again costs more", true, true, 2, "play_again", "10"},
      {"and so does the third", true, true, 3, "play_again", "10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogBed bed;
    game::PickPrizeState& record = bed.Record();
    // Run 4 is written straight into the record, so each row begins in the middle of a history
    // without playing through the runs before it.
    record.set_id(4);
    record.set_cooldown(c.cooldown);
    record.set_completed_count(c.completedCount);
    // The cooldown ends 7205 seconds after the start, and the label is expected to read "2h, 0m",
    // so the five odd seconds do not show. The end is stored in every row, but only the cooldown
    // flag decides whether the dialog counts down.
    record.mutable_cooldown_timestamp()->CopyFrom(
        game::ToTimestamp(Common::DateTimeExtensions::FromUnixTime(bed.Unix(2 * Hour + 5))));
    // Marks run 3 as seen. Run 4 is then unseen but not the player's first, which separates "play"
    // from "play_first".
    if (c.seenBefore) bed.Game.Run(SetFlagCommand::Create(PickPrizeLandingDialog::FlagKey, 3));
    auto answer = ShowLanding(bed);
    auto* dialog = bed.Open<PickPrizeLandingDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->stateSwitch->State(), c.state);
    EXPECT_EQ(Label(dialog->playAgainCostLabel[0].Get()), c.cost);
    EXPECT_EQ(dialog->OnCooldown(), c.cooldown);
    if (c.cooldown) {
      EXPECT_EQ(Label(dialog->timerLabel.Get()), "2h, 0m");
    }
    // Showing the landing stores the current id in each state, also when the run is on cooldown,
    // and replaces the older 3 where there was one.
    EXPECT_EQ(bed.Flag(PickPrizeLandingDialog::FlagKey), 4);
  }
}

TEST(PickPrizeLandingTest, TheCountdownEndsInAPlayStateOnce) {
  DialogBed bed;
  // With a flag already stored this is not the very first landing, so the state after the
  // countdown is "play" and not "play_first".
  bed.Game.Run(SetFlagCommand::Create(PickPrizeLandingDialog::FlagKey, 1));
  // Leaving at the start puts the end of the cooldown at exactly Cooldown seconds, and the times
  // below count from that.
  bed.LeaveRun();
  auto answer = ShowLanding(bed);
  auto* dialog = bed.Open<PickPrizeLandingDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->stateSwitch->State(), "play_again_rv");
  // With 61 seconds left the label switches from hours and minutes to minutes and seconds, giving
  // "1:01".
  bed.Game.At(PickPrizeTestBed::Cooldown - 61);
  bed.Run(0.2);
  EXPECT_EQ(Label(dialog->timerLabel.Get()), "1:01");
  // One second past the end the open dialog has to change its state by itself, without being shown
  // again.
  bed.Game.At(PickPrizeTestBed::Cooldown + 1);
  bed.Run(0.2);
  EXPECT_EQ(dialog->stateSwitch->State(), "play");
  EXPECT_FALSE(dialog->OnCooldown());
  // Whatever text the label holds when the countdown ends must stay. Another 99 seconds pass
  // below, and a timer still running would change it.
  const std::string frozen = Label(dialog->timerLabel.Get());
  bed.Game.At(PickPrizeTestBed::Cooldown + 100);
  bed.Run(0.2);
  EXPECT_EQ(Label(dialog->timerLabel.Get()), frozen);
  // The path names the button of the play state, so this click also shows that the switch brought
  // up usable controls and not just a new state name.
  ASSERT_TRUE(bed.Click("**/PickPrizeLandingDialog/**/PlayState/Play"));
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_TRUE(answer.Result());
}

TEST(PickPrizeLandingTest, PlayAgainForAVideoOrTickets) {
  struct Case {
    const char* name;
    const char* button;
    std::int32_t tickets;
    bool videoRewards;
    bool played;
    const char* countedType;  // empty: nothing counted
    int ticketDialogs;
    std::int32_t ticketsLeft;
  };
  // One leave sets the price at 5 tickets. With 7 the play goes through and 2 are left. With 4 the
  // ticket purchase opens instead and the balance stays at 4. The video rows start with no
  // tickets, so a charge would show.
  const std::vector<Case> cases = {
      {"a rewarded video", "PlayAgainRv/Video", 0, true, true, "rv", 0, 0},
      {"a video that did not reward", "PlayAgainRv/Video", 0, false, false, "", 0, 0},
      {"enough tickets", "PlayAgainTickets/Tickets", 7, true, true, "gems", 0, 2},
      {"too few tickets", "PlayAgainTickets/Tickets", 4, true, false, "", 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogBed bed;
    bed.Game.SetBalance(PickPrizeTestBed::Tickets, c.tickets);
    // Tells the fake how a watched video ends: with its reward or without one.
    bed.Ads.rewards = c.videoRewards;
    // Playing again is offered only on cooldown, so the run is left before the landing opens.
    bed.LeaveRun();
    auto answer = ShowLanding(bed);
    ASSERT_TRUE(bed.Click(std::string("**/PickPrizeLandingDialog/**/") + c.button));
    bed.Run(0.5);
    EXPECT_EQ(answer.IsCompleted(), c.played);
    // The landing closes exactly when a play was granted. After a video without reward or with too
    // few tickets it stays open and its task stays pending, so the player can try the other way.
    EXPECT_EQ(bed.Open<PickPrizeLandingDialog>() == nullptr, c.played);
    const game::PickPrizeState& stored = bed.Game.Stored();
    // A granted play moves straight on to run 2 and lifts the cooldown. A refused one leaves run 1
    // waiting.
    EXPECT_EQ(stored.id(), c.played ? 2 : 1);
    EXPECT_EQ(stored.cooldown(), !c.played);
    EXPECT_EQ(bed.Game.Balance(PickPrizeTestBed::Tickets), c.ticketsLeft);
    EXPECT_EQ(Opened().Tickets, c.ticketDialogs);
    const auto counted = bed.Counted(StatsAction::pap_play);
    // An assertion that stops the test, because the lines after it read the first entry. A play
    // paid with tickets is counted under the type "gems".
    ASSERT_EQ(counted.size(), std::string(c.countedType).empty() ? 0U : 1U);
    if (!counted.empty()) {
      EXPECT_EQ(std::get<std::string>(counted[0].at(StatsProp::type)), c.countedType);
    }
  }
}

TEST(PickPrizeLoseTest, ContinueForCoinsOrDecline) {
  // Built in the same form that ProbeShop writes, so the expected and the noted opening can be
  // compared as text.
  const std::string CoinShop =
      std::to_string(static_cast<std::int32_t>(ShoppingContext::Coins)) + " " + PickPrizeLoseDialog::ShopSource;
  struct Case {
    const char* name;
    const char* button;
    std::int32_t coins;
    bool answer;
    bool open;
    std::vector<std::string> shop;
    std::int32_t coinsLeft;
  };
  // Continuing costs 50 coins: 80 leave 30, and 49 is one short, so the shop opens and nothing is
  // taken. Declining keeps all 80.
  const std::vector<Case> cases = {
      {"paid", "Continue", 80, true, false, {}, 30},
      {"too few coins", "Continue", 49, false, true, {CoinShop}, 49},
      {"declined", "Decline", 80, false, false, {}, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogBed bed;
    game::PickPrizeState& record = bed.Record();
    // Puts the run on stage index 1 and marks it as lost, the state that paying has to undo.
    record.set_stage(1);
    record.set_lost(true);
    bed.Game.SetBalance(PickPrizeTestBed::Coins, c.coins);
    const std::vector<game::Grant> atStake = {TestResources::ResourceGrant(PickPrizeTestBed::Hint, 2)};
    auto answer = PickPrizeLoseDialog::Display(atStake);
    bed.Run(0.3);
    auto* dialog = bed.Open<PickPrizeLoseDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Label(dialog->coinCostText.Get()), "50");
    ASSERT_TRUE(bed.Click(std::string("**/PickPrizeLoseDialog/**/") + c.button));
    bed.Run(0.5);
    EXPECT_EQ(bed.Open<PickPrizeLoseDialog>() != nullptr, c.open);
    // While the shop is open over it, the dialog keeps its question open too: closing and
    // answering go together. The result is read only for a completed task.
    EXPECT_EQ(answer.IsCompleted(), !c.open);
    if (!c.open) {
      EXPECT_EQ(answer.Result(), c.answer);
    }
    EXPECT_EQ(Opened().Shop, c.shop);
    EXPECT_EQ(bed.Game.Balance(PickPrizeTestBed::Coins), c.coinsLeft);
    // Only the paid row clears the loss. Too few coins and declining both leave the run lost.
    EXPECT_EQ(bed.Game.Stored().lost(), !c.answer);
    const auto counted = bed.Counted(StatsAction::pap_pay_to_continue);
    // The event is counted with the decision, so a visit to the shop alone counts nothing. Its
    // level is the stage index set above, and accepted is text, not a boolean.
    ASSERT_EQ(counted.size(), c.open ? 0U : 1U);
    if (!counted.empty()) {
      EXPECT_EQ(std::get<std::int32_t>(counted[0].at(StatsProp::level)), 1);
      EXPECT_EQ(std::get<std::string>(counted[0].at(StatsProp::accepted)), c.answer ? "true" : "false");
    }
  }
}

TEST(PickPrizeRewardRowsTest, RewardsFillRowsInOrder) {
  // A row holds four items, so these counts cover no row at all, one exactly full row and the
  // first item that needs a second row.
  for (const std::size_t count : {std::size_t{0}, std::size_t{4}, std::size_t{5}}) {
    SCOPED_TRACE(count);
    DialogBed bed;
    std::vector<game::Grant> rewards;
    for (std::size_t i = 0; i < count; ++i)
      rewards.push_back(TestResources::ResourceGrant(PickPrizeTestBed::Coins, static_cast<std::int32_t>(10 * (i + 1))));
    auto answer = PickPrizeRewardsDialog::Display(rewards);
    bed.Run(0.3);
    auto* dialog = bed.Open<PickPrizeRewardsDialog>();
    ASSERT_NE(dialog, nullptr);
    std::vector<std::size_t> rows;
    for (Engine::Node* row : dialog->rewardContainer->Children()) {
      // The row template remains a child of the container next to the rows made from it, and
      // counting it would add a row that holds no rewards.
      if (row == dialog->rewardRowTemplate.Get()) continue;
      std::size_t items = 0;
      // Only active items count, so unused places in a partly filled row do not: five rewards give
      // 4 and 1.
      for (Engine::Node* item : row->Children()) items += item->ActiveSelf() ? 1 : 0;
      rows.push_back(items);
    }
    const std::vector<std::size_t> expected = count == 0   ? std::vector<std::size_t>{}
                                              : count == 4 ? std::vector<std::size_t>{4}
                                                           : std::vector<std::size_t>{4, 1};
    EXPECT_EQ(rows, expected);
    dialog->Close();
    bed.Run(0.2);
    // Just closing this dialog answers true, unlike the landing, where a plain close answers
    // false.
    EXPECT_TRUE(answer.Result());
  }
}

TEST(PickPrizeExitTest, ResumeAnswersTrueAndLeavingFalse) {
  // The same dialog is opened afresh for each button, so the second answer cannot be left over
  // from the first.
  for (const auto& [button, resumed] : {std::pair{"Resume", true}, std::pair{"Leave", false}}) {
    SCOPED_TRACE(button);
    DialogBed bed;
    bed.Record().set_stage(1);
    auto answer = PickPrizeExitDialog::Display(1);
    bed.Run(0.3);
    ASSERT_TRUE(bed.Click(std::string("**/PickPrizeExitDialog/**/") + button));
    bed.Run(0.2);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), resumed);
  }
}

TEST(PickPrizeOneTimeDialogsTest, ShownOnceThenNotDue) {
  struct Case {
    const char* name;
    const char* flag;
    // Both dialogs offer these as static functions, so plain function pointers let one loop test
    // them. The tutorial's Display returns a value, so a lambda wraps it to fit the void
    // signature.
    bool (*shouldDisplay)();
    void (*display)();
    const char* button;
  };
  const std::vector<Case> cases = {
      {"tutorial", PickPrizeTutorialDialog::SeenFlag, &PickPrizeTutorialDialog::ShouldDisplay,
       [] { (void)PickPrizeTutorialDialog::Display(); }, "**/PickPrizeTutorialDialog/**/Close"},
      {"new feature", PickPrizeNewFeatureDialog::SeenFlag, &PickPrizeNewFeatureDialog::ShouldDisplay,
       &PickPrizeNewFeatureDialog::Display, "**/PickPrizeNewFeatureDialog/**/Confirm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogBed bed;
    EXPECT_TRUE(c.shouldDisplay());
    c.display();
    bed.Run(0.3);
    // The flag is set by showing the dialog, before any button is pressed, so a player who quits
    // with it open will not get it a second time.
    EXPECT_EQ(bed.Flag(c.flag), 1);
    EXPECT_FALSE(c.shouldDisplay());
    ASSERT_TRUE(bed.Click(c.button));
    bed.Run(0.2);
    // The button has to close the dialog for good, with no other one following it.
    EXPECT_FALSE(bed.UI.UI.IsDialogOpen());
    // A second showing leaves the flag as it was.
    c.display();
    bed.Run(0.3);
    EXPECT_EQ(bed.Flag(c.flag), 1);
  }
}

// The steps share one bed and build on each other. A look is not passive here: the first one in a
// run arms the timer that the later rows wait for.
TEST(PickPrizeReminderTest, DueFourHoursAfterARunIsNoticedWhileNoRunWasLeft) {
  DialogBed bed;
  struct Step {
    const char* name;
    std::int64_t at;
    enum { Look, Show, Leave, OtherDialog } action;
    bool due;
    std::int64_t timer;  // the timer after the step, from the start
  };
  const std::int64_t cooldown = PickPrizeTestBed::Cooldown;
  // Noticed at 100, the run is due at 100 + 14400 = 14500 and not at 14499. The showing at 14600
  // moves the timer to 29000. Leaving at 29100 silences the reminder though that time has passed,
  // and the next run starts over with its own four hours.
  const std::vector<Step> steps = {
      {"first noticed: only armed", 100, Step::Look, false, 100 + 4 * Hour},
      {"a second early", 99 + 4 * Hour, Step::Look, false, 100 + 4 * Hour},
      {"four hours on", 100 + 4 * Hour, Step::Look, true, 100 + 4 * Hour},
      {"not over another dialog", 100 + 4 * Hour, Step::OtherDialog, false, 100 + 4 * Hour},
      {"shown: due again in four hours", 200 + 4 * Hour, Step::Show, false, 200 + 8 * Hour},
      {"four hours after the showing", 200 + 8 * Hour, Step::Look, true, 200 + 8 * Hour},
      {"the run left: never in this period", 300 + 8 * Hour, Step::Leave, false, 200 + 8 * Hour},
      {"even much later in the period", 8 * Hour + cooldown - 1, Step::Look, false, 200 + 8 * Hour},
      {"the next run: armed again", 300 + 8 * Hour + cooldown, Step::Look, false, 300 + 12 * Hour + cooldown},
      {"and due four hours later", 300 + 12 * Hour + cooldown, Step::Look, true, 300 + 12 * Hour + cooldown},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    bed.Game.At(step.at);
    bool due = false;
    if (step.action == Step::Show) {
      PickPrizeReminderDialog::Display();
      bed.Run(0.3);
      ASSERT_TRUE(bed.Click("**/PickPrizeReminderDialog/**/Go"));
      // Asked right after the showing, when the timer has already moved four hours ahead, so the
      // answer is no.
      due = PickPrizeReminderDialog::ShouldDisplay();
    } else if (step.action == Step::OtherDialog) {
      PickPrizeNewFeatureDialog::Display();
      bed.Run(0.3);
      // Asked while the other dialog is still open. The row before has the same time and is due,
      // so the open dialog alone makes the difference. It is confirmed afterwards so that it does
      // not block the next steps.
      due = PickPrizeReminderDialog::ShouldDisplay();
      ASSERT_TRUE(bed.Click("**/PickPrizeNewFeatureDialog/**/Confirm"));
    } else {
      // The run is left before the question is asked, so this row already sees the effect of the
      // cooldown.
      if (step.action == Step::Leave) bed.LeaveRun();
      due = PickPrizeReminderDialog::ShouldDisplay();
    }
    // Gives the writes started by the step a few frames to reach the player before the timer and
    // the flag are read.
    bed.Run(0.1);
    EXPECT_EQ(due, step.due);
    EXPECT_EQ(bed.Timer(PickPrizeReminderDialog::TimerKey), bed.Unix(step.timer));
    // The flag names the run that the timer belongs to. It matches the current id after every
    // step, and the change to a new id is what goes with arming the timer again.
    EXPECT_EQ(bed.Flag(PickPrizeReminderDialog::FlagKey), bed.Game.Manager.GetState().id());
  }
  // Of all the steps just one shows the reminder, and looking must not count as a view.
  EXPECT_EQ(bed.Counted(StatsAction::view_pap_reminder_pop_up).size(), 1U);
}

TEST(PickPrizeWidgetsTest, TheRewardPathHidesReachedJackpotsAndKeepsUnpeekedItems) {
  // The default ladder peeks its jackpots at stages 2 and 3 (indices); the
  // path's third item stands for a stage the ladder does not have.
  struct Case {
    std::int32_t stage;
    std::vector<bool> shown;  // items for stages 3, 6 and 10, counted from 1
  };
  // A jackpot counts as reached as soon as the run stands on it: at index 2 the item for stage 3
  // is already hidden. The other two items have no peeked reward to compare with and stay shown.
  const std::vector<Case> cases = {{0, {true, true, true}}, {2, {false, true, true}}, {3, {false, true, true}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    DialogBed bed;
    bed.Record().set_stage(c.stage);
    auto answer = PickPrizeExitDialog::Display(0);
    bed.Run(0.3);
    auto* dialog = bed.Open<PickPrizeExitDialog>();
    ASSERT_NE(dialog, nullptr);
    PickPrizeRewardPath& path = *dialog->rewardPath;
    std::vector<bool> shown;
    for (const auto& item : path.jackpotInfos) shown.push_back(item->GetNode().ActiveSelf());
    EXPECT_EQ(shown, c.shown);
    // Stages are stored from 0 and shown from 1, so index 2 reads "Level 3".
    EXPECT_EQ(Label(path.progressLabel.Get()), "Level " + std::to_string(c.stage + 1));
    // The progress node is moved under the marker of the current stage instead of being positioned
    // by numbers, so its parent tells where it stands.
    EXPECT_EQ(path.progress->Parent(), path.progressMarkers[static_cast<std::size_t>(c.stage)].Get());
    const auto peek = bed.Game.Manager.GetJackpotPeekRewards(false);
    // Checked first, because at() throws on a missing key. The amount is taken from the manager,
    // so the test follows the ladder and not a copied number.
    ASSERT_EQ(peek.count(2), 1U);
    EXPECT_EQ(Label(path.jackpotInfos[0]->amtLabel.Get()), "x" + std::to_string(peek.at(2).grant_amount()));
    // No reward is peeked for this item's stage, so its label stays empty instead of showing a
    // zero.
    EXPECT_EQ(Label(path.jackpotInfos[2]->amtLabel.Get()), "");
  }
}

TEST(PickPrizeWidgetsTest, ARewardItemCountsUpFromItsCopy) {
  DialogBed bed;
  // The widget is built by hand on the scene canvas with just the field that this test needs,
  // without opening a dialog.
  Engine::NodeBuilder root(*bed.UI.Bindings.UI.SceneCanvas);
  Engine::NodeBuilder node = root.Child("Reward").Size(100, 100);
  auto& item = node.Add<PickPrizeRewardItem>();
  item.rewardAmount = TemplateParts::Text(node.Child("Amount").Stretch(), "", 30, Engine::Color::White());
  // Starts at zero, so the label shows only what is added later: 0, then 20, then 50.
  game::Grant copy = TestResources::ResourceGrant(PickPrizeTestBed::Coins, 0);
  item.Setup(copy);
  EXPECT_EQ(Label(item.rewardAmount.Get()), "x0");
  item.AddAmount(20);
  item.AddAmount(30);
  EXPECT_EQ(Label(item.rewardAmount.Get()), "x50");
  EXPECT_EQ(item.Reward().grant_amount(), 50);
  // Adding works on the item's own grant. If Setup kept a reference, the caller's zero would have
  // become 50.
  EXPECT_EQ(copy.grant_amount(), 0);
}

TEST(PickPrizeWidgetsTest, StageCellsShowTheirPlaceAndTheJackpotsAhead) {
  struct Case {
    int dataIndex;
    const char* state;
    bool rewardShown;
    bool underCurrentParent;
    float scale;
  };
  // The run stands on stage index 2, a jackpot; index 3 is the next jackpot.
  const std::vector<Case> cases = {
      {0, "prev", false, false, 1},
      {1, "prev", false, false, 1},
      {2, "current-jackpot", true, true, 1.2F},
      {3, "next-jackpot", true, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataIndex);
    DialogBed bed;
    bed.Record().set_stage(2);
    Engine::NodeBuilder root(*bed.UI.Bindings.UI.SceneCanvas);
    Engine::NodeBuilder cell = root.Child("Cell").Size(200, 200);
    auto& item = cell.Add<PickPrizeStageItem>();
    auto& states = cell.Add<StateSwitch>();
    // Each state gets one child node of its own, and the names are those that the cell puts
    // together from its place and the jackpot mark.
    for (const char* name : {"prev", "current", "next", "prev-jackpot", "current-jackpot", "next-jackpot"}) {
      states.Objects.push_back({name, {cell.Child(name).Stretch().GetNode()}});
    }
    item.stateSwitch = states;
    item.numberText.emplace_back(TemplateParts::Text(cell.Child("Number").Stretch(), "", 30, Engine::Color::White()));
    item.jackpotRewardCurParent = cell.Child("CurrentParent").Stretch().GetNode();
    Engine::NodeBuilder container = cell.Child("Jackpot").Stretch();
    item.jackpotRewardContainer = container.GetNode();
    // The items count stages from 1 while cells count from 0, so stages 3 and 4 belong to data
    // indices 2 and 3.
    for (const std::int32_t stage : {3, 4}) {
      auto& reward = container.Child("Reward" + std::to_string(stage)).Stretch().Add<PickPrizeRewardPathItem>();
      reward.stage = stage;
      reward.amtLabel = TemplateParts::Text(Engine::NodeBuilder(reward.GetNode()).Child("Amount").Stretch(), "", 30,
                                            Engine::Color::White());
      item.jackpotRewards.emplace_back(reward);
    }
    // Set before the refresh, which takes the cell's place, number and reward from this index.
    item.dataIndex = c.dataIndex;
    item.RefreshCellView();
    EXPECT_EQ(states.State(), c.state);
    EXPECT_EQ(Label(item.numberText[0].Get()), std::to_string(c.dataIndex + 1));
    EXPECT_EQ(container.GetNode().ActiveSelf(), c.rewardShown);
    // True only for the current cell. In the others the container has to remain under the cell
    // itself.
    EXPECT_EQ(container.GetNode().Parent() == item.jackpotRewardCurParent.Get(), c.underCurrentParent);
    EXPECT_FLOAT_EQ(container.GetNode().Rect().LocalScale().x, c.scale);
    if (c.rewardShown) {
      const auto peek = bed.Game.Manager.GetJackpotPeekRewards(false);
      ASSERT_EQ(peek.count(c.dataIndex), 1U);
      // Only the item of this cell's stage shows, with the peeked amount.
      const std::size_t mine = c.dataIndex == 2 ? 0 : 1;
      EXPECT_TRUE(item.jackpotRewards[mine]->GetNode().ActiveSelf());
      EXPECT_FALSE(item.jackpotRewards[1 - mine]->GetNode().ActiveSelf());
      EXPECT_EQ(Label(item.jackpotRewards[mine]->amtLabel.Get()),
                "x" + std::to_string(peek.at(c.dataIndex).grant_amount()));
    }
  }
}

TEST(PickPrizeWidgetsTest, APickButtonPulsesAndSettles) {
  DialogBed bed;
  Engine::NodeBuilder root(*bed.UI.Bindings.UI.SceneCanvas);
  Engine::NodeBuilder node = root.Child("Pick").Size(200, 200);
  auto& button = node.Add<PickPrizeButtonItem>();
  auto& states = node.Add<StateSwitch>();
  for (const char* name : {"normal", "normal-pressed", "jackpot", "jackpot-pressed"}) {
    states.Objects.push_back({name, {node.Child(name).Stretch().GetNode()}});
  }
  button.stateSwitch = states;
  game::PickPrizeStage jackpot;
  jackpot.set_jackpot(true);
  button.Setup(jackpot);
  EXPECT_EQ(states.State(), "jackpot");
  // A default stage is no jackpot, so this replaces both parts of the state at once: the kind from
  // jackpot to normal, and the press.
  button.SetState(game::PickPrizeStage(), true);
  EXPECT_EQ(states.State(), "normal-pressed");
  std::vector<int> picked;
  // The button does not know its place by itself. The owner sets Index, and the callback hands the
  // same number back.
  button.Index = 3;
  button.OnSelected = [&picked](int index) { picked.push_back(index); };
  button.OnClicked();
  EXPECT_EQ(picked, std::vector<int>{3});

  button.StartIdleAnim(true);
  // Half of the idle time brings the pulse to its first scale. Run goes a little past the asked
  // time, which is why the check allows a difference of 0.02.
  bed.Run(button.idleDuration / 2);
  EXPECT_NEAR(node.GetNode().Rect().LocalScale().x, button.idleScale1, 0.02);
  // The reset ends the idle pulse at once, before any frame has run, and then brings the scale
  // back. If the pulse went on, both would write the same scale and it would not settle at 1.
  auto reset = button.PlayResetAnim();
  EXPECT_FALSE(button.IsIdling());
  bed.Run(0.7);
  ASSERT_TRUE(reset.IsCompleted());
  EXPECT_FLOAT_EQ(node.GetNode().Rect().LocalScale().x, 1);
}

TEST(PickPrizeWidgetsTest, ACardTurnsToItsPrizeOrTheLoss) {
  struct Case {
    const char* name;
    bool jackpot;
    std::int32_t tileChance;
    bool lost;
    const char* state;
  };
  // The stage alone chooses the look, not the outcome. A tile chance gives "exclusive", but a
  // jackpot goes first: the last row has a chance of 50 and is still "jackpot".
  const std::vector<Case> cases = {
      {"a plain stage, a prize", false, 0, false, "normal"},
      {"a stage with a tile chance, the loss", false, 30, true, "exclusive"},
      {"a jackpot", true, 50, false, "jackpot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogBed bed;
    Engine::NodeBuilder root(*bed.UI.Bindings.UI.SceneCanvas);
    Engine::NodeBuilder node = root.Child("Card").Size(200, 280);
    auto& card = node.Add<PickPrizeCardItem>();
    auto& states = node.Add<StateSwitch>();
    for (const char* name : {"normal", "exclusive", "jackpot"}) {
      states.Objects.push_back({name, {node.Child(name).Stretch().GetNode()}});
    }
    card.stateSwitch = states;
    // The card's parts are wired by hand, in place of a template. Pick and Flash need canvas
    // groups because their alpha is checked below, while the other parts are only switched on and
    // off.
    card.button =
        *node.Child("Button").Stretch().Image(Engine::Color::White()).Button<Engine::Button>().Get<Engine::Button>();
    card.pickContainer = node.Child("Pick").Stretch().Group().Get<Engine::CanvasGroup>();
    card.revealFlash = node.Child("Flash").Stretch().Group().Get<Engine::CanvasGroup>();
    card.revealContainer = node.Child("Reveal").Stretch().GetNode();
    card.lostState = node.Child("Lost").Stretch().GetNode();
    card.rewardState = node.Child("Reward").Stretch().GetNode();
    game::PickPrizeStage stage;
    stage.set_jackpot(c.jackpot);
    stage.set_tile_chance(c.tileChance);
    // After Setup the card can be pressed and gives nothing away: the reveal, the loss and the
    // reward are all hidden.
    card.Setup(stage);
    EXPECT_EQ(states.State(), c.state);
    EXPECT_TRUE(card.button->IsInteractable());
    EXPECT_FALSE(card.revealContainer->ActiveSelf());
    EXPECT_FALSE(card.lostState->ActiveSelf());
    EXPECT_FALSE(card.rewardState->ActiveSelf());
    const game::Grant prize = TestResources::ResourceGrant(PickPrizeTestBed::Coins, 20);
    // A null grant stands for the loss, and a pointer to a grant is the prize to show. In both
    // cases the card stops taking presses, so it cannot be picked twice.
    card.SetGrant(c.lost ? nullptr : &prize);
    EXPECT_FALSE(card.button->IsInteractable());
    EXPECT_EQ(card.lostState->ActiveSelf(), c.lost);
    EXPECT_EQ(card.rewardState->ActiveSelf(), !c.lost);
    // The idle pulse is running when the pick begins, so the picked animation also has to take
    // over the scale and end it at 1.
    card.StartIdleAnim(false);
    bed.Run(0.3);
    auto picked = card.PlayPickedAnim(true);
    // Waits for the card's own reveal time plus 0.6 seconds, so a changed duration does not break
    // the test. By then the flash has faded and the pick side is switched off.
    bed.Run(0.6 + card.revealPickDuration);
    ASSERT_TRUE(picked.IsCompleted());
    EXPECT_TRUE(card.revealContainer->ActiveSelf());
    EXPECT_FALSE(card.pickContainer->GetNode().ActiveSelf());
    EXPECT_NEAR(card.revealFlash->alpha, 0, 0.01);
    EXPECT_NEAR(node.GetNode().Rect().LocalScale().x, 1, 0.01);
    // Resetting has to bring the pick side back completely: active again, and faded in to full
    // alpha. Being active alone would still leave it invisible.
    auto reset = card.PlayResetAnim();
    bed.Run(card.resetDuration + 0.2);
    ASSERT_TRUE(reset.IsCompleted());
    EXPECT_TRUE(card.pickContainer->GetNode().ActiveSelf());
    EXPECT_NEAR(card.pickContainer->alpha, 1, 0.01);
  }
}

// Shown buttons that leave the screen or overlap another shown button.
std::vector<std::string> ButtonFaults(DialogBed& bed, ScreenSize size) {
  std::vector<std::pair<std::string, Engine::Rect>> shown;
  for (Engine::Button* button : bed.UI.Bindings.UI.Root->GetComponentsInChildren<Engine::Button>()) {
    Engine::Node& node = button->GetNode();
    // Visibility is judged from the frame that was last shown. Buttons of states that are switched
    // off may share the same place and must not count as overlapping.
    const Engine::NodeQuery query({&node}, &bed.UI.Harness.Shown());
    if (query.Visible()) shown.emplace_back(node.Path(), query.ScreenRect());
  }
  std::vector<std::string> faults;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (!Inside(shown[i].second, size)) faults.push_back(shown[i].first + " leaves the screen");
    // Starting after i compares each pair once and never a button with itself.
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      if (Overlap(shown[i].second, shown[j].second)) faults.push_back(shown[i].first + " overlaps " + shown[j].first);
    }
  }
  return faults;
}

// The error lines, less the icons that the test pack's resources do not have.
std::vector<std::string> Errors(const Engine::TestLogSink& logs) {
  std::vector<std::string> errors;
  for (const std::string& message : logs.MessagesAt(Engine::LogLevel::Error)) {
    // Only the message with nothing after "path " is dropped. A failure that names an asset is
    // still reported.
    if (message != "Failed to load asset at path ") errors.push_back(message);
  }
  return errors;
}

TEST(PickPrizeDialogsPictureTest, EveryDialogOpensHeadlessAtEachPhoneSize) {
  struct Look {
    std::string name;
    // Takes the bed because some looks need the player prepared before the dialog opens, such as a
    // run already left or a later stage.
    std::function<void(DialogBed&)> open;
  };
  // Five rewards on purpose: they fill a row of four and begin a second one, so the pictures show
  // the taller layout.
  const std::vector<game::Grant> rewards = {TestResources::ResourceGrant(PickPrizeTestBed::Coins, 30),
                                            TestResources::ResourceGrant(PickPrizeTestBed::Hint, 3),
                                            TestResources::ResourceGrant(PickPrizeTestBed::Coins, 500),
                                            TestResources::ResourceGrant(PickPrizeTestBed::Hint, 10),
                                            TestResources::ResourceGrant(PickPrizeTestBed::Coins, 60)};
  const std::vector<Look> looks = {
      {"PickPrizeLandingDialog_play_first", [](DialogBed&) { (void)PickPrizeLandingDialog::Display(); }},
      {"PickPrizeLandingDialog_play_again_rv",
       [](DialogBed& bed) {
         // Starts the cooldown first. Without it the landing would open in the same state as in
         // the look above.
         bed.LeaveRun();
         (void)PickPrizeLandingDialog::Display();
       }},
      {"PickPrizeLoseDialog", [&rewards](DialogBed&) { (void)PickPrizeLoseDialog::Display(rewards); }},
      {"PickPrizeExitDialog",
       [](DialogBed& bed) {
         bed.Record().set_stage(1);
         (void)PickPrizeExitDialog::Display(1);
       }},
      {"PickPrizeRewardsDialog", [&rewards](DialogBed&) { (void)PickPrizeRewardsDialog::Display(rewards); }},
      {"PickPrizeTutorialDialog", [](DialogBed&) { (void)PickPrizeTutorialDialog::Display(); }},
      {"PickPrizeNewFeatureDialog", [](DialogBed&) { PickPrizeNewFeatureDialog::Display(); }},
      {"PickPrizeReminderDialog", [](DialogBed&) { PickPrizeReminderDialog::Display(); }},
  };
  // French runs longest: its "Niveau 1" on the run's marker is the widest label the path carries.
  for (const Look& look : looks) {
    // Every look is opened in each language and at each size with a bed of its own, so flags set
    // by one showing cannot change the next.
    for (const std::string language : {"en-US", "fr"})
      for (const ScreenSize size : kWalkSizes) {
        SCOPED_TRACE(look.name + " at " + size.Name() + " in " + language);
        DialogBed bed({.width = size.width, .height = size.height});
        if (language != "en-US") {
          // The bed's constructor has already set English, so another language has to come after
          // it. Its sheet is read into the same localizer, from the folder beside the English one.
          Common::CultureInfo::SetCurrentCulture(Common::CultureInfo(language));
          Testing::LoadBakedSheet(bed.Localizer, game::General,
                                  std::filesystem::path(VEVIDU_SHEETS_DIR) / ".." / language);
        }
        // Made after the bed and the sheets and just before the dialog opens, so the errors
        // checked below come from the dialog and the frames that follow.
        Engine::TestLogSink logs;
        look.open(bed);
        bed.Run(0.5);
        EXPECT_TRUE(bed.UI.UI.IsDialogOpen());
        EXPECT_EQ(Errors(logs), std::vector<std::string>{});
        // Runs after the frames above, when the opening animation has had half a second, so
        // buttons are measured where they come to rest.
        EXPECT_EQ(ButtonFaults(bed, size), std::vector<std::string>{});
        // The name joins look, language and size, so no picture of this test overwrites another.
        EXPECT_TRUE(bed.Screenshot(look.name + "_" + language + "_" + size.Name()));
        // As the player sees it: every check of the phone's scanner passes.
        for (const auto check : {Engine::ScreenScan::Check::Contrast, Engine::ScreenScan::Check::TouchTarget,
                                 Engine::ScreenScan::Check::Covered, Engine::ScreenScan::Check::ClippedText,
                                 Engine::ScreenScan::Check::ValueRange})
          EXPECT_THAT(ScreenFindings(bed.UI.Harness, check), ::testing::IsEmpty());
      }
  }
}

}  // namespace
}  // namespace Vevidu::Game
