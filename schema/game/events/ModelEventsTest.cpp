/*
 * Pins what the raise functions put into a player's queue: exact bytes, subjects, copied lists and
 * case names. The first two tests go through RaiseOne, which runs one raise on a fresh registry
 * and returns the queued envelope; the others work on a registry or a message of their own.
 */
#include "schema/game/events/ModelEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters: as a negative signed char, 0xC2 would make `c >> 4` index before
  // the table. Here C2 gives digits[12] and digits[2].
  for (const unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

ModelEvent RaiseOne(const std::function<void(ModelEventRegistry&)>& raise) {
  ModelEventRegistry player;
  raise(player);
  EXPECT_EQ(player.QueuedEvents().size(), 1u);
  // Returns a copy, since the registry ends with this function. When nothing was queued, the check
  // above has already reported it, and an empty message is returned because front() on an empty
  // queue would be undefined.
  return player.QueuedEvents().empty() ? ModelEvent() : player.QueuedEvents().front();
}

TEST(ModelEventsTest, RaisedEnvelopesEncodeAsTheWireFormatFixes) {
  struct Case {
    const char* name;
    std::function<void(ModelEventRegistry&)> raise;
    const char* hex;
  };
  // Each text is a field tag, a length and the payload. "3A 04 08 C2 E8 06" is field 7 with 4
  // bytes: field 1 as a varint, 0x42 + 0x68 * 128 + 6 * 16384 = 111682. The zero id of LevelUp is
  // not written, so only the tag and a length of 0 remain.
  const std::vector<Case> cases = {
      {"StartLto", [](auto& p) { RaiseStartLTOModelEvent(p); }, "C2 06 00"},
      {"RaceModeRewardsClaimed", [](auto& p) { RaiseRaceModeRewardsClaimedModelEvent(p); }, "AA 1F 00"},
      {"AchievementScored", [](auto& p) { RaiseAchievementScoredModelEvent(p, 111682); }, "3A 04 08 C2 E8 06"},
      {"LevelUp", [](auto& p) { RaiseLevelUpModelEvent(p, 0); }, "4A 00"},
      {"AchievementGroupClaimed",
       [](auto& p) { RaiseAchievementGroupRewardClaimedModelEvent(p, 0, std::vector<Grant>{}); }, "A2 1F 00"},
  };
  for (const auto& c : cases) EXPECT_EQ(Hex(RaiseOne(c.raise).SerializeAsString()), c.hex) << c.name;
}

TEST(ModelEventsTest, SubjectsAreSetOnlyWhereTheCaseCarriesOne) {
  const auto resource = RaiseOne([](auto& p) { RaiseResourceChangedModelEvent(p, "105191", -30); });
  EXPECT_EQ(resource.subject(), "105191");
  EXPECT_EQ(resource.resource_changed().resource_changed(), "105191");
  EXPECT_EQ(resource.resource_changed().amount_changed(), -30);
  EXPECT_TRUE(resource.raised_by_command().empty());

  const auto converted = RaiseOne([](auto& p) { RaiseResourceConvertedModelEvent(p, "105191", 5, "105192", 50); });
  EXPECT_EQ(converted.ModelEventType_case(), ModelEvent::kCurrencyConverted);
  EXPECT_EQ(converted.subject(), "105191");
  EXPECT_EQ(converted.currency_converted().currency_to_use_etid(), "105192");
  EXPECT_EQ(converted.currency_converted().currency_to_use_amount(), 50);

  const auto processed = RaiseOne([](auto& p) { RaiseCommandProcessedModelEvent(p, "id-1", "PlayerCommand"); });
  EXPECT_EQ(processed.subject(), "PlayerCommand");
  EXPECT_EQ(processed.command_processed().command_id(), "id-1");

  const auto boss = RaiseOne([](auto& p) { RaiseDuelJourneyBossDefeatedModelEvent(p, "b1", true, "Boss"); });
  EXPECT_TRUE(boss.subject().empty());
  EXPECT_TRUE(boss.duel_journey_boss_defeated().hard_mode());
}

TEST(ModelEventsTest, GrantListsAreCopiedSoLaterChangesToTheCallersListDoNotShow) {
  std::vector<Grant> grants(2);
  grants[0].set_grant_amount(50);
  grants[1].set_grant_amount(10);
  ModelEventRegistry player;
  RaiseAchievementTierClaimedModelEvent(player, 7, grants);
  // Changing and emptying the list after the raise would show in the event if it only referred to
  // the list.
  grants[0].set_grant_amount(99);
  grants.clear();
  const auto& event = player.QueuedEvents().front().achievement_tier_claimed();
  ASSERT_EQ(event.rewards_size(), 2);
  EXPECT_EQ(event.rewards(0).grant_amount(), 50);
  EXPECT_EQ(event.entity_template_id(), 7);
}

TEST(ModelEventsTest, ConsumablePurchasedSubscriptionsToleratesAMissingPlayer) {
  struct Listener {
    int calls = 0;
    void OnEvent(ModelEvent&) { ++calls; }
  } listener;
  SubscribeConsumablePurchasedModelEvent(nullptr, {&listener, &Listener::OnEvent});
  UnsubscribeConsumablePurchasedModelEvent(nullptr, {&listener, &Listener::OnEvent});

  ModelEventRegistry player;
  SubscribeConsumablePurchasedModelEvent(&player, {&listener, &Listener::OnEvent});
  RaiseConsumablePurchasedModelEvent(player, 42);
  // The raise only queued the event. Delivery takes pointers to events that a listener may change,
  // so the test passes one from its own copy of the queue.
  auto queued = player.QueuedEvents();
  player.RaiseEventsNow(std::vector<game::ModelEvent*>{&queued.front()});
  EXPECT_EQ(listener.calls, 1);
}

TEST(ModelEventsTest, CaseNamesFollowTheFieldNamesNotThePayloadNames) {
  EXPECT_EQ(ModelEventTypeCaseName(ModelEvent::kCurrencyConverted), "CurrencyConverted");
  EXPECT_EQ(ModelEventTypeCaseName(ModelEvent::kMarkLtoCompleted), "MarkLtoCompleted");
  EXPECT_EQ(ModelEventTypeCaseName(ModelEvent::kAchievementGroupClaimed), "AchievementGroupClaimed");
  EXPECT_EQ(ModelEventTypeCaseName(ModelEvent::MODELEVENTTYPE_NOT_SET), "None");
}

TEST(ModelEventsTest, MergingAnotherCaseReplacesThePayloadWithAFreshOne) {
  ModelEvent target;
  target.mutable_level_up()->set_level_config_etid(3);
  ModelEvent other;
  other.mutable_currency_converted()->set_currency_desired_amount(4);
  other.set_subject("s");
  // The two messages hold payloads of different kinds in the same oneof, so the merge drops
  // level_up and starts currency_converted from an empty message before filling it.
  target.MergeFrom(other);
  EXPECT_EQ(target.ModelEventType_case(), ModelEvent::kCurrencyConverted);
  EXPECT_EQ(target.currency_converted().currency_desired_amount(), 4);
  EXPECT_EQ(target.subject(), "s");
}

}  // namespace
}  // namespace game
