/*
 * Signs text with one HMAC key and recognises its own signatures later. Blob addresses, chat rooms
 * and promotion vouchers share that key, and the first line of the signed text tells them apart.
 * Sign and Verify meet in Mac: Verify rebuilds a Blob from the request, computes the signature
 * afresh and compares the two. A change to the text Mac builds, or to Escape or Hex beneath it,
 * therefore invalidates the addresses already handed out, as does a new key.
 */
#include "tools/localservices/UrlSigner.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sys/stat.h>

#include <array>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace Vevidu::Tools::LocalServices {

namespace {

// Two lowercase digits a byte, high half first: 0xAF gives "af". Verify compares the digits as
// text, so a signature in uppercase does not match.
std::string Hex(const unsigned char* data, std::size_t size) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < size; ++i) {
    text += digits[data[i] >> 4];
    text += digits[data[i] & 0xF];
  }
  return text;
}

// Percent-escapes everything but unreserved characters, so a name never adds a segment or a query.
std::string Escape(const std::string& text) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, because a byte of 0x80 or more would be negative as a plain char where char is
  // signed, which is outside what isalnum accepts and would index before the digits.
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 0xF];
    }
  }
  return out;
}

// Keeps empty parts: "7/a/" gives "7", "a" and "", and an empty text gives one empty part.
// Verify's count of three thus also refuses extra slashes.
std::vector<std::string> Segments(std::string_view rest) {
  std::vector<std::string> parts;
  while (true) {
    const auto slash = rest.find('/');
    parts.emplace_back(rest.substr(0, slash));
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return parts;
}

// Takes plain digits only, so a sign or a space gives nothing and a blob signed with a negative
// owner or expiry does not verify.
std::optional<std::int64_t> Integer(const std::string& text) {
  // Eighteen digits reach at most 999999999999999999, which fits in 64 bits, so the sum below
  // cannot overflow.
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

UrlSigner::UrlSigner(std::string key) : key_(std::move(key)) {
  // Tests the member, as the parameter has been moved from by now.
  if (key_.empty()) throw std::invalid_argument("The storage host needs a signing key");
}

std::string UrlSigner::LoadOrCreateKey(const std::filesystem::path& file) {
  // The whole file is the key, byte for byte, so a trailing newline added by an editor makes
  // another key. An empty file counts as missing and is replaced.
  if (std::ifstream in(file, std::ios::binary); in) {
    std::string key((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!key.empty()) return key;
  }
  std::array<unsigned char, 32> bytes{};
  // Without this check a failed draw would leave the zeroes of the array as the key.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    throw std::runtime_error("Cannot draw a signing key");
  }
  std::string key = Hex(bytes.data(), bytes.size());
  std::filesystem::create_directories(file.parent_path());
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << key;
  }
  ::chmod(file.c_str(), S_IRUSR | S_IWUSR);
  return key;
}

std::string UrlSigner::Mac(const Blob& blob) const {
  // Newlines cannot occur in the escaped parts, so no two blobs sign the same text.
  const std::string text = blob.Action + "\n" + std::to_string(blob.Owner) + "\n" + Escape(blob.BlobName) + "\n" +
                           Escape(blob.BlobId) + "\n" + std::to_string(blob.Expires);
  return Hmac(text);
}

std::string UrlSigner::SignRoom(const std::string& roomId, std::int64_t playerId) const {
  // A blob's text starts with its action, so no room signs the text of a blob.
  return Hmac("Room\n" + std::to_string(playerId) + "\n" + Escape(roomId));
}

std::string UrlSigner::SignPromotion(const std::string& payload) const {
  // Its own first line, so no voucher signs the text of a blob or a room.
  return Hmac("Promotion\n" + payload);
}

// The buffer has room for the largest digest OpenSSL makes; SHA-256 fills 32 bytes of it and
// reports that in `size`, so the result is 64 digits.
std::string UrlSigner::Hmac(const std::string& text) const {
  std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
  unsigned int size = 0;
  HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()), reinterpret_cast<const unsigned char*>(text.data()),
       text.size(), mac.data(), &size);
  return Hex(mac.data(), size);
}

// Owner 7, name "a b", id "x", action "Get" and expiry 100 give
// "/Blob/7/a%20b/x?Action=Get&Expires=100&Signature=" and the digits. The action goes in as it is,
// and Verify accepts only "Get" and "Post".
std::string UrlSigner::Sign(const Blob& blob) const {
  return std::string(Prefix) + std::to_string(blob.Owner) + "/" + Escape(blob.BlobName) + "/" + Escape(blob.BlobId) +
         "?Action=" + blob.Action + "&Expires=" + std::to_string(blob.Expires) + "&Signature=" + Mac(blob);
}

std::optional<UrlSigner::Blob> UrlSigner::Verify(const std::string& path, const std::string& action,
                                                 const std::string& expires, const std::string& signature) const {
  if (!path.starts_with(Prefix) || (action != "Get" && action != "Post")) return std::nullopt;
  const auto parts = Segments(std::string_view(path).substr(Prefix.size()));
  if (parts.size() != 3) return std::nullopt;
  const auto owner = Integer(parts[0]);
  const auto expiry = Integer(expires);
  if (!owner || !expiry) return std::nullopt;
  // The path arrives decoded: the names are the segments themselves.
  Blob blob{*owner, parts[1], parts[2], action, *expiry};
  const std::string expected = Mac(blob);
  // The lengths are compared first because CRYPTO_memcmp reads the same number of bytes from both
  // sides. Its running time does not depend on where they differ, unlike that of ==.
  if (signature.size() != expected.size() || CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) != 0) {
    return std::nullopt;
  }
  return blob;
}

}  // namespace Vevidu::Tools::LocalServices
