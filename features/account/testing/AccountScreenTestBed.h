#pragma once

// Test support: the account screen and dialogs over the UI test bed, a new
// player, the English sheets and recording hooks. Each hook call is logged
// as one line and answers what the test put in `answers`; a test that needs
// a call to wait installs a hook of its own that answers later.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/testing/FakeLocalizer.h"
#include "common/text/Loc.h"
#include "common/view/IProfileManager.h"
#include "content/testing/BakedSheets.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "features/account/AccountHooks.h"
#include "features/account/AccountTemplates.h"
#include "features/account/CreateAccountScreenView.h"
#include "features/profile/ProfileTemplates.h"
#include "features/settings/SettingsDialog.h"
#include "features/settings/SettingsTemplates.h"
#include "game/templates/content_localization.pb.h"
#include "player/testing/PlayerTestBed.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/LocalizationSheet.h"
#include "ui/scenes/MainScene.h"
#include "ui/testing/UiTestBed.h"

#ifndef VEVIDU_SHEETS_DIR
#error "VEVIDU_SHEETS_DIR must name the English sheets"
#endif

namespace Vevidu::Game::Testing {

// The local player's profile and the canned avatars on offer.
class AccountProfiles : public Common::IProfileManager {
 public:
  std::vector<std::string> AvailableProfileImages() const override { return images; }
  const Common::PlayerProfile& Me() const override { return me; }
  std::vector<std::int64_t> ReportedProfilePictures() const override { return {}; }
  Engine::Task<std::optional<std::string>> GetCustomProfilePictureUrl(std::int64_t /*playerId*/) override {
    return Engine::Task<std::optional<std::string>>::FromResult(std::nullopt);
  }

  Common::PlayerProfile me;
  std::vector<std::string> images;
};

inline TestContentPack AccountContent(bool features) {
  TestContentPack pack;
  pack.Add(KnownETs::Coins, "e_resource_coins");
  if (!features) return pack;
  for (const std::int32_t id : {KnownETs::FeatureFacebookConnect, KnownETs::FeatureAppleConnect,
                                KnownETs::FeatureGoogleConnect, KnownETs::FeatureLocalization})
    pack.Add(id, "e_feature_" + std::to_string(id)).mutable_components()->mutable_feature();
  return pack;
}

class AccountScreenTestBed : public ::testing::Test {
 protected:
  // Pixels are drawn only for the tests that save pictures.
  explicit AccountScreenTestBed(bool features = true, bool raster = false)
      : ui(Engine::HarnessConfig{.raster = raster}), player(AccountContent(features)) {
    LoadSheets();
    RegisterSettingsTemplates();
    RegisterProfileTemplates();
    RegisterAccountTemplates();
    profiles.me.PlayerId = PlayerTestBed::PlayerId;
    profiles.me.ScreenName = "Ada#1234";
    profiles.me.AvatarUrl = "Avatar:Fox";
    profiles.images = {"Fox", "Owl", "Heron", "Badger", "Lantern"};
    ServiceLocator::SetProfiles(&profiles);
    InstallHooks();
  }
  ~AccountScreenTestBed() override {
    AccountHooks::Installed() = {};
    SettingsDialog::Hooks() = {};
    ServiceLocator::SetProfiles(nullptr);
  }

  static std::string General(const char* key) { return Common::Loc::alize(game::General, key); }

  void Frames(int count = 3) {
    for (int i = 0; i < count; ++i) {
      ui.Harness.Frame();
      player.Manager().Update();
    }
  }
  // Long enough for the overlay's fades and the panels'.
  void Settle() {
    for (int i = 0; i < 12; ++i) {
      ui.Harness.Advance(0.1);
      player.Manager().Update();
    }
  }

  CreateAccountScreenView& Show(CreateAccountScreenArgs args) {
    if (scene == nullptr)
      scene = dynamic_cast<MainScene*>(ui.Harness.Await(ui.UI.LoadScene("MainScene", nullptr, true)));
    ScreenView* shown = ui.Harness.Await(scene->BeginShowScreenAsync(CreateAccountScreenView::Id, args, true, false,
                                                                     ScreenView::TransitionType::Swipe, ""));
    Settle();
    calls.clear();
    return dynamic_cast<CreateAccountScreenView&>(*shown);
  }

