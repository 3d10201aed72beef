/*
 * Sets up everything a profile screen needs in one object: the constructor loads the texts,
 * registers the templates, creates the player's profile and points the global profile hooks at its
 * own members. Tests change those members, drive the screens with `Frames`, then read `requests`.
 * The hooks are shared by the whole process, so one world should exist at a time.
 */
#pragma once

// Test support for the profile screens: the UI test bed over a player made
// from a small pack, the real General sheet, the profile templates, and the
// social layer as records: the current profile, the avatar list and the
// screen-name requests with their scripted answer.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/testing/FakeLocalizer.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "content/testing/BakedSheets.h"
#include "features/profile/ProfileServices.h"
#include "features/profile/ProfileTemplates.h"
#include "game/player/tuning_global.pb.h"
#include "game/templates/content_localization.pb.h"
#include "player/testing/PlayerTestBed.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/LocalizationSheet.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {

// A pack with the global tuning and the named features, each unlocked for everyone.
inline TestContentPack ProfilePack(std::initializer_list<std::int32_t> features = {},
                                   const game::GlobalTuningComponent& global = {}) {
  // Each feature gets an empty feature component and a name from its number: 7 becomes
  // `e_feature_7`.
  TestContentPack pack;
  *pack.Add(KnownETs::GlobalTuningEtid, "e_global_tuning").mutable_components()->mutable_global_tuning() = global;
  for (const std::int32_t feature : features)
    pack.Add(feature, "e_feature_" + std::to_string(feature), {game::Feature}).mutable_components()->mutable_feature();
  return pack;
}

struct ScreenNameRequest {
  std::string Name;
  std::string Avatar;
  bool operator==(const ScreenNameRequest&) const = default;
};

// Lets gtest print the name and avatar when a comparison fails.
inline std::ostream& operator<<(std::ostream& out, const ScreenNameRequest& request) {
  return out << "{" << request.Name << ", " << request.Avatar << "}";
}

class ProfileTestWorld {
 public:
  explicit ProfileTestWorld(const TestContentPack& pack = ProfilePack(), Engine::HarnessConfig config = {})
      : ui(config), player(pack) {
    Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
    LoadSheet();
    RegisterProfileTemplates();
    me = std::make_shared<Services::Social::PlayerProfile>();
    me->PlayerId = player.Record().id();
    me->ScreenName = "Ada#1234";
    me->AvatarUrl = "Avatar:Owl";
    ProfileServices& hooks = ProfileServices::Hooks();
    // Drops whatever an earlier test left before the new hooks go in.
    hooks = {};
    // The lambdas read the members when called, so a test may replace `me`, `avatars` or `reply`
    // after construction.
    hooks.Me = [this] { return me; };
    hooks.AvailableProfileImages = [this] { return avatars; };
    hooks.UpdateScreenName = [this](std::string name, std::string avatar) {
      requests.push_back({std::move(name), std::move(avatar)});
      // The task is already complete and carries the reply as it stands at this moment, so script
      // `reply` before the request is made.
      return Engine::Task<Services::Social::UpdateScreenNameResult>::FromResult(reply);
    };
  }
  // The hooks capture `this`, so they must not outlive the world. For the same reason it cannot be
  // copied.
  ~ProfileTestWorld() { ProfileServices::Hooks() = {}; }
  ProfileTestWorld(const ProfileTestWorld&) = delete;
  ProfileTestWorld& operator=(const ProfileTestWorld&) = delete;

  // Each round draws the interface first and then updates the player.
  void Frames(int count = 3) {
    for (int i = 0; i < count; ++i) {
      ui.Harness.Frame();
      player.Manager().Update();
    }
  }
  static std::string Text(const char* key) { return Common::Loc::alize(game::General, key); }
  static std::filesystem::path Screens() {
    auto path = std::filesystem::current_path() / "screens" / "profile";
    std::filesystem::create_directories(path);
    return path;
  }
  void SaveAtEachPhoneSize(const std::string& name) {
    for (const ScreenSize size : kPhoneSizes) {
      ui.Harness.SetScreenSize(size.width, size.height);
      // Gives the layout time to settle at the new size before the picture is taken. A failed
      // screenshot is recorded without stopping the remaining sizes.
      Frames();
      EXPECT_TRUE(ui.Harness.Screenshot(Screens() / (name + "_" + size.Name() + ".png")));
    }
  }

  UiTestBed ui;
  PlayerTestBed player;
  Common::FakeLocalizer localizer;
  std::shared_ptr<Services::Social::PlayerProfile> me;
  // Three of the five canned avatars' names, each after `Avatar:`.
  std::vector<std::string> avatars = {"Avatar:Fox", "Avatar:Owl", "Avatar:Heron"};
  std::vector<ScreenNameRequest> requests;
  Services::Social::UpdateScreenNameResult reply{.Successful = true};

 private:
  // The sheet folder comes from a macro the build has to define.
  void LoadSheet() { Testing::LoadBakedSheet(localizer, game::General, VEVIDU_SHEETS_DIR); }
};

}  // namespace Vevidu::Game
