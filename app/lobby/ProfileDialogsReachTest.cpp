// From the lobby of the booted game, by taps: the player's name on the home
// tab's card opens the profile editing, where a new name is saved on the
// social service and comes back on the card; the settings' player card opens
// the player's details, which close back to the settings.

#include <gtest/gtest.h>

#include <string>

#include "app/lobby/testing/LobbyOnLocalServices.h"
#include "engine/scene/Node.h"
#include "engine/test/NodeQuery.h"
#include "features/lobby/HomeTabContent.h"
#include "features/lobby/LobbyScreenView.h"
#include "features/lobby/TabButton.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

constexpr int kFirstLevels = 3;

// Helpers read the top dialog, the card and the profile anew on each call, so a wait can poll them
// while the scene changes.
class ProfileDialogsReachTest : public Testing::LobbyOnLocalServices {
 protected:
  // False while no dialog is up, so a wait can start before the dialog exists.
  static bool Shows(const char* dialog) { return TopDialog() != nullptr && TopDialog()->TypeName() == dialog; }
  static std::string TopName() { return TopDialog() != nullptr ? std::string(TopDialog()->TypeName()) : "no dialog"; }
  // The name on the home tab's own card, the local player's.
  std::string HomeCardName() const {
    // The result is the scene path of the name's label, not its text: the test taps it and reads
    // the text through it. It is empty when the card or its label is missing.
    auto& home = dynamic_cast<HomeTabContent&>(*Lobby()->HomeTabButton->Contents);
    if (home.ProfileWidget.empty() || !home.ProfileWidget.front()) return {};
    PlayerProfileWidget& card = *home.ProfileWidget.front();
    return card.nameText ? card.nameText->GetNode().Path() : std::string();
  }
  // Read from the profile manager rather than from a label, so what the screen shows can be
  // checked against it.
  std::string MyName() const { return context->Social->Profiles()->Me().ScreenName; }
};

TEST_F(ProfileDialogsReachTest, TheNameOnTheHomeCardOpensTheProfileEditingWhereANewNameIsSaved) {
  BootToTheLobbyAt(kFirstLevels);
  const std::string name = HomeCardName();
  ASSERT_FALSE(name.empty()) << "the home tab shows the player's card with a name";
  // The label can exist before it is drawn or filled, so both are awaited before the tap.
  ASSERT_TRUE(FramesUntil([&] { return harness.Find(name).Visible() && !harness.Find(name).Text().empty(); }, 600));
  const std::string before = MyName();

  ASSERT_TRUE(harness.Tap(name)) << "nothing covers the name";
  ASSERT_TRUE(FramesUntil([] { return Shows("EditPlayerProfileDialog"); }, 600)) << TopName();
  // The condition is never true, so this just lets 60 frames pass before the picture.
  FramesUntil([] { return false; }, 60);
  Shoot("home-card-edit-profile");
  BaseDialog* dialog = TopDialog();
  const std::string panel = dialog->GetNode().Path() + "/**/";

  ASSERT_TRUE(harness.Tap(panel + "InputText"));
  ASSERT_TRUE(FramesUntil([&] { return harness.Keyboard().IsOpen(); }, 120)) << "the name field opens the keyboard";
  // The size counts bytes, so a UTF-8 name gets at least one press per character, and four spare:
  // a five-letter ASCII name gets 9.
  for (std::size_t typed = 0; typed < before.size() + 4; ++typed) harness.Keyboard().Backspace();
  constexpr const char* kNewName = "Otter Queen";
  harness.Keyboard().Type(kNewName);
  harness.Keyboard().PressDone();
  harness.Frame(2);
  ASSERT_TRUE(harness.Tap(panel + "SubmitButton"));
  // The pointer is only compared here, not followed, as the dialog may be gone. Another dialog on
  // top would also end the wait, hence the null check after it.
  ASSERT_TRUE(FramesUntil([&] { return TopDialog() != dialog; }, 3000)) << "the saved name closes the dialog";
  EXPECT_EQ(TopDialog(), nullptr) << TopName();

  // A search pinned to position 0 is a prefix test: "Otter Queen" with a suffix passes, "The Otter
  // Queen" does not.
  EXPECT_TRUE(FramesUntil([&] { return MyName().rfind(kNewName, 0) == 0; }, 3000))
      << "the service holds the new name: " << MyName();
  EXPECT_TRUE(FramesUntil([&] { return harness.Find(name).Text().rfind(kNewName, 0) == 0; }, 600))
      << "the card shows it: " << harness.Find(name).Text();
  EXPECT_NE(Lobby(), nullptr);
  Shoot("home-card-renamed");
}

TEST_F(ProfileDialogsReachTest, TheSettingsPlayerCardOpensThePlayersDetailsWhichCloseBackToTheLobby) {
  BootToTheLobbyAt(kFirstLevels);
  ASSERT_TRUE(TapShowing("**/Panels/Home/SettingsButton"));
  ASSERT_TRUE(FramesUntil([] { return Shows("SettingsDialog"); }, 600)) << TopName();
  ASSERT_TRUE(TapShowing(TopDialog()->GetNode().Path() + "/Panel/PlayerCard/ProfileButton"));
  ASSERT_TRUE(FramesUntil([] { return Shows("PlayerDetailsDialog"); }, 600)) << TopName();
  BaseDialog* details = TopDialog();
  const std::string shownName = details->GetNode().Path() + "/**/ScreenNameText";
  EXPECT_TRUE(FramesUntil([&] { return !harness.Find(shownName).Text().empty(); }, 600));
  // Here the stored name must start with the shown one, so the label may leave out a suffix. An
  // empty label would match too, which is why the text is awaited first.
  EXPECT_EQ(MyName().rfind(harness.Find(shownName).Text(), 0), 0U)
      << "the details name the player: " << harness.Find(shownName).Text();
  FramesUntil([] { return false; }, 60);
  Shoot("settings-player-details");
  // The settings close as the details open: their Ok leads back to the lobby.
  ASSERT_TRUE(TapShowing(details->GetNode().Path() + "/**/OkButton"));
  // Waiting for no dialog at all also catches a settings dialog left open underneath, which would
  // become the top one.
  ASSERT_TRUE(FramesUntil([] { return TopDialog() == nullptr; }, 600)) << TopName();
  EXPECT_NE(Lobby(), nullptr);
}

}  // namespace
}  // namespace Vevidu::Game
