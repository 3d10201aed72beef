/*
 * Tests the tier's frame and badge on their own, in the old division list and in the league table.
 * The fixture installs its own profile manager, in which the player starts in Pro2. The Shows
 * helpers turn what a widget displays into a short text, which the tests compare with the text a
 * case expects. Pictures and rows need frames to arrive, so most checks come after bed.Frame; a
 * render that hides the frame takes effect at once and can be checked without it.
 */
#include "features/leagues/LeagueProfileFrame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/view/IProfileManager.h"
#include "common/view/PlayerProfile.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/leagues/LeagueBadgeView.h"
#include "features/leagues/LeagueDivisionLineItem.h"
#include "features/leagues/LeagueDivisionView.h"
#include "features/leagues/LeagueLeaderboardCell.h"
#include "features/leagues/LeagueListView.h"
#include "features/leagues/LeagueScreensTestBed.h"
#include "features/leagues/LeagueTemplateParts.h"
#include "features/leagues/OldLeagueDivisionsDialog.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/widgets/PlayerWidgetTemplates.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace {

using Testing::LeagueScreensTestBed;
using Testing::LeaguesTestContent;

// The player's own profile in a tier of the test's choosing; every other profile is cached in "Genius".
class Profiles : public Common::IProfileManager {
 public:
  std::vector<std::string> AvailableProfileImages() const override { return {}; }
  const Common::PlayerProfile& Me() const override { return me; }
  std::vector<std::int64_t> ReportedProfilePictures() const override { return {}; }
  Engine::Task<std::optional<std::string>> GetCustomProfilePictureUrl(std::int64_t /*playerId*/) override {
    co_return std::nullopt;
  }
  // Answers for any id, the player's own included. A frame that shows Genius in the table
  // therefore took its tier from here, and one that shows Pro2 took it from Me().
  std::optional<Common::PlayerProfile> GetCachedProfile(std::int64_t playerId) const override {
    Common::PlayerProfile profile;
    profile.PlayerId = playerId;
    profile.CurrentLeague = "Genius";
    return profile;
  }

  // Open to the tests, which change the tier or the picture before a render. Me() returns a
  // reference to it, so a change counts from the next call on.
  Common::PlayerProfile me;
};

class LeagueWidgetTest : public ::testing::Test {
 protected:
  LeagueWidgetTest() {
    profiles.me.PlayerId = LeagueScreensTestBed::kMe;
    profiles.me.CurrentLeague = "Pro2";
    ServiceLocator::SetProfiles(&profiles);
  }
  // The body runs before the members are destroyed, so the locator lets go of its pointer to
  // profiles while the object still exists.
  ~LeagueWidgetTest() override { ServiceLocator::SetProfiles(nullptr); }

  // Adds another node to the canvas on each call, so a case does not start with the picture or
  // stars of the case before it.
  LeagueProfileFrame& NewFrame() {
    Engine::NodeBuilder node = Engine::NodeBuilder(*bed.ui.Bindings.UI.HUDCanvas).Child("Framed");
    return LeagueTemplateParts::BuildProfileFrame(node);
  }
  LeagueBadgeView& NewBadge() {
    Engine::NodeBuilder node = Engine::NodeBuilder(*bed.ui.Bindings.UI.HUDCanvas).Child("Badged").Size(100, 100);
    return node.Add<LeagueBadgeView>();
  }

  // "(off)" for a frame that shows nothing, else the tier whose picture it shows and the stars that show.
  static std::string Shows(const LeagueProfileFrame& frame) {
    // The stars are gathered whether or not the picture is enabled. A star left on beside a hidden
    // picture then reads as "(off) stars Pro2" and fails a case that expects "(off)".
    std::string stars;
    for (const auto& star : frame.Stars) {
      if (star->ActiveSelf()) stars += (stars.empty() ? "" : ",") + star->Name();
    }
    if (!frame.Sprite->Enabled()) return stars.empty() ? "(off)" : "(off) stars " + stars;
    std::string picture = "(no picture)";
    for (const auto& [id, color] : LeagueTemplateParts::kTiers) {
      // The picture is recognised by identity: the sprite loaded under a tier's path must be the
      // very object the frame holds. Without a match the text stays "(no picture)".
      const auto sprite = Engine::Assets::Main().LoadSprite(std::string(LeagueProfileFrame::FrameFolder) + id);
      if (sprite != nullptr && sprite == frame.Sprite->GetSprite()) picture = id;
    }
    return picture + " stars " + stars;
  }
  // The marks the badge shows: the texts of what it drew.
  static std::string Shows(const LeagueBadgeView& badge) {
    std::string marks;
    for (const Engine::Label* label : badge.GetNode().GetComponentsInChildren<Engine::Label>(true))
      marks += (marks.empty() ? "" : ",") + label->Text();
    return marks.empty() ? "(none)" : marks;
  }

