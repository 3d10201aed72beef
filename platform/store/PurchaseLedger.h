#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/PurchasingTypes.h"
#include "platform/store/ReceiptSigner.h"

struct sqlite3;

namespace Platform::Store {

using TimePoint = std::chrono::system_clock::time_point;

// One transaction of the store: a sale, or a subscription's renewal (same
// subscription id, new transaction id).
struct Sale {
  std::string transactionId;
  std::string orderId;
  std::string purchaseToken;
  std::string subscriptionId;  // empty for a consumable
  std::string productId;       // the game's product id
  std::string storeId;
  ProductType type = ProductType::Consumable;
  TimePoint time;
  std::string storefront;
  std::string currency;
  std::int64_t priceMicros = 0;
  bool confirmed = false;
  std::string receipt;
};

struct Subscription {
  std::string subscriptionId;
  std::string productId;
  std::string storeId;
  int periodDays = 0;
  TimePoint started;
  TimePoint periodEnd;  // the end of the period paid for (or of the free trial)
  bool cancelled = false;
  bool lapsed = false;
};

// What a new sale is of.
struct SaleRequest {
  std::string productId;
  std::string storeId;
  ProductType type = ProductType::Consumable;
  std::string storefront;
  std::string currency;
  std::int64_t priceMicros = 0;
  int periodDays = 0;     // subscriptions only
  int freeTrialDays = 0;  // the first period is this long and free
};

// The store's own record of what the player bought, in one SQLite file under
// a directory the caller gives, so it outlives the process. Every write is
// one transaction committed before the sale is reported, so a kill at any
// moment leaves each sale either absent or whole. A sale stays unconfirmed
// until the app confirms it. Subscriptions renew or lapse only when the
// clock is passed to PassTime.
class PurchaseLedger {
 public:
  // Faults (std::runtime_error) when SQLite refuses the file.
  PurchaseLedger(const std::filesystem::path& directory, ReceiptSigner signer);
  ~PurchaseLedger();
  PurchaseLedger(const PurchaseLedger&) = delete;
  PurchaseLedger& operator=(const PurchaseLedger&) = delete;

  static constexpr const char* FileName = "store-ledger.sqlite";

  Sale RecordSale(const SaleRequest& request, TimePoint now);
  // False when no unconfirmed sale has that id.
  bool Confirm(const std::string& transactionId);
  // The subscription lapses at the end of its period instead of renewing.
  bool Cancel(const std::string& subscriptionId);

  // Renewals and lapses up to `now`, period by period; the renewals made, in time order.
  std::vector<Sale> PassTime(TimePoint now);

  std::optional<Sale> FindSale(const std::string& transactionId) const;
  std::optional<Subscription> FindSubscription(const std::string& subscriptionId) const;
  std::vector<Sale> Unconfirmed() const;
  // The latest transaction of each subscription not lapsed, and every unconfirmed consumable.
  std::vector<Sale> Restorable() const;
  std::vector<Subscription> OwnedSubscriptions() const;

 private:
  void Migrate();
  void Execute(const std::string& sql) const;
  void InTransaction(const std::function<void()>& work);
  Sale Insert(const SaleRequest& request, const std::string& subscriptionId, TimePoint time, std::int64_t priceMicros);
  std::vector<Sale> SalesWhere(const std::string& condition, const std::string& value = {}) const;
  std::vector<Subscription> SubscriptionsWhere(const std::string& condition, const std::string& value = {}) const;

  sqlite3* db_ = nullptr;
  ReceiptSigner signer_;
};

}  // namespace Platform::Store
