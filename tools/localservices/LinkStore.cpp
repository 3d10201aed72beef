/*
 * Keeps share links and a log of their clicks and sends in three tables, using a connection it
 * borrows. Add writes a link once and Find reads it back by id, while clicks and sends are only
 * appended and later counted or listed. Expiry is stored but not enforced here; the link route
 * compares it with the clock.
 */
#include "tools/localservices/LinkStore.h"

#include <sqlite3.h>

#include "tools/localservices/SqlStatement.h"

namespace Vevidu::Tools::LocalServices {

// Clicks and sends name their link by unique_id without a foreign key, so the database accepts a
// row for an id that has no link. The indexes serve the lookups by link in Clicks and SendSources.
const std::vector<std::string>& LinkStore::Migrations() {
  // Applied in order, once each; a shipped migration is never edited, only followed.
  static const std::vector<std::string> migrations = {
      "CREATE TABLE links (unique_id TEXT PRIMARY KEY, app_id INTEGER NOT NULL, created_by INTEGER NOT NULL,"
      " url TEXT NOT NULL, is_app_link INTEGER NOT NULL, created_on INTEGER NOT NULL, expires_on INTEGER NOT NULL);"
      "CREATE TABLE link_clicks (unique_id TEXT NOT NULL, player_id INTEGER NOT NULL, clicked_on INTEGER NOT NULL);"
      "CREATE INDEX link_clicks_by_link ON link_clicks (unique_id);"
      "CREATE TABLE link_sends (unique_id TEXT NOT NULL, player_id INTEGER NOT NULL, source TEXT NOT NULL,"
      " sent_on INTEGER NOT NULL);"
      "CREATE INDEX link_sends_by_link ON link_sends (unique_id)",
  };
  return migrations;
}

// A plain INSERT: an id already in use violates the primary key and never replaces the stored
// link.
void LinkStore::Add(const StoredLink& link) {
  SqlStatement(db_,
               "INSERT INTO links (unique_id, app_id, created_by, url, is_app_link, created_on, expires_on)"
               " VALUES (?, ?, ?, ?, ?, ?, ?)")
      .Bind(1, link.UniqueId)
      .Bind(2, link.AppId)
      .Bind(3, link.CreatedBy)
      .Bind(4, link.Url)
      .Bind(5, std::int64_t{link.IsAppLink ? 1 : 0})
      .Bind(6, link.CreatedOn)
      .Bind(7, link.ExpiresOn)
      .Step();
}

std::optional<StoredLink> LinkStore::Find(const std::string& uniqueId) const {
  SqlStatement read(db_,
                    "SELECT unique_id, app_id, created_by, url, is_app_link, created_on, expires_on FROM links"
                    " WHERE unique_id = ?");
  if (!read.Bind(1, uniqueId).Step()) return std::nullopt;
  // Filled by position, so the column order must follow the fields of StoredLink.
  return StoredLink{read.Text(0), read.Int(1), read.Int(2), read.Text(3), read.Int(4) != 0, read.Int(5), read.Int(6)};
}

void LinkStore::RecordClick(const std::string& uniqueId, std::int64_t playerId, std::int64_t now) {
  SqlStatement(db_, "INSERT INTO link_clicks (unique_id, player_id, clicked_on) VALUES (?, ?, ?)")
      .Bind(1, uniqueId)
      .Bind(2, playerId)
      .Bind(3, now)
      .Step();
}

void LinkStore::RecordSend(const std::string& uniqueId, std::int64_t playerId, const std::string& source,
                           std::int64_t now) {
  SqlStatement(db_, "INSERT INTO link_sends (unique_id, player_id, source, sent_on) VALUES (?, ?, ?, ?)")
      .Bind(1, uniqueId)
      .Bind(2, playerId)
      .Bind(3, source)
      .Bind(4, now)
      .Step();
}

std::int64_t LinkStore::Clicks(const std::string& uniqueId) const {
  SqlStatement read(db_, "SELECT COUNT(*) FROM link_clicks WHERE unique_id = ?");
  // COUNT yields one row even when nothing matches, so the result of Step needs no check and an
  // unknown id gives 0.
  read.Bind(1, uniqueId).Step();
  return read.Int(0);
}

std::vector<std::string> LinkStore::SendSources(const std::string& uniqueId) const {
  std::vector<std::string> sources;
  // Sorted by rowid because sent_on has whole seconds and would leave sends of the same second in
  // no fixed order.
  SqlStatement read(db_, "SELECT source FROM link_sends WHERE unique_id = ? ORDER BY rowid");
  read.Bind(1, uniqueId);
  while (read.Step()) sources.push_back(read.Text(0));
  return sources;
}

}  // namespace Vevidu::Tools::LocalServices
