// The league actions dialog over the league world: which actions it lists,
// their icons, the live-ops bonus with its countdown, and the jumps.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "features/leagues/LeagueActionsDialog.h"
#include "features/leagues/LeagueScreensTestBed.h"
#include "ui/core/IAdBanner.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/ScrollingListView.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::JsonValue;
using Testing::LeagueScreensTestBed;
using Testing::LeaguesTestBed;

// Both constants are in seconds, the unit in which the tests give the window ends and advance the
// clock.
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 86'400;

// Stands in for the real banner with nothing but the suppress flag, left public so that a test can
// set it before the dialog opens and read it afterwards.
struct Banner : IAdBanner {
  bool IsVisible() const override { return false; }
  bool Suppress() const override { return suppressed; }
  void SetSuppress(bool suppress) override { suppressed = suppress; }
  bool suppressed = false;
};

// The device's culture for one case, the device's own again after it.
struct CultureScope {
  // The current culture is shared by the whole process, so the destructor puts it back even when a
  // failed ASSERT leaves the test body early.
  explicit CultureScope(const char* name) { Common::CultureInfo::SetCurrentCulture(Common::CultureInfo(name)); }
  ~CultureScope() { Common::CultureInfo::ResetCurrentCulture(); }
  // A copy would reset the culture when the first of the two died, while the other was still in
  // use.
  CultureScope(const CultureScope&) = delete;
  CultureScope& operator=(const CultureScope&) = delete;
};

class LeagueActionsDialogTest : public ::testing::Test {
 protected:
  // The body runs after the members are built, so the banner already exists when the manager
  // receives its address.
  LeagueActionsDialogTest() { UIManager::Installed()->SetMainAdBanner(&banner); }
  // A destructor body runs before the members are destroyed, so the manager lets go of the banner
  // while it is still alive.
  ~LeagueActionsDialogTest() override { UIManager::Installed()->SetMainAdBanner(nullptr); }

  // The actions, each {name, points, icon, hidden}, under the effects, each in its own window.
  void Start(const std::vector<JsonValue>& actions, const std::vector<JsonValue>& effects = {},
             const std::vector<std::int64_t>& windowEnds = {}) {
    JsonValue config = LeaguesTestBed::League({}, LeagueScreensTestBed::TierIds());
    config["Actions"] = actions;
    bed.world.Start(config, effects, "Pro2", false, JsonValue::array(), windowEnds);
    // The locator gets a plain pointer to a manager the world owns, so it is set again after every
    // Start, including those inside loops.
    ServiceLocator::SetLeagues(bed.world.manager.get());
  }

  static JsonValue Action(const std::string& name, std::int32_t points, const std::string& icon = "",
                          bool hidden = false) {
    return {{"ScoringName", name}, {"ScoringAmount", points}, {"IconName", icon}, {"HideInActionList", hidden}};
  }

  // Keeps the task in closed_ so that a test can later ask whether and how the dialog ended, then
  // runs three frames before searching the tree. It takes the first dialog found, so an earlier
  // one has to be gone before Open is called again.
  LeagueActionsDialog& Open() {
    closed_ = LeagueActionsDialog::Display();
    bed.Frame(3);
    auto found = bed.ui.Bindings.UI.Root->GetComponentsInChildren<LeagueActionsDialog>();
    // ASSERT macros need a function returning void, so a missing dialog is reported by an
    // exception instead.
    if (found.empty()) throw std::logic_error("The actions dialog did not open");
    return *found.front();
  }

  // The shown rows, top first.
  std::vector<LeagueActionLineItem*> Rows(LeagueActionsDialog& dialog) {
    std::vector<LeagueActionLineItem*> rows;
    for (LeagueActionLineItem* row : dialog.GetNode().GetComponentsInChildren<LeagueActionLineItem>()) {
      // Inactive rows and rows without data are not on show, and counting them would upset the
      // size checks.
      if (row->GetNode().ActiveInHierarchy() && row->Data != nullptr) rows.push_back(row);
    }
    // The order in the node tree need not be the order on screen, so the rows are sorted by their
    // cell index.
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->CellIndex < b->CellIndex; });
    return rows;
  }

  static std::string Action(const LeagueActionLineItem& row) {
    return std::dynamic_pointer_cast<LeagueActionCellData>(row.Data)->Action;
  }

  LeagueScreensTestBed bed;
  Banner banner;
  std::optional<Engine::Task<bool>> closed_;
};

