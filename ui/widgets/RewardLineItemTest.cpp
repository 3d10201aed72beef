/*
 * Checks the reward line against a small content pack, then the banner animation against a stepped
 * clock. Content builds resources and loot tables whose icon paths match the templates the fixture
 * registers, so the name of a loaded icon node tells which resource was drawn. The reward tests
 * render several grants on the same line, which also shows what one render leaves behind for the
 * next. The banner test advances time in steps and samples width and alpha on each side of the
 * stretch and the fade.
 */
#include "ui/widgets/RewardLineItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing/FakeLocalizer.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "content/testing/TestContentPack.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "player/testing/PlayerTestBed.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/RubberBanner.h"
#include "ui/widgets/TextLabel.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace {

// Ids of the templates Content builds. The id 123456789 in the loot-table test is not among them,
// which makes it the unknown template.
constexpr std::int32_t kTickets = 900101;
constexpr std::int32_t kTiedTable = 900201;
constexpr std::int32_t kNestedTable = 900202;
constexpr std::int32_t kEmptyTable = 900203;
constexpr std::int32_t kNotATable = 900204;

// Sets just the three common fields; the maximum amount and expiry stay 0 until a test sets them.
game::Grant MakeGrant(game::GrantType type, std::int32_t subject, std::int32_t amount) {
  game::Grant grant;
  grant.set_grant_type(type);
  grant.set_grant_subject_id(subject);
  grant.set_grant_amount(amount);
  return grant;
}

// Asking for the mutable loot table creates the component on first use, so one call is enough to
// make the template a loot table. The returned reference points into the template, and outcomes
// added to it land there.
game::LootTableRoll& AddRoll(game::EntityTemplate& table, int count) {
  game::LootTableRoll& roll = *table.mutable_components()->mutable_loot_table()->add_rolls();
  roll.set_roll_count(count);
  return roll;
}

void AddOutcome(game::LootTableRoll& roll, const std::vector<game::Grant>& grants) {
  game::LootTableOutcome& outcome = *roll.add_outcomes();
  for (const game::Grant& grant : grants) *outcome.add_grants() = grant;
}

TestContentPack Content() {
  TestContentPack pack;
  for (const std::int32_t etid : {KnownETs::PremiumCurrency, kTickets}) {
    game::EntityTemplate& resource = pack.Add(etid, "e_" + std::to_string(etid), {game::Resource});
    resource.mutable_components()->mutable_resource()->set_storage(game::WalletStorageLocation);
    // This path has to equal the name under which the fixture registers the icon template, for
    // example Tests/Icon900101.
    resource.mutable_components()->mutable_asset()->mutable_icon()->set_path("Tests/Icon" + std::to_string(etid));
  }
  // A roll that never rolls holds the largest grant, then two tied at 500: the first of the tie wins.
  game::EntityTemplate& tied = pack.Add(kTiedTable, "tied_table");
  AddOutcome(AddRoll(tied, 0), {MakeGrant(game::ResourceGrant, kTickets, 9000)});
  AddRoll(tied, 1);  // no outcomes
  game::LootTableRoll& roll = AddRoll(tied, 1);
  AddOutcome(roll, {MakeGrant(game::ResourceGrant, kTickets, 200),
                    MakeGrant(game::ResourceGrant, KnownETs::PremiumCurrency, 500)});
  AddOutcome(roll, {MakeGrant(game::ResourceGrant, kTickets, 500)});
  // A table whose best grant is another table.
  game::EntityTemplate& nested = pack.Add(kNestedTable, "nested_table");
  // The nested table wins with 3 against 2, so the line has to resolve a second table before it
  // finds something to draw.
  AddOutcome(AddRoll(nested, 1),
             {MakeGrant(game::LootTableGrant, kTiedTable, 3), MakeGrant(game::ResourceGrant, kTickets, 2)});
  game::EntityTemplate& empty = pack.Add(kEmptyTable, "empty_table");
  // The call alone marks the component as present. The template thus passes the loot-table check
  // and yields no grant because it has no rolls, whereas the next template fails the check itself.
  empty.mutable_components()->mutable_loot_table();
  pack.Add(kNotATable, "not_a_table");
  return pack;
}

