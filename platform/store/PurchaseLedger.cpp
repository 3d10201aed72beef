#include "platform/store/PurchaseLedger.h"

#include <openssl/rand.h>
#include <sqlite3.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace Platform::Store {
namespace {

// Each entry is run once, in order; a new schema change is a new entry.
constexpr std::array<const char*, 1> kMigrations{
    "CREATE TABLE sales ("
    " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
    " transaction_id TEXT UNIQUE, order_id TEXT, purchase_token TEXT, subscription_id TEXT NOT NULL,"
    " product_id TEXT NOT NULL, store_id TEXT NOT NULL, type INTEGER NOT NULL, time_ms INTEGER NOT NULL,"
    " storefront TEXT NOT NULL, currency TEXT NOT NULL, price_micros INTEGER NOT NULL,"
    " confirmed INTEGER NOT NULL DEFAULT 0, receipt TEXT);"
    "CREATE TABLE subscriptions ("
    " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
    " subscription_id TEXT UNIQUE, product_id TEXT NOT NULL, store_id TEXT NOT NULL,"
    " period_days INTEGER NOT NULL, started_ms INTEGER NOT NULL, period_end_ms INTEGER NOT NULL,"
    " storefront TEXT NOT NULL, currency TEXT NOT NULL, price_micros INTEGER NOT NULL,"
    " cancelled INTEGER NOT NULL DEFAULT 0, lapsed INTEGER NOT NULL DEFAULT 0);"};

// SalesWhere reads these columns by position, 0 to 12, and fills Sale in the same order, so a
// column added or moved here must move there too.
constexpr const char* kSaleColumns =
    "transaction_id, order_id, purchase_token, subscription_id, product_id, store_id, type, time_ms, storefront,"
    " currency, price_micros, confirmed, receipt";
// SubscriptionsWhere reads these by position, 0 to 7, in the field order of Subscription.
constexpr const char* kSubscriptionColumns =
    "subscription_id, product_id, store_id, period_days, started_ms, period_end_ms, cancelled, lapsed";

// Finalizes a prepared statement on every way out of a scope, a throw included.
struct StatementFree {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFree>;

// Times are stored as whole milliseconds since the epoch; anything finer is dropped.
std::int64_t ToMs(TimePoint time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}
TimePoint FromMs(std::int64_t ms) { return TimePoint(std::chrono::milliseconds(ms)); }

// SQL NULL reads as an empty string, so callers can't tell the two apart.
std::string Text(sqlite3_stmt* row, int column) {
  const auto* text = sqlite3_column_text(row, column);
  return text == nullptr ? std::string() : reinterpret_cast<const char*>(text);
}

// Makes 32 lowercase hex digits from 16 random bytes, high half first: the byte 0xA7 adds "a7".
// Throws if OpenSSL has no random bytes to give.
std::string RandomToken() {
  std::array<unsigned char, 16> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) throw std::runtime_error("No random bytes");
  static constexpr char digits[] = "0123456789abcdef";
  std::string token;
  for (unsigned char byte : bytes) {
    token += digits[byte >> 4];
    token += digits[byte & 0xF];
  }
  return token;
}

// One statement over a subscription row: ?1 a number, ?2 a text.
void UpdateSubscription(sqlite3* db, const char* sql, std::int64_t number, const std::string& text) {
  sqlite3_stmt* raw = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  const Statement update(raw);
  // The lapse statement in PassTime uses only ?2; there the lookup finds no ?1 and the number is
  // ignored.
  if (sqlite3_bind_parameter_index(raw, "?1") > 0) sqlite3_bind_int64(raw, 1, number);
  sqlite3_bind_text(raw, 2, text.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(raw) != SQLITE_DONE) throw std::runtime_error("Cannot update a subscription");
}

// Days are a fixed 24 hours, so a period's end keeps its UTC time of day and may shift in local
// time when clocks change.
TimePoint AddDays(TimePoint time, int days) { return time + std::chrono::days(days); }

}  // namespace

