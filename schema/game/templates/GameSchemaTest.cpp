/*
 * Checks that game records keep their contents through protobuf's binary and JSON forms, and pins
 * the exact JSON spelling of chosen ones. A Populator fills records through reflection with
 * non-default values; the round-trip tests encode them, decode them into fresh messages and
 * compare the two. One representative per schema file is filled to a limited depth, while the
 * player record is filled along paths that repeat no type, once per oneof choice.
 * CompletenessCheck then follows the populator's own rules over that record and collects the types
 * it meets for comparison with the types the player files declare.
 */
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/timestamp.pb.h>
#include <google/protobuf/util/json_util.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/ads/tuning_ads.pb.h"
#include "game/competitions/player_events.pb.h"
#include "game/competitions/player_ladders.pb.h"
#include "game/competitions/tuning_events.pb.h"
#include "game/competitions/tuning_ladders.pb.h"
#include "game/events/content_ux_scripts.pb.h"
#include "game/events/tuning_ux_scripts.pb.h"
#include "game/match/content_match_tuning.pb.h"
#include "game/match/player_bots.pb.h"
#include "game/match/player_match.pb.h"
#include "game/match/tuning_bots.pb.h"
#include "game/match/tuning_cards.pb.h"
#include "game/match/tuning_keep_streak.pb.h"
#include "game/match/tuning_match.pb.h"
#include "game/minigames/content_words.pb.h"
#include "game/minigames/player_daily_puzzle.pb.h"
#include "game/minigames/player_minigames.pb.h"
#include "game/minigames/player_word_guess.pb.h"
#include "game/minigames/player_words.pb.h"
#include "game/minigames/tuning_daily_puzzle.pb.h"
#include "game/minigames/tuning_letter_board.pb.h"
#include "game/minigames/tuning_pick_prize.pb.h"
#include "game/minigames/tuning_prize_wheel.pb.h"
#include "game/minigames/tuning_tasks.pb.h"
#include "game/minigames/tuning_temple.pb.h"
#include "game/minigames/tuning_word_guess.pb.h"
#include "game/player/content_engagement.pb.h"
#include "game/player/content_features.pb.h"
#include "game/player/content_resources.pb.h"
#include "game/player/player.pb.h"
#include "game/player/player_account.pb.h"
#include "game/player/player_entities.pb.h"
#include "game/player/player_features.pb.h"
#include "game/player/player_history.pb.h"
#include "game/player/player_resources.pb.h"
#include "game/player/tuning_engagement.pb.h"
#include "game/player/tuning_features.pb.h"
#include "game/player/tuning_global.pb.h"
#include "game/player/tuning_levels.pb.h"
#include "game/player/tuning_resources.pb.h"
#include "game/progression/content_achievements.pb.h"
#include "game/progression/content_daily_bonus.pb.h"
#include "game/progression/player_achievements.pb.h"
#include "game/progression/player_cosmetics.pb.h"
#include "game/progression/player_daily_bonus.pb.h"
#include "game/progression/player_daily_challenge.pb.h"
#include "game/progression/tuning_achievements.pb.h"
#include "game/progression/tuning_collections.pb.h"
#include "game/progression/tuning_daily_bonus.pb.h"
#include "game/progression/tuning_daily_challenge.pb.h"
#include "game/progression/tuning_tiles.pb.h"
#include "game/shop/content_offers.pb.h"
#include "game/shop/content_shop.pb.h"
#include "game/shop/player_offers.pb.h"
#include "game/shop/player_subscriptions.pb.h"
#include "game/shop/tuning_offers.pb.h"
#include "game/shop/tuning_shop.pb.h"
#include "game/templates/component_set.pb.h"
#include "game/templates/tuning_asset.pb.h"
#include "game/templates/tuning_rewards.pb.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;
using google::protobuf::util::MessageDifferencer;

// Sets every field of a message to a value that is not its default, so that a
// form which drops or renames a field shows up as a difference. Sub-records
// nest until the depth runs out (several records hold themselves).
class Populator {
 public:
  // The top record is depth 0. With a limit of 3, records at depths 0, 1 and 2 get filled
  // sub-records, and those at depth 3 get none.
  explicit Populator(int maxDepth) : maxDepth_(maxDepth) {}

