/*
 * Wraps one compiled SQLite statement: the constructor prepares it, chained Bind calls fill its
 * parameters, and Step moves through the rows that Int, Text and IsNull then read. Parameters
 * count from 1 but columns from 0, and a column may be read only after Step returned true.
 */
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Vevidu::Tools::LocalServices {

// One prepared SQLite statement of a route, finalized with its scope; a
// failing step faults, so the store's transaction rolls back.
class SqlStatement {
 public:
  SqlStatement(sqlite3* db, const char* sql) {
    // On failure SQLite sets raw_ to null, so nothing leaks although a throwing constructor never
    // reaches the destructor.
    if (sqlite3_prepare_v2(db, sql, -1, &raw_, nullptr) != SQLITE_OK) {
      throw std::runtime_error(std::string("Cannot prepare: ") + sqlite3_errmsg(db));
    }
  }
  ~SqlStatement() { sqlite3_finalize(raw_); }
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;

  SqlStatement& Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(raw_, index, value);
    return *this;
  }
  SqlStatement& Bind(int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary string may be passed.
    sqlite3_bind_text(raw_, index, value.c_str(), -1, SQLITE_TRANSIENT);
    return *this;
  }
  // True while a row is there.
  bool Step() {
    const int status = sqlite3_step(raw_);
    if (status == SQLITE_ROW) return true;
    if (status == SQLITE_DONE) return false;
    throw std::runtime_error(std::string("A statement failed: ") + sqlite3_errmsg(sqlite3_db_handle(raw_)));
  }
  std::int64_t Int(int column) const { return sqlite3_column_int64(raw_, column); }
  std::string Text(int column) const {
    const auto* text = sqlite3_column_text(raw_, column);
    // SQL NULL and an empty text both come back as ""; IsNull tells them apart.
    return text ? reinterpret_cast<const char*>(text) : "";
  }
  bool IsNull(int column) const { return sqlite3_column_type(raw_, column) == SQLITE_NULL; }

 private:
  sqlite3_stmt* raw_ = nullptr;
};

}  // namespace Vevidu::Tools::LocalServices