PurchaseLedger::PurchaseLedger(const std::filesystem::path& directory, ReceiptSigner signer)
    : signer_(std::move(signer)) {
  std::filesystem::create_directories(directory);
  const auto file = directory / FileName;
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // SQLite usually leaves a handle even when opening fails; its message must be copied before
    // the handle is closed, and the handle is null only when memory ran out.
    const std::string why = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("Cannot open the store ledger: " + why);
  }
  // Waits up to two seconds for a lock held by another connection before a statement fails as
  // busy.
  sqlite3_busy_timeout(db_, 2000);
  Execute("PRAGMA journal_mode=WAL");
  // A kill of the process never loses a commit under WAL; FULL also keeps it through a power cut.
  Execute("PRAGMA synchronous=FULL");
  Migrate();
}

PurchaseLedger::~PurchaseLedger() { sqlite3_close(db_); }

void PurchaseLedger::Execute(const std::string& sql) const {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string why = error != nullptr ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error("The store ledger refused a statement: " + why);
  }
}

// Runs the work and commits, or rolls back and passes the exception on. Calls can't be nested,
// since SQLite refuses a BEGIN inside a transaction; this is why Insert opens none of its own.
void PurchaseLedger::InTransaction(const std::function<void()>& work) {
  // IMMEDIATE takes the write lock at once, so a busy database is noticed before any work is done
  // rather than halfway through.
  Execute("BEGIN IMMEDIATE");
  try {
    work();
    Execute("COMMIT");
  } catch (...) {
    Execute("ROLLBACK");
    throw;
  }
}

// SQLite's user_version counts the entries of kMigrations already run. A new file has 0 and runs
// entry 0, ending at 1; a file at 1 skips the loop.
void PurchaseLedger::Migrate() {
  sqlite3_stmt* raw = nullptr;
  sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &raw, nullptr);
  const Statement statement(raw);
  const int current = sqlite3_step(raw) == SQLITE_ROW ? sqlite3_column_int(raw, 0) : 0;
  for (int version = current; version < static_cast<int>(kMigrations.size()); ++version) {
    // The schema change and its version number commit together, so an interrupted migration is run
    // again in full at the next start and is never half counted.
    InTransaction([&] {
      Execute(kMigrations[static_cast<std::size_t>(version)]);
      Execute("PRAGMA user_version=" + std::to_string(version + 1));
    });
  }
}