  LeagueScreensTestBed bed;
  Profiles profiles;
};

TEST_F(LeagueWidgetTest, AFrameShowsTheTiersPictureAndStarsOnlyForANamedTierWhileTheLeaguesAreOpen) {
  struct Case {
    bool open;
    std::string league;
    bool forceDisable;
    std::string shows;
  };
  const std::vector<Case> cases = {
      {true, "Pro2", false, "Pro2 stars Pro2"},
      {true, "Champion", false, "Champion stars Champion"},
      {true, "", false, "(off)"},
      {true, "Pro2", true, "(off)"},
      {false, "Pro2", false, "(off)"},
      {false, "", true, "(off)"},
  };
  for (const Case& c : cases) {
    // Set before the render, because Render asks for the feature's state at that moment and does
    // not look again later.
    bed.world.SetFlag(LeaguesTestContent::LeaguesFlag, c.open ? 1 : 0);
    LeagueProfileFrame& frame = NewFrame();
    frame.Render(c.league, c.forceDisable);
    bed.Frame();
    EXPECT_EQ(Shows(frame), c.shows) << c.league << " open " << c.open << " forced " << c.forceDisable;
  }
}

TEST_F(LeagueWidgetTest, ARenderPutsAwayTheStarsOfTheTierRenderedBefore) {
  LeagueProfileFrame& frame = NewFrame();
  frame.Render("Rookie3", false);
  bed.Frame();
  ASSERT_EQ(Shows(frame), "Rookie3 stars Rookie3");
  frame.Render("Genius", false);
  bed.Frame();
  EXPECT_EQ(Shows(frame), "Genius stars Genius");
  // No bed.Frame() is needed after this one: an empty name clears the stars and disables the image
  // inside the call, with nothing to load.
  frame.Render("", false);
  EXPECT_EQ(Shows(frame), "(off)");
}

TEST_F(LeagueWidgetTest, TheFrameTakesThePicturesNativeSize) {
  LeagueProfileFrame& frame = NewFrame();
  // Starts from 10 by 10, so that the sizes compared below come from SetNativeSize after the load
  // and not from the way the node was built.
  frame.GetNode().Rect().SetSizeDelta({10, 10});
  frame.Render("Pro2", false);
  bed.Frame();
  const auto sprite = frame.Sprite->GetSprite();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(frame.GetNode().Rect().Size().x, sprite->GetRect().width);
  EXPECT_EQ(frame.GetNode().Rect().Size().y, sprite->GetRect().height);
}

TEST_F(LeagueWidgetTest, AProfileIsFramedInItsTierAndABotInThePlayersOwn) {
  auto profile = [](bool bot, const std::string& league) {
    Common::PlayerProfile p;
    p.PlayerId = 77;
    p.IsBot = bot;
    p.CurrentLeague = league;
    return p;
  };
  struct Case {
    std::string name;
    std::optional<Common::PlayerProfile> profile;
    std::string shows;
  };
  const std::vector<Case> cases = {
      {"no profile", std::nullopt, "(off)"},
      {"a player", profile(false, "Genius3"), "Genius3 stars Genius3"},
      {"a player in no tier", profile(false, ""), "(off)"},
      {"a bot", profile(true, "Beginner1"), "Pro2 stars Pro2"},
      {"a bot without a tier", profile(true, ""), "Pro2 stars Pro2"},
  };
  for (const Case& c : cases) {
    LeagueProfileFrame& frame = NewFrame();
    // Turns the optional into a pointer, so the case without a profile reaches the null branch of
    // Render.
    frame.Render(c.profile.has_value() ? &*c.profile : nullptr);
    bed.Frame();
    EXPECT_EQ(Shows(frame), c.shows) << c.name;
  }
  // With the player in no tier, the bot's own Beginner1 must not step in: Render takes the
  // player's empty name and hides the frame.
  profiles.me.CurrentLeague.clear();
  LeagueProfileFrame& frame = NewFrame();
  const Common::PlayerProfile bot = profile(true, "Beginner1");
  frame.Render(&bot);
  EXPECT_EQ(Shows(frame), "(off)") << "a bot beside a player in no tier";
}

