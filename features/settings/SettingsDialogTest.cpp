// The settings and language dialogs over the UI test bed and a player with
// a small content: what each control writes, opens or hides, the player's
// card, the restore of purchases, and pictures.

#include "features/settings/SettingsDialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/testing/FakeLocalizer.h"
#include "common/testing/TempDirectory.h"
#include "common/view/IProfileManager.h"
#include "engine/device/Prefs.h"
#include "engine/ui/Slider.h"
#include "features/settings/LocaleDialog.h"
#include "features/settings/SettingsTemplates.h"
#include "player/testing/PlayerTestBed.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/device/LocaleUtils.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

constexpr const char* kPanel = "**/SettingsDialog/Panel/";

// Builds the content that decides which optional buttons exist. With `features` false the pack
// holds the coin template alone, which is how the locked fixture takes away the Facebook, promo
// code and language buttons.
TestContentPack Content(bool features) {
  TestContentPack pack;
  // A template the player reads, so that a pack without the features is still a pack.
  pack.Add(KnownETs::Coins, "e_resource_coins");
  if (!features) return pack;
  // Each id gets an empty feature component. `mutable_feature()` is called for its side effect: in
  // protobuf, asking for the mutable submessage marks it as present, even with no field set.
  for (const std::int32_t id :
       {KnownETs::FeatureFacebookSettingsButton, KnownETs::FeaturePromoCodes, KnownETs::FeatureLocalization})
    pack.Add(id, "e_feature_" + std::to_string(id)).mutable_components()->mutable_feature();
  return pack;
}

// Folder for the pictures, under the directory the tests run from. `create_directories` accepts a
// folder that is already there, so repeated runs and repeated calls in a loop are fine, and
// pictures of the same name share one path.
std::filesystem::path Screens() {
  auto path = std::filesystem::current_path() / "screens" / "settings";
  std::filesystem::create_directories(path);
  return path;
}

// The local player's profile, which the card shows and follows.
class MyProfileOnly : public Common::IProfileManager {
 public:
  std::vector<std::string> AvailableProfileImages() const override { return {}; }
  const Common::PlayerProfile& Me() const override { return me; }
  std::vector<std::int64_t> ReportedProfilePictures() const override { return {}; }
  // Answers at once with no address, so a picture lookup through this manager completes without
  // waiting for anything.
  Engine::Task<std::optional<std::string>> GetCustomProfilePictureUrl(std::int64_t /*playerId*/) override {
    return Engine::Task<std::optional<std::string>>::FromResult(std::nullopt);
  }
  // Hands out the address of a member, so whoever subscribes depends on this object staying alive.
  // The card test closes the dialog before its local manager goes out of scope.
  Engine::Signal<const Common::PlayerProfile&>* MyProfileUpdated() override { return &updated; }

  // Returned by reference from `Me()`, so a test edits it in place. The edit alone tells no one;
  // the test must also raise `updated`.
  Common::PlayerProfile me;
  Engine::Signal<const Common::PlayerProfile&> updated;
};

// What the hooks were asked, in order.
struct Calls {
  // One list for all hooks, so tests can check order across them, such as a reload before a
  // restart. It grows until a test clears it, and opening the dialog adds a breadcrumb of its own.
  std::vector<std::string> Log;
};

