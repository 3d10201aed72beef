#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/signin/LocalSignInUsers.h"

struct sqlite3;

namespace Platform::SignIn {
class SignInTokenSigner;
}

namespace Vevidu::Tools::LocalServices {

class ServiceStore;

// The social service's "SocialNetwork" action: connects the caller's profile
// to the local Facebook user whose sign-in token the request carries (the
// classic "Facebook" or the "FacebookLimited" form). A Facebook user belongs
// to one profile at a time; taking it from another profile needs the
// classic form's "Confirm". The seeded friendships of the Facebook user
// become friendships (follows both ways) with the players connected to those
// friends. The Facebook details are the seed's, never the request's.
class SocialNetworkConnects {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr std::int32_t RequestParseError = 1002;
  static constexpr std::int32_t AlreadyConnected = 13005;

  // What the connect needs of the social exchange it runs in.
  struct Caller {
    sqlite3* Db = nullptr;
    std::int64_t PlayerId = 0;
    // A player's profile as the caller is shown it, after the connect's changes.
    std::function<Json(std::int64_t)> Profile;
  };

  // The seed "signin.json" of `seedsDirectory`; without it nobody can connect.
  SocialNetworkConnects(ServiceStore& store, const std::filesystem::path& seedsDirectory);

  // The reply of one request; `signer` checks the tokens (none: every connect is refused).
  Json Connect(const Caller& caller, const Json& body, const Platform::SignIn::SignInTokenSigner* signer,
               std::int64_t nowUnix) const;
  // The "SocialNetworkSettings" object of a connected player; none for one not connected.
  std::optional<Json> SettingsOf(sqlite3* db, std::int64_t playerId) const;

 private:
  Json FacebookUserJson(const Platform::SignIn::LocalFacebookUser& user) const;

  Platform::SignIn::LocalSignInUsers users_;
};

}  // namespace Vevidu::Tools::LocalServices
