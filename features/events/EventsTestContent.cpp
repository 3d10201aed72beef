/*
 * Fills a content pack with two resources and three features for the events tests. Pack hands an
 * empty pack to AddTo, which gates each feature behind a flag through Unlock and gives both score
 * events the same tries, cost and tiers through Tune.
 */
#include "features/events/EventsTestContent.h"

#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game::Testing {
namespace {

void Unlock(game::EntityTemplate& et, const char* flag) {
  *et.mutable_components()->mutable_feature()->mutable_requirements()->add_unlock() =
      TestResources::Check(game::FlagRequirement, game::GreaterThanOrEqualTo, 1, flag);
}

// A template because the two score events have separate component types with the same setters.
template <class Component>
void Tune(Component& event) {
  event.set_num_free_tries(1);
  event.set_ticket_cost(2);
  // Place 11 belongs to no tier. The zero for place 12 adds no grant at all, so that tier's grant
  // list stays empty.
  const struct { std::int32_t min, max, coins; } tiers[] = {{1, 1, 100}, {2, 3, 50}, {4, 10, 10}, {12, 12, 0}};
  for (const auto& tier : tiers) {
    auto& reward = *event.add_rewards();
    reward.set_chest_type(tier.min == 1 ? "gold" : "silver");
    reward.set_min_rank(tier.min);
    reward.set_max_rank(tier.max);
    if (tier.coins > 0) *reward.add_grants() = TestResources::ResourceGrant(EventsTestContent::Coins, tier.coins);
  }
}

}  // namespace

TestContentPack EventsTestContent::Pack() {
  TestContentPack pack;
  AddTo(pack);
  return pack;
}

void EventsTestContent::AddTo(TestContentPack& pack) {
  TestResources::Add(pack, Coins, 0, 1000000);
  TestResources::Add(pack, KnownETs::ResourceEventTicket, 0, 1000);
  Unlock(pack.Add(KnownETs::FeatureEventManager, "FeatureEventManager"), EventsFlag);
  auto& high = pack.Add(KnownETs::FeatureHighScoreEvent, "FeatureHighScoreEvent");
  Unlock(high, ScoreEventsFlag);
  Tune(*high.mutable_components()->mutable_high_score_event());
  auto& total = pack.Add(KnownETs::FeatureTotalScoreEvent, "FeatureTotalScoreEvent");
  Unlock(total, ScoreEventsFlag);
  Tune(*total.mutable_components()->mutable_total_score_event());
}

}  // namespace Vevidu::Game::Testing
