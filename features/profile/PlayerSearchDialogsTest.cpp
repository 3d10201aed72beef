// The player search and the player card over the UI test bed, with the
// search, the match start and the teams as records.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/ui/InputField.h"
#include "features/profile/FindPlayerDialog.h"
#include "features/profile/PlayerDetailsDialog.h"
#include "features/profile/PlayerSearchResultsRow.h"
#include "features/profile/testing/ProfileTestWorld.h"
#include "ui/widgets/ScrollingListView.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Services::Social::PlayerProfile;

// Prefix of the harness paths to the dialog's controls; the tests append a node name such as
// "SearchButton".
constexpr const char* kPanel = "**/FindPlayerDialog/Panel/";

// Builds a search hit. Level and avatar are the same for all of them; the level of 1234 has four
// digits so that the card test can see the thousands separator.
std::shared_ptr<PlayerProfile> Profile(std::int64_t id, const std::string& name, double relevancy,
                                       bool deleted = false) {
  auto profile = std::make_shared<PlayerProfile>();
  profile->PlayerId = id;
  profile->ScreenName = name;
  profile->Relevancy = relevancy;
  profile->IsDeleted = deleted;
  profile->XpLevel = 1234;
  profile->AvatarUrl = "Avatar:Fox";
  return profile;
}

// Opens the real dialog over a test world whose service hooks record their calls. A test sets
// `found` and `matchOpens` to choose the answers, then reads `searches` and `matches` to see what
// was asked.
class PlayerSearchTest : public ::testing::Test {
 protected:
  PlayerSearchTest() : world(ProfilePack(), {}) {
    ProfileServices& hooks = ProfileServices::Hooks();
    hooks.SearchForPlayers = [this](std::string term, std::int32_t count, std::int32_t offset) {
      // Written as term/count/offset, so a search for "Ann" is recorded as "Ann/100/0" and one
      // comparison covers all three arguments.
      searches.push_back(term + "/" + std::to_string(count) + "/" + std::to_string(offset));
      // The task is already complete and `found` is read at call time, so a test can change the
      // hits between two searches.
      return Engine::Task<ProfileServices::Profiles>::FromResult(found);
    };
    hooks.PlayMatchWithPlayer = [this](std::shared_ptr<PlayerProfile> opponent, std::string source) {
      // Recorded as the opponent's id and the source, for example "31 find_friend", whether or not
      // the match then opens.
      matches.push_back(std::to_string(opponent->PlayerId) + " " + source);
      return Engine::Task<bool>::FromResult(matchOpens);
    };
    // Player 22 alone is online, which lets one result list show both states.
    hooks.IsOnline = [](const PlayerProfile& profile) { return profile.PlayerId == 22; };
  }

  FindPlayerDialog* Open() {
    // Kept in the fixture so that a test can check later whether the dialog has completed, and
    // with what result.
    closed = FindPlayerDialog::Display();
    world.Frames();
    return world.ui.Top<FindPlayerDialog>();
  }
  void Search(const std::string& term) {
    // Sets the field and clicks the button, so the term takes the same path as a player's input,
    // trimming and length check included. The dialog must already be open.
    world.ui.Top<FindPlayerDialog>()->SearchInput->SetText(term);
    ASSERT_TRUE(world.ui.Harness.Click(std::string(kPanel) + "SearchButton"));
    world.Frames(5);
  }
  std::string Error() const { return world.ui.Harness.Find(std::string(kPanel) + "SearchErrorText").Text(); }
  // The shown rows, top first.
  std::vector<PlayerSearchResultsRow*> Rows() const {
    std::vector<PlayerSearchResultsRow*> rows;
    for (PlayerSearchResultsRow* row : world.ui.Bindings.UI.Root->GetComponentsInChildren<PlayerSearchResultsRow>()) {
      // Rows that are inactive or carry no data are left out, as they show no hit.
      if (row->GetNode().ActiveInHierarchy() && row->Data != nullptr) rows.push_back(row);
    }
    // The scene tree need not hold the rows in list order, so they are sorted by the cell index of
    // their data.
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->Data->CellIndex < b->Data->CellIndex; });
    return rows;
  }
  // Null when no shown row belongs to the player; a test that expects a row should check for that
  // before using it.
  PlayerSearchResultsRow* RowOf(std::int64_t id) const {
    for (PlayerSearchResultsRow* row : Rows())
      if (row->PlayerId() == id) return row;
    return nullptr;
  }

  ProfileTestWorld world;
  Engine::Task<bool> closed;
  std::vector<std::string> searches;
  std::vector<std::string> matches;
  ProfileServices::Profiles found;
  bool matchOpens = true;
};