TEST_F(LeagueWidgetTest, ABadgeDrawsTheTiersBadgeInPlaceOfTheOneBefore) {
  LeagueBadgeView& badge = NewBadge();
  EXPECT_EQ(Shows(badge), "(none)");
  struct Case {
    std::string league, shows;
  };
  for (const Case& c :
       std::vector<Case>{{"Pro2", "P2"}, {"Champion", "C"}, {"Genius", "G"}, {"NoSuchTier", "(none)"}}) {
    // One badge goes through the cases in order, so the "G" drawn for Genius has to be gone again
    // once NoSuchTier, which has no badge, is rendered after it.
    badge.Render(c.league);
    bed.Frame();
    EXPECT_EQ(Shows(badge), c.shows) << c.league;
  }
}

TEST_F(LeagueWidgetTest, TheOldDivisionListBadgesEveryTierAndFramesThePlayersCardInTheirTier) {
  bed.StartSeason();
  (void)OldLeagueDivisionsDialog::Display();
  bed.Frame(2);
  const auto dialogs = bed.ui.Bindings.UI.Root->GetComponentsInChildren<OldLeagueDivisionsDialog>();
  ASSERT_EQ(dialogs.size(), 1u);
  LeagueDivisionView& list = *dialogs.front()->LeagueDivisionList;
  struct Case {
    // The scroller's data index, with separators counted: the tier n places below the top is at
    // cell 2n, so Pro2 at cell 10 has five tiers above it.
    int cell;
    std::string badge, frame;
  };
  // From the top tier down, a separator between tiers: Champion is cell 0, the player's Pro2 cell 10.
  for (const Case& c : std::vector<Case>{{0, "C", "(none)"}, {2, "G3", "(none)"}, {10, "P2", "Pro2 stars Pro2"}}) {
    // A row away from the screen may have no view in a recycling scroller, so the row is brought
    // into sight and given two frames before its view is asked for.
    list.Scroller->JumpToDataIndex(c.cell);
    bed.Frame(2);
    auto* row = dynamic_cast<LeagueDivisionLineItem*>(list.Scroller->GetCellViewAtDataIndex(c.cell));
    ASSERT_NE(row, nullptr) << c.cell;
    ASSERT_NE(row->Badge.Get(), nullptr) << c.cell;
    EXPECT_EQ(Shows(*row->Badge), c.badge) << c.cell;
    // A row that has no frame at all reads as "(none)", which keeps it apart from a frame that
    // exists but is hidden, "(off)".
    EXPECT_EQ(row->Frame.Get() != nullptr ? Shows(*row->Frame) : "(none)", c.frame) << c.cell;
  }
}