// Wires the dialog's shared hooks to records held by the fixture, and gives tests the helpers to
// open the dialog, step frames and look up nodes. State such as `offline` or `account` is read
// when a hook runs, so a test sets it before opening. The hooks capture `this`, so they live
// exactly as long as the fixture: the constructor fills them and the destructor empties them.
// Tests that loop over cases close the dialog and step frames before the next case.
class SettingsDialogTest : public ::testing::Test {
 protected:
  explicit SettingsDialogTest(bool features = true) : ui(Engine::HarnessConfig{}), player(Content(features)) {
    RegisterSettingsTemplates();
    auto& hooks = SettingsDialog::Hooks();
    // The hooks outlive a single test, so start from the defaults. This also puts `IsReleaseBuild`
    // back to true, which is why the next line has to come after it.
    hooks = {};
    hooks.IsReleaseBuild = false;
    hooks.TermsOfUseUrl = "https://maker.example/terms-of-use";
    hooks.PrivacyPolicyUrl = "https://maker.example/privacy-policy";
    hooks.AppVersion = [] { return std::optional<std::string>("2.4.007"); };
    // Captures `this` rather than the value, so changing `offline` between two openings changes
    // the answer. `facebookConnected` and `account` work the same way.
    hooks.SocialOffline = [this] { return offline; };
    hooks.FacebookConnected = [this] { return facebookConnected; };
    hooks.AccountDescription = [this] { return account; };
    hooks.ShouldShowPrivacySettings = [] { return true; };
    hooks.Breadcrumb = [this](const std::string& text) { calls.Log.push_back("breadcrumb " + text); };
    hooks.Restart = [this] { calls.Log.emplace_back("restart"); };
    hooks.SupportMail = [this] { calls.Log.emplace_back("support mail"); };
    hooks.OpenPrivacySettings = [this] { calls.Log.emplace_back("privacy options"); };
    hooks.OpenAccountScreen = [this](const std::string& mode) { calls.Log.push_back("account " + mode); };
    hooks.OpenPlayerDetails = [this] { calls.Log.emplace_back("player details"); };
    hooks.OpenPromotionCodes = [this] { calls.Log.emplace_back("promotion codes"); };
    hooks.OpenDeleteAccount = [this] { calls.Log.emplace_back("delete account"); };
    hooks.OpenDeveloperSettings = [this] { calls.Log.emplace_back("developer settings"); };
    hooks.SupportedLocales = [] { return std::vector<std::string>{"en-US", "fr", "de", "ja"}; };
    // Logs the stored locale at the moment of the call, not the one chosen. An entry of "reload
    // de" therefore proves that the preference was written before the texts were reloaded.
    hooks.ReloadLocalization = [this]() -> Engine::Task<bool> {
      calls.Log.push_back("reload " + ui.Preferences.Locale());
      co_return true;
    };
    // The language dialog's question fills `{language}` with the locale's own name for itself; the
    // decline test compares the finished sentence.
    localizer.SetPhrase(game::General, "confirm_set_locale_header", "Switch to {language}?");
  }
  // Runs before the members are destroyed, so no hook is left holding a pointer to a fixture that
  // is gone.
  ~SettingsDialogTest() override { SettingsDialog::Hooks() = {}; }

  // Each pass steps the interface first and the player's manager second. Tests call this after a
  // click, a close or a raised signal, so that what follows from it has happened before they look.
  void Frames(int count = 2) {
    for (int i = 0; i < count; ++i) {
      ui.Harness.Frame();
      player.Manager().Update();
    }
  }
  // Searches the tree afresh on each call and gives null when no settings dialog is there. Tests
  // use that null to tell that a button closed the dialog, so call it again after a close instead
  // of keeping an old pointer.
  SettingsDialog* Dialog() const {
    auto dialogs = ui.Bindings.UI.Root->GetComponentsInChildren<SettingsDialog>();
    return dialogs.empty() ? nullptr : dialogs.front();
  }
  // The task returned stays pending while the dialog is open, so it must not be awaited here. Most
  // callers drop it; the back key test keeps it to read the answer.
  Engine::Task<bool> Open() {
    Engine::Task<bool> task = SettingsDialog::Display();
    Frames();
    return task;
  }
  bool Shown(const std::string& path) const { return ui.Harness.Find(kPanel + path).Visible(); }

  UiTestBed ui;
  PlayerTestBed player;
  Common::FakeLocalizer localizer;
  bool offline = false;
  bool facebookConnected = false;
  std::optional<std::string> account;
  Calls calls;
};

