#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/text/ILocalizer.h"
#include "common/time/DateTime.h"
#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"

namespace Vevidu::Services::Links {
class LinkManager;
}

namespace Vevidu::Game {

// The player's personal invite link: makes sure one exists and has not long
// expired, and builds the share texts that carry its address. The link and
// its expiry live in the player record and change only through
// SaveInviteLinkCommand. The link client, when given, must outlive it.
class PersonalInviteLinkManager {
 public:
  static constexpr std::string_view SourceEmail = "e";
  static constexpr std::string_view SourceSMS = "p";
  static constexpr std::string_view SourceCopy = "c";
  static constexpr std::string_view SourceShare = "s";
  static constexpr std::string_view InviteAction = "AppAction=InvitedByPlayer&PlayerId=";

  struct Settings {
    // The web host of share addresses, with its scheme and a closing slash.
    std::string HostName;
    std::int32_t AppId = 0;
  };

  PersonalInviteLinkManager(Services::Links::LinkManager* links, Settings settings)
      : links_(links), settings_(std::move(settings)) {}

  // True when a link was asked for, whether or not the service gave one.
  Engine::Task<bool> GenerateInviteLinkIfRequired();
  bool HasShareableLink() const;
  static std::string ShortSourceToLongSource(std::string_view shortSource);
  // `localizationKey` names a sheet and key of the caller's; without one the
  // General sheet's plain or html invite text is used.
  struct LocalizationKey {
    std::int32_t Sheet = 0;
    std::string Key;
  };
  std::string GetShareBody(std::string_view source, bool html, const std::optional<LocalizationKey>& localizationKey,
                           const Common::LocSubstitutions* locSubs) const;

 private:
  Services::Links::LinkManager* links_;
  Settings settings_;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
