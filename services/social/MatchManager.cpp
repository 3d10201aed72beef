/*
 * Keeps the match table as a plain vector searched from the front by id, which preserves the
 * storing order and suits a small table.
 */
#include "services/social/MatchManager.h"

#include <utility>

namespace Vevidu::Services::Social {

Match* MatchManager::FindMatch(const std::string& matchId) const {
  for (const auto& match : matches_) {
    if (match->UniqueId == matchId) return match.get();
  }
  return nullptr;
}

std::vector<Match*> MatchManager::AllMatches() const {
  std::vector<Match*> all;
  all.reserve(matches_.size());
  for (const auto& match : matches_) all.push_back(match.get());
  return all;
}

Match& MatchManager::StoreMatch(std::unique_ptr<Match> match) {
  for (auto& stored : matches_) {
    if (stored->UniqueId == match->UniqueId) {
      // Destroys the old record, so Match pointers handed out for this id end here; those to other
      // matches stay valid.
      stored = std::move(match);
      return *stored;
    }
  }
  matches_.push_back(std::move(match));
  return *matches_.back();
}

}  // namespace Vevidu::Services::Social