TEST_F(SettingsDialogTest, MutedIconsRestoreTheVolumeTheyMuted) {
  // Both volumes are set before opening because the dialog picks its icons from the stored values.
  // Sound starts at 0 and so leaves `RestoreSFXVolume` at its default of 1; music starts at 0.5 to
  // show that a real level is remembered.
  ui.Preferences.SetSoundVolume(0);
  ui.Preferences.SetMusicVolume(0.5F);
  (void)Open();
  SettingsDialog* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(Shown("Sound/MutedIcon"));
  EXPECT_FALSE(Shown("Sound/OnIcon"));
  EXPECT_TRUE(Shown("Music/OnIcon"));

  ASSERT_TRUE(ui.Harness.Click(std::string(kPanel) + "Sound/MutedIcon"));
  Frames();
  EXPECT_FLOAT_EQ(dialog->SoundFxSlider->Value(), 1.0F) << "a silent start restores full volume";
  EXPECT_FLOAT_EQ(ui.Preferences.SoundVolume(), 1.0F);
  EXPECT_TRUE(Shown("Sound/OnIcon"));

  ASSERT_TRUE(ui.Harness.Click(std::string(kPanel) + "Music/OnIcon"));
  Frames();
  // Tapping the audible icon first keeps the current level, then writes 0. With 0.5 stored, the
  // restore value becomes 0.5 and the preference 0, and the tap on the muted icon below brings 0.5
  // back.
  EXPECT_FLOAT_EQ(dialog->RestoreMusicVolume, 0.5F);
  EXPECT_FLOAT_EQ(ui.Preferences.MusicVolume(), 0.0F);
  EXPECT_TRUE(Shown("Music/MutedIcon"));
  ASSERT_TRUE(ui.Harness.Click(std::string(kPanel) + "Music/MutedIcon"));
  EXPECT_FLOAT_EQ(ui.Preferences.MusicVolume(), 0.5F);
}

TEST_F(SettingsDialogTest, TheSliderClicksAtMostOnceAPeriodAndOnlyUnderAFinger) {
  (void)Open();
  SettingsDialog* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  // Counts over the whole list of sounds played so far, so the expected numbers add up: 0, then 1,
  // then 2. The name filter keeps other sounds out of the count.
  const auto clicks = [this] {
    long count = 0;
    for (const auto& sound : ui.Harness.Sounds())
      if (sound.name == SettingsDialog::ClickSound) ++count;
    return count;
  };
  // Changes the value from code while no touch is held, as a tap on a muted icon might; such a
  // change stays silent.
  dialog->SoundFxSlider->SetValue(0.4F);
  EXPECT_EQ(clicks(), 0) << "no press, no sample";

  // Stands for a finger on the screen. The first change clicks at once because `LastClipTime`
  // starts at the lowest float, far before the present; the second comes with no time passed and
  // is skipped.
  ui.Harness.HoldTouches(1);
  dialog->SoundFxSlider->SetValue(0.5F);
  dialog->SoundFxSlider->SetValue(0.6F);
  EXPECT_EQ(clicks(), 1) << "two changes within the period";
  // Longer than the default `SoundClipRepeatTime` of 0.3 seconds, so the next change may click
  // again. Raising that default to 0.35 or more would call for a longer step here.
  ui.Harness.Advance(0.35);
  dialog->SoundFxSlider->SetValue(0.7F);
  EXPECT_EQ(clicks(), 2);
  ui.Harness.HoldTouches(0);
}