// Covers both refusals and the shortest accepted term, with and without spaces around it.
TEST_F(PlayerSearchTest, TermsShorterThanThreeLettersAfterTrimmingAreRefusedWithoutASearch) {
  struct Case {
    const char* term;
    const char* error;  // none: searched
  };
  // "    " trims to nothing and gives the empty error rather than the short one. "  Al  " is six
  // characters as typed but two after trimming, so it is still too short.
  const Case cases[] = {{"", "player_search_error_empty"},
                        {"    ", "player_search_error_empty"},
                        {"Al", "player_search_error_too_short"},
                        {"  Al  ", "player_search_error_too_short"},
                        {"Ann", nullptr},
                        {"  Ann ", nullptr}};
  ASSERT_NE(Open(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.term + "'");
    // The cases share one open dialog, so the record is emptied before each to keep an earlier
    // search from counting.
    searches.clear();
    Search(c.term);
    if (c.error != nullptr) {
      EXPECT_TRUE(searches.empty());
      EXPECT_EQ(Error(), ProfileTestWorld::Text(c.error));
      // A refusal hides the list as well as setting the text. The accepted terms come last and so
      // also run against a list that was hidden before.
      EXPECT_FALSE(world.ui.Harness.Find(std::string(kPanel) + "SearchContents").Visible());
    } else {
      // Both spellings of the term must reach the service as "Ann", with 100 hits at most and from
      // offset 0.
      EXPECT_EQ(searches, (std::vector<std::string>{"Ann/100/0"}));
    }
  }
}

// Guards the replacing of the submit subscription in Show: if each showing added one, the three
// showings here would record three searches.
TEST_F(PlayerSearchTest, TheKeyboardSubmitSearchesOnceHoweverOftenTheDialogWasShown) {
  FindPlayerDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // Called directly on the open dialog to repeat the subscription without a new component.
  dialog->Show();
  dialog->Show();
  dialog->SearchInput->SetText("Grace");
  // Raises the signal itself, as the keyboard would, and leaves the search button out of it.
  dialog->SearchInput->onSubmit.Invoke("Grace");
  world.Frames();
  EXPECT_EQ(searches, (std::vector<std::string>{"Grace/100/0"}));
}

TEST_F(PlayerSearchTest, HitsAreListedMostRelevantFirstWithoutDeletedProfiles) {
  // The hits arrive out of order, and the deleted one has the highest relevancy, so it would head
  // the list if it weren't filtered out.
  found = {Profile(21, "Low#0001", 0.2), Profile(22, "High#0002", 0.9), Profile(23, "Gone#0003", 0.95, true),
           Profile(24, "Middle", 0.5)};
  ASSERT_NE(Open(), nullptr);
  Search("abc");
  std::vector<std::int64_t> ids;
  for (PlayerSearchResultsRow* row : Rows()) ids.push_back(row->PlayerId());
  // Relevancies 0.9, 0.5 and 0.2 from the top; 23 is missing because its profile is deleted.
  EXPECT_EQ(ids, (std::vector<std::int64_t>{22, 24, 21}));
  EXPECT_EQ(Error(), "");
  // The loading node must be hidden again once the hits have arrived.
  EXPECT_FALSE(world.ui.Harness.Find(std::string(kPanel) + "SearchLoadingScreen").Visible());

  // Name and suffix are split at the "#", and the suffix label keeps the sign.
  PlayerSearchResultsRow* high = RowOf(22);
  EXPECT_EQ(high->OpponentNameLabel->Text(), "High");
  EXPECT_EQ(high->PlayerSuffixLabel->Text(), "#0002");
  EXPECT_TRUE(high->OnlineState->ActiveSelf());
  // A name without a "#" stays whole and leaves the suffix label empty. This player is also
  // offline and isn't the current one, so the start button shows and the marker doesn't.
  PlayerSearchResultsRow* middle = RowOf(24);
  EXPECT_EQ(middle->OpponentNameLabel->Text(), "Middle");
  EXPECT_EQ(middle->PlayerSuffixLabel->Text(), "");
  EXPECT_FALSE(middle->OnlineState->ActiveSelf());
  EXPECT_TRUE(middle->StartButtonGO->ActiveSelf());
  EXPECT_FALSE(middle->YouState->ActiveSelf());
  world.SaveAtEachPhoneSize("FindPlayerDialog");

  // The second search runs in the same dialog with rows still listed; they must go, and the text
  // must say that nobody was found.
  found = {};
  Search("nobody");
  EXPECT_TRUE(Rows().empty()) << "each search replaces the list";
  EXPECT_EQ(Error(), ProfileTestWorld::Text("player_search_none_found"));
}

