/*
 * Mints and reads tokens whose fields are joined by dots and closed by a keyed MAC. Mint signs the
 * text of the first three fields; Read recomputes the MAC over everything before the last dot and
 * looks at the fields only once it matches. A refused token gives nullopt without a reason,
 * whereas an empty key or an unfit field in Mint throws.
 */
#include "platform/signin/SignInTokenSigner.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include <utility>

namespace Platform::SignIn {
namespace {

// Keeps dots out of provider and subject, so the separators Read finds are the ones Mint wrote.
// The character is taken as unsigned because isalnum is undefined for negative values.
bool Plain(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

}  // namespace

SignInTokenSigner::SignInTokenSigner(std::string key) : key_(std::move(key)) {
  if (key_.empty()) throw std::invalid_argument("The sign-in signing key is empty");
}

std::string SignInTokenSigner::Mac(const std::string& text) const {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()),
           reinterpret_cast<const unsigned char*>(text.data()), text.size(), mac, &length) == nullptr) {
    throw std::runtime_error("Cannot sign a sign-in token");
  }
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    // The high half goes first: byte 0x3A becomes "3a", and the 32 bytes of SHA-256 become 64
    // characters.
    hex += digits[mac[i] >> 4];
    hex += digits[mac[i] & 0xF];
  }
  return hex;
}

std::string SignInTokenSigner::Mint(const std::string& provider, const std::string& subject,
                                    std::int64_t expiresUnix) const {
  if (!Plain(provider) || !Plain(subject)) throw std::invalid_argument("A sign-in token part is not plain");
  const std::string text = provider + "." + subject + "." + std::to_string(expiresUnix);
  return text + "." + Mac(text);
}

std::optional<std::string> SignInTokenSigner::Read(const std::string& provider, const std::string& token,
                                                   std::int64_t nowUnix) const {
  const auto last = token.rfind('.');
  if (last == std::string::npos) return std::nullopt;
  const std::string text = token.substr(0, last);
  const std::string mac = token.substr(last + 1);
  const std::string expected = Mac(text);
  // The sizes are compared first because CRYPTO_memcmp reads the same count from both buffers. Its
  // running time does not depend on where they differ.
  if (mac.size() != expected.size() || CRYPTO_memcmp(mac.data(), expected.data(), mac.size()) != 0) {
    return std::nullopt;
  }
  const auto first = text.find('.');
  // Without a first dot the search starts at npos and fails too; npos + 1 would wrap round to 0.
  const auto second = text.find('.', first == std::string::npos ? first : first + 1);
  if (first == std::string::npos || second == std::string::npos) return std::nullopt;
  if (text.substr(0, first) != provider) return std::nullopt;
  const std::string expires = text.substr(second + 1);
  std::int64_t expiresUnix = 0;
  const auto [end, error] = std::from_chars(expires.data(), expires.data() + expires.size(), expiresUnix);
  // from_chars stops at the first character that is no digit, so "12x" would pass as 12 without
  // the check on end.
  if (error != std::errc() || end != expires.data() + expires.size() || expiresUnix < nowUnix) return std::nullopt;
  return text.substr(first + 1, second - first - 1);
}

}  // namespace Platform::SignIn