TEST_F(LeagueActionsDialogTest, HiddenActionsHaveNoRowAndTheOthersKeepTheirOrderAndIcons) {
  // The hidden action stands between two shown ones, so the result proves both that it is left out
  // and that its neighbours keep their order. PlayCard has no icon name and falls back to
  // "Action_" plus its own name.
  Start({Action("WinMatch", 10, "Trophy"), Action("Secret", 5, "", true), Action("PlayCard", 2)});
  LeagueActionsDialog& dialog = Open();
  std::vector<std::string> names;
  std::vector<std::string> icons;
  // Reads the list's data first; the rows built from that data are checked separately below.
  for (const auto& data : dialog.ActionList->Items()) {
    const auto& row = static_cast<const LeagueActionCellData&>(*data);
    names.push_back(row.Action);
    icons.push_back(LeagueActionLineItem::IconPath(row));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"WinMatch", "PlayCard"}));
  EXPECT_EQ(icons, (std::vector<std::string>{"UI/Leagues/Actions/Trophy", "UI/Leagues/Actions/Action_PlayCard"}));
  const auto rows = Rows(dialog);
  ASSERT_EQ(rows.size(), 2U);
  EXPECT_EQ(rows[0]->PointLabel->Text(), "10");
  EXPECT_FALSE(rows[0]->BonusState->ActiveSelf());
}

TEST_F(LeagueActionsDialogTest, MatchingEffectsAddTheirExcessAndTheLastOneMetGivesTheCountdown) {
  // This modifier matches every action but requires the flag "vip" to be at least 1, which the
  // test never sets. Were it counted, WinMatch would read 1 + 0.5 + 1 + 3 = 5.5x.
  JsonValue locked = LeaguesTestBed::Modifier(4.0F, {"*"});
  locked["Requirements"] = {{"Unlock", JsonValue::array({{{"requirementType", "FlagRequirement"},
                                                          {"checkType", "GreaterThanOrEqualTo"},
                                                          {"checkSubject", "vip"},
                                                          {"checkAmount", 1}}})}};
  // An effect of another type, with a long window, must change neither the bonus nor the
  // countdown.
  const JsonValue motd = {{"EffectType", "MOTD"}, {"MOTD", {{"Title", "Hello"}}}};
  // Window ends pair with the effects by position. WinMatch matches the first two, ending in 3
  // days 4 hours and in 5 hours 30 minutes; the later entry in the list wins, so it shows "5h".
  // The 9 day windows belong to the two effects that must not count.
  Start({Action("WinMatch", 5), Action("PlayCard", 3), Action("Other", 7)},
        {LeaguesTestBed::Modifier(1.5F, {"WinMatch"}), LeaguesTestBed::Modifier(2.0F, {"*"}), locked, motd},
        {3 * kDay + 4 * kHour, 5 * kHour + 30 * std::int64_t{60}, 9 * kDay, 9 * kDay});
  LeagueActionsDialog& dialog = Open();
  const auto rows = Rows(dialog);
  ASSERT_EQ(rows.size(), 3U);
  struct Expected {
    std::string action, amount, points, timeLeft;
  };
  // 1.5 and 2.0 make 2.5: 2.5x and 12.5 points, which round to 12; "*" alone doubles.
  const std::vector<Expected> expected = {
      {"WinMatch", "2.5x", "12", "5h"}, {"PlayCard", "2x", "6", "5h"}, {"Other", "2x", "14", "5h"}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].action);
    EXPECT_EQ(Action(*rows[i]), expected[i].action);
    EXPECT_TRUE(rows[i]->BonusState->ActiveSelf());
    // A row with a bonus empties its plain label and writes the raised points to the bonus label
    // instead.
    EXPECT_EQ(rows[i]->PointLabel->Text(), "");
    EXPECT_EQ(rows[i]->BonusAmount->Text(), expected[i].amount);
    EXPECT_EQ(rows[i]->BonusPointLabel->Text(), expected[i].points);
    EXPECT_EQ(rows[i]->BonusTimeRemaining->Text(), expected[i].timeLeft);
  }
}