TEST_F(PlayerSearchTest, ThePlayersOwnRowShowsTheMarkerAndStartsNothing) {
  // The first hit carries the id of the test world's own player, which is what the row compares;
  // the name plays no part.
  found = {Profile(world.player.Record().id(), "Ada#1234", 0.7), Profile(31, "Bo#0031", 0.1)};
  ASSERT_NE(Open(), nullptr);
  Search("abc");
  PlayerSearchResultsRow* mine = RowOf(world.player.Record().id());
  ASSERT_NE(mine, nullptr);
  EXPECT_TRUE(mine->YouState->ActiveSelf());
  EXPECT_FALSE(mine->StartButtonGO->ActiveSelf());
  // A tap on the row's surface is tried here because the start button is hidden. The handler
  // checks that button's state and must do nothing.
  mine->OnClickCatchTapped();
  world.Frames();
  EXPECT_TRUE(matches.empty());
  EXPECT_NE(world.ui.Top<FindPlayerDialog>(), nullptr);
}

// Plays both outcomes on one row: the refused start has to leave everything usable for the second
// try.
TEST_F(PlayerSearchTest, AStartedMatchClosesTheSearchWithTrueAndAFailedOneLeavesItOpen) {
  found = {Profile(31, "Bo#0031", 0.1)};
  ASSERT_NE(Open(), nullptr);
  Search("abc");
  matchOpens = false;
  // Goes through the tap on the row, while the second attempt uses the button, so both ways to
  // start a match are covered.
  RowOf(31)->OnClickCatchTapped();
  world.Frames();
  EXPECT_EQ(matches, (std::vector<std::string>{"31 find_friend"}));
  EXPECT_NE(world.ui.Top<FindPlayerDialog>(), nullptr);
  // The caller's task must stay pending as long as the search is open.
  EXPECT_FALSE(closed.IsCompleted());

  matchOpens = true;
  RowOf(31)->OnStartTapped();
  world.Frames();
  // Two attempts in total, the refused one included.
  EXPECT_EQ(matches.size(), 2U);
  EXPECT_EQ(world.ui.Top<FindPlayerDialog>(), nullptr);
  ASSERT_TRUE(closed.IsCompleted());
  // True shows that the row set the flag before it closed the dialog; in the other order the
  // result would be false.
  EXPECT_TRUE(closed.Result());
}

// Reuses the world and the hooks of the search fixture, but opens the player card instead.
class PlayerDetailsTest : public PlayerSearchTest {
 protected:
  // Hides the base class's Open, so in these tests Open takes a profile and shows its card.
  PlayerDetailsDialog* Open(std::shared_ptr<PlayerProfile> profile) {
    closed = PlayerDetailsDialog::Display(std::move(profile));
    world.Frames();
    return world.ui.Top<PlayerDetailsDialog>();
  }
};