  // Every field at every level instead: a record type is entered only once
  // along one path, and each oneof takes its first or its last case.
  static Populator Full(bool lastOneofCase) {
    // With the depth unbounded, the no-repeat rule of Enters is what ends the recursion, so
    // acyclic_ must be set before Fill is called.
    Populator populator(std::numeric_limits<int>::max());
    populator.acyclic_ = true;
    populator.lastOneofCase_ = lastOneofCase;
    return populator;
  }

  // The oneof case a record gets, and whether a sub-record of this type is
  // entered below the records on `path`.
  bool TakesCase(const FieldDescriptor* field) const {
    // A proto3 `optional` field sits in a synthetic oneof, for which real_containing_oneof gives
    // null, so it is filled like a plain field. In a real oneof of three cases, index 0 or index 2
    // is taken.
    const auto* oneof = field->real_containing_oneof();
    return oneof == nullptr || oneof->field(lastOneofCase_ ? oneof->field_count() - 1 : 0) == field;
  }
  bool Enters(const Descriptor* type, int depth, const std::vector<const Descriptor*>& path) const {
    if (depth >= maxDepth_) return false;
    // The path holds the types from the top record down to the current one, so a record that holds
    // itself stops here, while two sibling fields of one type are both entered.
    return !acyclic_ || std::find(path.begin(), path.end(), type) == path.end();
  }