// Writes one sale in two steps, because its ids are built from the row number that only the INSERT
// yields. Must run inside InTransaction: between the steps the row has no transaction id or
// receipt. The time and price are passed apart from the request since a renewal is dated at its
// period's end and a trial is free.
Sale PurchaseLedger::Insert(const SaleRequest& request, const std::string& subscriptionId, TimePoint time,
                            std::int64_t priceMicros) {
  sqlite3_stmt* raw = nullptr;
  sqlite3_prepare_v2(db_,
                     "INSERT INTO sales (subscription_id, product_id, store_id, type, time_ms, storefront, currency,"
                     " price_micros) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     -1, &raw, nullptr);
  const Statement insert(raw);
  sqlite3_bind_text(raw, 1, subscriptionId.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(raw, 2, request.productId.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(raw, 3, request.storeId.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(raw, 4, static_cast<int>(request.type));
  sqlite3_bind_int64(raw, 5, ToMs(time));
  sqlite3_bind_text(raw, 6, request.storefront.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(raw, 7, request.currency.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int64(raw, 8, priceMicros);
  if (sqlite3_step(raw) != SQLITE_DONE) throw std::runtime_error("Cannot record a sale");
  // Read before anything else is inserted, as SQLite keeps only the connection's latest row id.
  // Row 1 becomes "TX.1" and "ORD.1001"; AUTOINCREMENT keeps a deleted row's number from being
  // used again.
  const std::int64_t seq = sqlite3_last_insert_rowid(db_);

  Sale sale{"TX." + std::to_string(seq),
            "ORD." + std::to_string(1000 + seq),
            RandomToken(),
            subscriptionId,
            request.productId,
            request.storeId,
            request.type,
            TimePoint(std::chrono::milliseconds(ToMs(time))),
            request.storefront,
            request.currency,
            priceMicros,
            false,
            {}};
  // Signed last, once the ids and token exist. The receipt names the product by its store id, not
  // by the game's product id.
  sale.receipt = signer_.Sign({sale.transactionId, sale.orderId, sale.purchaseToken, sale.subscriptionId, sale.storeId,
                               ToMs(sale.time), sale.storefront, sale.currency, sale.priceMicros});

  // Reusing raw is fine here: the first statement is already owned by insert, and this one gets
  // its own owner below.
  sqlite3_prepare_v2(db_,
                     "UPDATE sales SET transaction_id = ?, order_id = ?, purchase_token = ?, receipt = ? WHERE seq = ?",
                     -1, &raw, nullptr);
  const Statement update(raw);
  sqlite3_bind_text(raw, 1, sale.transactionId.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(raw, 2, sale.orderId.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(raw, 3, sale.purchaseToken.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(raw, 4, sale.receipt.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int64(raw, 5, seq);
  if (sqlite3_step(raw) != SQLITE_DONE) throw std::runtime_error("Cannot record a sale");
  return sale;
}

// For a subscription, the subscription row is written first so that the sale can carry its id;
// both rows commit together or not at all. A consumable is stored with an empty subscription id.
Sale PurchaseLedger::RecordSale(const SaleRequest& request, TimePoint now) {
  Sale sale;
  InTransaction([&] {
    std::string subscriptionId;
    if (request.type == ProductType::Subscription) {
      sqlite3_stmt* raw = nullptr;
      sqlite3_prepare_v2(db_,
                         "INSERT INTO subscriptions (product_id, store_id, period_days, started_ms, period_end_ms,"
                         " storefront, currency, price_micros) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                         -1, &raw, nullptr);
      const Statement insert(raw);
      // The first period lasts as long as the trial if there is one: with 3 trial days and a 7-day
      // period it ends on day 3, without a trial on day 7.
      const int firstDays = request.freeTrialDays > 0 ? request.freeTrialDays : request.periodDays;
      sqlite3_bind_text(raw, 1, request.productId.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(raw, 2, request.storeId.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(raw, 3, request.periodDays);
      sqlite3_bind_int64(raw, 4, ToMs(now));
      sqlite3_bind_int64(raw, 5, ToMs(AddDays(now, firstDays)));
      sqlite3_bind_text(raw, 6, request.storefront.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(raw, 7, request.currency.c_str(), -1, SQLITE_TRANSIENT);
      // The full price is stored even when a trial starts free, because PassTime charges renewals
      // from this column.
      sqlite3_bind_int64(raw, 8, request.priceMicros);
      if (sqlite3_step(raw) != SQLITE_DONE) throw std::runtime_error("Cannot record a subscription");
      const std::int64_t seq = sqlite3_last_insert_rowid(db_);
      subscriptionId = "SUB." + std::to_string(seq);
      // The number is the key here and the text the new value; in PassTime's statements the text
      // is the key.
      UpdateSubscription(db_, "UPDATE subscriptions SET subscription_id = ?2 WHERE seq = ?1", seq, subscriptionId);
    }
    // A free trial's first transaction costs nothing.
    const std::int64_t price = request.freeTrialDays > 0 ? 0 : request.priceMicros;
    sale = Insert(request, subscriptionId, now, price);
  });
  return sale;
}

// The confirmed = 0 condition makes a repeated confirmation change no row and return false.
// Transaction ids are unique, so at most one row changes.
bool PurchaseLedger::Confirm(const std::string& transactionId) {
  sqlite3_stmt* raw = nullptr;
  sqlite3_prepare_v2(db_, "UPDATE sales SET confirmed = 1 WHERE transaction_id = ? AND confirmed = 0", -1, &raw,
                     nullptr);
  const Statement update(raw);
  sqlite3_bind_text(raw, 1, transactionId.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(raw) != SQLITE_DONE) throw std::runtime_error("Cannot confirm a sale");
  return sqlite3_changes(db_) == 1;
}

// Only sets a mark; PassTime does the lapsing. Cancelling again before the lapse still returns
// true, while a lapsed or unknown id returns false.
bool PurchaseLedger::Cancel(const std::string& subscriptionId) {
  sqlite3_stmt* raw = nullptr;
  sqlite3_prepare_v2(db_, "UPDATE subscriptions SET cancelled = 1 WHERE subscription_id = ? AND lapsed = 0", -1, &raw,
                     nullptr);
  const Statement update(raw);
  sqlite3_bind_text(raw, 1, subscriptionId.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(raw) != SQLITE_DONE) throw std::runtime_error("Cannot cancel a subscription");
  return sqlite3_changes(db_) == 1;
}

// Finds the subscriptions whose period has ended by now, then lapses each or records one sale per
// period gone by. All of it is one transaction, so a failure leaves no period renewed without its
// new end date.
std::vector<Sale> PurchaseLedger::PassTime(TimePoint now) {
  std::vector<Sale> renewals;
  InTransaction([&] {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db_,
                       "SELECT subscription_id, product_id, store_id, period_days, period_end_ms, storefront, currency,"
                       " price_micros, cancelled FROM subscriptions WHERE lapsed = 0 AND period_end_ms <= ?"
                       " ORDER BY period_end_ms, seq",
                       -1, &raw, nullptr);
    const Statement select(raw);
    sqlite3_bind_int64(raw, 1, ToMs(now));
    struct Due {
      std::string id;
      SaleRequest request;
      TimePoint periodEnd;
      bool cancelled;
    };
    // The rows are collected before any update, so the query isn't still walking the table while
    // the loop below changes it.
    std::vector<Due> due;
    while (sqlite3_step(raw) == SQLITE_ROW) {
      SaleRequest request{Text(raw, 1),
                          Text(raw, 2),
                          ProductType::Subscription,
                          Text(raw, 5),
                          Text(raw, 6),
                          sqlite3_column_int64(raw, 7),
                          sqlite3_column_int(raw, 3),
                          0};
      due.push_back({Text(raw, 0), request, FromMs(sqlite3_column_int64(raw, 4)), sqlite3_column_int(raw, 8) != 0});
    }
    for (auto& subscription : due) {
      // A period shorter than one day lapses as well, since the loop below would otherwise never
      // move past now.
      if (subscription.cancelled || subscription.request.periodDays < 1) {
        UpdateSubscription(db_, "UPDATE subscriptions SET lapsed = 1 WHERE subscription_id = ?2", 0, subscription.id);
        continue;
      }
      TimePoint end = subscription.periodEnd;
      // An end equal to now is already due. With a 7-day period ending on day 7 and now at day 15,
      // this records sales dated day 7 and day 14 and stops with the end at day 21.
      for (; end <= now; end = AddDays(end, subscription.request.periodDays)) {
        renewals.push_back(Insert(subscription.request, subscription.id, end, subscription.request.priceMicros));
      }
      UpdateSubscription(db_, "UPDATE subscriptions SET period_end_ms = ?1 WHERE subscription_id = ?2", ToMs(end),
                         subscription.id);
    }
  });
  // Sales were made subscription by subscription: one due on days 7 and 14 and another on day 8
  // give 7, 14, 8, which becomes 7, 8, 14. Transaction numbers keep the order of recording, so
  // they need not rise with time. Ties stay in recording order.
  std::stable_sort(renewals.begin(), renewals.end(), [](const Sale& a, const Sale& b) { return a.time < b.time; });
  return renewals;
}

// Returns matching sales, oldest row first. The condition becomes part of the SQL, so callers pass
// fixed text there and hand over anything variable as the value, which is bound.
std::vector<Sale> PurchaseLedger::SalesWhere(const std::string& condition, const std::string& value) const {
  sqlite3_stmt* raw = nullptr;
  const std::string sql = std::string("SELECT ") + kSaleColumns + " FROM sales WHERE " + condition + " ORDER BY seq";
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
    throw std::runtime_error(std::string("The store ledger refused a query: ") + sqlite3_errmsg(db_));
  }
  const Statement select(raw);
  // Conditions such as "confirmed = 0" have no parameter, and the value is then left unused.
  if (sqlite3_bind_parameter_count(raw) > 0) sqlite3_bind_text(raw, 1, value.c_str(), -1, SQLITE_TRANSIENT);
  std::vector<Sale> sales;
  while (sqlite3_step(raw) == SQLITE_ROW) {
    sales.push_back({Text(raw, 0), Text(raw, 1), Text(raw, 2), Text(raw, 3), Text(raw, 4), Text(raw, 5),
                     static_cast<ProductType>(sqlite3_column_int(raw, 6)), FromMs(sqlite3_column_int64(raw, 7)),
                     Text(raw, 8), Text(raw, 9), sqlite3_column_int64(raw, 10), sqlite3_column_int(raw, 11) != 0,
                     Text(raw, 12)});
  }
  return sales;
}

std::vector<Subscription> PurchaseLedger::SubscriptionsWhere(const std::string& condition,
                                                             const std::string& value) const {
  sqlite3_stmt* raw = nullptr;
  const std::string sql =
      std::string("SELECT ") + kSubscriptionColumns + " FROM subscriptions WHERE " + condition + " ORDER BY seq";
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
    throw std::runtime_error(std::string("The store ledger refused a query: ") + sqlite3_errmsg(db_));
  }
  const Statement select(raw);
  if (sqlite3_bind_parameter_count(raw) > 0) sqlite3_bind_text(raw, 1, value.c_str(), -1, SQLITE_TRANSIENT);
  std::vector<Subscription> found;
  while (sqlite3_step(raw) == SQLITE_ROW) {
    found.push_back({Text(raw, 0), Text(raw, 1), Text(raw, 2), sqlite3_column_int(raw, 3),
                     FromMs(sqlite3_column_int64(raw, 4)), FromMs(sqlite3_column_int64(raw, 5)),
                     sqlite3_column_int(raw, 6) != 0, sqlite3_column_int(raw, 7) != 0});
  }
  return found;
}

// Empty when no sale has that id; the column is unique, so the first match is the only one.
std::optional<Sale> PurchaseLedger::FindSale(const std::string& transactionId) const {
  auto found = SalesWhere("transaction_id = ?", transactionId);
  if (found.empty()) return std::nullopt;
  return found.front();
}

std::optional<Subscription> PurchaseLedger::FindSubscription(const std::string& subscriptionId) const {
  auto found = SubscriptionsWhere("subscription_id = ?", subscriptionId);
  if (found.empty()) return std::nullopt;
  return found.front();
}

// Covers subscription sales and renewals as well as consumables.
std::vector<Sale> PurchaseLedger::Unconfirmed() const { return SalesWhere("confirmed = 0"); }

std::vector<Sale> PurchaseLedger::Restorable() const {
  // Type is stored as the enum's number, so the literal 0 ties this query to the order of
  // ProductType. The highest seq in each group is that subscription's latest sale, returned
  // whether confirmed or not; consumables drop out of the join because their subscription id is
  // empty.
  return SalesWhere(
      "(type = 0 AND confirmed = 0) OR seq IN (SELECT MAX(s.seq) FROM sales s JOIN subscriptions u"
      " ON s.subscription_id = u.subscription_id WHERE u.lapsed = 0 GROUP BY s.subscription_id)");
}

// A cancelled subscription is still listed until PassTime marks it lapsed.
std::vector<Subscription> PurchaseLedger::OwnedSubscriptions() const { return SubscriptionsWhere("lapsed = 0"); }

}  // namespace Platform::Store
