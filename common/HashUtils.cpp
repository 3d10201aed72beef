/*
 * Turns text or bytes into hexadecimal digests through OpenSSL's one-shot digest call. The public
 * functions differ in algorithm, letter case and, for MD5 of text, a conversion to ASCII first;
 * Digest and Hex do the shared work.
 */
#include "common/HashUtils.h"

#include <openssl/evp.h>

#include <stdexcept>
#include <vector>

#include "common/text/Utf16.h"

namespace Vevidu::Common {

namespace {

std::string Hex(std::span<const unsigned char> digest, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string hex;
  hex.reserve(digest.size() * 2);
  for (const unsigned char byte : digest) {
    // High half first: byte 0x3A becomes "3A" or "3a".
    hex.push_back(digits[byte >> 4]);
    hex.push_back(digits[byte & 0x0F]);
  }
  return hex;
}

std::string Digest(const EVP_MD* type, const void* data, std::size_t size, bool upper) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(data, size, digest, &length, type, nullptr) != 1) throw std::runtime_error("Digest failed");
  // Only the first length bytes were filled in; the buffer is sized for the largest digest.
  return Hex({digest, length}, upper);
}

}  // namespace

std::string HashUtils::CreateMD5(std::string_view input) {
  std::vector<std::uint8_t> ascii;
  // "é" is two bytes in UTF-8 but one UTF-16 unit, so it adds a single "?".
  for (const char16_t unit : Utf16::FromUtf8(input))
    ascii.push_back(unit < 0x80 ? static_cast<std::uint8_t>(unit) : '?');
  return CreateMD5(std::span<const std::uint8_t>(ascii));
}

std::string HashUtils::CreateMD5(std::span<const std::uint8_t> inputBytes) {
  return Digest(EVP_md5(), inputBytes.data(), inputBytes.size(), true);
}

std::string HashUtils::SHA256(std::string_view data) { return Digest(EVP_sha256(), data.data(), data.size(), false); }

std::string HashUtils::SHA1(std::string_view data) { return Digest(EVP_sha1(), data.data(), data.size(), false); }

}  // namespace Vevidu::Common