  // The visible panel's name.
  static std::string ActivePanel(const CreateAccountScreenView& screen) {
    return screen.ActiveContainer() != nullptr ? screen.ActiveContainer()->GetNode().Name() : std::string();
  }
  static void Type(const Engine::Ref<Engine::InputField>& input, const std::string& text) { input->SetText(text); }
  bool Called(const std::string& line) const { return std::find(calls.begin(), calls.end(), line) != calls.end(); }
  // The log without the lines of the first-match and save hooks.
  std::vector<std::string> ServiceCalls() const {
    std::vector<std::string> service;
    for (const auto& line : calls)
      if (line != "first match" && line != "force save") service.push_back(line);
    return service;
  }

  UiTestBed ui;
  PlayerTestBed player;
  Common::FakeLocalizer localizer;
  AccountProfiles profiles;
  MainScene* scene = nullptr;
  std::vector<std::string> calls;
  // The answer of each hook by its log line's first word.
  std::map<std::string, AccountCallResult> answers;
  std::map<std::string, SocialSignInResult> social;
  bool appleSupported = true;

 private:
  AccountCallResult Answer(const std::string& line) {
    calls.push_back(line);
    const auto found = answers.find(line.substr(0, line.find(' ')));
    return found != answers.end() ? found->second : AccountCallResult{true, 0, false};
  }
  SocialSignInResult SocialAnswer(const std::string& network) {
    calls.push_back(network);
    const auto found = social.find(network);
    return found != social.end() ? found->second : SocialSignInResult{{true, 0, false}, false, ""};
  }

  void InstallHooks() {
    AccountHooks& hooks = AccountHooks::Installed();
    hooks = {};
    hooks.AttachEmail = [this](std::string email) -> Engine::Task<AccountCallResult> {
      co_return Answer("attach " + email);
    };
    hooks.LoginToUserAccount = [this](std::string email, std::string password) -> Engine::Task<AccountCallResult> {
      co_return Answer("login " + email + " " + password);
    };
    hooks.SendEmailRecovery = [this](std::string email) -> Engine::Task<AccountCallResult> {
      co_return Answer("recover " + email);
    };
    hooks.ChangePasswordWithToken = [this](std::string token, std::string hash,
                                           std::string password) -> Engine::Task<AccountCallResult> {
      co_return Answer("password " + token + " " + hash + " " + password);
    };
    hooks.DeleteUserAccount = [this]() -> Engine::Task<AccountCallResult> { co_return Answer("delete"); };
    hooks.UpdateScreenName = [this](std::string name,
                                    std::optional<std::string> avatar) -> Engine::Task<AccountCallResult> {
      co_return Answer("name [" + name + "] " + avatar.value_or("none"));
    };
    hooks.FacebookLogin = [this]() -> Engine::Task<SocialSignInResult> { co_return SocialAnswer("facebook"); };
    hooks.AppleLogin = [this]() -> Engine::Task<SocialSignInResult> { co_return SocialAnswer("apple"); };
    hooks.GoogleLogin = [this]() -> Engine::Task<SocialSignInResult> { co_return SocialAnswer("google"); };
    hooks.AppleSupported = [this] { return appleSupported; };
    hooks.ForceSave = [this] { calls.emplace_back("force save"); };
    hooks.BeginPlayFtueMatch = [this] { calls.emplace_back("first match"); };
    SettingsDialogHooks& settings = SettingsDialog::Hooks();
    settings = {};
    settings.IsReleaseBuild = false;
    settings.Restart = [this] { calls.emplace_back("restart"); };
    settings.SupportedLocales = [] { return std::vector<std::string>{"en-US", "fr", "de"}; };
    settings.ReloadLocalization = [this]() -> Engine::Task<bool> {
      calls.push_back("reload " + ui.Preferences.Locale());
      co_return true;
    };
  }

  void LoadSheets() {
    for (const game::LocalizationSheet sheet : {game::General, game::Embedded, game::System})
      LoadBakedSheet(localizer, sheet, VEVIDU_SHEETS_DIR);
  }
};

}  // namespace Vevidu::Game::Testing
