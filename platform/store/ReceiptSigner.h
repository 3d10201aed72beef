#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Platform::Store {

// What a receipt records of one sale.
struct ReceiptRecord {
  std::string transactionId;
  std::string orderId;
  std::string purchaseToken;
  std::string subscriptionId;       // empty for a consumable
  std::string productId;            // the store-specific id
  std::int64_t purchaseTimeMs = 0;  // UTC, milliseconds since 1970
  std::string storefront;
  std::string currency;
  std::int64_t priceMicros = 0;

  bool operator==(const ReceiptRecord&) const = default;
};

// Signs receipts with HMAC-SHA256 under a key the stand-in's creator gives
// (never a constant in source, never logged). A receipt is the JSON text
// {"Payload":"<record as JSON>","Signature":"<hex>"}, written in one exact
// form, so verifying also refuses any text that is not that form: changing
// any byte of a receipt makes it fail.
class ReceiptSigner {
 public:
  // Faults (std::invalid_argument) on an empty key.
  explicit ReceiptSigner(std::string key);

  std::string Sign(const ReceiptRecord& record) const;
  bool Verify(const std::string& receipt) const;
  // The record of a receipt that verifies; none otherwise.
  std::optional<ReceiptRecord> Read(const std::string& receipt) const;

 private:
  std::string Mac(const std::string& payload) const;

  std::string key_;
};

}  // namespace Platform::Store