TEST_F(PlayerDetailsTest, TheCardShowsTheFullNameAndLevelAndTheOwnTeamButtonOpensTheTeamDialog) {
  int ownTeamOpened = 0;
  ProfileServices::Hooks().OpenOwnTeam = [&ownTeamOpened] {
    ++ownTeamOpened;
    return Engine::Task<bool>::FromResult(true);
  };
  // The current player's id makes this the player's own card and sends the team button down the
  // own-team path.
  PlayerDetailsDialog* dialog = Open(Profile(world.player.Record().id(), "Ada#1234", 0));
  ASSERT_NE(dialog, nullptr);
  // The card keeps the "#" suffix, unlike a search row, which splits it off.
  EXPECT_EQ(dialog->ScreenNameText->Text(), "Ada#1234");
  EXPECT_EQ(dialog->LevelLabel->Text(), "1,234");
  world.SaveAtEachPhoneSize("PlayerDetailsDialog");
  ASSERT_TRUE(world.ui.Harness.Click("**/PlayerDetailsDialog/Panel/TeamButton"));
  world.Frames();
  EXPECT_EQ(ownTeamOpened, 1);
  EXPECT_EQ(world.ui.Top<PlayerDetailsDialog>(), nullptr) << "it closes itself";
  ASSERT_TRUE(closed.IsCompleted());
  // The card completes with false even though a team dialog was opened from it.
  EXPECT_FALSE(closed.Result());
}

TEST_F(PlayerDetailsTest, AnotherPlayersTeamIsLookedUpAndAMissingOneOnlyLogged) {
  struct Case {
    const char* name;
    bool teamsUp;
    bool teamFound;
    const char* logged;
  };
  // Each case gets one step further: no lookup at all, a lookup that finds nothing, and a lookup
  // with a result.
  const Case cases[] = {
      {"no team manager", false, false, "Somehow clicked on teams emblem when teams wasn't initialized"},
      {"no such team", true, false, "Looked up a null team for TeamId: 77"},
      {"a team", true, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> shown;
    ProfileServices& hooks = ProfileServices::Hooks();
    hooks.TeamSummaries =
        [&c]() -> std::function<Engine::Task<std::optional<Services::Social::TeamSummary>>(std::int64_t)> {
      // An empty function stands for a team manager that isn't there.
      if (!c.teamsUp) return nullptr;
      // Copied so that the returned lookup carries its own value and doesn't depend on the outer
      // lambda or the loop variable.
      const bool found = c.teamFound;
      return [found](std::int64_t teamId) {
        std::optional<Services::Social::TeamSummary> summary;
        if (found) {
          summary.emplace();
          summary->TeamId = teamId;
        }
        return Engine::Task<std::optional<Services::Social::TeamSummary>>::FromResult(summary);
      };
    };
    hooks.OpenTeamInfo = [&shown](const Services::Social::TeamSummary& summary) {
      shown.push_back(std::to_string(summary.TeamId));
      return Engine::Task<bool>::FromResult(true);
    };
    auto other = Profile(50, "Bo#0050", 0);
    // The id that must turn up again in the error text of the second case and in the shown team of
    // the third.
    other->GuildId = 77;
    PlayerDetailsDialog* dialog = Open(other);
    ASSERT_NE(dialog, nullptr);
    // A new sink for each case keeps the messages of one from counting in the next.
    const Engine::TestLogSink logs;
    dialog->OnTeamsClicked();
    world.Frames();
    if (c.logged != nullptr) {
      EXPECT_EQ(logs.MessagesAt(Engine::LogLevel::Error), std::vector<std::string>{c.logged});
      EXPECT_TRUE(shown.empty());
    } else {
      EXPECT_EQ(shown, std::vector<std::string>{"77"});
    }
    // Another player's team leaves the card open, whether the lookup succeeded or not.
    EXPECT_NE(world.ui.Top<PlayerDetailsDialog>(), nullptr);
    // The cases share one world, so the card is closed before the next one opens its own.
    dialog->Close();
    world.Frames();
  }
}

}  // namespace
}  // namespace Vevidu::Game
