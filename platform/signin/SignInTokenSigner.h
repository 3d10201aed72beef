#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Platform::SignIn {

// The credentials the sign-in stand-ins hand out and the local services
// check: "<provider>.<subject>.<expires>.<mac>", the MAC an HMAC-SHA256 in
// hexadecimal over the first three parts under a key of the local settings
// (never a constant in source, never logged). A token names its provider, so
// one network's token is no credential of another.
class SignInTokenSigner {
 public:
  // Faults (std::invalid_argument) on an empty key.
  explicit SignInTokenSigner(std::string key);

  // `subject` must be letters and digits only; faults otherwise.
  std::string Mint(const std::string& provider, const std::string& subject, std::int64_t expiresUnix) const;
  // The subject of a token of `provider` that verifies and has not expired at `nowUnix`.
  std::optional<std::string> Read(const std::string& provider, const std::string& token, std::int64_t nowUnix) const;

 private:
  std::string Mac(const std::string& text) const;

  std::string key_;
};

}  // namespace Platform::SignIn
