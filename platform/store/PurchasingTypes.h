#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Store {

// The records the store purchasing service hands to the game, as the game
// reads them. Prices are kept in micros (millionths of the currency unit) so
// the decimal price is exact.

enum class ProductType { Consumable, Subscription };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};

// What the game answers to a sold product: Complete confirms it at once,
// Pending leaves it unconfirmed until ConfirmPendingPurchase.
enum class ProcessingResult { Complete, Pending };

std::string_view Name(ProductType type);
std::string_view Name(InitializationFailureReason reason);
std::string_view Name(PurchaseFailureReason reason);

struct ProductDefinition {
  std::string id;       // the game's product id
  std::string storeId;  // the store-specific id for this store
  ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
  std::string localizedPriceString;  // "$4.99", formatted for the device locale
  std::string localizedTitle;
  std::string isoCurrencyCode;  // ISO 4217
  std::int64_t priceMicros = 0;

  // The decimal price as text with the currency's own digits ("4.99", "600").
  std::string LocalizedPriceDecimal() const;
  double LocalizedPrice() const { return static_cast<double>(priceMicros) / 1e6; }
};

struct Product {
  ProductDefinition definition;
  ProductMetadata metadata;
  // Set on a sold product.
  std::string transactionID;
  std::string receipt;
  bool hasReceipt() const { return !receipt.empty(); }
};

struct PurchaseEvent {
  Product purchasedProduct;
};

struct PurchaseFailureDescription {
  std::string productId;  // the game's product id
  PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
  std::string message;
};

}  // namespace Platform::Store