// A reward line from its template over a player with two resources, in an English culture.
class RewardLineItemTest : public ::testing::Test {
 protected:
  RewardLineItemTest() : player_(Content()) {
    // Fixes the digit grouping the expected texts rely on, such as 1,500. The culture outlives the
    // fixture, so the destructor resets it for later tests.
    Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
    localizer_.SetPhrase(Common::Loc::GeneralSheet, "reward_amount", "x{amount}");
    localizer_.SetPhrase(Common::Loc::GeneralSheet, "hour_amount", "{amount} h");
    for (const std::int32_t etid : {KnownETs::PremiumCurrency, kTickets}) {
      Engine::TemplateRegistry::Main().Register("Tests/Icon" + std::to_string(etid), [etid](Engine::NodeBuilder& root) {
        root.Image(Engine::Color(0.9F, 0.5F, 0.2F));
        // The node name is what Icon() returns, so it carries the resource id.
        root.GetNode().SetName("Icon" + std::to_string(etid));
      });
    }
    line_ = Testing::Instantiate("UI/Widgets/RewardLineItem", *bed_.Bindings.UI.DialogCanvas)
                .GetComponent<RewardLineItem>();
  }
  ~RewardLineItemTest() override { Common::CultureInfo::ResetCurrentCulture(); }

  std::string Icon() {
    // Gives the icon request a frame to finish before the children are read.
    bed_.Harness.Frame();
    const auto& children = line_->IconContainer->GetNode().Children();
    // The last child is the icon added most recently. An empty icon area gives an empty name,
    // which the hidden loot-table cases expect.
    return children.empty() ? "" : children.back()->Name();
  }

  PlayerTestBed player_;
  UiTestBed bed_;
  Common::FakeLocalizer localizer_;
  RewardLineItem* line_ = nullptr;
};

TEST_F(RewardLineItemTest, EachGrantTypeDrawsItsTextIconAndBadges) {
  struct Case {
    game::Grant grant;
    std::string quantity;
    std::string icon;
    bool timer;
    std::string timerText;
    bool discount;
    std::string discountText;
  };
  game::Grant random = MakeGrant(game::RandomResourceGrant, kTickets, 5);
  // The maximum replaces the granted 5, so the line is expected to read x12,000.
  random.set_max_amount(12000);
  game::Grant expiring = MakeGrant(game::ExpiringResourceGrant, kTickets, 3);
  expiring.set_expiring_seconds(3600);
  game::Grant discounted = MakeGrant(game::DiscountedResourceGrant, KnownETs::PremiumCurrency, 25);
  // 5400 / 60 = 90, hence the timer text 90:00, while the amount 25 becomes the discount
  // percentage.
  discounted.set_expiring_seconds(5400);
  const std::string coinIcon = "Icon" + std::to_string(KnownETs::PremiumCurrency);
  const std::string ticketIcon = "Icon" + std::to_string(kTickets);
  const std::vector<Case> cases{
      {MakeGrant(game::ResourceGrant, KnownETs::PremiumCurrency, 1500), "x1,500", coinIcon, false, "", false, ""},
      {random, "x12,000", ticketIcon, false, "", false, ""},
      // 90 minutes are one whole hour.
      {MakeGrant(game::ExtendAdFreeGrant, 0, 90), "1 h", "AdFreeIcon", false, "", false, ""},
      {expiring, "x3", ticketIcon, true, "60:00", false, ""},
      {discounted, "", coinIcon, true, "90:00", true, "25% OFF"},
  };
  // All cases share one line, so each also proves that the text, icon and badges of the case
  // before it are replaced or hidden.
  for (const Case& c : cases) {
    SCOPED_TRACE(game::GrantType_Name(c.grant.grant_type()));
    line_->Render(c.grant);
    EXPECT_TRUE(line_->Container->ActiveSelf());
    EXPECT_EQ(line_->QuantityLabel->Text(), c.quantity);
    EXPECT_EQ(Icon(), c.icon);
    EXPECT_EQ(line_->TimerContainer->ActiveSelf(), c.timer);
    EXPECT_EQ(line_->TimerLabel->Text(), c.timerText);
    EXPECT_EQ(line_->DiscountContainer->ActiveSelf(), c.discount);
    // The discount label is written for discounted grants alone, so its text is compared only when
    // the badge is shown. The timer label is cleared on each render and can be compared every
    // time.
    if (c.discount) {
      EXPECT_EQ(line_->DiscountLabel->Text(), c.discountText);
    }
  }
}