TEST_F(SettingsDialogTest, EachToggleWritesItsPreferenceAndSwitchesItsIcons) {
  struct Case {
    const char* button;
    const char* breadcrumb;
    float music, sound;
    bool haptics;
    // The haptic expected from the click, or none. The two volume toggles must add nothing to the
    // harness's record.
    std::optional<Engine::HapticPreset> felt;
  };
  const Case cases[] = {
      {"Toggles/MusicToggle/On", "Toggled Music Off", 0, 1, true, std::nullopt},
      {"Toggles/SoundToggle/On", "Toggled SFX Off", 1, 0, true, std::nullopt},
      {"Toggles/HapticsToggle/On", "Toggled Haptics Off", 1, 1, false, Engine::HapticPreset::Failure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The cases share one fixture, so each starts from everything on. Otherwise the music switched
    // off by the first case would fail the second, which expects a music volume of 1.
    ui.Preferences.SetMusicVolume(1);
    ui.Preferences.SetSoundVolume(1);
    ui.Preferences.SetHapticsEnabled(true);
    calls.Log.clear();
    (void)Open();
    // The record of haptics carries over between cases, so compare its growth rather than its
    // size. Only the haptics case may add an entry, even though haptics end up disabled.
    const std::size_t felt = ui.Harness.Haptics().size();
    ASSERT_TRUE(ui.Harness.Click(std::string(kPanel) + c.button));
    EXPECT_FLOAT_EQ(ui.Preferences.MusicVolume(), c.music);
    EXPECT_FLOAT_EQ(ui.Preferences.SoundVolume(), c.sound);
    EXPECT_EQ(ui.Preferences.HapticsEnabled(), c.haptics);
    ASSERT_EQ(ui.Harness.Haptics().size(), felt + (c.felt ? 1 : 0)) << "felt before switching off";
    if (c.felt) {
      EXPECT_EQ(ui.Harness.Haptics().back(), *c.felt);
    }
    // Searched for rather than compared with the whole log, since opening the dialog has already
    // written a breadcrumb.
    EXPECT_NE(std::find(calls.Log.begin(), calls.Log.end(), std::string("breadcrumb ") + c.breadcrumb),
              calls.Log.end());
    Dialog()->Close();
    Frames();
  }
  // Back on: felt after switching on.
  (void)Open();
  // The last case left haptics disabled, so this opening shows the `Off` button that the next line
  // taps.
  const std::size_t felt = ui.Harness.Haptics().size();
  ASSERT_TRUE(ui.Harness.Click(std::string(kPanel) + "Toggles/HapticsToggle/Off"));
  Frames();
  EXPECT_TRUE(ui.Preferences.HapticsEnabled());
  ASSERT_EQ(ui.Harness.Haptics().size(), felt + 1);
  EXPECT_EQ(ui.Harness.Haptics().back(), Engine::HapticPreset::Success);
  EXPECT_TRUE(Shown("Toggles/HapticsToggle/On"));
}

TEST_F(SettingsDialogTest, EachButtonOpensItsEntryAndClosesWhenItLeaves) {
  struct Case {
    const char* button;
    const char* call;
    // Whether the dialog should be gone after the click. Support mail is the one entry here that
    // leaves it open.
    bool closes;
  };
  const Case cases[] = {
      {"Account/CreateAccountButton", "account CreateEmail", true}, {"SignInButton", "account Login", true},
      {"PlayerCard/ProfileButton", "player details", true},         {"SupportButton", "support mail", false},
      {"PrivacySettingsButton", "privacy options", true},           {"PromoCodesButton", "promotion codes", true},
      {"DeveloperSettingsButton", "developer settings", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    calls.Log.clear();
    (void)Open();
    ASSERT_TRUE(ui.Harness.Click(std::string(kPanel) + c.button));
    Frames();
    // The last entry is enough: the log was cleared before opening, and the opening breadcrumb
    // comes ahead of the button's own call.
    EXPECT_EQ(calls.Log.back(), c.call);
    EXPECT_EQ(Dialog() == nullptr, c.closes);
    // Closes what a non-closing entry left behind, so that the next case doesn't find two settings
    // dialogs.
    if (Dialog() != nullptr) Dialog()->Close();
    Frames();
  }
  (void)Open();
  ASSERT_TRUE(ui.Harness.Click(std::string(kPanel) + "TermsButton"));
  ASSERT_TRUE(ui.Harness.Click(std::string(kPanel) + "PrivacyPolicyButton"));
  EXPECT_EQ(ui.Harness.OpenedUrls(),
            (std::vector<std::string>{"https://maker.example/terms-of-use", "https://maker.example/privacy-policy"}));
}

TEST_F(SettingsDialogTest, TheCardShowsThePlayersNameAndPictureAndFollowsAnEdit) {
  MyProfileOnly profiles;
  profiles.me.PlayerId = 4242;
  profiles.me.ScreenName = "Marlow#0042";
  profiles.me.AvatarUrl = "Avatar:Fox";
  // Passes the address of a local, so the order at the end matters: close the dialog, step frames
  // so it lets go of the signal, then clear the locator, all before `profiles` is destroyed.
  ServiceLocator::SetProfiles(&profiles);
  (void)Open();
  ASSERT_NE(Dialog(), nullptr);
  ASSERT_TRUE(Dialog()->MyProfile);
  EXPECT_EQ(ui.Harness.Find(std::string(kPanel) + "PlayerCard/ScreenName").Text(), "Marlow") << "without the suffix";
  EXPECT_EQ(Dialog()->MyProfile->LoadedPictureId(), "4242") << "the player's own picture";
  // The edit and the raise belong together: the label follows the signal. The part from `#` on is
  // again left out of the card.
  profiles.me.ScreenName = "Juniper#0042";
  profiles.updated.Raise(profiles.me);
  Frames();
  EXPECT_EQ(ui.Harness.Find(std::string(kPanel) + "PlayerCard/ScreenName").Text(), "Juniper");
  Dialog()->Close();
  Frames();
  ServiceLocator::SetProfiles(nullptr);
  EXPECT_EQ(profiles.updated.SubscriberCount(), 0U) << "a closed dialog follows nothing";
}

TEST_F(SettingsDialogTest, RestoringPurchasesRestartsTheGameUnderItsOverlay) {
  (void)Open();
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_FALSE(Shown("RestorePurchasesOption")) << "hidden whenever the dialog shows";
  // Called directly because the option that would start it is hidden. The result is false, yet
  // "restart" is still logged, so the restart doesn't depend on the store's answer.
  const Engine::Task<bool> restored = Dialog()->BeginRestorePurchases();
  // Far more than the usual two frames, to let the whole sequence finish before its result is
  // read.
  Frames(30);
  ASSERT_TRUE(restored.IsCompleted());
  EXPECT_FALSE(restored.Result()) << "no store answered";
  EXPECT_EQ(calls.Log, (std::vector<std::string>{"breadcrumb Opened Settings Dialog", "breadcrumb Restored Purchases",
                                                 "restart"}));
}

TEST_F(SettingsDialogTest, DeletingAnAccountAsksFirstAndKeepsTheSettingsBelow) {
  // Declines first, then confirms. After a decline the opening breadcrumb must still be the last
  // entry, which shows that the hook wasn't called; in both runs the settings dialog is still
  // there underneath.
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm);
    calls.Log.clear();
    (void)Open();
    ASSERT_TRUE(ui.Harness.Click(std::string(kPanel) + "DeleteAccountButton"));
    Frames();
    ConfirmDialog* asking = ui.Top<ConfirmDialog>();
    ASSERT_NE(asking, nullptr);
    if (confirm)
      asking->OnConfirmClicked();
    else
      asking->Close();
    Frames();
    EXPECT_EQ(calls.Log.empty() ? "" : calls.Log.back(),
              confirm ? "delete account" : "breadcrumb Opened Settings Dialog");
    ASSERT_NE(Dialog(), nullptr);
    Dialog()->Close();
    Frames();
  }
}

