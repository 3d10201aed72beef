#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/localservices/ServiceExchange.h"

struct sqlite3;

namespace Platform::SignIn {
class SignInTokenSigner;
}

namespace Vevidu::Tools::LocalServices {

class ServiceStore;

// "/Identity": user accounts with their credentials and one game account per
// app, in tables of their own in the host's store. Session tokens are random
// and expire UserTokenLifetime after their last use: the game takes its tokens
// at start-up and keeps them for the run, so a session it goes on using stays
// live however long the run lasts. Each sign-in has a session of its own, so
// signing in on one device leaves the others signed in. Passwords are kept only as salted
// PBKDF2 hashes. A wrong password is answered like an unknown address. A
// deleted account is only marked, so that its next refresh or login answers
// "deleted". Mails go to an outbox table; a recovery mail's link is the only
// place its reset token and hash ever appear. The social network connects
// take only tokens signed with the sign-in key that the sign-in stand-ins
// share with the service.
// Safe to call from the connection threads.
class IdentityRoute {
 public:
  static constexpr std::chrono::hours UserTokenLifetime{24 * 30};
  static constexpr std::chrono::minutes ResetTokenLifetime{60};
  static constexpr int Pbkdf2Iterations = 310000;

  struct Mail {
    std::string Address;
    // "confirm" or "recover".
    std::string Kind;
    std::string Body;
  };

  // Without a sign-in key every social network connect is refused.
  explicit IdentityRoute(ServiceStore& store, const std::string& signInKey = {});
  ~IdentityRoute();
  IdentityRoute(const IdentityRoute&) = delete;
  IdentityRoute& operator=(const IdentityRoute&) = delete;

  ServiceReply Handle(const ServiceRequest& request, std::chrono::system_clock::time_point now);

  // The text a refresh of the account answers under "overrides".
  void SetOverrides(std::int64_t userAccountId, const std::string& overrides);
  std::vector<Mail> Outbox() const;
  // The game account a game session token belongs to, for the other services; none for an unknown token.
  std::optional<std::int64_t> GameAccountForToken(const std::string& gameSessionToken) const;
  enum class UserSession { Valid, Expired, Unknown };
  // Whether a user session token is live and is that of the game account's user; a live one is used, and
  // lives on for UserTokenLifetime from now at least.
  UserSession UserSessionOf(const std::string& userSessionToken, std::int64_t gameAccountId,
                            std::chrono::system_clock::time_point now);
  // Whether the user that owns the game account deleted their account; for a
  // route working inside its own transaction of the same store.
  static bool IsGameAccountDeleted(sqlite3* db, std::int64_t gameAccountId);
  // Checks the sign-in stand-ins' tokens for the social service as well; none without a key.
  const Platform::SignIn::SignInTokenSigner* SignInSigner() const { return signIn_.get(); }
  // The link scheme of a recovery mail: the game's own, with the token and hash as query pairs.
  static constexpr const char* ResetLinkPrefix = "pellmora://reset-password?";

 private:
  ServiceStore& store_;
  std::unique_ptr<Platform::SignIn::SignInTokenSigner> signIn_;
};

}  // namespace Vevidu::Tools::LocalServices