TEST_F(RewardLineItemTest, ACounterGrantLeavesTheLineAsItWasAndShowsIt) {
  line_->Render(MakeGrant(game::ResourceGrant, kTickets, 40));
  line_->Render(nullptr);
  EXPECT_FALSE(line_->Container->ActiveSelf()) << "no grant hides the line";
  // The amount substitution becomes 5 here, but no text is built from it, so the label still reads
  // x40 from the first render. Only the container changes, from hidden to shown.
  line_->Render(MakeGrant(game::CounterGrant, 77, 5));
  EXPECT_TRUE(line_->Container->ActiveSelf());
  EXPECT_EQ(line_->QuantityLabel->Text(), "x40");
  EXPECT_EQ(Icon(), "Icon" + std::to_string(kTickets));
}

TEST_F(RewardLineItemTest, ALootTableShowsItsLargestGrantTheFirstOfATie) {
  struct Case {
    std::int32_t table;
    bool shown;
    std::string quantity;
    std::string icon;
  };
  const std::vector<Case> cases{
      // The 9,000 of a roll that never rolls does not count; of the two 500s the coins come first.
      {kTiedTable, true, "x500", "Icon" + std::to_string(KnownETs::PremiumCurrency)},
      {kNestedTable, true, "x500", "Icon" + std::to_string(KnownETs::PremiumCurrency)},
      {kEmptyTable, false, "", ""},
      {kNotATable, false, "", ""},
      {123456789, false, "", ""},  // unknown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    // A table without a grant writes neither text nor icon. Clearing both first keeps the result
    // of the previous case from being taken for this one's.
    line_->QuantityLabel->SetText("");
    line_->CleanUp();
    // The table grant's own amount of 1 must not appear; the winning grant's 500 overwrites it
    // before the text is built.
    line_->Render(MakeGrant(game::LootTableGrant, c.table, 1));
    EXPECT_EQ(line_->Container->ActiveSelf(), c.shown);
    EXPECT_EQ(line_->QuantityLabel->Text(), c.quantity);
    EXPECT_EQ(Icon(), c.icon);
  }
}

// A banner 900 × 160 on a screen; with a group the group fades, else the banner's image.
class RubberBannerTest : public ::testing::TestWithParam<bool> {
 protected:
  Engine::Harness harness_;
};

TEST_P(RubberBannerTest, StretchesOutThenFadesAway) {
  const bool withGroup = GetParam();
  Engine::Node& screen = Testing::MakeScreen();
  Engine::NodeBuilder holder = Engine::NodeBuilder(screen).Child("Holder").Stretch();
  Engine::CanvasGroup& group = holder.Add<Engine::CanvasGroup>();
  Engine::Node& node = Testing::Instantiate("UI/Widgets/RubberBanner", holder.GetNode());
  auto* banner = node.GetComponent<RubberBanner>();
  // Assigned before the first frame, because the banner picks its fade target once, when it
  // starts.
  if (withGroup) banner->ContainingGroup = group;
  auto* image = node.GetComponent<Engine::Image>();
  const auto alpha = [&] { return withGroup ? group.alpha : image->GetColor().a; };

  harness_.Frame();
  // A sliver of 10 at the start; the overshooting ease is at about a fifth after the first frame.
  EXPECT_LT(node.Rect().SizeDelta().x, 300) << "it starts as a sliver";
  // Only the width is animated; the sliver keeps the full height.
  EXPECT_EQ(node.Rect().SizeDelta().y, 160);
  // The stretch lasts 0.4 s, so this step lands just past its end, where the overshoot has settled
  // at the full width.
  harness_.Advance(0.41);
  EXPECT_NEAR(node.Rect().SizeDelta().x, 900, 0.5) << "stretched out at 0.4 s";
  harness_.Advance(0.55);  // 0.96 s
  EXPECT_FLOAT_EQ(alpha(), 1) << "no fade before 1.0 s";
  // The fade runs from 1.0 s to 1.25 s, so 1.10 s falls inside it and alpha must lie strictly
  // between 0 and 1.
  harness_.Advance(0.14);  // 1.10 s
  EXPECT_GT(alpha(), 0);
  EXPECT_LT(alpha(), 1) << "fading from 1.0 s";
  harness_.Advance(0.17);  // 1.27 s
  EXPECT_FLOAT_EQ(alpha(), 0) << "invisible at 1.25 s";
  // The banner has an image in both runs, so this confirms that an assigned group takes precedence
  // over it.
  if (withGroup) {
    EXPECT_FLOAT_EQ(image->GetColor().a, 1) << "the group fades, not the image";
  }
  EXPECT_TRUE(node.ActiveSelf()) << "the banner stays";
}

// Bool() supplies false and true, so the same timeline runs once on the image and once on the
// group.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutGroup, RubberBannerTest, ::testing::Bool());

}  // namespace
}  // namespace Vevidu::Game
