// From the lobby of the booted game, by taps: what a player sees, worded and drawn so that it reads at the window's
// size and at the phones': the lobby's first-time tutorial and its gift, the tiles tab, the turn chest's count and
// the decoration world.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/lobby/testing/MatchOnLocalServices.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "features/lobby/LobbyScreenView.h"
#include "features/lobby/TabButton.h"
#include "features/tiles/TilesTabSectionCellView.h"
#include "features/tutorials/TutorialTextLayout.h"
#include "match/play/TurnProgressChestManager.h"
#include "match/screen/TilesTabSectionTileView.h"
#include "match/screen/TurnProgressChestView.h"
#include "player/Player.h"
#include "schema/game/match/TurnProgressChestState.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// Past the turn chests and with the tiles tab open, short of the features whose prompts a visit shows.
constexpr int kTilesLevels = 4;
// Past the tutorials, with the decoration tab open.
constexpr int kDecorationLevels = 10;

// Drives the booted game through taps and frame waits, then checks the text, colours and active
// state read from the live scene nodes. The helpers find the shown tutorial note and labels, and
// turn label text or colours into numbers that a test can compare. Each test first boots to the
// lobby it needs and lets the screen settle, then saves screenshots and checks what is visible.
// Helpers that return a pointer give null when nothing shows.
class WhatThePlayerSeesReachTest : public Testing::MatchOnLocalServices {
 protected:
  // The tutorial's note on screen, or null.
  TutorialTextLayout* ShownNote() const {
    // A note counts only while its continue button is visible, so one still hidden, or without a
    // button, is passed over.
    for (Engine::Node* root : Engine::World::Main().Roots()) {
      for (TutorialTextLayout* note : root->GetComponentsInChildren<TutorialTextLayout>()) {
        if (note->ContinueButton && harness.Find(note->ContinueButton->GetNode().Path()).Visible()) return note;
      }
    }
    return nullptr;
  }
  // The lobby's first visit: its tutorial's notes read on by their buttons up to its gift, whose dialog shows;
  // the text of each note.
  std::vector<std::string> ReadTheLobbysIntroUpToItsGift() {
    std::vector<std::string> notes;
    // Ends when the dialog shows or when 3000 frames bring neither dialog nor note. The second
    // case returns the notes read so far, so callers check the count and the dialog themselves.
    while (FramesUntil([&] { return TopDialog() != nullptr || ShownNote() != nullptr; }, 3000)) {
      if (TopDialog() != nullptr) break;
      TutorialTextLayout* note = ShownNote();
      const std::string text = note->Text ? note->Text->Text() : std::string();
      // A tap that did not take brings the same note round again; comparing with the last text
      // keeps it from being listed twice.
      if (notes.empty() || notes.back() != text) notes.push_back(text);
      // The button fades in before it takes a tap.
      harness.Tap(note->ContinueButton->GetNode().Path());
      // The result is ignored on purpose: a note still there after 60 frames is simply read and
      // tapped again on the next pass.
      FramesUntil([&] { return ShownNote() != note; }, 60);
    }
    return notes;
  }
  // Expects the gift's dialog to be on top already. A failed ASSERT leaves only this function,
  // which is why the caller wraps it in ASSERT_NO_FATAL_FAILURE.
  void CollectTheGift() {
    BaseDialog* gift = TopDialog();
    ASSERT_NE(gift, nullptr);
    // The tap is retried each frame until the button shows and accepts it. The path starts at the
    // dialog's own node, so a Collect elsewhere is not tapped.
    ASSERT_TRUE(FramesUntil([&] { return TapShowing(gift->GetNode().Path() + "/**/Collect"); }, 600));
    ASSERT_TRUE(FramesUntil([&] { return TopDialog() != gift; }, 600));
    // The condition is never true, so this just runs 120 frames.
    FramesUntil([] { return false; }, 120);
  }