  void Fill(Message& message, int depth = 0) {
    const Descriptor* descriptor = message.GetDescriptor();
    // The general rules would give seconds near 2^60 and negative nanos, which the JSON form of a
    // Timestamp cannot express. Seconds just above 1700000000 are in range, and nanos stay 0.
    if (descriptor->full_name() == "google.protobuf.Timestamp") {
      auto& timestamp = static_cast<google::protobuf::Timestamp&>(message);
      timestamp.set_seconds(1700000000 + Next());
      return;
    }
    // Pushed before the fields are visited, so that a field of the record's own type already
    // counts as a repeat; popped at the end so that sibling branches start from the same path.
    path_.push_back(descriptor);
    for (int i = 0; i < descriptor->field_count(); ++i) {
      const FieldDescriptor* field = descriptor->field(i);
      // One case per oneof: the others would only overwrite it.
      if (!TakesCase(field)) continue;
      // A map passes this test because its message type is the generated entry; FillField checks
      // the value type instead.
      if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && !field->is_map() &&
          !Enters(field->message_type(), depth, path_)) {
        continue;
      }
      FillField(message, field, depth);
    }
    path_.pop_back();
  }

 private:
  // Starts at 1 and never resets within a populator, so numeric and text values differ from field
  // to field and a mix-up between two fields shows up in the comparison.
  int Next() { return ++counter_; }

  // Also called for the key and value of a map entry, which reflection treats as fields of an
  // ordinary message.
  void FillField(Message& message, const FieldDescriptor* field, int depth) {
    const Reflection* reflection = message.GetReflection();
    if (field->is_map()) {
      // A map gets exactly one entry. If its value type may not be entered, the entry keeps a
      // default value, so the map itself is still not empty.
      Message* entry = reflection->AddMessage(&message, field);
      FillField(*entry, field->message_type()->map_key(), depth);
      const FieldDescriptor* value = field->message_type()->map_value();
      if (value->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE || Enters(value->message_type(), depth, path_)) {
        FillField(*entry, value, depth);
      }
      return;
    }
    // Two scalars, so that packed lists hold more than one value.
    const int count = field->is_repeated() && field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE ? 2 : 1;
    for (int n = 0; n < count; ++n) {
      const bool repeated = field->is_repeated();
      switch (field->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
          // Negative numbers are sign-extended to ten bytes in a plain int32 field's binary form,
          // so they cover more than small positive ones would. Only one branch of the conditional
          // runs, so Next() advances once.
          repeated ? reflection->AddInt32(&message, field, -Next()) : reflection->SetInt32(&message, field, -Next());
          break;
        case FieldDescriptor::CPPTYPE_INT64: {
          // Above 2^53, where a JSON number would lose digits.
          const int64_t value = (int64_t{1} << 60) + Next();
          repeated ? reflection->AddInt64(&message, field, value) : reflection->SetInt64(&message, field, value);
          break;
        }
        case FieldDescriptor::CPPTYPE_UINT32:
          // 4000000001 lies above 2147483647, so a path that treated the field as signed 32-bit
          // would change it.
          repeated ? reflection->AddUInt32(&message, field, 4000000000u + Next())
                   : reflection->SetUInt32(&message, field, 4000000000u + Next());
          break;
        case FieldDescriptor::CPPTYPE_UINT64:
          // 2^63 is one more than the largest signed 64-bit value, so the top bit has to survive
          // in both forms.
          repeated ? reflection->AddUInt64(&message, field, (uint64_t{1} << 63) + Next())
                   : reflection->SetUInt64(&message, field, (uint64_t{1} << 63) + Next());
          break;
        case FieldDescriptor::CPPTYPE_FLOAT: {
          // Quarters are exact in binary, so the JSON text gives back the same bits.
          const float value = static_cast<float>(Next()) + 0.25f;
          repeated ? reflection->AddFloat(&message, field, value) : reflection->SetFloat(&message, field, value);
          break;
        }
        case FieldDescriptor::CPPTYPE_DOUBLE: {
          const double value = Next() + 0.125;
          repeated ? reflection->AddDouble(&message, field, value) : reflection->SetDouble(&message, field, value);
          break;
        }
        case FieldDescriptor::CPPTYPE_BOOL:
          repeated ? reflection->AddBool(&message, field, true) : reflection->SetBool(&message, field, true);
          break;
        case FieldDescriptor::CPPTYPE_ENUM: {
          // The last value first: it is never the zero default.
          const auto* type = field->enum_type();
          // With four values, n = 0 takes index 3 and n = 1 takes index 2. The modulo keeps a
          // one-value enum in range: 1 % 1 is 0, which gives index 0 again.
          const auto* value = type->value(type->value_count() - 1 - n % type->value_count());
          repeated ? reflection->AddEnum(&message, field, value) : reflection->SetEnum(&message, field, value);
          break;
        }
        case FieldDescriptor::CPPTYPE_STRING: {
          // The text carries the field name, so a failed comparison points to the field it came
          // from.
          const std::string value = field->name() + "-" + std::to_string(Next());
          repeated ? reflection->AddString(&message, field, value) : reflection->SetString(&message, field, value);
          break;
        }
        case FieldDescriptor::CPPTYPE_MESSAGE:
          // The depth grows by one here alone; map entries pass their own depth on, so a record
          // inside a map counts as one level, not two.
          Fill(repeated ? *reflection->AddMessage(&message, field) : *reflection->MutableMessage(&message, field),
               depth + 1);
          break;
      }
    }
  }

  int maxDepth_;
  bool acyclic_ = false;
  bool lastOneofCase_ = false;
  // Types of the records being filled, outermost first; empty again once the outermost Fill
  // returns.
  std::vector<const Descriptor*> path_;
  int counter_ = 0;
};

struct Representative {
  // A label for failure traces only.
  const char* file;
  // Not owned: it points at a default instance, which lives as long as the program.
  const Message* prototype;
};

