/*
 * Turns text into the bytes of the save cipher and back. The constructor derives key and IV once
 * and keeps them in the Encryptor; Encrypt converts UTF-8 to UTF-16LE before it runs the cipher,
 * and Decrypt undoes the two steps in reverse. Both ask Usable for the key first, so a disposed
 * object throws before it looks at its input.
 */
#include "common/CryptUtil.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <limits>

#include "common/text/Utf16.h"

namespace Vevidu::Common {

namespace {

// These three values shape the derived key and the block layout; changing one makes saves already
// written unreadable.
constexpr int kIterations = 1000;
constexpr std::size_t kKeyLength = 32;
constexpr std::size_t kBlockLength = 16;

// Frees the OpenSSL context on every path out of a call.
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// OpenSSL counts in int; anything near that is no save file.
void CheckLength(std::size_t size) {
  // Two blocks are held back so that the length plus a block of padding still fits in an int.
  if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()) - 2 * kBlockLength) {
    throw std::length_error("Too much data for the save cipher");
  }
}

CipherContext NewContext() {
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context) throw std::bad_alloc();
  return context;
}

// The low byte goes first whatever the machine's byte order: "abc" becomes 61 00 62 00 63 00.
std::vector<std::uint8_t> ToUtf16LittleEndian(std::string_view text) {
  const std::u16string units = Utf16::FromUtf8(text);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(units.size() * 2);
  for (const char16_t unit : units) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return bytes;
}

std::string FromUtf16LittleEndian(std::span<const std::uint8_t> bytes) {
  std::u16string units;
  units.reserve(bytes.size() / 2 + 1);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    units.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
  }
  // Adds a replacement character instead of dropping the odd byte silently.
  if (bytes.size() % 2 != 0) units.push_back(u'\uFFFD');  // a dangling half unit
  return Utf16::ToUtf8(units);
}

}  // namespace

struct CryptUtil::Encryptor {
  std::array<std::uint8_t, kKeyLength> key{};
  std::array<std::uint8_t, kBlockLength> iv{};

  // OPENSSL_cleanse is used because a plain fill just before the memory is freed may be optimised
  // away.
  ~Encryptor() {
    OPENSSL_cleanse(key.data(), key.size());
    OPENSSL_cleanse(iv.data(), iv.size());
  }
};

CryptUtil::CryptUtil(std::string_view key, const Salt& salt) : encryptor_(std::make_unique<Encryptor>()) {
  // One derivation gives 48 bytes: the first 32 are the key, the last 16 the IV.
  std::array<std::uint8_t, kKeyLength + kBlockLength> derived{};
  const int ok = PKCS5_PBKDF2_HMAC(key.data(), static_cast<int>(key.size()), salt.data(), static_cast<int>(salt.size()),
                                   kIterations, EVP_sha1(), static_cast<int>(derived.size()), derived.data());
  if (ok != 1) throw CryptographicException("Could not derive the save cipher's key");
  std::copy_n(derived.begin(), kKeyLength, encryptor_->key.begin());
  std::copy_n(derived.begin() + kKeyLength, kBlockLength, encryptor_->iv.begin());
  OPENSSL_cleanse(derived.data(), derived.size());
}

// Defined here because unique_ptr needs the complete Encryptor to delete it.
CryptUtil::~CryptUtil() = default;

// Destroying the Encryptor wipes key and IV; a second call finds nothing to do.
void CryptUtil::Dispose() { encryptor_.reset(); }

const CryptUtil::Encryptor& CryptUtil::Usable() const {
  if (!encryptor_) throw std::logic_error("The save cipher was disposed");
  return *encryptor_;
}

std::vector<std::uint8_t> CryptUtil::Encrypt(std::string_view plainText) const {
  const Encryptor& encryptor = Usable();
  if (plainText.empty()) return {};
  const std::vector<std::uint8_t> plain = ToUtf16LittleEndian(plainText);
  CheckLength(plain.size());
  // Padding adds 1 to 16 bytes, so one extra block is always enough.
  std::vector<std::uint8_t> cipher(plain.size() + kBlockLength);
  auto context = NewContext();
  int written = 0;
  int last = 0;
  const bool ok =
      EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, encryptor.key.data(), encryptor.iv.data()) == 1 &&
      EVP_EncryptUpdate(context.get(), cipher.data(), &written, plain.data(), static_cast<int>(plain.size())) == 1 &&
      EVP_EncryptFinal_ex(context.get(), cipher.data() + written, &last) == 1;
  if (!ok) throw CryptographicException("Encryption failed");
  // Cuts the buffer to what was written: 6 plain bytes give 0 from the update and 16 from the
  // final step.
  cipher.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
  return cipher;
}

std::string CryptUtil::Decrypt(std::span<const std::uint8_t> bytes) const {
  const Encryptor& encryptor = Usable();
  if (bytes.empty()) return {};
  CheckLength(bytes.size());
  // Checked up front so that a truncated input gets its own message.
  if (bytes.size() % kBlockLength != 0) throw CryptographicException("The input data is not a complete block.");
  std::vector<std::uint8_t> plain(bytes.size() + kBlockLength);
  auto context = NewContext();
  int written = 0;
  int last = 0;
  if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, encryptor.key.data(), encryptor.iv.data()) != 1 ||
      EVP_DecryptUpdate(context.get(), plain.data(), &written, bytes.data(), static_cast<int>(bytes.size())) != 1) {
    throw CryptographicException("Decryption failed");
  }
  // The padding is checked only in this step, which is where a wrong key usually shows.
  if (EVP_DecryptFinal_ex(context.get(), plain.data() + written, &last) != 1) {
    // Wipes the partly decrypted text before the buffer is freed.
    OPENSSL_cleanse(plain.data(), plain.size());
    throw CryptographicException("Padding is invalid and cannot be removed.");
  }
  plain.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
  return FromUtf16LittleEndian(plain);
}

}  // namespace Vevidu::Common