  // The labels that show under `glob`.
  std::vector<Engine::Label*> ShownLabels(const std::string& glob) const {
    std::vector<Engine::Label*> shown;
    for (Engine::Node* node : harness.Find(glob).All()) {
      for (Engine::Label* label : node->GetComponentsInChildren<Engine::Label>()) {
        if (!label->Text().empty() && harness.Find(label->GetNode().Path()).Visible()) shown.push_back(label);
      }
    }
    return shown;
  }
  // The contrast ratio of two opaque colours, 1 to 21, from their relative luminance.
  static double Contrast(const Engine::Color& a, const Engine::Color& b) {
    // Undoes the sRGB curve for a channel from 0 to 1: near black it is a straight line, above
    // that a power. A channel of 0.5 gives about 0.214.
    const auto linear = [](float channel) {
      return channel <= 0.03928F ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const auto luminance = [&](const Engine::Color& c) {
      // The weights add up to 1, so white has luminance 1 and black 0. Alpha plays no part.
      return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // Lighter over darker, so the order of the arguments does not matter. White on black gives
    // 1.05 / 0.05 = 21, and the 0.05 keeps black from dividing by zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
  }
  // "N/M" read as its two numbers; nothing for another text.
  static std::optional<std::pair<std::int64_t, std::int64_t>> Fraction(const std::string& text) {
    std::string digits;
    for (const char c : text) {
      // Thousands separators go first: "1,250/2,000" is read as 1250 and 2000.
      if (c != ',') digits += c;
    }
    const auto slash = digits.find('/');
    if (slash == std::string::npos) return std::nullopt;
    std::int64_t n = 0;
    std::int64_t m = 0;
    const auto [nEnd, nError] = std::from_chars(digits.data(), digits.data() + slash, n);
    const auto [mEnd, mError] = std::from_chars(digits.data() + slash + 1, digits.data() + digits.size(), m);
    // from_chars stops at the first character it can't use without reporting an error, so both
    // ends are checked too: "12a/30" parses 12 but stops short of the slash. An empty side, as in
    // "/5", is an error.
    if (nError != std::errc() || mError != std::errc() || nEnd != digits.data() + slash ||
        mEnd != digits.data() + digits.size())
      return std::nullopt;
    return std::pair{n, m};
  }
};

TEST_F(WhatThePlayerSeesReachTest, TheLobbysFirstNotePointsAtTheNewGameButtonByItsNameAndTheGiftNamesItsCoins) {
  BootToTheLobby();
  const std::vector<std::string> notes = ReadTheLobbysIntroUpToItsGift();
  // Fatal on a mismatch, because the second note is indexed below.
  ASSERT_EQ(notes.size(), 2U) << ::testing::PrintToString(notes);
  const std::string newGame = harness.Find("**/NewGameButton").Text();
  ASSERT_FALSE(newGame.empty());
  EXPECT_NE(notes[1].find(newGame), std::string::npos) << notes[1] << " names the button " << newGame;
  EXPECT_EQ(notes[1].find("first match"), std::string::npos) << notes[1] << ": the player has left the first match";

  ShootAtEachSize("welcome-gift");
  BaseDialog* gift = TopDialog();
  ASSERT_NE(gift, nullptr);
  const std::string body = harness.Find(gift->GetNode().Path() + "/**/Body").Text();
  EXPECT_NE(body.find("100 coins"), std::string::npos) << body;
  // Read before collecting, so the check measures the gain whatever the player already held.
  const std::int64_t before = Balance(KnownETs::Coins);
  ASSERT_NO_FATAL_FAILURE(CollectTheGift());
  ASSERT_TRUE(FramesUntil([&] { return Balance(KnownETs::Coins) >= before + 100; }, 600)) << "the gift pays 100";
}

TEST_F(WhatThePlayerSeesReachTest, TheTilesTabReadsItsSetsOnTheirRibbonsAndShowsNoEmptySetOrCountOfNothing) {
  BootToTheLobbyAt(kTilesLevels);
  ASSERT_TRUE(Lobby()->CosmeticsTabButton);
  ASSERT_TRUE(Tap(Lobby()->CosmeticsTabButton->GetNode())) << "the tiles tab's button";
  FramesUntil([] { return false; }, 240);
  ShootAtEachSize("tiles-tab");
  int sections = 0;
  for (TilesTabSectionCellView* section : Lobby()->GetNode().GetComponentsInChildren<TilesTabSectionCellView>()) {
    if (section->data == nullptr || !harness.Find(section->GetNode().Path()).Visible()) continue;
    ++sections;
    const std::string set = section->TileSetNameLabels.front()->Text();
    if (section->RibbonImage && section->TileSetNameLabels.front()) {
      const Engine::Color ribbon = section->RibbonImage->GetColor();
      // Contrast ignores alpha, so its result holds only for an opaque ribbon.
      EXPECT_FLOAT_EQ(ribbon.a, 1) << set << "'s ribbon hides the dark tab behind it";
      EXPECT_GE(Contrast(section->TileSetNameLabels.front()->GetColor(), ribbon), 4.5) << set << " on its ribbon";
    }
    int tiles = 0;
    for (const auto& view : section->TileViews) {
      if (!view || !view->Container || !view->Container->ActiveInHierarchy()) continue;
      ++tiles;
      if (view->PartsText && view->PartsContainer && view->PartsContainer->ActiveInHierarchy()) {
        const auto fraction = Fraction(view->PartsText->Text());
        // "0/5" passes and "0/0" fails; text that is no fraction is not checked.
        if (fraction) EXPECT_GT(fraction->second, 0) << set << "'s tile reads " << view->PartsText->Text();
      }
    }
    EXPECT_GT(tiles, 0) << set << " shows a title over nothing";
  }
  // Without this, a tab showing no section at all would pass the loop unchecked.
  EXPECT_GT(sections, 0);
}

TEST_F(WhatThePlayerSeesReachTest, TheHomeTabsTurnChestNeverCountsPastItsGoal) {
  BootToTheLobbyAt(kTilesLevels);
  const game::TurnProgressChestComponent* chests = TurnProgressChestManager::TurnProgressChestComponent();
  ASSERT_TRUE(chests != nullptr && chests->tuning_size() >= 2);
  // A turn scored far past the first chest's goal: its surplus is more than the next chest's goal.
  game::TurnProgressChestState& state = *GameState::Player()->Record().mutable_turn_progress_chest_state();
  state.set_current_day_index(game::GetTurnProgressDayIndex(GameTime::NowLocal()));
  state.set_current_chest_index(0);
  state.set_current_threshold(chests->tuning(0).goal());
  // With goals of 50 and 80, for example, progress is 50 + 240 + 36 = 326.
  state.set_current_progress(chests->tuning(0).goal() + 3 * chests->tuning(1).goal() + 36);
  ShowTheLobby();
  CloseWhatTheVisitShows();
  FramesUntil([] { return false; }, 120);
  ShootAtEachSize("home-turn-chest");
  const std::vector<Engine::Label*> counts = ShownLabels("**/TurnChest");
  ASSERT_FALSE(counts.empty()) << "the home tab shows its turn chest";
  for (Engine::Label* label : counts) {
    const auto fraction = Fraction(label->Text());
    // A full chest, such as "80/80", is allowed; only a count above its goal fails.
    if (fraction) EXPECT_LE(fraction->first, fraction->second) << label->Text();
  }
}

TEST_F(WhatThePlayerSeesReachTest, TheDecorationWorldLabelsNothingWithTheNameOfItsArt) {
  BootToTheLobbyAt(kDecorationLevels);
  ASSERT_TRUE(harness.Tap("**/TabBar/DecorationTab"));
  ASSERT_TRUE(FramesUntil([&] { return Lobby()->DecorationTabButton->IsActive(); }, 120));
  // A dialog may or may not open on this tab, so a wait that runs out is no failure.
  if (FramesUntil([] { return TopDialog() != nullptr; }, 600)) {
    TopDialog()->Close();
    ASSERT_TRUE(FramesUntil([] { return TopDialog() == nullptr; }, 600));
  }
  FramesUntil([] { return false; }, 240);
  ShootAtEachSize("decoration-world");
  std::vector<std::string> art;
  // Gathers the prefab paths of each task world, its objects and its markers, to compare with the
  // labels shown.
  for (const game::EntityTemplate* et : GameState::Player()->GetEntityTemplatesByTag(game::TaskWorld, false)) {
    const auto& world = et->components().task_world();
    art.push_back(world.prefab());
    for (const auto& object : world.task_object_params()) art.push_back(object.prefab());
    for (const auto& marker : world.task_marker_params()) art.push_back(marker.task_prefab());
  }
  for (Engine::Label* label : ShownLabels("**/Panels/Decoration")) {
    std::string text = label->Text();
    // A shortened label ends in an ellipsis, which takes several bytes in UTF-8, so its whole
    // encoded length is cut.
    if (text.ends_with("\u2026")) text.resize(text.size() - std::string("\u2026").size());
    for (const std::string& path : art) {
      // Keeps what follows the last slash; without a slash, npos + 1 wraps to 0 and the whole path
      // is kept.
      const std::string name = path.substr(path.rfind('/') + 1);
      // Matching by prefix also catches shortened names: "OldBe…" becomes "OldBe", which begins
      // "OldBench". Texts under four bytes are skipped, as they could begin a name by chance.
      EXPECT_FALSE(text.size() >= 4 && name.starts_with(text)) << label->GetNode().Path() << " shows " << path;
    }
  }
}

}  // namespace
}  // namespace Vevidu::Game