TEST_F(SettingsDialogTest, TheAccountRowFollowsTheCredentials) {
  const std::optional<std::string> cases[] = {std::nullopt, "Signed in as ada@example.org", "Signed in with Google"};
  for (const auto& description : cases) {
    account = description;
    (void)Open();
    // The two parts of the account row exclude each other: with no description the create button
    // shows, with one the panel shows it word for word.
    EXPECT_EQ(Shown("Account/CreateAccountButton"), !description);
    EXPECT_EQ(Shown("Account/ExistingAccountPanel"), description.has_value());
    if (description) {
      EXPECT_EQ(Dialog()->ExistingAccountText->Text(), *description);
    }
    Dialog()->Close();
    Frames();
  }
}

TEST_F(SettingsDialogTest, TheConnectButtonHidesOfflineAndOnceConnected) {
  struct Case {
    bool offline, connected, shown;
  };
  // The feature is unlocked in this fixture, so the button's visibility comes down to the two
  // flags: either one being true hides it.
  for (const Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
    offline = c.offline;
    facebookConnected = c.connected;
    (void)Open();
    EXPECT_EQ(Shown("FBConnectButton"), c.shown) << c.offline << c.connected;
    EXPECT_FALSE(Shown("RestorePurchasesOption"));
    EXPECT_FALSE(Shown("SubscriptionInformation"));
    Dialog()->Close();
    Frames();
  }
}

