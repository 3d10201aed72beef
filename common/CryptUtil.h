#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Vevidu::Common {

// Cipher text that cannot be decrypted: truncated, not whole blocks, or made
// with another passphrase or salt.
class CryptographicException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The cipher of the local player save. Its construction is fixed so that one
// install reads what the last one wrote: AES-256-CBC with PKCS#7 padding, key
// and IV the first 32 and next 16 bytes of PBKDF2-HMAC-SHA1 (1000 iterations)
// over the passphrase's UTF-8 bytes and the 13-byte salt; plain text is
// UTF-16LE without a byte-order mark; cipher text is the raw blocks alone.
// The same IV serves every message, so equal texts give equal bytes.
//
// Passphrase and salt are secrets: both come from the build's settings (the
// environment record) and are handed in here, never written in code or logs.
class CryptUtil {
 public:
  static constexpr std::size_t SaltLength = 13;
  using Salt = std::array<std::uint8_t, SaltLength>;

  CryptUtil(std::string_view key, const Salt& salt);
  ~CryptUtil();
  CryptUtil(const CryptUtil&) = delete;
  CryptUtil& operator=(const CryptUtil&) = delete;

  // Empty text gives no bytes at all, not a block of padding.
  std::vector<std::uint8_t> Encrypt(std::string_view plainText) const;
  // Throws CryptographicException for bytes it cannot decrypt.
  std::string Decrypt(std::span<const std::uint8_t> bytes) const;
  // Wipes the key; any later call throws std::logic_error.
  void Dispose();

 private:
  struct Encryptor;
  const Encryptor& Usable() const;

  std::unique_ptr<Encryptor> encryptor_;
};

}  // namespace Vevidu::Common
