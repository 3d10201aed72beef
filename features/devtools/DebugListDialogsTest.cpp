/*
 * Tests the debug list dialogs and the values the achievement row scores with. The first three
 * tests call the static helpers of DebugAchievementsListItem directly and need no UI. The others
 * use a fixture that runs real dialogs over a test player, taps buttons by node path, lets some
 * frames pass and then checks the recorded admin commands, the player record and the restart
 * calls. Checks after a tap depend on those frames, because the dialogs do part of their work
 * asynchronously.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "features/devtools/AdminCommand.h"
#include "features/devtools/AdminManager.h"
#include "features/devtools/DebugAchievementsListItem.h"
#include "features/devtools/DebugFollowersDialog.h"
#include "features/devtools/DevToolsTemplates.h"
#include "features/devtools/ExperimentOverrideItem.h"
#include "features/devtools/ExperimentOverridesDialog.h"
#include "features/devtools/InventoryDebugDialog.h"
#include "player/Player.h"
#include "player/rules/ExperimentManager.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/UiTemplates.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/testing/FakeBootShell.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/ScrollingListView.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

game::AchievementScoreRequirement IntRequirement(game::RequirementCheckType check, std::int32_t value) {
  game::AchievementScoreRequirement requirement;
  // PassingValue only copies the type into its result, so one fixed type serves for all the
  // integer cases.
  requirement.set_type(game::AchievementScoreRequirementType(1));
  requirement.mutable_int_req()->set_value(value);
  requirement.mutable_int_req()->set_check_type(check);
  return requirement;
}

// std::get throws if the value holds a string, so a value of the wrong kind fails the test instead
// of being misread.
std::int32_t IntOf(const game::AchievementScoreValue& value) { return std::get<std::int32_t>(value.value); }

TEST(DebugAchievementsListItemTest, EachIntegerCheckIsScoredWithAValueThatPassesIt) {
  // The last column is the value expected for the target 5: the target itself where the check
  // allows equality, otherwise 4 or 6.
  const struct {
    game::RequirementCheckType check;
    std::int32_t value;
    std::int32_t scored;
  } cases[] = {
      {game::EqualTo, 5, 5},
      {game::LessThan, 5, 4},
      {game::LessThanOrEqualTo, 5, 5},
      {game::GreaterThan, 5, 6},
      {game::GreaterThanOrEqualTo, 5, 5},
      {game::NotEqualTo, 5, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(game::RequirementCheckType_Name(c.check));
    const auto value = DebugAchievementsListItem::PassingValue(IntRequirement(c.check, c.value));
    // This must be an ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(IntOf(*value), c.scored);
  }
}

TEST(DebugAchievementsListItemTest, TextsPassAsTheyAreAndOtherCasesAddNoValue) {
  game::AchievementScoreRequirement text;
  text.mutable_string_req()->set_value("diamonds");
  const auto value = DebugAchievementsListItem::PassingValue(text);
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(std::get<std::string>(value->value), "diamonds");

  // Three different ways to get no value: a requirement of another kind, one with no kind set, and
  // an integer requirement whose check the switch does not know.
  game::AchievementScoreRequirement custom;
  custom.mutable_custom_req()->set_value("any");
  EXPECT_FALSE(DebugAchievementsListItem::PassingValue(custom).has_value());
  EXPECT_FALSE(DebugAchievementsListItem::PassingValue(game::AchievementScoreRequirement()).has_value());
  EXPECT_FALSE(DebugAchievementsListItem::PassingValue(IntRequirement(game::RequirementCheckType(99), 5)).has_value());
}

TEST(DebugAchievementsListItemTest, EveryAllRequirementInOrderThenOneOfTheAnyRequirementsPerPress) {
  game::AchievementComponent achievement;
  auto& action = *achievement.mutable_score_action();
  *action.add_all_requirements() = IntRequirement(game::LessThan, 10);
  *action.add_all_requirements() = IntRequirement(game::GreaterThan, 20);
  *action.add_any_requirements() = IntRequirement(game::EqualTo, 100);
  *action.add_any_requirements() = IntRequirement(game::EqualTo, 200);
  std::set<std::int32_t> picked;
  // With two equally likely picks, 64 presses all choosing the same one has a probability of 2 in
  // 2^64, so checking for both does not make the test flaky in practice.
  for (int press = 0; press < 64; ++press) {
    const game::AchievementScoreValues values = DebugAchievementsListItem::PassingValues(achievement);
    // Two all-requirements plus one pick make three values. Their order is fixed: 10 with LessThan
    // gives 9, 20 with GreaterThan gives 21, and the random pick comes last.
    ASSERT_EQ(values.size(), 3U);
    EXPECT_EQ(IntOf(values[0]), 9);
    EXPECT_EQ(IntOf(values[1]), 21);
    picked.insert(IntOf(values[2]));
  }
  EXPECT_EQ(picked, (std::set<std::int32_t>{100, 200})) << "both any-requirements get picked over many presses";
}

TestContentPack Coins() {
  TestContentPack pack;
  TestResources::Add(pack, KnownETs::Coins, 0, 1'000'000);
  return pack;
}

// The list dialogs over a player whose admin commands are recorded on their
// way to the executor, with the shell's restart recorded.
class DebugListDialogsTest : public ::testing::Test {
 protected:
  DebugListDialogsTest() : ui_(Engine::HarnessConfig{}), bed_(Coins()) {
    ServiceLocator::SetAdmin(&admin_);
    // The handler records each admin command and then runs it as usual, so tests can check both
    // what was sent and what it did to the player.
    bed_.Registry.Register(game::PlayerCommand::kAdmin,
                           [this](Player& player, const game::PlayerCommand& envelope,
                                  const game::PlayerCommandBatch& batch, PlayerCommandExecutionContext& context) {
                             sent_.push_back(envelope.admin());
                             return AdminCommands::ExecuteCommand(envelope.admin(), player, envelope, batch, context);
                           });
    RegisterUiTemplates();
    RegisterDevToolsTemplates();
    // The recording shell takes the place of the bed's game here, so a restart asked for by a
    // dialog becomes an entry in Calls.
    ServiceLocator::SetMainGame(&shell_);
  }
  ~DebugListDialogsTest() override {
    // The destructor body runs before the members are destroyed, so the locator stops pointing at
    // shell_ and admin_ while both still exist.
    ServiceLocator::SetMainGame(&bed_.Game);
    ServiceLocator::SetAdmin(nullptr);
  }

  // Each pass runs a UI frame first, then updates the player manager and waits for its saves, so
  // work a frame hands to the manager is handled before the next frame. Flows with more steps ask
  // for more passes.
  void Frames(int count = 3) {
    for (int i = 0; i < count; ++i) {
      ui_.Harness.Frame();
      bed_.Manager().Update();
      bed_.Manager().WaitForSaves();
    }
  }
  template <class Dialog>
  Dialog* Find(const std::string& name) const {
    const auto found = ui_.Harness.Find("**/" + name);
    // A missing node gives null, which lets tests check that a dialog is gone as well as that it
    // is open.
    return found.Exists() ? found.One().GetComponent<Dialog>() : nullptr;
  }

  UiTestBed ui_;
  PlayerTestBed bed_;
  AdminManager admin_;
  FakeBootShell shell_;
  std::vector<game::AdminCommand> sent_;
};