TEST_F(SettingsDialogTest, AReleaseBuildShowsNoDeveloperItems) {
  SettingsDialog::Hooks().ChatStatus = [] {
    return std::optional<SettingsDialogHooks::ChatReading>({"Connected", 12345, 87});
  };
  (void)Open();
  EXPECT_TRUE(Shown("DeveloperSettingsButton"));
  EXPECT_TRUE(Shown("ChatDebugSection"));
  // The player count is grouped by thousands, so 12345 reads as 12,345.
  EXPECT_EQ(Dialog()->ChatDebugLabel->Text(), "Connected: 12,345 players online. 87ms latency.");
  Dialog()->Close();
  Frames();

  // `ChatStatus` still gives a reading here, so the build flag alone accounts for the hidden chat
  // section.
  SettingsDialog::Hooks().IsReleaseBuild = true;
  (void)Open();
  EXPECT_FALSE(Shown("DeveloperSettingsButton"));
  EXPECT_FALSE(Shown("ChatDebugSection"));
  calls.Log.clear();
  // Calls the handler without its button, to show that the handler checks the build itself and
  // doesn't rely on the button being hidden. The log is cleared first because opening wrote a
  // breadcrumb.
  Dialog()->OnDeveloperSettingsClicked();
  EXPECT_TRUE(calls.Log.empty()) << "nothing opens in a release build";
}

TEST_F(SettingsDialogTest, TheBackKeySavesThePreferencesAndAnswersTrue) {
  Engine::Task<bool> closed = Open();
  Dialog()->SoundFxSlider->SetValue(0.25F);
  ui.UI.OnEscapePressed();  // what the frame loop does on the back key
  Frames();
  ASSERT_TRUE(closed.IsCompleted());
  EXPECT_TRUE(closed.Result());
  EXPECT_EQ(Dialog(), nullptr);
  // A second manager over the same prefs, so the value must have reached the store and not just
  // the manager that the dialog wrote to.
  PlayerPreferencesManager reread(ui.Harness.GetPrefs());
  EXPECT_FLOAT_EQ(reread.SoundVolume(), 0.25F);
}

// Runs the same fixture on content without the three feature templates. It needs a class of its
// own because `TEST_F` creates fixtures through the default constructor, which leaves no way to
// pass `false` from a test.
class SettingsDialogLockedTest : public SettingsDialogTest {
 protected:
  SettingsDialogLockedTest() : SettingsDialogTest(false) {}
};

TEST_F(SettingsDialogLockedTest, LockedFeaturesHideTheirButtons) {
  (void)Open();
  EXPECT_FALSE(Shown("FBConnectButton"));
  EXPECT_FALSE(Shown("PromoCodesButton"));
  EXPECT_FALSE(Shown("LanguageButton"));
}

// The language dialog: its list, and what a tap on a row does.
class LocaleDialogTest : public SettingsDialogTest {
 protected:
  // Lists the codes in the order the tree is walked. Cells with no data or hidden in the hierarchy
  // are left out, so the result matches the rows on show.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (auto* cell : ui.Bindings.UI.Root->GetComponentsInChildren<LocaleDialogCellItem>())
      if (cell->getData() != nullptr && cell->GetNode().ActiveInHierarchy())
        rows.push_back(cell->getData()->LocaleCode);
    return rows;
  }
  // Finds a cell by its code, or gives null. Unlike `Rows()`, it doesn't ask whether the cell is
  // active.
  LocaleDialogCellItem* Row(const std::string& code) const {
    for (auto* cell : ui.Bindings.UI.Root->GetComponentsInChildren<LocaleDialogCellItem>())
      if (cell->getData() != nullptr && cell->getData()->LocaleCode == code) return cell;
    return nullptr;
  }
};

