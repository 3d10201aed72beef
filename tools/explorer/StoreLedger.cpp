/*
 * Reads the store's SQLite ledger and compares it with the transactions listed in a player record.
 * Confirmed loads the confirmed sale ids into a set, ConfirmedButNotGranted subtracts from it what
 * the record or earlier players account for, and AppliedTwice looks at the record alone. Nothing
 * is kept between calls, and the ledger is opened read-only.
 */
#include "tools/explorer/StoreLedger.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>

#include "game/player/player.pb.h"
#include "platform/store/PurchaseLedger.h"

namespace Vevidu::Tools::Explorer {
namespace {

struct CloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct Finalize {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

}  // namespace

std::set<std::string> StoreLedger::Confirmed(const std::filesystem::path& gameFolder) {
  const auto file = gameFolder / "store" / Platform::Store::PurchaseLedger::FileName;
  // A read-only open does not create the file, so without this check a store never used would
  // throw instead of giving no sales.
  if (!std::filesystem::exists(file)) return {};
  sqlite3* opened = nullptr;
  if (sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when the open fails, and it must still be closed.
    sqlite3_close(opened);
    throw std::runtime_error("Cannot read the store ledger " + file.string());
  }
  const std::unique_ptr<sqlite3, CloseDatabase> db(opened);
  // A lock held by another connection is retried for up to 2 s before a call fails as busy.
  sqlite3_busy_timeout(db.get(), 2000);
  sqlite3_stmt* prepared = nullptr;
  if (sqlite3_prepare_v2(db.get(), "SELECT transaction_id FROM sales WHERE confirmed = 1", -1, &prepared, nullptr) !=
      SQLITE_OK)
    throw std::runtime_error(std::string("Cannot read the store's sales: ") + sqlite3_errmsg(db.get()));
  // Declared after db so that it is destroyed first: sqlite3_close refuses to close a connection
  // that still has an unfinalized statement.
  const std::unique_ptr<sqlite3_stmt, Finalize> statement(prepared);
  std::set<std::string> confirmed;
  while (sqlite3_step(statement.get()) == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(statement.get(), 0);
    confirmed.insert(text != nullptr ? reinterpret_cast<const char*>(text) : "");
  }
  return confirmed;
}

std::vector<std::string> StoreLedger::ConfirmedButNotGranted(const std::filesystem::path& gameFolder,
                                                             const game::Player& record,
                                                             const std::set<std::string>& ofEarlierPlayers) {
  const auto& applied = record.applied_store_transactions();
  std::vector<std::string> missing;
  // The set yields ids in sorted order, so the result is sorted too, whatever order the sales were
  // made in.
  for (const std::string& id : Confirmed(gameFolder)) {
    if (ofEarlierPlayers.contains(id)) continue;
    if (std::find(applied.begin(), applied.end(), id) == applied.end()) missing.push_back(id);
  }
  return missing;
}

std::vector<std::string> StoreLedger::AppliedTwice(const game::Player& record) {
  std::map<std::string, int> times;
  for (const std::string& id : record.applied_store_transactions()) ++times[id];
  std::vector<std::string> twice;
  for (const auto& [id, count] : times) {
    if (count > 1) twice.push_back(id);
  }
  return twice;
}

}  // namespace Vevidu::Tools::Explorer