// One message per schema file, the one that carries the file's subject.
const std::vector<Representative>& Representatives() {
  static const std::vector<Representative> table = {
      {"component_set", &game::ComponentSet::default_instance()},
      {"content_achievements", &game::AchievementComponent::default_instance()},
      {"content_daily_bonus", &game::DailyBonusSystemComponent::default_instance()},
      {"content_engagement", &game::EngagementModComponent::default_instance()},
      {"content_features", &game::FeatureComponent::default_instance()},
      {"content_match_tuning", &game::MatchTuningComponent::default_instance()},
      {"content_offers", &game::IAPComponent::default_instance()},
      {"content_resources", &game::ResourceComponent::default_instance()},
      {"content_shop", &game::ShopComponent::default_instance()},
      {"content_ux_scripts", &game::UxScriptComponent::default_instance()},
      {"content_words", &game::WordLevelComponent::default_instance()},
      {"player", &game::Player::default_instance()},
      {"player_account", &game::ForcedPresentationState::default_instance()},
      {"player_achievements", &game::AchievementState::default_instance()},
      {"player_bots", &game::BotTilesState::default_instance()},
      {"player_cosmetics", &game::CosmeticsState::default_instance()},
      {"player_daily_bonus", &game::DailyBonusState::default_instance()},
      {"player_daily_challenge", &game::DailyChallengeState::default_instance()},
      {"player_daily_puzzle", &game::DailyPuzzleProgression::default_instance()},
      {"player_entities", &game::EntityInstance::default_instance()},
      {"player_events", &game::DailyLeaderboardState::default_instance()},
      {"player_features", &game::FtueUnlockingFeaturesState::default_instance()},
      {"player_history", &game::PlayerStatistics::default_instance()},
      {"player_ladders", &game::RankingChallengeState::default_instance()},
      {"player_match", &game::LocalMatch::default_instance()},
      {"player_minigames", &game::PickPrizeState::default_instance()},
      {"player_offers", &game::LTOState::default_instance()},
      {"player_resources", &game::LevelState::default_instance()},
      {"player_subscriptions", &game::SubscriptionState::default_instance()},
      {"player_word_guess", &game::LexoraBoardState::default_instance()},
      {"player_words", &game::WordLevelPersistentState::default_instance()},
      {"tuning_achievements", &game::SeasonalAchievementComponent::default_instance()},
      {"tuning_ads", &game::AdTuningComponent::default_instance()},
      {"tuning_asset", &game::AssetComponent::default_instance()},
      {"tuning_bots", &game::BotDifficultyComponent::default_instance()},
      {"tuning_cards", &game::CardDeck::default_instance()},
      {"tuning_collections", &game::GameboardColorSchemeComponent::default_instance()},
      {"tuning_daily_bonus", &game::DailyBonusRvLadder::default_instance()},
      {"tuning_daily_challenge", &game::DailyChallengeComponent::default_instance()},
      {"tuning_daily_puzzle", &game::DailyPuzzleProgressionComponent::default_instance()},
      {"tuning_engagement", &game::EngagementModValue::default_instance()},
      {"tuning_events", &game::DailyLeaderboardComponent::default_instance()},
      {"tuning_features", &game::FeatureTeaserComponent::default_instance()},
      {"tuning_global", &game::GlobalTuningComponent::default_instance()},
      {"tuning_keep_streak", &game::KeepStreakTuning::default_instance()},
      {"tuning_ladders", &game::RankingChallengeComponent::default_instance()},
      {"tuning_letter_board", &game::ZindleBoardComponent::default_instance()},
      {"tuning_levels", &game::LevelComponent::default_instance()},
      {"tuning_match", &game::FeatureHardBotComponent::default_instance()},
      {"tuning_offers", &game::LTOPresentation::default_instance()},
      {"tuning_pick_prize", &game::PickPrizeComponent::default_instance()},
      {"tuning_prize_wheel", &game::PrizeWheelComponent::default_instance()},
      {"tuning_resources", &game::ResourceConversionStrategy::default_instance()},
      {"tuning_rewards", &game::TurnProgressChestComponent::default_instance()},
      {"tuning_shop", &game::ShopItemLayout::default_instance()},
      {"tuning_tasks", &game::TaskWorldComponent::default_instance()},
      {"tuning_temple", &game::TempleComponent::default_instance()},
      {"tuning_tiles", &game::CollectionLevelTuningComponent::default_instance()},
      {"tuning_ux_scripts", &game::UxScriptComponentContext::default_instance()},
      {"tuning_word_guess", &game::LexoraGameBoardComponent::default_instance()},
  };
  return table;
}

std::unique_ptr<Message> Populated(const Message& prototype) {
  // New() gives an empty message of the prototype's concrete type, so the shared default instance
  // is never written to.
  std::unique_ptr<Message> message(prototype.New());
  Populator(3).Fill(*message);
  return message;
}

