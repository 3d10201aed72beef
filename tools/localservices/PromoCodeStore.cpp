/*
 * Keeps one row per promotion code and account, from which it answers whether an account has
 * claimed a code and how many claims the code has.
 */
#include "tools/localservices/PromoCodeStore.h"

#include <sqlite3.h>

#include "tools/localservices/SqlStatement.h"

namespace Vevidu::Tools::LocalServices {

const std::vector<std::string>& PromoCodeStore::Migrations() {
  // Applied in order, once each; a shipped migration is never edited, only followed.
  static const std::vector<std::string> migrations = {
      "CREATE TABLE promo_claims (code TEXT NOT NULL, game_account_id INTEGER NOT NULL,"
      " claimed_on INTEGER NOT NULL, PRIMARY KEY (code, game_account_id))",
  };
  return migrations;
}

std::int64_t PromoCodeStore::Claims(const std::string& code) const {
  SqlStatement read(db_, "SELECT COUNT(*) FROM promo_claims WHERE code = ?");
  // COUNT(*) yields one row even for a code nobody claimed, so the column can be read without
  // testing Step.
  read.Bind(1, code).Step();
  return read.Int(0);
}

bool PromoCodeStore::HasClaimed(const std::string& code, std::int64_t gameAccountId) const {
  SqlStatement read(db_, "SELECT 1 FROM promo_claims WHERE code = ? AND game_account_id = ?");
  return read.Bind(1, code).Bind(2, gameAccountId).Step();
}

void PromoCodeStore::AddClaim(const std::string& code, std::int64_t gameAccountId, std::int64_t now) {
  // The primary key admits one row per code and account, so HasClaimed has to be asked beforehand;
  // a repeated insert violates the key.
  SqlStatement(db_, "INSERT INTO promo_claims (code, game_account_id, claimed_on) VALUES (?, ?, ?)")
      .Bind(1, code)
      .Bind(2, gameAccountId)
      .Bind(3, now)
      .Step();
}

}  // namespace Vevidu::Tools::LocalServices
