/*
 * Tests which interface events let a script advance and when a continue tap is forwarded. Small
 * builders make entries and events with just the fields a case needs. A table then covers the
 * match of a single entry, and two short tests cover the list of entries and the first-element
 * rule of ForwardsContinueTap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schema/game/events/UXScriptValidViewEvent.h"

namespace game {
namespace {

// Arguments left out become empty texts, which the matching treats as not set:
// Entry("ScreenShown") accepts a screen of any id.
UXScriptValidViewEvent Entry(const std::string& name, const std::string& criteria = "", const std::string& sub = "") {
  UXScriptValidViewEvent entry;
  entry.set_event_name(name);
  entry.set_event_criteria(criteria);
  entry.set_event_sub_criteria(sub);
  return entry;
}

ViewEvent ScreenShown(const std::string& id) {
  ViewEvent event;
  event.mutable_screen_shown()->set_screen_id(id);
  return event;
}
ViewEvent Command(const std::string& name) {
  ViewEvent event;
  event.mutable_command_enqueued()->set_command_name(name);
  return event;
}
ViewEvent Staged(const std::string& word) {
  ViewEvent event;
  event.mutable_staged_word()->set_word_staged(word);
  return event;
}
ViewEvent Button(const std::string& id) {
  ViewEvent event;
  event.mutable_button_clicked()->set_button_id(id);
  return event;
}

TEST(UxScriptRecordsTest, ViewEventsMatchByCaseNameAndDetail) {
  ViewEvent tileDialog;
  // No field is set and none is needed: the call alone makes the event a TileDialogShown one.
  tileDialog.mutable_tile_dialog_shown();
  ViewEvent purchase;
  purchase.mutable_iap_purchase();
  ViewEvent word;
  word.mutable_word_submitted()->set_word_submitted("Apple");
  ViewEvent popup;
  popup.mutable_popup_opened()->set_popup_name("LeagueBoosterDialog");
  struct Case {
    const char* name;
    UXScriptValidViewEvent entry;
    ViewEvent event;
    bool matches;
  };
  // The staged rows use criteria "cat" and sub-criteria "act": "CAT" meets the first, "Act" the
  // second and "tac" neither. The last row expects no match even for an entry named "None", as an
  // event without a kind is refused before names are compared.
  const std::vector<Case> cases = {
      {"any screen", Entry("ScreenShown"), ScreenShown("Lobby"), true},
      {"screen ignoring case", Entry("ScreenShown", "lobby"), ScreenShown("Lobby"), true},
      {"another screen", Entry("ScreenShown", "Shop"), ScreenShown("Lobby"), false},
      {"kind compared exactly", Entry("screenshown"), ScreenShown("Lobby"), false},
      {"command exactly", Entry("CommandEnqueued", "ClaimAchievementTierRewards"),
       Command("ClaimAchievementTierRewards"), true},
      {"command in the wrong case", Entry("CommandEnqueued", "claimachievementtierrewards"),
       Command("ClaimAchievementTierRewards"), false},
      {"button ignoring case", Entry("ButtonClicked", "PLAY"), Button("play"), true},
      {"word ignoring case", Entry("WordSubmitted", "apple"), word, true},
      {"popup ignoring case", Entry("PopupOpened", "leagueboosterdialog"), popup, true},
      {"staged word", Entry("StagedWord", "cat", "act"), Staged("CAT"), true},
      {"staged second word", Entry("StagedWord", "cat", "act"), Staged("Act"), true},
      {"staged neither", Entry("StagedWord", "cat", "act"), Staged("tac"), false},
      {"criteria ignored for other kinds", Entry("TileDialogShown", "whatever"), tileDialog, true},
      {"case names with capitals inside", Entry("IapPurchase"), purchase, true},
      {"another kind", Entry("ButtonClicked"), ScreenShown("Lobby"), false},
      {"an event without a kind", Entry("None"), ViewEvent(), false},
  };
  // The row's name goes into the failure message, as all rows share this one check.
  for (const Case& c : cases) EXPECT_EQ(MatchesViewEvent(c.entry, c.event), c.matches) << c.name;
}

TEST(UxScriptRecordsTest, CriteriaMatchWhenAnyEntryDoes) {
  UXScriptViewEventCriteria criteria;
  EXPECT_FALSE(MatchesViewEvent(criteria, ScreenShown("Lobby")));  // an empty list holds the script
  *criteria.add_events() = Entry("ButtonClicked", "shop");
  *criteria.add_events() = Entry("ScreenShown", "lobby");
  // The first entry is of another kind; the second fits because screen ids ignore case.
  EXPECT_TRUE(MatchesViewEvent(criteria, ScreenShown("LOBBY")));
  // The button entry has the right kind but asks for "shop", and the other entry is for screens.
  EXPECT_FALSE(MatchesViewEvent(criteria, Button("play")));
}

TEST(UxScriptRecordsTest, OnlyTheFirstElementForwardsTheContinueTap) {
  UXScriptAction action;
  EXPECT_FALSE(ForwardsContinueTap(action));
  action.add_highlight_elements()->set_name("PlayButton");
  action.add_highlight_elements()->set_forward_continue_tap(true);
  // The flag sits on the second element and must not count.
  EXPECT_FALSE(ForwardsContinueTap(action));
  action.mutable_highlight_elements(0)->set_forward_continue_tap(true);
  EXPECT_TRUE(ForwardsContinueTap(action));
}

}  // namespace
}  // namespace game