TEST(GameSchemaTest, EveryRepresentativeSurvivesTheBinaryForm) {
  for (const auto& [file, prototype] : Representatives()) {
    SCOPED_TRACE(file);
    const auto original = Populated(*prototype);
    std::unique_ptr<Message> decoded(prototype->New());
    // A failed ASSERT leaves the entire test, so later representatives go unchecked; a failed
    // EXPECT only reports and the loop goes on.
    ASSERT_TRUE(decoded->ParseFromString(original->SerializeAsString()));
    EXPECT_TRUE(MessageDifferencer::Equals(*original, *decoded));
  }
}

TEST(GameSchemaTest, EveryRepresentativeSurvivesTheJsonForm) {
  for (const auto& [file, prototype] : Representatives()) {
    SCOPED_TRACE(file);
    const auto original = Populated(*prototype);
    std::string json;
    ASSERT_TRUE(google::protobuf::util::MessageToJsonString(*original, &json).ok());
    std::unique_ptr<Message> decoded(prototype->New());
    // The JSON text is printed on failure because it shows which field was lost or misspelt.
    ASSERT_TRUE(google::protobuf::util::JsonStringToMessage(json, decoded.get()).ok()) << json;
    EXPECT_TRUE(MessageDifferencer::Equals(*original, *decoded)) << json;
  }
}

TEST(GameSchemaTest, CamelCaseSchemaNamesKeepTheirSpelling) {
  game::RankingChallengeComponent challenge;
  // The C++ accessor is wholly lower case, while the JSON name keeps the inner capitals.
  challenge.set_botdailyscoremin(100);
  challenge.set_botdailyscoremult(0);  // a default: left out
  challenge.set_maxplaysperday(3);
  // A zero inside a list is kept, because leaving it out would shift the later elements; only a
  // lone default scalar is dropped.
  challenge.add_playcosts(0);
  challenge.add_playcosts(50);
  std::string json;
  ASSERT_TRUE(google::protobuf::util::MessageToJsonString(challenge, &json).ok());
  EXPECT_EQ(json, R"({"botDailyScoreMin":100,"maxPlaysPerDay":3,"playCosts":[0,50]})");
}

TEST(GameSchemaTest, AdLadderTierKeepsItsCamelCaseFlag) {
  game::AdLadderTier tier;
  tier.set_isfree(true);
  tier.add_grants()->set_grant_amount(5);
  std::string json;
  ASSERT_TRUE(google::protobuf::util::MessageToJsonString(tier, &json).ok());
  // The flag was set first but is written last: output follows the schema's field order, not the
  // order of the setter calls.
  EXPECT_EQ(json, R"({"grants":[{"grantAmount":5}],"isFree":true})");
  game::AdLadderTier decoded;
  // Reading must accept the same spelling the writer produces, even when the other field is
  // absent.
  ASSERT_TRUE(google::protobuf::util::JsonStringToMessage(R"({"isFree":true})", &decoded).ok());
  EXPECT_TRUE(decoded.isfree());
  game::AdLadderTier fromBinary;
  ASSERT_TRUE(fromBinary.ParseFromString(tier.SerializeAsString()));
  EXPECT_TRUE(MessageDifferencer::Equals(tier, fromBinary));
}

TEST(GameSchemaTest, JsonNamesAreLowerCamelWithEnumsByName) {
  game::HardBotOffer offer;
  offer.set_offer_type(game::HardBotOfferType_Rv);
  offer.set_gem_original_price(40);
  offer.set_iap_etid(0);  // a default: left out
  std::string json;
  ASSERT_TRUE(google::protobuf::util::MessageToJsonString(offer, &json).ok());
  // The enum is written as its value name, prefix included, and not as its number.
  EXPECT_EQ(json, R"({"offerType":"HardBotOfferType_Rv","gemOriginalPrice":40})");
}

TEST(GameSchemaTest, EnumValuesTravelUnderTheirSchemaSpelling) {
  game::IAPComponent product;
  product.set_type(game::subscription);  // the schema spells these two values in lower case
  product.set_reviewnotes("weekly pass");
  std::string json;
  ASSERT_TRUE(google::protobuf::util::MessageToJsonString(product, &json).ok());
  EXPECT_EQ(json, R"({"type":"subscription","reviewNotes":"weekly pass"})");
}