TEST_F(LocaleDialogTest, TheListKeepsTheSupportedOrderWhateverTheCurrentLocale) {
  // "de" is third in the supported list, so moving the current locale to the front would show up
  // as a changed order.
  for (const char* current : {"en-US", "de"}) {
    ui.Preferences.SetLocale(current);
    (void)Open();
    ASSERT_TRUE(ui.Harness.Click(std::string(kPanel) + "LanguageButton"));
    Frames();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"en-US", "fr", "de", "ja"})) << current;
    EXPECT_EQ(Row("fr")->TextLabel->Text(), LocaleUtils::GetLocaleNameInNativeLanguage("fr"));
    ui.Top<LocaleDialog>()->Close();
    Dialog()->Close();
    Frames();
  }
}

TEST_F(LocaleDialogTest, TheCurrentLocaleDoesNothingAndADeclineChangesNothing) {
  ui.Preferences.SetLocale("fr");
  // Opened without the settings dialog, so the log holds no settings breadcrumb and the task
  // belongs to the list itself.
  Engine::Task<bool> closed = LocaleDialog::Display();
  Frames();
  Row("fr")->OnButtonPressed();
  Frames();
  EXPECT_EQ(ui.Top<ConfirmDialog>(), nullptr) << "no question for the current locale";

  Row("ja")->OnButtonPressed();
  Frames();
  ConfirmDialog* asking = ui.Top<ConfirmDialog>();
  ASSERT_NE(asking, nullptr);
  EXPECT_EQ(asking->HeaderText->Text(), "Switch to " + LocaleUtils::GetLocaleNameInNativeLanguage("ja") + "?");
  asking->Close();
  Frames();
  EXPECT_EQ(ui.Preferences.Locale(), "fr");
  EXPECT_TRUE(std::find(calls.Log.begin(), calls.Log.end(), "restart") == calls.Log.end());
  ASSERT_NE(ui.Top<LocaleDialog>(), nullptr) << "the list stays";
  // Declining closes the question but not the list, so the list's task is still pending until the
  // explicit close below.
  EXPECT_FALSE(closed.IsCompleted());
  ui.Top<LocaleDialog>()->Close();
  Frames();
  ASSERT_TRUE(closed.IsCompleted());
  EXPECT_TRUE(closed.Result());
}

TEST_F(LocaleDialogTest, AConfirmedChoiceStoresReloadsAndRestarts) {
  const Common::TempDirectory folder;
  // Gives the prefs a real file before anything is stored, so that the save can be checked on disk
  // afterwards.
  ui.Harness.GetPrefs().Open(folder.Path() / "prefs.json");
  (void)LocaleDialog::Display();
  Frames();
  Row("de")->OnButtonPressed();
  Frames();
  ASSERT_NE(ui.Top<ConfirmDialog>(), nullptr);
  ui.Top<ConfirmDialog>()->OnConfirmClicked();
  Frames();
  EXPECT_EQ(ui.Preferences.Locale(), "de");
  // Compares the whole log, so an extra call or a swapped order fails too.
  EXPECT_EQ(calls.Log, (std::vector<std::string>{"reload de", "restart"})) << "texts reloaded in the new locale first";
  // A separate object that reads the file anew; the harness's own prefs would show the value even
  // if it hadn't been saved.
  Engine::Prefs onDisk;
  onDisk.Open(folder.Path() / "prefs.json");
  EXPECT_EQ(onDisk.GetString(PlayerPreferencesManager::LocaleKey), "de") << "saved before the restart";
}

