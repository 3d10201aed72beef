#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"

namespace Vevidu::Game {

// What the settings dialog reaches above its own layer: the shell, the
// account and social clients, the consent layer and the screens other
// features own. The boot fills it once; tests fill it with records. An empty
// hook is an entry that is not there yet: its button does nothing.
struct SettingsDialogHooks {
  // Release builds hide the developer button and the chat status line; the safe default.
  bool IsReleaseBuild = true;
  // The maker's pages, from the settings; empty hides nothing but opens nothing.
  std::string TermsOfUseUrl;
  std::string PrivacyPolicyUrl;
  // The dotted version with the build padded to three digits; none before the environment is loaded.
  std::function<std::optional<std::string>()> AppVersion;

  std::function<void(const std::string& breadcrumb)> Breadcrumb;
  std::function<void()> Restart;
  // The locale dialog's: the codes offered, in order, and the reload of the texts for the stored locale.
  std::function<std::vector<std::string>()> SupportedLocales;
  std::function<Engine::Task<bool>()> ReloadLocalization;
  std::function<void()> SupportMail;
  // The active account's description when it holds more than the device credential.
  std::function<std::optional<std::string>()> AccountDescription;
  std::function<bool()> SocialOffline;
  std::function<bool()> FacebookConnected;
  // A failed connect tells whether the player had approved the login.
  struct ConnectResult {
    bool Successful = false;
    bool PlayerApproved = false;
  };
  std::function<Engine::Task<ConnectResult>()> ConnectFacebook;
  std::function<bool()> ShouldShowPrivacySettings;
  std::function<void()> OpenPrivacySettings;
  // "CreateEmail" or "Login".
  std::function<void(const std::string& mode)> OpenAccountScreen;
  std::function<void()> OpenPlayerDetails;
  std::function<Engine::Task<void>()> EditProfile;
  std::function<void()> OpenPromotionCodes;
  std::function<void()> OpenDeleteAccount;
  std::function<void()> OpenDeveloperSettings;
  std::function<void()> OpenSubscriptionInformation;
  struct ChatReading {
    std::string SocketStatus;
    std::int64_t PlayersOnline = 0;
    std::int64_t LatencyMilliseconds = 0;
  };
  // None while no chat manager has a latency reading.
  std::function<std::optional<ChatReading>()> ChatStatus;
};

}  // namespace Vevidu::Game