TEST(GameSchemaTest, SixtyFourBitIntegersTravelAsTextInJson) {
  game::TempleSchedule schedule;
  schedule.set_start_time(9007199254740993);  // 2^53 + 1: a JSON number would round it
  schedule.set_recur_duration(604800);
  std::string json;
  ASSERT_TRUE(google::protobuf::util::MessageToJsonString(schedule, &json).ok());
  // The type decides, not the size: 604800 would fit a JSON number exactly but is quoted as well.
  EXPECT_EQ(json, R"({"startTime":"9007199254740993","recurDuration":"604800"})");
  game::TempleSchedule decoded;
  ASSERT_TRUE(google::protobuf::util::JsonStringToMessage(json, &decoded).ok());
  EXPECT_EQ(decoded.start_time(), 9007199254740993);
}

// The local save holds the player record in the default JSON form.
TEST(GameSchemaTest, PlayerRecordTakesTheSaveJsonForm) {
  game::Player player;
  player.set_id(9007199254740993);
  player.mutable_install_date()->set_seconds(1700000000);
  (*player.mutable_wallet())[105191] = 250;
  player.set_save_version(0);  // a default: left out
  auto& match = (*player.mutable_local_matches())["duel_journey"];
  match.set_local_match_type(game::DuelJourney);
  match.set_event_id(42);
  auto& board = (*player.mutable_lexora_board_states())[3];
  (*board.mutable_board_word_states())[0].set_finishedcorrectly(true);

  std::string json;
  ASSERT_TRUE(google::protobuf::util::MessageToJsonString(player, &json).ok());
  // Map keys become JSON text whatever their type, and the key 0 is written although a field equal
  // to 0 would be dropped. The 64-bit id and eventId are quoted, while the wallet amount stays a
  // bare number.
  EXPECT_EQ(json, R"({"id":"9007199254740993","installDate":"2023-11-14T22:13:20Z","wallet":{"105191":250},)"
                  R"("localMatches":{"duel_journey":{"localMatchType":"DuelJourney","eventId":"42"}},)"
                  R"("lexoraBoardStates":{"3":{"boardWordStates":{"0":{"finishedCorrectly":true}}}}})");
  game::Player decoded;
  ASSERT_TRUE(google::protobuf::util::JsonStringToMessage(json, &decoded).ok());
  EXPECT_TRUE(MessageDifferencer::Equals(player, decoded));
}

// Checks that a populated record really holds a value in every field the
// populator fills, and notes every record type it meets on the way.
class CompletenessCheck {
 public:
  // Keeps a reference, so the populator must outlive the check. It must come from Populator::Full,
  // because Check passes depth 0 and would look for more levels than a depth-limited populator
  // fills.
  explicit CompletenessCheck(const Populator& populator) : populator_(populator) {}

  void Check(const Message& message, const std::string& where) {
    const Descriptor* descriptor = message.GetDescriptor();
    // Noted before the early return below, so Timestamp is among the seen types even though its
    // fields are not checked.
    seen_.insert(descriptor->full_name());
    if (descriptor->full_name() == "google.protobuf.Timestamp") return;
    // This path repeats the populator's own, so TakesCase and Enters give the same answers here as
    // during filling.
    path_.push_back(descriptor);
    const Reflection* reflection = message.GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
      const FieldDescriptor* field = descriptor->field(i);
      if (!populator_.TakesCase(field)) continue;
      const std::string at = where + "." + field->name();
      const bool isMessage = field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE;
      if (isMessage && !field->is_map() && !populator_.Enters(field->message_type(), 0, path_)) continue;
      if (field->is_repeated()) {
        EXPECT_GT(reflection->FieldSize(message, field), 0) << at;
        if (!isMessage) continue;
        for (int n = 0; n < reflection->FieldSize(message, field); ++n) {
          const Message& element = reflection->GetRepeatedMessage(message, field, n);
          if (!field->is_map()) {
            Check(element, at);
            continue;
          }
          // Reflection shows a map as a list of entry messages. The entry itself is stepped over,
          // so entry types stay out of the seen set and off the path.
          const FieldDescriptor* value = field->message_type()->map_value();
          if (value->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE &&
              populator_.Enters(value->message_type(), 0, path_)) {
            Check(element.GetReflection()->GetMessage(element, value), at + "[]");
          }
        }
      } else {
        // For a proto3 field without explicit presence, HasField is true only for a non-default
        // value, so the populator's values must not be defaults.
        EXPECT_TRUE(reflection->HasField(message, field)) << at;
        // The second test avoids a string of follow-on failures from an empty default sub-record.
        if (isMessage && reflection->HasField(message, field)) Check(reflection->GetMessage(message, field), at);
      }
    }
    path_.pop_back();
  }

  const std::set<std::string>& Seen() const { return seen_; }

 private:
  const Populator& populator_;
  std::vector<const Descriptor*> path_;
  std::set<std::string> seen_;
};

