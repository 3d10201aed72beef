#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "content/IPlayer.h"
#include "content/grants/RandomManager.h"
#include "game/templates/content_grants.pb.h"

namespace Vevidu::Game {

// The list helpers that need the game schema or the player: the shuffle on a
// player's seeded stream and the lookup of a grant in a grant list (any
// random-access list of game::Grant).
class ListExtensions {
 public:
  static constexpr const char* ListShuffleStream = "ListShuffle";

  // Shuffles in place on the player's stream "ListShuffle": for m from the
  // count down to 2, swaps element m - 1 with a drawn one, so n elements cost
  // n - 1 draws and lists of 0 or 1 element none.
  template <class List>
  static void ShufflePRNG(List& list, IPlayer& player) {
    using std::swap;
    RandomManager& random = player.Random();
    for (auto m = static_cast<std::int32_t>(list.size()); m >= 2; --m) {
      const std::int32_t k = random.RollExclusive(ListShuffleStream, 0, m);
      if (k != m - 1) swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(m - 1)]);
    }
  }

  // The index of the first grant of that type and, when `subjectId` is not 0,
  // of that subject; -1 when there is none.
  template <class List>
  static std::int32_t GetGrantIndex(const List& grants, game::GrantType grantType, std::int32_t subjectId = 0) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(grants.size()); ++i) {
      const game::Grant& grant = grants[i];
      if (grant.grant_type() == grantType && (subjectId == 0 || grant.grant_subject_id() == subjectId)) {
        return static_cast<std::int32_t>(i);
      }
    }
    return -1;
  }

  // That grant, or null.
  template <class List>
  static const game::Grant* GetGrant(const List& grants, game::GrantType grantType, std::int32_t subjectId = 0) {
    const std::int32_t index = GetGrantIndex(grants, grantType, subjectId);
    return index < 0 ? nullptr : &grants[static_cast<std::size_t>(index)];
  }
};

}  // namespace Vevidu::Game
