#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/social/Match.h"

namespace Vevidu::Services::Social {

// The social service's match client, as far as the match rules read it: the
// table of server matches by id, in the order they were first stored. The
// service's replies fill it once the client's commands are in place; until
// then it stays empty outside tests. Main thread only.
class MatchManager {
 public:
  // The cached match of that id, or null.
  Match* FindMatch(const std::string& matchId) const;
  // Every cached match, in table order.
  std::vector<Match*> AllMatches() const;
  // Replaces the record of the same id in place, else appends; returns the stored record.
  Match& StoreMatch(std::unique_ptr<Match> match);

 private:
  std::vector<std::unique_ptr<Match>> matches_;
};

}  // namespace Vevidu::Services::Social