TEST_F(LeagueWidgetTest, TheTableFramesEachMembersPictureAndBadgesThePlayersOwnRow) {
  bed.StartSeason();
  Engine::Node& node = Testing::Instantiate("UI/Leagues/LeagueTable", *bed.ui.Bindings.UI.HUDCanvas);
  auto* list = node.GetComponent<LeagueListView>();
  list->Init();
  list->RenderLeaderboard(bed.world.leagues->LeagueLeaderboard()->Members, bed.world.manager->CurrentTier(), 0);
  struct Case {
    int row;
    std::string frame;
    bool badgeShows;
  };
  // The player is 12th, after the promotion line; the others are cached in "Genius".
  for (const Case& c : std::vector<Case>{{0, "Genius stars Genius", false}, {12, "Pro2 stars Pro2", true}}) {
    list->Scroller->JumpToDataIndex(c.row);
    bed.Frame(2);
    auto* cell = dynamic_cast<LeagueLeaderboardCell*>(list->Scroller->GetCellViewAtDataIndex(c.row));
    ASSERT_NE(cell, nullptr) << c.row;
    ASSERT_NE(cell->Frame.Get(), nullptr);
    EXPECT_EQ(Shows(*cell->Frame), c.frame) << c.row;
    ASSERT_NE(cell->Badge.Get(), nullptr);
    // The badge carries the player's mark in both rows, and on row 0 it is merely switched off.
    // The mark alone cannot tell the rows apart, so the node's active state is checked as well.
    EXPECT_EQ(Shows(*cell->Badge), "P2") << c.row;
    EXPECT_EQ(cell->Badge->GetNode().ActiveInHierarchy(), c.badgeShows) << c.row;
  }
}

// The tier's badge sits on the corner of the player's own picture. A letter avatar's letter, a round one as wide as
// "O" or a square "W", stays clear of it, in the lobby's table and in the match end's narrower one.
TEST_F(LeagueWidgetTest, ThePlayersBadgeLeavesTheLetterOfTheirPictureWhole) {
  bed.StartSeason();
  struct Table {
    const char* name;
    float width;  // 0: the lobby's, across its holder
  };
  for (const Table table : {Table{"lobby", 0}, Table{"match end", 880}}) {
    for (const char* letter : {"O", "W", "M", "H"}) {
      SCOPED_TRACE(std::string(table.name) + " " + letter);
      const std::string avatar = std::string("Letter") + letter;
      // For "O" the avatar is registered as "LetterO" and the player's profile refers to it as
      // "Avatar:LetterO". Both are done before the table is rendered, so the row picks up this
      // round's letter.
      RegisterLetterAvatar(avatar, Engine::Color(0.45F, 0.35F, 0.25F), letter);
      profiles.me.AvatarUrl = "Avatar:" + avatar;
      Engine::NodeBuilder area = Engine::NodeBuilder(*bed.ui.Bindings.UI.HUDCanvas).Child("List");
      if (table.width > 0) {
        area.Anchor(Engine::AnchorPreset::Center).Size(table.width, 1200);
      } else {
        area.Stretch();
      }
      Engine::Node& node = Testing::Instantiate("UI/Leagues/LeagueTable", area.GetNode());
      auto* list = node.GetComponent<LeagueListView>();
      list->Init();
      list->RenderLeaderboard(bed.world.leagues->LeagueLeaderboard()->Members, bed.world.manager->CurrentTier(), 0);
      // The player's row: 12th place is index 11 among the members, and the promotion line above
      // moves it down by one to 12.
      list->Scroller->JumpToDataIndex(12);
      bed.Frame(3);
      auto* cell = dynamic_cast<LeagueLeaderboardCell*>(list->Scroller->GetCellViewAtDataIndex(12));
      ASSERT_NE(cell, nullptr);
      // This check and the one for the letter give the last expectation its meaning: with the
      // badge hidden or the letter absent, no letter could be reported as covered by the badge,
      // and the test would pass without testing anything.
      ASSERT_TRUE(cell->Badge->GetNode().ActiveInHierarchy());
      ASSERT_NE(cell->GetNode().Find("Content/Player/Picture/Avatar_" + avatar + "/Letter"), nullptr);
      // Only findings that name the badge fail the test; covered elements reported for other
      // reasons are let through.
      EXPECT_THAT(ScreenFindings(bed.ui.Harness, Engine::ScreenScan::Check::Covered),
                  ::testing::Each(::testing::Not(::testing::HasSubstr("/LeagueBadge"))));
      // Takes this round's table away before the next is built. Two widths and four letters make
      // eight rounds on the same canvas, and a table left behind could cover the next one and add
      // findings of its own.
      Engine::Object::DestroyImmediate(&area.GetNode());
    }
  }
}

}  // namespace
}  // namespace Vevidu::Game
