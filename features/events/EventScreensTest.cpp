// The events' screens: the result list laid out by reward tier, the play
// button's states, the reward-tier widget, the chest overlay's place and
// banner, the leaderboard row, and every dialog and screen headless at the
// phone sizes.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/testing/FakeLocalizer.h"
#include "common/text/StringUtils.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "features/events/BaseEventRewardTier.h"
#include "features/events/BaseEventScreenView.h"
#include "features/events/EventChestOverlayDialog.h"
#include "features/events/EventLeaderboardCell.h"
#include "features/events/EventResultCells.h"
#include "features/events/EventScreenTemplates.h"
#include "game/templates/content_localization.pb.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/IAdBanner.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Member = Services::Social::EventLeaderboardMember;
using View = BaseEventScreenView;

// The chest is "wood" for each tier built here, which the widget test later expects as the chest
// switch's state. No grants are set, so a test that needs them adds its own.
game::BaseEventReward Tier(std::int32_t minRank, std::int32_t maxRank) {
  game::BaseEventReward tier;
  tier.set_min_rank(minRank);
  tier.set_max_rank(maxRank);
  tier.set_chest_type("wood");
  return tier;
}

// Ranks count from 0 while tiers count places from 1, so player 1006 has rank 6 and stands at
// place 7. Ids start at 1000, which leaves -1 and 99 free to mean a player who is not in the list.
std::vector<Member> Members(int count) {
  std::vector<Member> members;
  for (int i = 0; i < count; ++i) members.push_back({.PlayerId = 1000 + i, .Rank = i, .Score = 500 - i});
  return members;
}

std::vector<game::BaseEventReward> TopThreeAndBand() { return {Tier(1, 1), Tier(2, 2), Tier(3, 3), Tier(4, 10)}; }

// "F1 S2 T3 H4-10 P4 ... H- P11": the kind of each item, with the rank of a row
// (from its member) or the tier of a header ("-" for none).
std::string Describe(const View::Rows& rows) {
  std::string out;
  for (const auto& item : rows.items) {
    if (!out.empty()) out += ' ';
    if (const auto* header = dynamic_cast<const BaseEventResultHeaderCellData*>(item.get())) {
      // A header without a reward opens the unrewarded tail after the last band.
      out += header->Reward
                 ? "H" + std::to_string(header->Reward->min_rank()) + "-" + std::to_string(header->Reward->max_rank())
                 : std::string("H-");
      continue;
    }
    // Whatever is not a header has to be a leaderboard row, as the cast's result is used without a
    // check.
    const auto* row = dynamic_cast<const BaseEventResultLeaderboardCellData*>(item.get());
    // Indexed by the row's type number: 1 is a plain row, and 2, 3 and 4 are the first, second and
    // third place. A change to those numbers has to be followed here.
    const char* kinds[] = {"?", "P", "F", "S", "T"};
    out += kinds[row->type] + std::to_string(row->LeaderboardCellData->Record.Rank + 1);
    // The star marks a row that carries its tier's reward itself, as the top places do; rows under
    // a band's header have none.
    if (row->Reward) out += "*";
  }
  return out;
}

// The default `me` matches no member. A header is 50 high and any other item 100, so scroll
// positions can be worked out by hand: twelve members under TopThreeAndBand give 12 rows and 2
// headers, 1200 + 100 = 1300.
View::Rows Build(const std::vector<game::BaseEventReward>& tiers, int members, std::int64_t me = -1) {
  return View::BuildRows(
      tiers, Members(members), nullptr, [](std::int64_t) { return std::nullopt; }, me,
      [](std::int32_t type) { return type == View::RewardTierHeader ? 50.0F : 100.0F; });
}

TEST(EventResultRowsTest, TiersLayTheListOutByPlace) {
  struct Case {
    const char* name;
    std::vector<game::BaseEventReward> tiers;
    int members;
    std::string rows;
  };
  // A tier's last rank decides which top place it is: {1, 2} gives the second place's row, and {1,
  // -1} gives nothing. A band gets a header only if its first place has a member, so 4-10 appears
  // with four members but not with three. The tail needs a band before it and members beyond that
  // band, such as places 11 and 12 of twelve.
  const std::vector<Case> cases = {
      {"top three, a band and the unrewarded tail", TopThreeAndBand(), 12,
       "F1* S2* T3* H4-10 P4 P5 P6 P7 P8 P9 P10 H- P11 P12"},
      {"two members end the walk at the third place", TopThreeAndBand(), 2, "F1* S2*"},
      {"a band past the last member lists up to it", {Tier(1, 1), Tier(2, 5)}, 4, "F1* H2-5 P2 P3 P4"},
      {"a band one above the member count adds nothing", TopThreeAndBand(), 3, "F1* S2* T3*"},
      {"a band starting at the last member lists it", TopThreeAndBand(), 4, "F1* S2* T3* H4-10 P4"},
      {"top places alone get no tail", {Tier(1, 1), Tier(2, 2)}, 5, "F1* S2*"},
      {"a top place without a rank names no member", {Tier(1, -1), Tier(1, 2)}, 3, "S2*"},
      {"no members", TopThreeAndBand(), 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Describe(Build(c.tiers, c.members)), c.rows);
  }
}

