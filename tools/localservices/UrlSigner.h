#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Vevidu::Tools::LocalServices {

// The signed blob addresses of the storage host: "/Blob/<owner>/<blob
// name>/<blob id>?Action=<Get|Post>&Expires=<Unix seconds>&Signature=<hex>",
// the signature an HMAC-SHA256 over the action, owner, names and expiry with
// the host's key. The key is a setting of the host, never part of the source.
class UrlSigner {
 public:
  static constexpr std::string_view Prefix = "/Blob/";
  // The request headers of an upload that the blob host keeps and gives back with the blob.
  static constexpr std::string_view MetaHeaderPrefix = "X-Blob-Meta-";

  struct Blob {
    std::int64_t Owner = 0;
    std::string BlobName;
    std::string BlobId;
    // "Get" or "Post".
    std::string Action;
    std::int64_t Expires = 0;
  };

  explicit UrlSigner(std::string key);

  // The key in `file`, made (32 random bytes, readable by the owner only) when
  // the file does not exist yet.
  static std::string LoadOrCreateKey(const std::filesystem::path& file);

  // Path and query of the signed address.
  std::string Sign(const Blob& blob) const;
  // The blob a path and its query name, when the signature is this host's
  // and the action is the one signed; the expiry is the caller's to check.
  std::optional<Blob> Verify(const std::string& path, const std::string& action, const std::string& expires,
                             const std::string& signature) const;
  // The signature of one player's membership of a chat room, under the same key.
  std::string SignRoom(const std::string& roomId, std::int64_t playerId) const;
  // The signature of a promotion voucher's payload, under the same key.
  std::string SignPromotion(const std::string& payload) const;

 private:
  std::string Mac(const Blob& blob) const;
  std::string Hmac(const std::string& text) const;

  std::string key_;
};

}  // namespace Vevidu::Tools::LocalServices