// The bonus reads as the multiplier it is, to the hundredth, in the device's culture: a part of a point
// cut off would show a bonus of 1.5 as "1x", no bonus at all, beside points half as many again.
TEST_F(LeagueActionsDialogTest, TheBonusAmountWritesTheMultiplierWithItsFraction) {
  struct Case {
    std::vector<float> modifiers;
    const char* culture;
    const char* amount;
  };
  // Two modifiers of 1.5 add their excess, 1 + 0.5 + 0.5 = 2, where multiplying would give 2.25.
  // 1.333 is cut to two decimals, 1.999 rounds up to 2, and trailing zeros are dropped. French
  // writes the fraction with a comma.
  const Case cases[] = {
      {{1.5F}, "en-US", "1.5x"}, {{2.0F}, "en-US", "2x"},      {{3.0F}, "en-US", "3x"},
      {{1.1F}, "en-US", "1.1x"}, {{1.25F}, "en-US", "1.25x"},  {{1.5F, 1.5F}, "en-US", "2x"},
      {{1.5F}, "fr-FR", "1,5x"}, {{1.333F}, "en-US", "1.33x"}, {{1.999F}, "en-US", "2x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.amount) + " in " + c.culture);
    // Set before the dialog opens, since the row's text is written under the culture then current,
    // and undone at the end of each turn.
    const CultureScope culture(c.culture);
    std::vector<JsonValue> effects;
    std::vector<std::int64_t> windowEnds;
    for (const float modifier : c.modifiers) {
      effects.push_back(LeaguesTestBed::Modifier(modifier, {"WinMatch"}));
      windowEnds.push_back(kDay);
    }
    Start({Action("WinMatch", 10)}, effects, windowEnds);
    LeagueActionsDialog& dialog = Open();
    const auto rows = Rows(dialog);
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0]->BonusAmount->Text(), c.amount);
    // The dialog must be gone before the next case, or Open could return this one with its old
    // amount.
    dialog.Close();
    bed.Frame(2);
  }
}

TEST_F(LeagueActionsDialogTest, ABonusOfDaysShowsOnlyTheDaysAndTheRowFollowsTheCalendar) {
  Start({Action("WinMatch", 5)}, {LeaguesTestBed::Modifier(3.0F, {"WinMatch"})}, {3 * kDay + 4 * kHour});
  LeagueActionsDialog& dialog = Open();
  // The same row is kept across the time jump below, which shows that it updates in place without
  // the dialog being reopened.
  LeagueActionLineItem& row = *Rows(dialog).at(0);
  EXPECT_EQ(row.BonusTimeRemaining->Text(), "3d");
  EXPECT_EQ(row.BonusPointLabel->Text(), "15");

  // Four days pass the window's end at 3 days 4 hours. The game clock and the interface's own
  // clock are moved separately, and the frames then let the row refresh.
  bed.world.bed.Time.Advance(Common::TimeSpan::FromSeconds(static_cast<double>(4 * kDay)));
  bed.ui.Harness.Advance(1);
  bed.Frame(2);
  EXPECT_FALSE(row.BonusState->ActiveSelf()) << "the window has ended";
  EXPECT_EQ(row.PointLabel->Text(), "5");
}

TEST_F(LeagueActionsDialogTest, AJumpClosesTheDialogAndGivesTheBannerBackAsItWas) {
  struct Case {
    const char* action;
    bool suppressedBefore;
  };
  // The middle case starts with the banner already suppressed, which tells restoring the earlier
  // state apart from simply clearing the flag.
  for (const Case& c : std::vector<Case>{{"WinMatchDJ", false}, {"Other", true}, {"WinMatch", false}}) {
    SCOPED_TRACE(c.action);
    Start({Action(c.action, 5)});
    // Set before Open, because opening the dialog suppresses the banner and the earlier value is
    // what has to come back.
    banner.suppressed = c.suppressedBefore;
    LeagueActionsDialog& dialog = Open();
    EXPECT_TRUE(banner.suppressed);
    const Engine::TestLogSink logs;
    Rows(dialog).at(0)->OnDeepLinkClicked();
    bed.Frame(2);
    // Result is read only once the task is known to have completed, so this check must stop the
    // test.
    ASSERT_TRUE(closed_->IsCompleted());
    EXPECT_TRUE(closed_->Result());
    EXPECT_EQ(banner.suppressed, c.suppressedBefore);
    // The whole list is compared, so any further error logged during the jump fails the case too.
    EXPECT_EQ(logs.MessagesAt(Engine::LogLevel::Error),
              std::vector<std::string>{"Action clicked - " + std::string(c.action)});
    EXPECT_TRUE(bed.ui.Bindings.UI.Root->GetComponentsInChildren<LeagueActionsDialog>().empty());
  }
}

}  // namespace
}  // namespace Vevidu::Game