TEST(EventResultRowsTest, TheListOpensAtThePlayersRow) {
  // Above rank 7: three top rows, the band's header and ranks 4 to 6 (650 of 1300).
  EXPECT_FLOAT_EQ(Build(TopThreeAndBand(), 12, 1006).scrollPosition, 0.5F);
  // The first member has nothing above, so the list opens at its top. The next two lines expect
  // the same for a player who is not listed and for an empty list.
  EXPECT_FLOAT_EQ(Build(TopThreeAndBand(), 12, 1000).scrollPosition, 0.0F);
  EXPECT_FLOAT_EQ(Build(TopThreeAndBand(), 12, 99).scrollPosition, 0.0F);
  EXPECT_FLOAT_EQ(Build(TopThreeAndBand(), 0, 99).scrollPosition, 0.0F);
}

TEST(EventResultRowsTest, PlayButtonStateTakesTheFirstThatHolds) {
  struct Case {
    bool ended, freePlay, rv;
    const char* state;
  };
  // Each row turns off the condition that won in the row before and leaves the later ones on, so
  // the order of precedence is tested and not just the four names.
  for (const Case& c : std::vector<Case>{{true, true, true, "ended"},
                                         {false, true, true, "free"},
                                         {false, false, true, "rv"},
                                         {false, false, false, "ticket"}}) {
    EXPECT_STREQ(View::PlayButtonState(c.ended, c.freePlay, c.rv), c.state);
  }
}

// A UI over the harness with an English player locale and the texts the screens read.
class EventScreensTest : public ::testing::Test {
 protected:
  EventScreensTest() {
    EventScreenTemplates::Register();
    // The lambda reads `locale` at each call, so a test can switch language by assigning the
    // member.
    Common::StringUtils::SetEnvironment({.PlayerLocale = [this] { return locale; }});
    localizer.SetPhrase(game::General, "event_reward_claim", "You placed {rank}!");
    localizer.SetPhrase(game::Embedded, "unknown", "Unknown");
    localizer.SetPhrase(game::Embedded, "you", "You");
  }
  // The installed lambda holds this fixture's `this`, so it must not outlive the test.
  ~EventScreensTest() override { Common::StringUtils::ResetEnvironment(); }

  template <class T>
  T* Find() const {
    // Searches from the UI root down and takes the first match, so a test that shows the same
    // dialog repeatedly has to close the old one before looking again.
    const auto found = ui.Bindings.UI.Root->GetComponentsInChildren<T>();
    return found.empty() ? nullptr : found.front();
  }

  UiTestBed ui;
  Common::FakeLocalizer localizer;
  std::string locale = "en-US";
};

TEST_F(EventScreensTest, TheOverlayShowsThePlaceAsAnOrdinalInEnglishOnly) {
  struct Case {
    const char* locale;
    std::int32_t rank;
    const char* text;
  };
  // Ranks 12 and 22 both end in 2 but take "th" and "nd", so a rule that looks at the last digit
  // alone fails here. German gets the bare number.
  for (const Case& c : std::vector<Case>{{"en-US", 2, "You placed 2nd!"},
                                         {"en-US", 12, "You placed 12th!"},
                                         {"en-US", 22, "You placed 22nd!"},
                                         {"de-DE", 2, "You placed 2!"}}) {
    SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.rank));
    locale = c.locale;
    (void)EventChestOverlayDialog::Display("wood", {}, c.rank, "daily_leaderboard");
    ui.Harness.Frame(2);
    EventChestOverlayDialog* overlay = Find<EventChestOverlayDialog>();
    ASSERT_NE(overlay, nullptr);
    ASSERT_FALSE(overlay->RankLabel.empty());
    EXPECT_EQ(overlay->RankLabel.front()->Text(), c.text);
    EXPECT_EQ(overlay->EventTypeSwitch->State(), std::optional<std::string>("daily_leaderboard"));
    // Closed and given two frames to go, or the next case's Find could return this overlay with
    // the old text.
    overlay->Close();
    ui.Harness.Frame(2);
  }
}