// Every record of the saved player state, filled at every level, goes through
// the save's JSON form (default writer and reader) and the binary form unchanged.
TEST(GameSchemaTest, AFullyPopulatedPlayerSurvivesTheSaveForms) {
  std::set<std::string> seen;
  // A oneof holds one case at a time, so record types found under both its first and last case are
  // only collected by joining the two runs.
  for (const bool lastOneofCase : {false, true}) {
    SCOPED_TRACE(lastOneofCase ? "last oneof cases" : "first oneof cases");
    Populator populator = Populator::Full(lastOneofCase);
    game::Player player;
    populator.Fill(player);
    // Run before the round trips, so that a field left unfilled is reported rather than surviving
    // them unnoticed as a default.
    CompletenessCheck check(populator);
    check.Check(player, "Player");
    seen.insert(check.Seen().begin(), check.Seen().end());

    std::string json;
    ASSERT_TRUE(google::protobuf::util::MessageToJsonString(player, &json).ok());
    game::Player fromJson;
    ASSERT_TRUE(google::protobuf::util::JsonStringToMessage(json, &fromJson).ok());
    EXPECT_TRUE(MessageDifferencer::Equals(player, fromJson));
    std::string again;
    ASSERT_TRUE(google::protobuf::util::MessageToJsonString(fromJson, &again).ok());
    // Comparing text works here because the populator puts a single entry in each map, so map
    // order cannot vary the output.
    EXPECT_EQ(again, json);

    game::Player fromBinary;
    ASSERT_TRUE(fromBinary.ParseFromString(player.SerializeAsString()));
    EXPECT_TRUE(MessageDifferencer::Equals(player, fromBinary));
  }
  // Every record of the player state files is reached, but the one no record holds.
  const auto* pool = google::protobuf::DescriptorPool::generated_pool();
  const auto* root = game::Player::descriptor()->file();
  // Covers the player file and its direct imports; dependency() does not list what those files
  // import in turn.
  std::vector<const google::protobuf::FileDescriptor*> files = {root};
  for (int i = 0; i < root->dependency_count(); ++i) files.push_back(root->dependency(i));
  for (const auto* file : files) {
    // rfind with position 0 matches only at the start, so this is a prefix test that passes over
    // imports from other folders such as game/match.
    if (file->name().rfind("game/player", 0) != 0) continue;
    // Only top-level types are listed; a message nested in another, map entries included, does not
    // appear here.
    for (int i = 0; i < file->message_type_count(); ++i) {
      const std::string name = file->message_type(i)->full_name();
      if (name == "game.SubscriberRewardHistoryRecord") continue;
      EXPECT_TRUE(seen.count(name) == 1) << name << " is not reached from Player";
    }
  }
  EXPECT_NE(pool, nullptr);
}

TEST(GameSchemaTest, PlayerJsonTakesSchemaNamesAndRefusesUnknownFields) {
  game::Player player;
  // The parser takes the schema's own field name as well as the lowerCamel form the writer uses.
  ASSERT_TRUE(google::protobuf::util::JsonStringToMessage(R"({"install_date":"2023-11-14T22:13:20Z"})", &player).ok());
  EXPECT_EQ(player.install_date().seconds(), 1700000000);
  // One unknown field is enough to fail the parse under the default options, though `installDate`
  // alone is valid.
  EXPECT_FALSE(
      google::protobuf::util::JsonStringToMessage(R"({"installDate":"2023-11-14T22:13:20Z","coins":5})", &player).ok());
}

}  // namespace
