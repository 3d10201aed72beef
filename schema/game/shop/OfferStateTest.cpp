/*
 * Exercises the life of an offer record: starting, buying, ending, expiring and recurring.
 * Templates come from a fake provider that also counts lookups, and times are offsets from one
 * fixed UTC noon, so results do not depend on the clock. Most tests drive the records through
 * StartLto and the marking functions, and set fields by hand only for states those would not
 * produce directly.
 */
#include <gtest/gtest.h>

#include "schema/game/shop/LTOState.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "schema/game/testing/FakeEntityTemplateProvider.h"

namespace {

using game::FakeEntityTemplateProvider;
using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeKind;

const DateTime Noon{2024, 5, 1, 12, 0, 0, DateTimeKind::Utc};
constexpr std::int32_t RepeatableOffer = 300001;
constexpr std::int32_t OnceOffer = 300002;
constexpr std::int32_t NotAnOffer = 300003;
// Not added to the provider, so its lookup finds no template.
constexpr std::int32_t MissingOffer = 300004;

class OfferStateTest : public ::testing::Test {
 protected:
  OfferStateTest() {
    provider.Add(RepeatableOffer).mutable_lto()->set_can_purchase_multiple_times(true);
    // Calling mutable_lto is enough to make the component present, with its flags left false.
    provider.Add(OnceOffer).mutable_lto();
    provider.Add(NotAnOffer);
  }
  FakeEntityTemplateProvider provider;
  game::LtoStates states;
};

TEST_F(OfferStateTest, AnUnboughtRunCanBeBoughtWithoutLookingAnythingUp) {
  game::LTOState state;
  state.set_entity_template_id(MissingOffer);
  // Finished and three days past its end, the run still counts as buyable: CanStillPurchase looks
  // only at whether it was bought.
  state.set_marked_finished(true);
  *state.mutable_expires_on() = game::ToTimestamp(Noon.AddDays(-3));
  EXPECT_TRUE(game::CanStillPurchase(state, provider));
  // No lookup shows that the answer came before the template was needed; the missing template
  // would otherwise give false.
  EXPECT_EQ(provider.LookupsById(), 0);
}

TEST_F(OfferStateTest, ABoughtRunCanBeBoughtAgainOnlyWhenTheOfferAllowsIt) {
  struct Case {
    std::int32_t offer;
    bool canBuy;
    bool active;
  };
  const Case cases[] = {{RepeatableOffer, true, true}, {OnceOffer, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offer);
    const game::LimitedTimeOfferComponent& lto = provider.GetEntityTemplateById(c.offer)->components().lto();
    game::StartLto(states, c.offer, Noon.AddDays(1));
    // The same purchase leaves the repeatable offer active but finishes the other, as only the
    // latter gets `marked_finished`.
    const game::LTOState& state = game::MarkLtoComplete(states, c.offer, true, lto, Noon);
    EXPECT_EQ(game::CanStillPurchase(state, provider), c.canBuy);
    EXPECT_EQ(game::IsLtoActive(&state), c.active);
  }
  game::LTOState bought;
  bought.set_current_is_completed(true);
  // A bought run is refused both when the template lacks an offer component and when there is no
  // template at all.
  for (const std::int32_t offer : {NotAnOffer, MissingOffer}) {
    bought.set_entity_template_id(offer);
    EXPECT_FALSE(game::CanStillPurchase(bought, provider));
  }
}

TEST_F(OfferStateTest, StartingAgainKeepsTheCompletionsAndClearsTheRun) {
  const game::LimitedTimeOfferComponent& lto = provider.GetEntityTemplateById(OnceOffer)->components().lto();
  game::StartLto(states, OnceOffer, Noon.AddHours(1));
  game::MarkLtoEtidPurchased(states, OnceOffer, 111877);
  // Buying the same item twice must leave one entry.
  game::MarkLtoEtidPurchased(states, OnceOffer, 111877);
  EXPECT_EQ(states.at(OnceOffer).purchased_etids_size(), 1);
  game::MarkLtoComplete(states, OnceOffer, true, lto, Noon.AddMinutes(30));

  // The end moves from one hour to two days after noon, while the count and stamp of the purchase
  // survive.
  const game::LTOState& restarted = game::StartLto(states, OnceOffer, Noon.AddDays(2));
  EXPECT_EQ(restarted.completion_count(), 1);
  EXPECT_EQ(game::ToDateTime(restarted.last_completed_on()), Noon.AddMinutes(30));
  EXPECT_TRUE(restarted.purchased_etids().empty());
  EXPECT_FALSE(restarted.current_is_completed());
  EXPECT_FALSE(restarted.marked_finished());
  EXPECT_EQ(game::ToDateTime(restarted.expires_on()), Noon.AddDays(2));
  EXPECT_EQ(restarted.entity_template_id(), OnceOffer);

  // A start without an end keeps the old one.
  game::StartLto(states, OnceOffer, std::nullopt);
  EXPECT_EQ(game::ToDateTime(states.at(OnceOffer).expires_on()), Noon.AddDays(2));
}

TEST_F(OfferStateTest, EndingWithoutPurchaseOnlyFinishesTheRun) {
  const game::LimitedTimeOfferComponent& lto = provider.GetEntityTemplateById(OnceOffer)->components().lto();
  game::StartLto(states, OnceOffer, Noon);
  game::MarkLtoComplete(states, OnceOffer, true, lto, Noon.AddMinutes(-5));
  // The purchase above already finished this once-only offer. Clearing the flag makes the next
  // call set it again, so the check below proves something.
  states.at(OnceOffer).set_marked_finished(false);
  const game::LTOState& ended = game::MarkLtoComplete(states, OnceOffer, false, lto, Noon);
  EXPECT_TRUE(ended.marked_finished());
  EXPECT_EQ(ended.completion_count(), 1);
  EXPECT_TRUE(ended.current_is_completed());
  // The stamp stays at five minutes before noon, the time of the purchase, not of the later end.
  EXPECT_EQ(game::ToDateTime(ended.last_completed_on()), Noon.AddMinutes(-5));
}

TEST_F(OfferStateTest, ARunExpiresWhenGameTimeReachesItsEnd) {
  game::StartLto(states, OnceOffer, Noon);
  // One tick before the end is still running; the end instant itself counts as expired.
  EXPECT_FALSE(game::IsLtoNowExpired(&states.at(OnceOffer), Noon.AddTicks(-1)));
  EXPECT_TRUE(game::IsLtoNowExpired(&states.at(OnceOffer), Noon));
  EXPECT_FALSE(game::IsLtoNowExpired(nullptr, Noon));
}

TEST_F(OfferStateTest, RecurrenceWaitsFromTheEndOrFromTheLastPurchase) {
  game::LimitedTimeOfferComponent lto;
  lto.set_can_recur(true);
  lto.set_recur_frequency_seconds(3600);
  EXPECT_TRUE(game::CanLtoRecur(nullptr, lto, Noon));

  game::StartLto(states, OnceOffer, Noon);
  // Later starts and completions update this same record, so the reference shows each new state.
  const game::LTOState& state = states.at(OnceOffer);
  EXPECT_FALSE(game::CanLtoRecur(&state, lto, Noon.AddDays(9)));  // still running
  game::MarkLtoComplete(states, OnceOffer, false, lto, Noon);
  // An unbought run waits from its end: noon plus 3600 seconds, with one second less refused.
  EXPECT_FALSE(game::CanLtoRecur(&state, lto, Noon.AddSeconds(3599)));
  EXPECT_TRUE(game::CanLtoRecur(&state, lto, Noon.AddSeconds(3600)));

  game::StartLto(states, OnceOffer, Noon.AddDays(1));
  // Bought at 14:00 although the run ends at noon the next day, so the two possible base instants
  // lie far apart.
  game::MarkLtoComplete(states, OnceOffer, true, lto, Noon.AddHours(2));
  EXPECT_FALSE(game::CanLtoRecur(&state, lto, Noon.AddDays(9)));  // bought, and success may not recur
  lto.set_can_recur_success(true);
  // Counting from the purchase is still off, so the wait runs from the next day's noon even though
  // the run was bought.
  EXPECT_FALSE(game::CanLtoRecur(&state, lto, Noon.AddDays(1).AddSeconds(3599)));
  EXPECT_TRUE(game::CanLtoRecur(&state, lto, Noon.AddDays(1).AddSeconds(3600)));
  lto.set_recur_from_last_purchase(true);
  // Now the base is the purchase at 14:00, and the hour's wait is over at 15:00, well before the
  // run's planned end.
  EXPECT_TRUE(game::CanLtoRecur(&state, lto, Noon.AddHours(3)));
  lto.set_can_recur(false);
  // Nine days on, the wait is long over, so the refusal comes from `can_recur` alone.
  EXPECT_FALSE(game::CanLtoRecur(&state, lto, Noon.AddDays(9)));
}

}  // namespace