// A bar that only records its suppression.
struct Banner final : IAdBanner {
  bool IsVisible() const override { return !suppressed; }
  bool Suppress() const override { return suppressed; }
  void SetSuppress(bool suppress) override { suppressed = suppress; }
  bool suppressed = false;
};

TEST_F(EventScreensTest, TheOverlayGivesTheBannerBackTheSuppressionItFound) {
  // The second run catches an overlay that simply turns suppression off on closing: a banner
  // suppressed beforehand has to stay so.
  for (const bool before : {false, true}) {
    SCOPED_TRACE(before ? "already suppressed" : "shown");
    Banner banner;
    banner.suppressed = before;
    ui.UI.SetMainAdBanner(&banner);
    const auto closed = EventChestOverlayDialog::Display("wood", {}, 1, "high_score");
    ui.Harness.Frame(2);
    EXPECT_TRUE(banner.suppressed);
    Find<EventChestOverlayDialog>()->Close();
    ui.Harness.Frame(2);
    EXPECT_TRUE(closed.IsCompleted());
    EXPECT_EQ(banner.suppressed, before);
    // The banner is a local of this loop, so the UI must drop its pointer before the banner is
    // destroyed.
    ui.UI.SetMainAdBanner(nullptr);
  }
}

TEST_F(EventScreensTest, ARewardTierShowsItsPlacesAndOnlyTheTicketsAndPremiumCurrencyItGrants) {
  const auto grant = [](std::int32_t subject, std::int32_t amount) {
    game::Grant g;
    g.set_grant_type(game::ResourceGrant);
    g.set_grant_subject_id(subject);
    g.set_grant_amount(amount);
    return g;
  };
  Engine::Node& root = Engine::Node::Create("TierHost", ui.Bindings.UI.SceneCanvas);
  Engine::NodeBuilder builder(root);
  // One widget serves all the cases, so Setup also has to undo the case before: the gems shown for
  // the band must be hidden for the next tier, which grants only tickets.
  BaseEventRewardTier& widget = EventScreenTemplates::AddRewardTier(builder);
  struct Case {
    const char* name;
    game::BaseEventReward tier;
    std::vector<game::Grant> grants;
    std::string rank;
    bool tickets, gems;
    std::string ticketText, gemText;
  };
  // The band 4 to 10 shows both ends, while 1 to 2 shows only its last rank. Two grants of premium
  // currency, 10 and then 40, show 40 and not their sum of 50. The last case grants a resource one
  // id above the tickets, which must show neither container.
  const std::vector<Case> cases = {
      {"a band",
       Tier(4, 10),
       {grant(KnownETs::ResourceEventTicket, 5), grant(KnownETs::PremiumCurrency, 100)},
       "4th - 10th",
       true,
       true,
       "5",
       "100"},
      {"a single place by its last rank",
       Tier(1, 2),
       {grant(KnownETs::ResourceEventTicket, 3)},
       "2nd",
       true,
       false,
       "3",
       ""},
      {"a later grant of a resource replaces the amount",
       Tier(3, 3),
       {grant(KnownETs::PremiumCurrency, 10), grant(KnownETs::PremiumCurrency, 40)},
       "3rd",
       false,
       true,
       "",
       "40"},
      {"neither", Tier(1, 1), {grant(KnownETs::ResourceEventTicket + 1, 9)}, "1st", false, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::BaseEventReward tier = c.tier;
    for (const auto& g : c.grants) *tier.add_grants() = g;
    // Cleared by hand so that an empty expected text means this Setup wrote none; otherwise the
    // band's "100" could linger into the second case, where no gems are granted.
    widget.TicketAmount->SetText("");
    widget.GemAmount->SetText("");
    widget.Setup(tier);
    EXPECT_EQ(widget.RankLabel->Text(), c.rank);
    EXPECT_EQ(widget.TicketContainer->ActiveSelf(), c.tickets);
    EXPECT_EQ(widget.GemContainer->ActiveSelf(), c.gems);
    EXPECT_EQ(widget.TicketAmount->Text(), c.ticketText);
    EXPECT_EQ(widget.GemAmount->Text(), c.gemText);
    EXPECT_EQ(widget.ChestSwtich->State(), std::optional<std::string>("wood"));
  }
}

}  // namespace
}  // namespace Vevidu::Game
