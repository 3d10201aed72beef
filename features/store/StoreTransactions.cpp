/*
 * Searches and edits the applied transaction ids and purchase intents inside the player record it
 * is given, keeping no state of its own; each search runs from the front, so the first match in
 * list order wins.
 */
#include "features/store/StoreTransactions.h"

#include <algorithm>

namespace Vevidu::Game {

bool StoreTransactions::IsApplied(const game::Player& record, const std::string& transactionId) {
  if (transactionId.empty()) return false;
  const auto& applied = record.applied_store_transactions();
  return std::find(applied.begin(), applied.end(), transactionId) != applied.end();
}

void StoreTransactions::MarkApplied(game::Player& record, const std::string& transactionId) {
  if (transactionId.empty() || IsApplied(record, transactionId)) return;
  record.add_applied_store_transactions(transactionId);
}

const game::StorePurchaseIntent* StoreTransactions::FindIntent(const game::Player& record,
                                                               const std::string& productId) {
  for (const auto& intent : record.store_purchase_intents()) {
    // Points into the record, so it must not be used once the intent is removed.
    if (intent.product_id() == productId) return &intent;
  }
  return nullptr;
}

bool StoreTransactions::RemoveIntent(game::Player& record, std::int32_t entityTemplateId) {
  auto* intents = record.mutable_store_purchase_intents();
  for (int i = 0; i < intents->size(); ++i) {
    if (intents->Get(i).entity_template_id() == entityTemplateId) {
      // DeleteSubrange keeps the order of the remaining intents, which the oldest-first lookup
      // relies on.
      intents->DeleteSubrange(i, 1);
      return true;
    }
  }
  return false;
}

}  // namespace Vevidu::Game