TEST_F(DebugListDialogsTest, InventoryStepsSendTheNewTargetOfTheAmountHeld) {
  // The targets follow from the 30 coins held: 30 - 100 = -70, 30 - 10 = 20 and 30 + 100 = 130.
  // The negative target is sent as it is, without being clamped, and Clear sends 0.
  const struct {
    const char* button;
    std::int32_t target;
  } cases[] = {{"Minus100", -70}, {"Minus10", 20}, {"Minus1", 29}, {"Plus1", 31}, {"Plus100", 130}, {"Clear", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // Each case starts again from 30, because the previous tap really changed the balance.
    bed_.Run(AdminCommand::SetResource(KnownETs::Coins, 30));
    ASSERT_EQ(bed_.Player().GetCoins(), 30);
    // Cleared after the setup command, so that what is counted below comes from the tap alone.
    sent_.clear();
    InventoryDebugDialog::Display();
    Frames();
    ASSERT_TRUE(ui_.Harness.Tap("**/InventoryDebugDialog/**/Viewport/**/" + std::string(c.button)));
    Frames();
    // Exactly one command is expected, and the size is asserted before the element is read.
    ASSERT_EQ(sent_.size(), 1U);
    EXPECT_EQ(sent_[0].string_argument(), "SetResource");
    EXPECT_EQ(sent_[0].int_argument(), KnownETs::Coins);
    EXPECT_EQ(sent_[0].int_argument2(), c.target);
    // The dialog is closed before the next case opens its own, so the node paths do not match two
    // dialogs at once.
    Find<InventoryDebugDialog>("InventoryDebugDialog")->Close();
    Frames();
  }
}

TEST_F(DebugListDialogsTest, ExperimentKeysRunDownwardWithTheirOverridesOrADash) {
  std::vector<std::string> keys = ExperimentManager::GetAllExperimentNames();
  // Two names are needed, one to carry an override and one to show the dash.
  ASSERT_GE(keys.size(), 2U);
  // Sorting over reverse iterators puts the largest name first: a, b, c becomes c, b, a.
  std::sort(keys.rbegin(), keys.rend());
  (*bed_.Record().mutable_experiment_overrides())[keys[0]] = 3;
  ExperimentOverridesDialog::Display();
  Frames();
  auto* dialog = Find<ExperimentOverridesDialog>("ExperimentOverridesDialog");
  ASSERT_NE(dialog, nullptr);
  // The view's items cover the complete list, so the full order is checked on the data rather than
  // on the widgets.
  std::vector<std::string> listed;
  for (const auto& item : dialog->View->Items())
    listed.push_back(dynamic_cast<const ExperimentOverrideItemData&>(*item).ExperimentName);
  EXPECT_EQ(listed, keys);
  std::vector<std::pair<std::string, std::string>> shown;
  for (ExperimentOverrideItem* row : dialog->GetNode().GetComponentsInChildren<ExperimentOverrideItem>()) {
    // Rows that are inactive or have no data are skipped. The visible rows may be fewer than the
    // items, so only a minimum of two is required of them.
    if (row->GetNode().ActiveInHierarchy() && row->Data != nullptr)
      shown.emplace_back(row->ExperimentLabel->Text(), row->OverrideValue->Text());
  }
  ASSERT_GE(shown.size(), 2U);
  EXPECT_TRUE(std::ranges::find(shown, std::pair<std::string, std::string>{keys[0], "3"}) != shown.end());
  EXPECT_TRUE(std::ranges::find(shown, std::pair<std::string, std::string>{keys[1], "-"}) != shown.end());
  EXPECT_EQ(dialog->Overrides, (std::map<std::string, std::int32_t>{{keys[0], 3}}));
}

TEST_F(DebugListDialogsTest, ClearingAllOverridesSavesAndRestartsEvenWithNone) {
  ExperimentOverridesDialog::Display();
  Frames();
  ASSERT_TRUE(ui_.Harness.Tap("**/ClearAllButton"));
  Frames(5);
  // The map was empty from the start, so the restart checked next shows that the button acts even
  // when there is nothing to clear.
  EXPECT_TRUE(bed_.Record().experiment_overrides().empty());
  EXPECT_EQ(shell_.Calls, std::vector<std::string>{"Restart"});

  // The second round repeats the tap with one override stored. The recorded call is removed first
  // so that the final check counts this round's restart only.
  shell_.Calls.clear();
  (*bed_.Record().mutable_experiment_overrides())["a_key"] = 1;
  // The fake shell only records the restart, so the first dialog is still open and has to be
  // closed here.
  Find<ExperimentOverridesDialog>("ExperimentOverridesDialog")->Close();
  Frames();
  ExperimentOverridesDialog::Display();
  Frames();
  ASSERT_TRUE(ui_.Harness.Tap("**/ClearAllButton"));
  Frames(5);
  EXPECT_TRUE(bed_.Record().experiment_overrides().empty()) << "the save replaces the whole map";
  EXPECT_EQ(shell_.Calls, std::vector<std::string>{"Restart"});
}

TEST_F(DebugListDialogsTest, ClosingWithoutAChangeClosesWithoutARestart) {
  // The task is kept so the test can see it complete when the dialog closes.
  Engine::Task<bool> closed = ExperimentOverridesDialog::Display();
  Frames();
  ASSERT_TRUE(ui_.Harness.Tap("**/ExperimentOverridesDialog/Panel/CloseButton"));
  Frames();
  // Completion is asserted before the result is read, since an unfinished task has no result yet.
  ASSERT_TRUE(closed.IsCompleted());
  EXPECT_TRUE(closed.Result());
  EXPECT_TRUE(shell_.Calls.empty());
  EXPECT_EQ(Find<ExperimentOverridesDialog>("ExperimentOverridesDialog"), nullptr);
}

TEST_F(DebugListDialogsTest, AClearedRowMarksAChangeSoClosingSaves) {
  std::vector<std::string> keys = ExperimentManager::GetAllExperimentNames();
  // The override goes on the largest name, which the dialog lists first, so its row is at the top
  // of the viewport.
  std::sort(keys.rbegin(), keys.rend());
  (*bed_.Record().mutable_experiment_overrides())[keys[0]] = 3;
  ExperimentOverridesDialog::Display();
  Frames();
  ASSERT_TRUE(ui_.Harness.Tap("**/ExperimentOverridesDialog/**/Viewport/**/ClearButton"));
  Frames();
  ASSERT_TRUE(ui_.Harness.Tap("**/ExperimentOverridesDialog/Panel/CloseButton"));
  Frames(5);
  // The player record, not the dialog's own map, is checked here, which shows that closing really
  // saved the cleared override.
  EXPECT_TRUE(bed_.Record().experiment_overrides().empty());
  EXPECT_EQ(shell_.Calls, std::vector<std::string>{"Restart"});
}

// A row or dialog closed while its number entry is open: the number entered
// later is dropped, and nothing of the closed dialog is touched (under the
// sanitizers a touch of the freed dialog fails the run).
TEST_F(DebugListDialogsTest, ANumberEnteredAfterItsRowOrDialogClosedIsDropped) {
  const struct {
    const char* name;
    // A plain function pointer is enough, because the lambdas capture nothing. They also drop what
    // the Display calls return, so the three dialogs fit one signature.
    void (*open)();
    std::string dialog;
    std::string button;
  } cases[] = {
      {"inventory set", [] { InventoryDebugDialog::Display(); }, "InventoryDebugDialog", "**/Viewport/**/Set"},
      {"experiment set", [] { ExperimentOverridesDialog::Display(); }, "ExperimentOverridesDialog",
       "**/Viewport/**/SetButton"},
      {"follow by id", [] { DebugFollowersDialog::Display(); }, "DebugFollowersDialog", "**/AddFollowingButton"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The coins are reset for every case, so the final check for 30 has the same starting point
    // each time.
    bed_.Run(AdminCommand::SetResource(KnownETs::Coins, 30));
    sent_.clear();
    c.open();
    Frames();
    ASSERT_TRUE(ui_.Harness.Tap("**/" + c.dialog + "/" + c.button));
    // The lookup uses the common base class, which lets one loop close all three kinds of dialog.
    auto* dialog = Find<BaseDialog>(c.dialog);
    ASSERT_NE(dialog, nullptr);
    dialog->Close();
    Frames();
    // The dialog must be gone before anything is typed; otherwise the test would exercise an
    // ordinary entry.
    ASSERT_EQ(Find<BaseDialog>(c.dialog), nullptr);
    // The entry still takes the keyboard input after its opener has closed. In the inventory case
    // an accepted 5 would show up as a sent command and a changed balance.
    ui_.Harness.Keyboard().Type("5");
    ui_.Harness.Keyboard().PressDone();
    Frames();
    EXPECT_TRUE(sent_.empty());
    EXPECT_EQ(bed_.Player().GetCoins(), 30);
  }
}

}  // namespace
}  // namespace Vevidu::Game