// Every control of the dialog and of the language list it opens takes a finger's tap, and its taps stay its own,
// at the window's size and the phone sizes; the texts still fit their boxes.
TEST_F(SettingsDialogTest, EveryControlTakesAFingersTapAtEverySize) {
  // Gives these buttons real wording before the dialog opens, so the clipped text check has
  // captions of realistic length to measure.
  for (const auto& [key, text] : {std::pair{"settings_fb_connect", "Connect Facebook"},
                                  std::pair{"settings_privacy_settings", "Privacy settings"},
                                  std::pair{"settings_delete_account", "Delete account"}})
    localizer.SetPhrase(game::General, key, text);
  SettingsDialog::Hooks().ChatStatus = [] {
    return std::optional<SettingsDialogHooks::ChatReading>({"Connected", 321, 64});
  };
  (void)Open();
  std::vector<ScreenSize> sizes{{540, 960}};
  sizes.insert(sizes.end(), std::begin(kPhoneSizes), std::end(kPhoneSizes));
  // Scans whatever is on screen at each size; the name passed in goes into the failure trace and
  // selects nothing. The caller must bring up the right state first, and the last size stays set
  // for the clicks in between.
  const auto check = [&](const char* dialog) {
    for (const ScreenSize& size : sizes) {
      SCOPED_TRACE(std::string(dialog) + " at " + size.Name());
      ui.Harness.SetScreenSize(size.width, size.height);
      Frames();
      EXPECT_THAT(ScreenFindings(ui.Harness, Engine::ScreenScan::Check::TouchTarget), ::testing::IsEmpty());
      EXPECT_THAT(ScreenFindings(ui.Harness, Engine::ScreenScan::Check::Covered), ::testing::IsEmpty());
      EXPECT_THAT(ScreenFindings(ui.Harness, Engine::ScreenScan::Check::ClippedText), ::testing::IsEmpty());
    }
  };
  check("settings");
  // Muted, each slider's handle stands at the track's left end, beside its muted icon.
  ASSERT_TRUE(ui.Harness.Click(std::string(kPanel) + "Music/OnIcon"));
  ASSERT_TRUE(ui.Harness.Click(std::string(kPanel) + "Sound/OnIcon"));
  check("muted");
  ASSERT_TRUE(ui.Harness.Click(std::string(kPanel) + "LanguageButton"));
  check("languages");
}

// Every dialog of the folder, headless at the phone sizes.
TEST_F(SettingsDialogTest, EveryDialogDrawsAtEveryPhoneSize) {
  const std::pair<const char*, const char*> captions[] = {
      {"settings_title", "Settings"},
      {"settings_edit_profile", "Edit"},
      {"settings_music", "Music"},
      {"settings_sound", "Sound"},
      {"settings_haptics", "Vibration"},
      {"settings_sign_in", "Sign in"},
      {"settings_fb_connect", "Connect Facebook"},
      {"settings_support", "Contact support"},
      {"settings_language", "Language"},
      {"settings_terms", "Terms of use"},
      {"settings_privacy_policy", "Privacy policy"},
      {"settings_privacy_settings", "Privacy settings"},
      {"settings_promo_codes", "Promo codes"},
      {"settings_delete_account", "Delete account"},
      {"settings_developer", "Developer"},
      {"close", "Close"},
      {"guild_auto_join_on", "On"},
      {"guild_auto_join_off", "Off"},
  };
  // Set before the dialog opens, so the pictures show readable captions.
  for (const auto& [key, text] : captions) localizer.SetPhrase(game::General, key, text);
  // With a description present, the pictures show the existing account panel in place of the
  // create button.
  account = "Signed in as ada@example.org";
  SettingsDialog::Hooks().ChatStatus = [] {
    return std::optional<SettingsDialogHooks::ChatReading>({"Connected", 321, 64});
  };
  (void)Open();
  for (const ScreenSize size : kPhoneSizes) {
    ui.Harness.SetScreenSize(size.width, size.height);
    Frames();
    // Checks that the picture could be taken, not what it looks like; nothing is compared with a
    // reference.
    EXPECT_TRUE(ui.Harness.Screenshot(Screens() / ("SettingsDialog_" + size.Name() + ".png")));
  }
  // The settings dialog stays open underneath, and the window is still at the last phone size when
  // the click is made.
  ASSERT_TRUE(ui.Harness.Click(std::string(kPanel) + "LanguageButton"));
  for (const ScreenSize size : kPhoneSizes) {
    ui.Harness.SetScreenSize(size.width, size.height);
    Frames();
    EXPECT_TRUE(ui.Harness.Screenshot(Screens() / ("LocaleDialog_" + size.Name() + ".png")));
  }
}

}  // namespace
}  // namespace Vevidu::Game
