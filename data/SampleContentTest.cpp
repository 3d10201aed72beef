// Checks of our own sample content as the build compiled it: the pack opens,
// the templates the code names by id are there with the components the code
// reads, and the id registry gives every well-known name its id.

#include <gmock/gmock.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "common/hub/testing/HubScope.h"
#include "content/BakedLocalizationSheet.h"
#include "content/MatchTuningComponent.h"
#include "content/authoring/ContentIdRegistry.h"
#include "content/testing/TestContentManager.h"
#include "engine/core/TestLogSink.h"
#include "engine/core/TestLoop.h"
#include "platform/store/StoreCatalogue.h"
#include "schema/game/player/FeatureTeaserComponent.h"
#include "schema/game/templates/EntityTemplate.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/LocalizationSheet.h"

namespace Vevidu::Game {
namespace {

using ::testing::IsEmpty;

// Binary mode keeps the bytes unchanged. A path that cannot be opened gives an empty string and no
// error, so callers have to notice emptiness themselves: without the header, KnownIds returns an
// empty map and the count of 159 below fails.
std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Every constant of KnownETs with its id, read from the header itself so that
// a constant added there is checked too.
std::map<std::string, std::int32_t> KnownIds() {
  const std::string header = ReadText(VEVIDU_KNOWN_ETS_HEADER);
  // The pattern accepts one spelling, with single spaces and a plain decimal number. A constant
  // that is negative, or defined through another constant, does not match and is missing from the
  // map, which the count in the next test brings to light.
  const std::regex constant(R"(static constexpr std::int32_t (\w+) = (\d+);)");
  std::map<std::string, std::int32_t> ids;
  for (auto match = std::sregex_iterator(header.begin(), header.end(), constant); match != std::sregex_iterator();
       ++match) {
    // Keyed by name and not by id, so that two constants sharing an id both stay in the map.
    ids[(*match)[1]] = std::stoi((*match)[2]);
  }
  return ids;
}

TEST(ContentIdsTest, EveryWellKnownNameHasItsConstantsId) {
  const auto known = KnownIds();
  // The exact count guards the pattern in KnownIds: a header that did not open or a constant
  // spelled differently lowers it, and the loop below would then silently check less. Adding a
  // constant to the header means raising this number.
  ASSERT_EQ(known.size(), 159u);
  // Ties the text that was parsed to the header that was compiled: if the path led to another copy
  // of the header, the two could disagree here.
  EXPECT_EQ(known.at("GlobalTuningEtid"), KnownETs::GlobalTuningEtid);
  const ContentIdRegistry registry(VEVIDU_CONTENT_IDS);
  for (const auto& [constant, id] : known) {
    SCOPED_TRACE(constant);
    // Registered names carry the prefix "e_", so the constant Coins is looked up as "e_Coins". The
    // assertion that follows stops the test at a missing name, because the end iterator must not
    // be dereferenced.
    const auto registered = registry.Ids().find("e_" + constant);
    ASSERT_NE(registered, registry.Ids().end());
    EXPECT_EQ(registered->second, id);
  }
}

class SampleContentTest : public ::testing::Test {
 protected:
  // All members are built before this body runs, so the pack is loaded and the hub scope exists by
  // the time the manager is registered in the locator.
  SampleContentTest() { ServiceLocator::SetGlobalEntityTemplateManager(&Manager()); }
  EntityTemplateManager& Manager() { return content.Manager(); }

  // The declaration order matters. The loop and the sink exist before the content is opened and
  // outlive it; `services` comes last, so it is torn down first, while the manager registered in
  // the locator is still alive.
  Engine::TestLoop loop;
  Engine::TestLogSink sink;
  TestContentManager content{std::filesystem::path(VEVIDU_SAMPLE_CONTENT_PACK)};
  HubScope services;
};

TEST_F(SampleContentTest, TheTemplatesTheCodeNamesAreThere) {
  struct Case {
    std::int32_t id;
    std::string name;
    // A plain function pointer is enough because the lambdas in the table capture nothing, and it
    // lets many rows share the one `resource` predicate.
    bool (*carries)(const game::ComponentSet&);
  };
  const auto resource = [](const game::ComponentSet& c) { return c.has_resource(); };
  const std::vector<Case> cases = {
      {KnownETs::GlobalTuningEtid, "e_GlobalTuningEtid",
       [](const game::ComponentSet& c) { return c.has_global_tuning(); }},
      {KnownETs::Coins, "e_Coins", resource},
      {KnownETs::Xp, "e_Xp", resource},
      {KnownETs::ScoreCurrency, "e_ScoreCurrency", resource},
      {KnownETs::ResourceEventTicket, "e_ResourceEventTicket", resource},
      {KnownETs::ResourceCollectionLevel, "e_ResourceCollectionLevel", resource},
      {KnownETs::ResourceTileUpgrade, "e_ResourceTileUpgrade", resource},
      {KnownETs::ResourceTileSetDefault, "e_ResourceTileSetDefault", resource},
      {KnownETs::ResourceTileSetFruits, "e_ResourceTileSetFruits", resource},
      {KnownETs::ResourceTileSetRainbow, "e_ResourceTileSetRainbow", resource},
      {KnownETs::ResourceTileSetSandwich, "e_ResourceTileSetSandwich", resource},
      {KnownETs::ResourceTileSetSchool, "e_ResourceTileSetSchool", resource},
      {KnownETs::ResourceTileSetSweets, "e_ResourceTileSetSweets", resource},
      {KnownETs::ResourceSwap, "e_ResourceSwap", resource},
      {KnownETs::ResourceTemplePickaxe, "e_ResourceTemplePickaxe", resource},
      {KnownETs::ResourceDecorate, "e_ResourceDecorate", resource},
      {KnownETs::ResourceSkipIts, "e_ResourceSkipIts", resource},
      {KnownETs::ResourceHint, "e_ResourceHint", resource},
      {KnownETs::ResourceTimeExtend, "e_ResourceTimeExtend", resource},
      {KnownETs::BotDifficultyDefault, "e_BotDifficultyDefault",
       [](const game::ComponentSet& c) { return c.has_bot_difficulty(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const game::EntityTemplate* et = Manager().GetEntityTemplateById(c.id);
    ASSERT_NE(et, nullptr);
    EXPECT_EQ(Manager().GetEntityTemplateName(et), c.name);
    // Together with the line before, this closes the circle from id to template to name and back.
    // The pointers are compared, so the lookup by name must return the very same object and not
    // merely one with equal contents.
    EXPECT_EQ(Manager().GetEntityTemplateByNameThisIsExpensive(c.name), et);
    EXPECT_TRUE(c.carries(et->components()));
    EXPECT_FALSE(game::IsAbstract(*et));
    EXPECT_THAT(et->components().derived().content_md5(), IsEmpty());
  }
  // Two constants for one currency: both must lead to the same template object, or balances read
  // through one constant would belong to a different resource than those read through the other.
  EXPECT_EQ(Manager().GetEntityTemplateById(KnownETs::PremiumCurrency),
            Manager().GetEntityTemplateById(KnownETs::Coins));
  EXPECT_EQ(Manager().Index()->content_hash().size(), 32u);
}

// A constant without a template leaves its feature locked and its lookups
// empty in the booted game; two constants that share an id share a template.
TEST_F(SampleContentTest, EveryWellKnownConstantNamesATemplate) {
  // A multimap, since constants may share an id. If two constants both hold 7, equal_range(7)
  // yields both names, and the template, which has a single name, needs to match just one of them.
  // A plain map would keep one name and could reject the template for the other.
  std::multimap<std::int32_t, std::string> namesOfId;
  for (const auto& [constant, id] : KnownIds()) namesOfId.emplace(id, "e_" + constant);
  for (const auto& [constant, id] : KnownIds()) {
    SCOPED_TRACE(constant);
    const game::EntityTemplate* et = Manager().GetEntityTemplateById(id);
    ASSERT_NE(et, nullptr);
    EXPECT_FALSE(game::IsAbstract(*et));
    const auto [first, last] = namesOfId.equal_range(id);
    const std::string name = Manager().GetEntityTemplateName(et);
    // The name is streamed into the failure because the trace shows the constant alone; the two
    // together tell which template took the id.
    EXPECT_TRUE(std::any_of(first, last, [&](const auto& entry) { return entry.second == name; })) << name;
  }
}

// The feature manager collects features by their tag and logs any tagged
// template that is not one.
TEST_F(SampleContentTest, EveryTemplateTaggedAsAFeatureIsOne) {
  // Passing true includes abstract templates, so a tagged parent that lacks the component is
  // reported as well as the concrete templates.
  for (const game::EntityTemplate* et : Manager().GetEntityTemplatesByTag(game::Feature, true)) {
    EXPECT_TRUE(et->components().has_feature()) << Manager().GetEntityTemplateName(et);
  }
}

// The component each well-known template is read for: without it the code
// logs and falls back (a free streak, no hard bots, a prompt that never shows).
TEST_F(SampleContentTest, TheWellKnownTemplatesCarryTheComponentsTheCodeReads) {
  using Carries = bool (*)(const game::ComponentSet&);
  // Both parts are needed: the feature component alone would leave the template without pacing,
  // and ad tuning alone would not make it a feature.
  const Carries paced = [](const game::ComponentSet& c) { return c.has_feature() && c.has_ad_tuning(); };
  // Asks for a price above zero and at least one grant, so a product that costs nothing or pays
  // nothing fails. The variant below adds the feature and its pacing but does not look at the
  // price.
  const Carries product = [](const game::ComponentSet& c) {
    return c.has_iap() && c.iap().msrp_pennies() > 0 && !c.iap().grants().empty();
  };
  const Carries pacedProduct = [](const game::ComponentSet& c) {
    return c.has_feature() && c.has_ad_tuning() && c.has_iap() && !c.iap().grants().empty();
  };
  const Carries engagement = [](const game::ComponentSet& c) {
    return c.has_engagement_mod() && !c.engagement_mod().mod_values().empty();
  };
  // The ranking challenge's rewards fly to their counters with these templates' icons.
  const Carries pictured = [](const game::ComponentSet& c) { return !c.asset().icon().path().empty(); };
  // The predicates may read nested fields without asking first whether the component is set:
  // protobuf returns a default instance for an unset message. A template without a daily challenge
  // therefore has a costs_size of 0 and fails its predicate instead of crashing.
  const std::vector<std::pair<std::int32_t, Carries>> cases = {
      {KnownETs::FeatureLeagues, pictured},
      {KnownETs::Xp, pictured},
      {KnownETs::FeatureDailyChallenge,
       [](const game::ComponentSet& c) { return c.daily_challenge().daily_streak_tuning().costs_size() > 0; }},
      {KnownETs::FeatureHardBot,
       [](const game::ComponentSet& c) { return c.feature_hard_bot().hard_bot_match_etids_size() > 0; }},
      {KnownETs::FeatureSuggestedMatches,
       [](const game::ComponentSet& c) { return c.suggested_matches().num_active_games() > 0; }},
      {KnownETs::PremiumCurrencyCatalog,
       [](const game::ComponentSet& c) { return c.shop_catalog().contents_size() > 0; }},
      {KnownETs::SubscriberGrantList, [](const game::ComponentSet& c) { return c.grant_list().grants_size() > 0; }},
      {KnownETs::FeaturePlayerLevel, [](const game::ComponentSet& c) { return c.has_level_config(); }},
      {KnownETs::EngagementModDailyGoals, engagement},
      {KnownETs::EngagementModDeocrationCost, engagement},
      {KnownETs::EngagementModTemplePickaxe, engagement},
      {KnownETs::InterstitialAdEtid, paced},
      {KnownETs::HighCpmInterstitialAdEtid, paced},
      {KnownETs::VipAdInterstitial, paced},
      {KnownETs::FeatureATT, paced},
      {KnownETs::FeatureFacebookConnect, paced},
      {KnownETs::FeaturePushNotifications, paced},
      {KnownETs::FeatureRateApp, paced},
      {KnownETs::FeatureXPromo, paced},
      // The wheel the lobby offers on its own: without pacing it would take every visit once a video is loaded.
      {KnownETs::FeaturePrizeWheel,
       [](const game::ComponentSet& c) { return c.has_prize_wheel() && c.has_ad_tuning(); }},
      {KnownETs::FeatureLTO, paced},
      {KnownETs::FeatureLeaguesReminder, paced},
      {KnownETs::FeatureDJReminderDialog, paced},
      {KnownETs::FeatureStarterBundlePrompt, paced},
      {KnownETs::FeatureStarterBundle099Prompt, paced},
      {KnownETs::FeatureLowGemsOfferPrompt, paced},
      {KnownETs::FeatureSubscriptionsInterstitial, paced},
      {KnownETs::FeatureSubscriptionsRenewalInterstitial, paced},
      {KnownETs::AdFreeIapBundle, pacedProduct},
      {KnownETs::AdFreeIapBundle02, pacedProduct},
      {KnownETs::IapSkipItsOffer, pacedProduct},
      {KnownETs::IapStarterBundle, product},
      {KnownETs::IapStarterBundle099, product},
      {KnownETs::IapLowGemsBundle, product},
      {KnownETs::IapSkipIts01, product},
      {KnownETs::IapSkipIts02, product},
      {KnownETs::IapSkipIts03, product},
  };
  for (const auto& [id, carries] : cases) {
    const game::EntityTemplate* et = Manager().GetEntityTemplateById(id);
    // A missing template ends the test, since the next line dereferences it. A missing component
    // is only an expectation, so one run can list several templates that lack theirs.
    ASSERT_NE(et, nullptr) << id;
    EXPECT_TRUE(carries(et->components())) << Manager().GetEntityTemplateName(et);
  }
  // The loop above has already asserted that this template exists and checked its list of bots for
  // being non-empty. Here each id in that list is followed one step further, since an id that
  // resolves to nothing, or to a template without bot difficulty, would pass the size check.
  const game::EntityTemplate* hardBot = Manager().GetEntityTemplateById(KnownETs::FeatureHardBot);
  for (const std::int32_t bot : hardBot->components().feature_hard_bot().hard_bot_match_etids()) {
    const game::EntityTemplate* difficulty = Manager().GetEntityTemplateById(bot);
    ASSERT_NE(difficulty, nullptr) << bot;
    EXPECT_TRUE(difficulty->components().has_bot_difficulty()) << bot;
  }
}

// The game runs against the stand-in store with its sample catalogue: a
// product the catalogue does not sell cannot be bought.
TEST_F(SampleContentTest, TheStandInStoreSellsEveryProductOfTheSampleContent) {
  // The package name given here and the prefix used in the lookup below must stay the same: a
  // product bound as "x" is searched for as "app.sample.x".
  const auto catalogue = Platform::Store::StoreCatalogue::Sample("app.sample");
  const auto products = Manager().GetEntityTemplatesByTag(game::IAP, false);
  // Without this assertion an empty product list would skip the loop and the test would pass
  // without having compared anything.
  ASSERT_FALSE(products.empty());
  for (const game::EntityTemplate* et : products) {
    SCOPED_TRACE(Manager().GetEntityTemplateName(et));
    // The stand-in stands for the Android store; a product bound elsewhere only is not its to sell.
    const auto binding = et->components().iap().native_bindings().find("Android");
    if (binding == et->components().iap().native_bindings().end()) continue;
    const auto* item = catalogue.FindItem("app.sample." + binding->second);
    ASSERT_NE(item, nullptr) << binding->second;
    EXPECT_TRUE(item->priceMicrosByCountry.contains("US")) << binding->second;
    // Compares whether each side is a subscription, not how long it runs: 30 days in the store
    // against 7 in the content passes, while 30 against 0 fails, and so does 0 against 30.
    EXPECT_EQ(item->subscriptionPeriodDays > 0, et->components().iap().subscription_duration_days() > 0);
  }
}

// The resources and amounts of a list of grants, the others left out.
std::multiset<std::pair<std::int32_t, std::int32_t>> ResourcesOf(
    const google::protobuf::RepeatedPtrField<game::Grant>& grants) {
  // A multiset ignores the order of the grants but keeps repetitions. Two grants of 100 coins
  // therefore differ from one grant of 100, and also from a single grant of 200, because amounts
  // are not added up.
  std::multiset<std::pair<std::int32_t, std::int32_t>> resources;
  for (const game::Grant& grant : grants) {
    if (grant.grant_type() == game::ResourceGrant) resources.emplace(grant.grant_subject_id(), grant.grant_amount());
  }
  return resources;
}

// A shop item sold for money shows its goods (the picture, the amount) from its own contents and
// its price, name and amount line from the purchase it names: both must be what the purchase pays.
TEST_F(SampleContentTest, EveryShopItemSoldForMoneyShowsWhatItsPurchaseGrants) {
  // Counts the comparisons really made. Since the loops skip items freely, a pack with no matching
  // item would otherwise pass; the expectation after the loops demands at least one.
  int checked = 0;
  for (const auto& [id, name] : Manager().Index()->entity_id_to_name()) {
    const game::EntityTemplate* et = Manager().GetEntityTemplateById(id);
    ASSERT_NE(et, nullptr) << name;
    // The walk covers all named templates, not a fixed list of catalogues. One without a shop
    // catalogue yields an empty default, so the inner loop simply does nothing for it.
    for (const game::ShopItem& item : et->components().shop_catalog().contents()) {
      // An id of 0 means that the item names no purchase. Items whose contents hold no resource
      // grants are passed over too, as ResourcesOf would leave nothing to compare on their side.
      if (item.iap_entity_template_id() == 0 || ResourcesOf(item.contents()).empty()) continue;
      SCOPED_TRACE(name + " " + item.item_id());
      const game::EntityTemplate* purchase = Manager().GetEntityTemplateById(item.iap_entity_template_id());
      ASSERT_NE(purchase, nullptr);
      EXPECT_EQ(ResourcesOf(item.contents()), ResourcesOf(purchase->components().iap().grants()))
          << "the item shows what " << Manager().GetEntityTemplateName(purchase) << " does not grant";
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

// Founding a team charges its price from the global tuning; without a team
// tuning the command fails.
TEST_F(SampleContentTest, TheGlobalTuningPricesATeam) {
  const game::GlobalTuningComponent& tuning =
      Manager().GetEntityTemplateById(KnownETs::GlobalTuningEtid)->components().global_tuning();
  ASSERT_TRUE(tuning.has_teams());
  const game::Requirement& cost = tuning.teams().team_create_cost();
  EXPECT_EQ(cost.requirement_type(), game::ResourceRequirement);
  EXPECT_EQ(cost.check_subject_id(), KnownETs::Coins);
  EXPECT_GT(cost.check_amount(), 0);
  const auto& thresholds = tuning.teams().level_requirement_thresholds();
  ASSERT_FALSE(thresholds.empty());
  // Equal neighbours are allowed: 1, 5, 5 passes and 5, 1 fails.
  EXPECT_TRUE(std::is_sorted(thresholds.begin(), thresholds.end()));
  // The tuning holds just an id, so the grant list has to be looked up as a template of its own
  // and then checked for the component.
  const game::EntityTemplate* rewards = Manager().GetEntityTemplateById(tuning.subscriber_reward_grant_list());
  ASSERT_NE(rewards, nullptr);
  EXPECT_TRUE(rewards->components().has_grant_list());
  EXPECT_GT(tuning.subscriber_reward_grant_frequency_seconds(), 0);
}

// A localization key as the localizer looks it up: by sheet, and by key in lower case.
using SheetKey = std::pair<std::string, std::string>;

// Walks a message tree depth first and adds the keys it finds to `keys`. The two message types
// that hold keys end their branch; any other message is searched through its fields. ListFields
// reports set fields and non-empty lists only, so unset submessages are not entered, and the walk
// ends even where a message type can contain itself. New content components are covered without a
// change here, provided that they store their texts in one of these two types.
void CollectLocalizationKeys(const google::protobuf::Message& message, std::set<SheetKey>& keys) {
  if (const auto* key = dynamic_cast<const game::LocalizationKey*>(&message)) {
    // An empty key stands for no text and is left out. The key is kept as written; it is
    // normalised by FormatKey at the final comparison with the sheets.
    if (!key->key().empty()) keys.insert({game::LookupName(key->sheet()), key->key()});
    return;
  }
  // The shop names a product by its own keys.
  if (const auto* iap = dynamic_cast<const game::IAPLocKeys*>(&message)) {
    // These two texts are plain strings without a sheet of their own, so the sheet name is
    // supplied here.
    for (const std::string* text : {&iap->title(), &iap->description()}) {
      if (!text->empty()) keys.insert({"Shop", *text});
    }
    return;
  }
  const google::protobuf::Reflection* reflection = message.GetReflection();
  std::vector<const google::protobuf::FieldDescriptor*> fields;
  reflection->ListFields(message, &fields);
  for (const google::protobuf::FieldDescriptor* field : fields) {
    // Numbers, enums and bare strings cannot contain a key message. A bare string that holds a key
    // is therefore not found by this walk and must be added by the caller, as the test below does
    // for the keys it builds itself.
    if (field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) continue;
    // Reflection has separate calls for the two shapes, and using the singular one on a repeated
    // field is a fatal error. Map fields count as repeated here, and their entries are walked like
    // other messages.
    if (field->is_repeated()) {
      for (int at = 0; at < reflection->FieldSize(message, field); ++at) {
        CollectLocalizationKeys(reflection->GetRepeatedMessage(message, field, at), keys);
      }
    } else {
      CollectLocalizationKeys(reflection->GetMessage(message, field), keys);
    }
  }
}

// The keys the code asks for by a literal: Loc::alize(game::<Sheet>, "key") and its General-sheet spelling.
std::set<SheetKey> KeysNamedInCode() {
  namespace fs = std::filesystem;
  // Group 1 is the sheet and stays unmatched for the GeneralSheet spelling; group 2 is the key.
  // The whitespace parts also accept line breaks, so a wrapped call is found. The closing comma or
  // bracket requires the literal to be the whole argument: a key put together as "prefix_" + name
  // is not taken for a complete key, which is why the test below adds such keys by hand.
  const std::regex call(
      R"re(Loc::alize\(\s*(?:game::(?:LocalizationSheet::)?(\w+)|(?:Common::)?Loc::GeneralSheet)\s*,\s*"([^"]+)"\s*[,)])re");
  // The word boundary keeps out functions whose longer name merely ends in General. The key is
  // group 1 here, not group 2 as above.
  const std::regex generalShorthand(R"re(\bGeneral\(\s*"([^"]+)"\s*[,)])re");
  std::set<SheetKey> keys;
  // The scan sees just these folders under the source directory, so a new top-level folder must be
  // added for its keys to be checked. A listed folder that does not exist makes the iterator
  // throw, which fails the test.
  for (const char* folder : {"app", "common", "content", "features", "match", "player", "schema", "services", "ui"}) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VEVIDU_SOURCE_DIR) / folder)) {
      const std::string path = entry.path().string();
      const std::string name = entry.path().filename().string();
      // Tests may name keys that no sheet holds, so a file with "Test" anywhere in its name, or
      // one below a testing folder, is skipped, as is anything that is not a .cpp or .h file.
      if (!entry.is_regular_file() || name.find("Test") != std::string::npos ||
          path.find("/testing/") != std::string::npos || !(name.ends_with(".cpp") || name.ends_with(".h"))) {
        continue;
      }
      const std::string text = ReadText(path);
      // More than a shortcut: it also confines the shorthand pattern to files that use the
      // localizer, so a function called General in an unrelated file does not add its argument as
      // a key.
      if (text.find("Loc::alize") == std::string::npos) continue;
      for (auto match = std::sregex_iterator(text.begin(), text.end(), call); match != std::sregex_iterator();
           ++match) {
        // An unmatched group 1 means the call used the GeneralSheet spelling, so the sheet name is
        // filled in.
        keys.insert({(*match)[1].matched ? (*match)[1].str() : "General", (*match)[2]});
      }
      // The files' own shorthand for a text of the General sheet.
      for (auto match = std::sregex_iterator(text.begin(), text.end(), generalShorthand);
           match != std::sregex_iterator(); ++match) {
        keys.insert({"General", (*match)[1]});
      }
    }
  }
  return keys;
}

// Every text the content, the local services' events and the code name has
// English text in its sheet; a missing one shows its raw key on screen.
TEST_F(SampleContentTest, EveryLocalizationKeyInUseHasEnglishText) {
  std::map<std::string, BakedLocalizationSheet::Phrases> sheets;
  std::vector<std::string> errors;
  for (const auto& entry : std::filesystem::directory_iterator(VEVIDU_ENGLISH_SHEETS)) {
    // The file name without its extension is the sheet name, and it has to equal the sheet part of
    // the collected keys. A file with the stem "General" serves the keys stored under "General".
    const std::string sheet = entry.path().stem().string();
    sheets[sheet] = BakedLocalizationSheet::Parse(ReadText(entry.path().string()), sheet, errors);
  }
  EXPECT_THAT(errors, IsEmpty());

  // Keys from the templates, the events seed, the code scan and the lists below all meet in this
  // set. Since it is a set, a key used in many places is looked up once and reported once.
  std::set<SheetKey> used;
  for (const auto& [id, name] : Manager().Index()->entity_id_to_name()) {
    const game::EntityTemplate* et = Manager().GetEntityTemplateById(id);
    ASSERT_NE(et, nullptr) << name;
    CollectLocalizationKeys(et->components(), used);
  }
  const std::string seeds = ReadText(std::string(VEVIDU_SERVICE_SEEDS) + "/events.json");
  // Matches on the raw text instead of parsing the JSON, so the keys are found at whatever depth
  // the events nest them. A new field that holds a key must be added to the alternatives.
  const std::regex presentation(R"re("(?:FullNameKey|ShortNameKey|RulesShortKey)"\s*:\s*"([^"]+)")re");
  for (auto match = std::sregex_iterator(seeds.begin(), seeds.end(), presentation); match != std::sregex_iterator();
       ++match) {
    used.insert({"Events", (*match)[1]});
  }
  const std::set<SheetKey> inCode = KeysNamedInCode();
  // One probe for each of the two patterns in KeysNamedInCode. If a pattern stopped matching, the
  // set would merely shrink and the test would pass on fewer keys; these known keys turn that into
  // a failure.
  ASSERT_TRUE(inCode.contains({"General", "PurchaseCancelled_Header"})) << "the scan of the code finds its keys";
  ASSERT_TRUE(inCode.contains({"General", "level_label"})) << "the scan finds the General sheet's shorthand";
  used.insert(inCode.begin(), inCode.end());
  // Keys the code names through constants or builds from the content.
  for (const char* key : {"event_high_score_starting", "event_high_score_ending", "event_total_score_starting",
                          "event_total_score_ending", "daily_leaderboard_starting", "weekly_leaderboard_ending_1",
                          "weekly_leaderboard_ending_2"}) {
    used.insert({"Notifications", key});
  }
  const game::DailyLeaderboardComponent& boards =
      Manager().GetEntityTemplateById(KnownETs::FeatureDailyLeaderboards)->components().daily_leaderboard();
  // The leaderboard keys are derived from the enum: each type in a cycle contributes its name
  // alone and with four suffixes, five keys in all. A type that is in both cycles adds the same
  // keys twice, which the set absorbs.
  for (const auto* cycle : {&boards.daily_cycle(), &boards.weekly_cycle()}) {
    for (const int type : *cycle) {
      for (const char* suffix : {"", "_desc", "_desc_locked", "_points", "_points_single"}) {
        used.insert(
            {"General", game::DailyLeaderboardType_Name(static_cast<game::DailyLeaderboardType>(type)) + suffix});
      }
    }
  }

  // The teaser strip titles each teased feature by its template's name.
  const game::FeatureTeaserComponent& teasers =
      Manager().GetEntityTemplateById(KnownETs::FeatureTeasers)->components().feature_teasers();
  for (const auto* list : {&teasers.basic_features(), &teasers.aspirational_features()}) {
    for (const game::FeatureTeaser& teaser : *list)
      used.insert({"General", game::GetFeatureTeaserTitleKey(Manager().GetEntityTemplateName(teaser.feature_etid()))});
  }

  // The match screens' submission failure dialog builds its keys from a prefix.
  for (const char* suffix : {"_title", "_body", "_confirm", "_cancel"}) {
    used.insert({"General", std::string("match_submit_failed") + suffix});
  }

  // Misses are gathered and asserted once at the end, so a single run prints the full list as
  // sheet/key.
  std::vector<std::string> missing;
  for (const auto& [sheet, key] : used) {
    const auto found = sheets.find(sheet);
    // A sheet without a file counts as missing too. That test has to come first, because `found`
    // may be dereferenced only when the sheet exists.
    if (found == sheets.end() || !found->second.contains(BakedLocalizationSheet::FormatKey(key))) {
      missing.push_back(sheet + "/" + key);
    }
  }
  EXPECT_THAT(missing, IsEmpty());
}

TEST_F(SampleContentTest, ResourcesLiveInTheWalletAndStartWithTheirInitialValues) {
  const auto resources = Manager().GetEntityTemplatesByTag(game::Resource, false);
  // An exact count: adding or removing a resource template means changing this number on purpose.
  EXPECT_EQ(resources.size(), 21u);
  for (const game::EntityTemplate* et : resources) {
    SCOPED_TRACE(Manager().GetEntityTemplateName(et));
    EXPECT_EQ(et->components().resource().storage(), game::WalletStorageLocation);
    EXPECT_GE(et->components().resource().max_value(), 5);
  }
  // Compares counts, not members: with as many templates tagged for initial values as there are
  // resources, no resource should be left without the tag.
  EXPECT_EQ(Manager().GetEntityTemplatesByTag(game::ResourceWithIV, false).size(), resources.size());
  EXPECT_EQ(Manager().GetEntityTemplateById(KnownETs::Coins)->components().resource().initial_values(0).value(), 500);
  const auto regenerating = Manager().GetEntityTemplatesByTag(game::RegeneratingResource, false);
  // Asserted, not expected, because the next line reads the first element.
  ASSERT_EQ(regenerating.size(), 1u);
  EXPECT_EQ(regenerating[0]->entity_template_id(), KnownETs::ResourceTemplePickaxe);
}

TEST_F(SampleContentTest, TheLevelTableCountsExperience) {
  const auto tables = Manager().GetEntityTemplatesByTag(game::LevelConfig, false);
  ASSERT_EQ(tables.size(), 1u);
  // The level manager reads the player's level from this ladder alone, and
  // passes over a ladder that is not a feature.
  EXPECT_EQ(tables[0]->entity_template_id(), KnownETs::FeaturePlayerLevel);
  EXPECT_TRUE(tables[0]->components().has_feature());
  const game::LevelComponent& levels = tables[0]->components().level_config();
  EXPECT_EQ(levels.xp_currency_id(), KnownETs::Xp);
  ASSERT_GE(levels.levels_size(), 2);
  // Starting at 0 gives a player without any experience the first level. From there each threshold
  // must be strictly higher than the one before: 0, 100, 100 fails, because the second level would
  // have no range of experience of its own.
  EXPECT_EQ(levels.levels(0).threshold(), 0);
  for (int at = 1; at < levels.levels_size(); ++at) {
    EXPECT_GT(levels.levels(at).threshold(), levels.levels(at - 1).threshold());
    // Checks the first reward of each level above the first. The starting level is left out, as
    // nobody climbs to it.
    EXPECT_EQ(levels.levels(at).rewards(0).grant_subject_id(), KnownETs::Coins);
  }
}

// A feature that opens at a level the ladder never reaches stays shut for every player.
TEST_F(SampleContentTest, TheLadderReachesEveryLevelAFeatureOpensAt) {
  // The number of rows is the highest level, because the first row is level 1: a ladder of 20 rows
  // ends at level 20.
  const int topLevel =
      Manager().GetEntityTemplateById(KnownETs::FeaturePlayerLevel)->components().level_config().levels_size();
  for (const game::EntityTemplate* feature : Manager().GetEntityTemplatesByTag(game::Feature, false)) {
    for (const game::Requirement& unlock : feature->components().feature().requirements().unlock()) {
      if (unlock.requirement_type() != game::XpLevelRequirement) continue;
      // GreaterThan opens one level above its amount, so "greater than 19" opens at level 20 and
      // needs at least 20 rows. Other check types use the amount as the level itself.
      const int level = unlock.check_type() == game::GreaterThan ? unlock.check_amount() + 1 : unlock.check_amount();
      EXPECT_LE(level, topLevel) << Manager().GetEntityTemplateName(feature) << " opens at level " << level;
    }
  }
}

TEST_F(SampleContentTest, BothMatchModelsHaveATuningAndABot) {
  for (const std::string mode : {"classic", "classic_tb"}) {
    SCOPED_TRACE(mode);
    // Both modes share one sink. Without clearing it, a message logged for the first mode would be
    // counted against the second.
    sink.Clear();
    const game::MatchTuningComponent tuning = game::GetMatchTuning("Default", mode);
    EXPECT_THAT(sink.Matching("Could not find MatchTuning"), IsEmpty());
    // The log shows whether a tuning was found at all; the filter shows that the one returned
    // belongs to this mode and not to another.
    EXPECT_EQ(tuning.mode_filter(), mode);
    EXPECT_EQ(tuning.player_turn_time(), 300);
    ASSERT_EQ(tuning.draw_costs_size(), 1);
    const game::EntityTemplate* bot = Manager().GetEntityTemplateById(tuning.bot_difficulty_etid());
    ASSERT_NE(bot, nullptr);
    EXPECT_GT(bot->components().bot_difficulty().tuning(0).bot_win_percentage(), 0);
    // Strictly less: with equal bounds the bot would have a single possible score instead of a
    // range.
    EXPECT_LT(bot->components().bot_difficulty().min_bot_score(), bot->components().bot_difficulty().max_bot_score());
  }
  EXPECT_FALSE(game::GetMatchTuning("Default", "classic").disable_timer());
  EXPECT_TRUE(game::GetMatchTuning("Default", "classic_tb").disable_timer());
}

// The game picks the match model by the services' "turn_based" experiment: every new player takes part and
// draws one of two arms of equal weight, classic (0) or turn-based (1).
TEST_F(SampleContentTest, TheServicesSeedDealsEachNewPlayerOneOfBothMatchModels) {
  // Deliberately not const. On a mutable object, operator[] turns a missing key into null, so a
  // seed without the experiment reaches the assertion below and prints its message. On a const
  // object the same access to a missing key is undefined behaviour.
  auto seed = nlohmann::json::parse(ReadText(std::string(VEVIDU_SERVICE_SEEDS) + "/discovery.json"));
  const nlohmann::json& experiment = seed["experiments"]["turn_based"];
  ASSERT_TRUE(experiment.is_object()) << "the seed runs the experiment";
  EXPECT_EQ(experiment.value("hashRate", 0), 100) << "for every player";
  std::map<std::string, int> weights;
  // The arms are stored as JSON text inside a JSON string, hence the second parse. If the field is
  // missing, the default "[]" gives no arms, and the comparison at the end fails on an empty map.
  for (const auto& arm : nlohmann::json::parse(experiment.value("treatmentsRaw", "[]"))) {
    for (const auto& change : arm["RemoteConfigChanges"]) {
      // Weights are added up by the value an arm deals, not listed by arm: two arms that both set
      // "0" with weight 1 would count as 2 and break the balance.
      if (change["RemoteConfigKey"] == "turn_based") weights[change["NewValue"]] += arm.value("Weight", 0);
    }
  }
  // Comparing the whole map also rules out a third value, which two separate lookups would
  // overlook.
  EXPECT_EQ(weights, (std::map<std::string, int>{{"0", 1}, {"1", 1}}));
}

TEST_F(SampleContentTest, TheFirstTimeUserMatchIsUntimedWithADeckForEachOfTheTutorialsSlots) {
  const game::MatchTuningComponent tuning = game::GetMatchTuning("Default", "ftue");
  // The sink belongs to a fixture built anew for this test, so it needs no clearing here.
  EXPECT_THAT(sink.Matching("Could not find MatchTuning"), IsEmpty());
  EXPECT_EQ(tuning.mode_filter(), "ftue");
  EXPECT_TRUE(tuning.disable_timer());
  // Tens, then the full house, then five of a kind: each deck deals a hand and its draws.
  ASSERT_EQ(tuning.curated_decks_size(), 3);
  // The opening hand takes five cards, so a deck of exactly five would leave nothing to draw.
  for (const game::CardDeck& deck : tuning.curated_decks()) EXPECT_GT(deck.deck_size(), 5);
  ASSERT_EQ(tuning.draw_costs_size(), 1);
  EXPECT_NE(Manager().GetEntityTemplateById(tuning.bot_difficulty_etid()), nullptr);
}

TEST_F(SampleContentTest, TheGlobalTuningNamesItsStakesTables) {
  const game::EntityTemplate* global = Manager().GetEntityTemplateById(KnownETs::GlobalTuningEtid);
  ASSERT_NE(global, nullptr);
  const auto& stakes = global->components().global_tuning().available_table_stakes();
  ASSERT_EQ(stakes.size(), 2);
  for (const std::int32_t id : stakes) {
    const game::EntityTemplate* table = Manager().GetEntityTemplateById(id);
    ASSERT_NE(table, nullptr);
    // The reward must exceed the buy-in, so that winning a match at this table leaves the player
    // with a gain; equal amounts fail.
    EXPECT_LT(table->components().table_stakes().buy_in(), table->components().table_stakes().reward_amount());
  }
}

TEST_F(SampleContentTest, TheFeatureBarsFeaturesUnlockByThePlayersLevelAndAreTeasedAtThatLevel) {
  struct Case {
    std::int32_t id;
    // The highest level at which the feature is still closed. The rows below use 4, 9 and 19, so
    // these features open at levels 5, 10 and 20.
    std::int32_t levelsAbove;
  };
  for (const Case& c : std::vector<Case>{
           {KnownETs::FeatureLeaderboard, 4}, {KnownETs::FeatureW2ELadder, 9}, {KnownETs::FeatureLeagues, 19}}) {
    SCOPED_TRACE(c.id);
    const game::EntityTemplate* feature = Manager().GetEntityTemplateById(c.id);
    ASSERT_NE(feature, nullptr);
    // Exactly one unlock requirement, so the one examined below is the whole condition and no
    // second requirement can hold the feature back.
    ASSERT_EQ(feature->components().feature().requirements().unlock_size(), 1);
    const game::Requirement& unlock = feature->components().feature().requirements().unlock(0);
    // The player's level rises with every match; levels completed count the word modes only.
    EXPECT_EQ(unlock.requirement_type(), game::XpLevelRequirement);
    EXPECT_EQ(unlock.check_type(), game::GreaterThan);
    EXPECT_EQ(unlock.check_amount(), c.levelsAbove);
  }
  const game::EntityTemplate* ladder = Manager().GetEntityTemplateById(KnownETs::FeatureW2ELadder);
  ASSERT_GE(ladder->components().ad_ladder().tiers_size(), 1);
  EXPECT_TRUE(ladder->components().ad_ladder().tiers(0).isfree());
  for (const game::AdLadderTier& tier : ladder->components().ad_ladder().tiers()) {
    for (const game::Grant& grant : tier.grants()) {
      // Other kinds of grant may use the subject id differently, so just the resource grants are
      // required to name a template.
      if (grant.grant_type() == game::ResourceGrant) {
        EXPECT_NE(Manager().GetEntityTemplateById(grant.grant_subject_id()), nullptr);
      }
    }
  }
  const game::EntityTemplate* teasers = Manager().GetEntityTemplateById(KnownETs::FeatureTeasers);
  ASSERT_NE(teasers, nullptr);
  const game::FeatureTeaserComponent& lists = teasers->components().feature_teasers();
  ASSERT_GE(lists.basic_features_size(), 1);
  ASSERT_GE(lists.aspirational_features_size(), 1);
  for (const auto* list : {&lists.basic_features(), &lists.aspirational_features()}) {
    for (const game::FeatureTeaser& teaser : *list) {
      const game::EntityTemplate* feature = Manager().GetEntityTemplateById(teaser.feature_etid());
      ASSERT_NE(feature, nullptr) << teaser.feature_etid();
      ASSERT_TRUE(feature->components().has_feature());
      // The teaser names the level its feature opens at, which it cannot derive from a level requirement.
      const auto& unlocks = feature->components().feature().requirements().unlock();
      // A feature may have several unlock requirements, so the first one of the form "level
      // greater than N" is picked. If there is none the test stops, since there would be no level
      // to compare the teaser with.
      const auto byLevel = std::find_if(unlocks.begin(), unlocks.end(), [](const game::Requirement& unlock) {
        return unlock.requirement_type() == game::XpLevelRequirement && unlock.check_type() == game::GreaterThan;
      });
      ASSERT_NE(byLevel, unlocks.end()) << teaser.feature_etid();
      // With an amount of 9 the feature opens at level 10, and the teaser must say 10.
      EXPECT_EQ(game::GetTeasedUnlockLevel(teaser, feature), byLevel->check_amount() + 1) << teaser.feature_etid();
    }
  }
}

// Every style of a tile set names the set back, shows the registered
// tile-style card of that set and, but the default, has parts to earn it by;
// a set the cosmetics tab shows with its icon names one.
TEST_F(SampleContentTest, EveryTileSetHasAStyleShowingItsOwnCard) {
  const std::map<std::string, std::string> cardOfSet = {
      {"e_TileSetDefault", "Match/Tiles/TileStyle_Default"},   {"e_TileSetSchool", "Match/Tiles/TileStyle_School"},
      {"e_TileSetSandwich", "Match/Tiles/TileStyle_Sandwich"}, {"e_TileSetFruits", "Match/Tiles/TileStyle_Fruits"},
      {"e_TileSetSweets", "Match/Tiles/TileStyle_Sweets"},     {"e_PremiumTileSet", "Match/Tiles/TileStyle_Rainbow"}};
  const auto sets = Manager().GetEntityTemplatesByTag(game::TileSet, false);
  // Equal sizes here and the membership assertion in the loop together mean that the pack holds
  // exactly these six sets. A new tile set needs an entry in the map.
  ASSERT_EQ(sets.size(), cardOfSet.size());
  for (const game::EntityTemplate* set : sets) {
    const std::string name = Manager().GetEntityTemplateName(set);
    SCOPED_TRACE(name);
    // Asserted before the map is read with at(), which would throw for an unknown name.
    ASSERT_TRUE(cardOfSet.contains(name));
    const game::TileSetComponent& tiles = set->components().tile_set();
    const game::EntityTemplate* currency = Manager().GetEntityTemplateById(tiles.tile_set_currency_etid());
    ASSERT_NE(currency, nullptr);
    EXPECT_TRUE(currency->components().has_resource());
    ASSERT_GE(tiles.tile_style_etids_size(), 1);
    for (const std::int32_t styleEtid : tiles.tile_style_etids()) {
      const game::EntityTemplate* style = Manager().GetEntityTemplateById(styleEtid);
      ASSERT_NE(style, nullptr) << styleEtid;
      ASSERT_TRUE(style->components().has_tile_style());
      // The link is stored on both sides, in the set's list and in the style. A style copied from
      // another set with its old set id left in place is caught here.
      EXPECT_EQ(style->components().tile_style().tile_set_etid(), set->entity_template_id());
      EXPECT_EQ(style->components().tile_style().tile_prefab().path(), cardOfSet.at(name));
      // Comparing two booleans covers both directions: styles of the default set must carry the
      // flag, and styles of the other sets must not.
      EXPECT_EQ(style->components().tile_style().is_default_tile(), name == "e_TileSetDefault");
      // Every player has the tile-parts layout, where a style not given is earned only by its parts.
      EXPECT_EQ(style->components().tile_style().num_tile_parts() > 0, name != "e_TileSetDefault")
          << Manager().GetEntityTemplateName(style);
    }
    EXPECT_EQ(tiles.is_premium_set(), name == "e_PremiumTileSet");
    // The premium set is exempt from having an icon; the other five need one.
    if (!tiles.is_premium_set()) EXPECT_FALSE(set->components().asset().icon().path().empty());
  }
  const game::EntityTemplate* premium = Manager().GetEntityTemplateById(KnownETs::PremiumTileSet);
  ASSERT_NE(premium, nullptr);
  // Reads the first entry, so the order of the premium set's styles matters and not just their
  // presence.
  EXPECT_EQ(premium->components().tile_set().tile_style_etids(0), KnownETs::RainbowTile);
  const game::EntityTemplate* yellow = Manager().GetEntityTemplateById(KnownETs::DefaultYellowTile);
  ASSERT_NE(yellow, nullptr);
  EXPECT_TRUE(yellow->components().tile_style().is_default_tile());
}

TEST_F(SampleContentTest, TheSampleAchievementsCoverEveryResetTierFlagAndConditionKind) {
  const auto achievements = Manager().GetEntityTemplatesByTag(game::Achievement, false);
  // Collects a label for each mechanism found in at least one achievement. An end of day with
  // offset 2, for example, adds "end_of_day 2", so different offsets count as different kinds.
  std::set<std::string> kinds;
  for (const game::EntityTemplate* et : achievements) {
    SCOPED_TRACE(Manager().GetEntityTemplateName(et));
    ASSERT_TRUE(et->components().has_achievement());
    const auto& achievement = et->components().achievement();
    ASSERT_GT(achievement.tiers_size(), 0);
    for (const auto& tier : achievement.tiers()) EXPECT_GT(tier.goals_size(), 0) << "every tier has a goal";
    EXPECT_TRUE(achievement.presentation().has_description());
    if (achievement.has_end_of_day())
      kinds.insert("end_of_day " + std::to_string(achievement.end_of_day().day_offset()));
    if (achievement.has_didnt_score()) kinds.insert("didnt_score");
    if (achievement.tier_reset()) kinds.insert("tier_reset");
    if (achievement.recycle_tiers()) kinds.insert("recycle_tiers");
    if (achievement.lock_tier_goals()) kinds.insert("lock_tier_goals");
    for (const auto* list :
         {&achievement.score_action().all_requirements(), &achievement.score_action().any_requirements()}) {
      for (const auto& requirement : *list) {
        if (requirement.has_string_req()) kinds.insert("string");
        if (requirement.has_int_req()) kinds.insert("int");
        if (requirement.has_custom_req()) kinds.insert("custom " + requirement.custom_req().value());
        if (requirement.use_value_as_score()) kinds.insert("value as score");
        if (requirement.use_pass_count_as_score()) kinds.insert("pass count as score");
      }
      // The two lists have the same type, so the address tells which one is being walked. An empty
      // list adds no label, which makes "all" and "any" prove that both lists are in use.
      if (!list->empty()) kinds.insert(list == &achievement.score_action().all_requirements() ? "all" : "any");
    }
  }
  // A superset check: the sample may gain further kinds freely, but losing the last example of a
  // listed one fails.
  EXPECT_THAT(
      kinds, ::testing::IsSupersetOf({"end_of_day 0", "end_of_day 2", "didnt_score", "tier_reset", "recycle_tiers",
                                      "lock_tier_goals", "string", "int", "custom ScoreAsValue",
                                      "custom LeagueDivision", "value as score", "pass count as score", "all", "any"}));
  const game::EntityTemplate* feature = Manager().GetEntityTemplateById(KnownETs::FeatureAchievements);
  ASSERT_NE(feature, nullptr);
  EXPECT_TRUE(feature->components().has_feature());
}

TEST_F(SampleContentTest, TheDailyGroupsHaveMembersANotificationAndTheirFeature) {
  struct Case {
    std::int32_t group;
    std::int32_t feature;
    // This one flag decides several expectations below: whether a refresh waits for unclaimed
    // rewards, whether completing the group pays, and whether the members carry the DailyTask tag.
    bool dailyTasks;
  };
  const Case cases[] = {{KnownETs::AchievementGroupDaily, KnownETs::FeatureDailyGoals, false},
                        {KnownETs::AchievementGroupDaily2, KnownETs::FeatureDailyGoals, false},
                        {KnownETs::DailyTaskAchievementGroup, KnownETs::FeatureDailyTasks, true}};
  const auto achievements = Manager().GetEntityTemplatesByTag(game::Achievement, false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    const game::EntityTemplate* group = Manager().GetEntityTemplateById(c.group);
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(group->components().has_achievement_group());
    const auto& component = group->components().achievement_group();
    EXPECT_GT(component.group_duration(), 0);
    EXPECT_GT(component.achievement_duration(), 0);
    EXPECT_GE(component.daily_notif_trigger_offset(), 1);
    EXPECT_FALSE(component.daily_notif().key().empty());
    ASSERT_EQ(component.requirements_size(), 1);
    EXPECT_EQ(component.requirements(0).check_subject_id(), c.feature);
    ASSERT_NE(Manager().GetEntityTemplateById(c.feature), nullptr);
    EXPECT_EQ(component.skip_refresh_if_claimable(), c.dailyTasks);
    EXPECT_EQ(component.group_complete_rewards_size() > 0, c.dailyTasks) << "only the tasks pay a group reward";
    int members = 0;
    for (const game::EntityTemplate* et : achievements) {
      // Membership is stored on the achievement and not on the group, so counting the members
      // means going through all achievements.
      if (et->components().achievement().achievement_group_etid() != c.group) continue;
      ++members;
      const auto& tags = et->tags();
      // Works both ways: members of the task group must have the tag, and members of the other two
      // groups must not.
      EXPECT_EQ(std::find(tags.begin(), tags.end(), game::DailyTask) != tags.end(), c.dailyTasks)
          << Manager().GetEntityTemplateName(et);
    }
    // Without repeats the next set is drawn from the members outside the active
    // one; a group with fewer has a slot that nothing fills.
    const int sets = component.allow_repeats() ? 1 : 2;
    // With three achievements at a time and no repeats, six members are needed; with repeats,
    // three. A count of 0 is treated as 1, so a group always needs a member.
    EXPECT_GE(members, sets * std::max(1, component.num_achievements())) << "members for the next set too";
  }
}

TEST_F(SampleContentTest, TheWheelsLayOutPrizesThatExistOnWedges) {
  struct Case {
    std::int32_t id;
    bool inOrder;
  };
  const std::vector<Case> wheels = {
      {KnownETs::FeaturePrizeWheel, false},    {KnownETs::FeaturePrizeWheelHighCpm, false},
      {KnownETs::DefaultPrizeWheel, false},    {KnownETs::PrizeWheelGameFinished, true},
      {KnownETs::PrizeWheelIapNonPayer, true}, {KnownETs::PrizeWheelIapPayer, true}};
  for (const Case& c : wheels) {
    const game::EntityTemplate* et = Manager().GetEntityTemplateById(c.id);
    ASSERT_NE(et, nullptr) << c.id;
    SCOPED_TRACE(Manager().GetEntityTemplateName(et));
    ASSERT_TRUE(et->components().has_prize_wheel());
    const game::PrizeWheelComponent& wheel = et->components().prize_wheel();
    EXPECT_EQ(wheel.pick_all_in_order(), c.inOrder);
    ASSERT_GE(wheel.tables_size(), 1);
    // A wheel laid out in order shows its first table's first `picks` items; the game-finished sequence names 0 to 7.
    if (c.inOrder) {
      // The larger of the two limits applies: a wheel with 6 picks still needs 8 items, and one
      // with 10 picks needs 10.
      EXPECT_GE(wheel.tables(0).items_size(), std::max(wheel.picks(), 8));
    }
    // The tables' minimum picks are added up because all of them must fit into one round: tables
    // asking for 2 and 3 need a wheel with at least 5 picks.
    std::int32_t minimum = 0;
    for (const game::PrizeWheelTable& table : wheel.tables()) {
      minimum += table.min_picks();
      for (const game::PrizeWheelItem& item : table.items()) {
        EXPECT_EQ(item.item_prefab(), "UI/PrizeWheel/Wedge");
        EXPECT_NE(Manager().GetEntityTemplateById(item.grant().grant_subject_id()), nullptr) << item.item_id();
        EXPECT_GT(item.grant().grant_amount(), 0) << item.item_id();
      }
    }
    EXPECT_LE(minimum, wheel.picks());
  }
  for (const std::int32_t product : {KnownETs::IapPrizeWheelNonPayer, KnownETs::IapPrizeWheelPayer}) {
    const game::EntityTemplate* et = Manager().GetEntityTemplateById(product);
    ASSERT_NE(et, nullptr);
    EXPECT_GT(et->components().iap().msrp_pennies(), 0);
  }
}

// Each implementation under each claim policy, the two the feature bar shows
// among them; every deal and step pays something that exists.
TEST_F(SampleContentTest, TheDailyBonusesCoverEachImplementationUnderEachPolicy) {
  // Pairs of the claim policy and the implementation that are set, each as its protobuf case
  // number. The set drops duplicates, so the total of six expected at the end means six different
  // combinations, not six templates.
  std::set<std::pair<int, int>> kinds;
  for (const game::EntityTemplate* et : Manager().GetEntityTemplatesByTag(game::DailyBonusSystem, false)) {
    SCOPED_TRACE(Manager().GetEntityTemplateName(et));
    ASSERT_TRUE(et->components().has_daily_bonus());
    const game::DailyBonusSystemComponent& bonus = et->components().daily_bonus();
    kinds.insert({bonus.DailyBonusClaimPolicy_case(), bonus.DailyBonusImplementation_case()});
    // A cooldown that is not set contributes a null pointer, which the loop skips. That way both
    // kinds of cooldown go through the same checks of their variants.
    for (const auto* cooldown :
         {bonus.has_last_claim_cooldown() ? &bonus.last_claim_cooldown().variants() : nullptr,
          bonus.has_experimental_cooldown() ? &bonus.experimental_cooldown().variants() : nullptr}) {
      if (cooldown == nullptr) continue;
      ASSERT_FALSE(cooldown->empty());
      for (const auto& variant : *cooldown) EXPECT_GT(variant.reward_frequency_seconds(), 0);
    }
    if (bonus.has_random_cards()) {
      EXPECT_GE(bonus.random_cards().card_count(), 2);
      const game::EntityTemplate* table =
          Manager().GetEntityTemplateById(bonus.random_cards().loot_table_entity_template_id());
      ASSERT_NE(table, nullptr);
      ASSERT_TRUE(table->components().has_loot_table());
      // Two distinct first draws need two outcomes at least.
      EXPECT_GE(table->components().loot_table().rolls(0).outcomes_size(), 2);
    }
    if (bonus.has_rv_ladder()) {
      EXPECT_GT(bonus.rv_ladder().rv_ladder_reset_seconds(), 0);
      // The ladder is copied into a vector so that the free reward, which is stored in a field of
      // its own, can be appended and pass through the same checks.
      std::vector<game::Grant> grants(bonus.rv_ladder().rv_reward_ladder().begin(),
                                      bonus.rv_ladder().rv_reward_ladder().end());
      grants.push_back(bonus.rv_ladder().free_reward());
      for (const game::Grant& grant : grants) {
        EXPECT_NE(Manager().GetEntityTemplateById(grant.grant_subject_id()), nullptr);
        EXPECT_GT(grant.grant_amount(), 0);
      }
    }
  }
  EXPECT_EQ(kinds.size(), 6U);
  EXPECT_TRUE(
      Manager().GetEntityTemplateById(KnownETs::MainDailyBonusEtid)->components().daily_bonus().has_random_cards());
  EXPECT_TRUE(
      Manager().GetEntityTemplateById(KnownETs::DailyBonusRvLadder)->components().daily_bonus().has_rv_ladder());
}

// The ladder shows every kind of stage, and each stage has room for its
// pick and every extra card it can get (a lose card, a peek, a tile).
TEST_F(SampleContentTest, ThePickAPrizeLadderHasEveryKindOfStage) {
  const game::EntityTemplate* et = Manager().GetEntityTemplateById(KnownETs::FeaturePickPrize);
  ASSERT_NE(et, nullptr);
  ASSERT_TRUE(et->components().has_pick_prize());
  const game::PickPrizeComponent& pickPrize = et->components().pick_prize();
  EXPECT_GT(pickPrize.cooldown(), 0);
  ASSERT_GE(pickPrize.stages_size(), 1);
  std::set<std::string> kinds;
  for (int index = 0; index < pickPrize.stages_size(); ++index) {
    SCOPED_TRACE(index);
    const game::PickPrizeStage& stage = pickPrize.stages(index);
    if (stage.jackpot()) kinds.insert("jackpot");
    if (stage.tile_chance() > 0) kinds.insert("tile");
    if (stage.max_lose_chance() <= 0) kinds.insert("safe");
    // Counts the special cards of the stage. One that can lose, has a jackpot and may give a tile
    // has 3 extras, so it needs at least 4 cards, and with 4 cards its loot needs at least 1
    // outcome.
    const int extras =
        (stage.max_lose_chance() > 0 ? 1 : 0) + (stage.jackpot() ? 1 : 0) + (stage.tile_chance() > 0 ? 1 : 0);
    EXPECT_GE(stage.cards(), 1 + extras);
    EXPECT_LE(stage.min_lose_chance(), stage.max_lose_chance());
    int shown = 0;
    int outcomes = 0;
    for (const game::LootTableRoll& roll : stage.loot().rolls()) {
      for (const game::LootTableOutcome& outcome : roll.outcomes()) {
        ++outcomes;
        for (const game::Grant& grant : outcome.grants()) {
          // Counts grants marked for showing over all rolls and outcomes; a jackpot stage needs at
          // least one.
          if (grant.meta_data() == "show") ++shown;
          if (grant.grant_type() == game::ResourceGrant) {
            EXPECT_NE(Manager().GetEntityTemplateById(grant.grant_subject_id()), nullptr);
          }
        }
      }
    }
    // Decoys are distinct outcomes: the loot has one for every card but the extras.
    EXPECT_GE(outcomes, stage.cards() - extras);
    if (stage.jackpot()) {
      EXPECT_GT(shown, 0) << "a jackpot stage has a prize to peek";
    }
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"jackpot", "safe", "tile"}));
  for (const auto* costs : {&pickPrize.retry_costs(), &pickPrize.play_again_costs()}) {
    ASSERT_FALSE(costs->empty());
    // Both columns must rise strictly from row to row: a later row with the same cost, or a lower
    // value, fails. A table with a single row passes.
    for (int row = 1; row < costs->size(); ++row) {
      EXPECT_LT(costs->Get(row - 1).value(), costs->Get(row).value());
      EXPECT_LT(costs->Get(row - 1).cost(), costs->Get(row).cost());
    }
  }
  ASSERT_FALSE(pickPrize.tile_rewards().empty());
  for (const std::int32_t tile : pickPrize.tile_rewards()) {
    const game::EntityTemplate* style = Manager().GetEntityTemplateById(tile);
    ASSERT_NE(style, nullptr) << tile;
    EXPECT_TRUE(style->components().has_tile_style()) << tile;
  }
}

// The race reads a config and a tier whenever the feature is unlocked, and the
// bot's pace must leave a round to race in.
TEST_F(SampleContentTest, TheRaceConfigsHaveWindowsAndPayingTiers) {
  const game::EntityTemplate* et = Manager().GetEntityTemplateById(KnownETs::FeatureRaceMode);
  ASSERT_NE(et, nullptr);
  ASSERT_TRUE(et->components().has_feature());
  const auto& configs = et->components().race_mode().configs();
  ASSERT_FALSE(configs.empty());
  // The assertion above has made sure that a last config exists. A schedule on it would leave
  // times in which no config applies.
  EXPECT_FALSE(configs.rbegin()->has_schedule()) << "the last config stands in outside every window";
  for (const game::RaceModeConfig& config : configs) {
    SCOPED_TRACE(config.id());
    EXPECT_FALSE(config.id().empty());
    EXPECT_GT(config.round_duration(), 0);
    EXPECT_GT(config.mins_per_goal(), 0);
    if (config.has_schedule()) {
      EXPECT_GT(config.schedule().duration(), 0);
      // The repeat interval must be at least as long as the window. A window of 3 repeating every
      // 7 is closed for 4 in between; repeating every 2, it would open again before it had ended.
      EXPECT_GE(config.schedule().recur_duration(), config.schedule().duration());
    }
    ASSERT_FALSE(config.tiers().empty());
    for (const game::RaceModeTier& tier : config.tiers()) {
      EXPECT_GT(tier.goal(), 0);
      ASSERT_FALSE(tier.rewards().empty());
      for (const game::Grant& grant : tier.rewards()) {
        EXPECT_NE(Manager().GetEntityTemplateById(grant.grant_subject_id()), nullptr);
        EXPECT_GT(grant.grant_amount(), 0);
      }
    }
  }
}

// A tier as a player reads it, "ranks 4 to 10: bronze chest, 100 e_Coins", each grant by its template's name.
std::string TierText(std::int64_t first, std::int64_t last, const std::string& chest,
                     const std::vector<std::pair<std::string, std::int64_t>>& grants) {
  // Both sides of the comparison below are turned into this text, so a mismatch prints as readable
  // lines. The grants are listed in their given order, which makes a different order a mismatch
  // too.
  std::string text = "ranks " + std::to_string(first) + " to " + std::to_string(last) + ": " + chest + " chest";
  for (const auto& [name, amount] : grants) text += ", " + std::to_string(amount) + " " + name;
  return text;
}

// A board's row shows the reward its place takes in the services' tiers, while its band, its banner and the claim
// that pays read the content's: for one event both must name the same tiers, with the icon of the tier's chest.
// The daily and weekly boards rank with the game's own bots, which the services never see: their tiers are the
// content's alone, and the services name none.
TEST_F(SampleContentTest, EachEventsTiersInTheServicesSeedAreTheContentsItPays) {
  const auto seed = nlohmann::json::parse(ReadText(std::string(VEVIDU_SERVICE_SEEDS) + "/events.json"));
  // The explicit reference return type is essential. Without it the lambda would return a copy of
  // the components, and the pointers stored in the map below would dangle; as it is, they point
  // into templates held by the fixture's manager.
  const auto& features = [&](std::int32_t etid) -> const game::ComponentSet& {
    return Manager().GetEntityTemplateById(etid)->components();
  };
  const std::map<std::string, const google::protobuf::RepeatedPtrField<game::BaseEventReward>*> contentTiers{
      {"HighScore", &features(KnownETs::FeatureHighScoreEvent).high_score_event().rewards()},
      {"TotalScore", &features(KnownETs::FeatureTotalScoreEvent).total_score_event().rewards()},
  };
  const std::set<std::string> boards{"DailyHighScore", "DailyTotalScore", "DailyWins"};
  std::set<std::string> compared;
  for (const nlohmann::json& event : seed["events"]) {
    const nlohmann::json& configuration = event["configuration"];
    std::string scope;
    // The scope is named by the key of its entry unless the body has a "Type", which then takes
    // precedence: {"HighScore": {}} and {"Other": {"Type": "HighScore"}} both give "HighScore".
    for (const auto& [kind, body] : configuration["Scope"].items()) scope = body.value("Type", kind);
    SCOPED_TRACE(std::to_string(event["uniqueId"].get<std::int64_t>()) + " (" + scope + ")");
    const nlohmann::json& tiers = configuration["RewardStructure"]["Tiers"];
    if (boards.contains(scope)) {
      EXPECT_THAT(tiers, IsEmpty());
      continue;
    }
    const auto content = contentTiers.find(scope);
    // Events of any other scope have no tiers in the content to compare with and are passed over.
    if (content == contentTiers.end()) continue;
    compared.insert(scope);
    std::vector<std::string> services;
    std::vector<std::string> icons;
    for (const nlohmann::json& tier : tiers) {
      const nlohmann::json& rewards = tier["Rewards"];
      std::vector<std::pair<std::string, std::int64_t>> grants;
      for (const nlohmann::json& grant : rewards["Grants"])
        grants.emplace_back(grant["grantSubjectId"].get<std::string>(), grant["grantAmount"].get<std::int64_t>());
      const std::string chest = rewards.value("ChestType", "");
      // The services count places from 0 and the content counts ranks from 1, hence the + 1 on
      // both ends: thresholds 3 and 9 become "ranks 4 to 10".
      services.push_back(TierText(tier["StartThreshold"].get<std::int64_t>() + 1,
                                  tier["EndThreshold"].get<std::int64_t>() + 1, chest, grants));
      std::string icon = chest;
      // The icon path uses the chest's name with a capital: "bronze" becomes "Bronze". An empty
      // name has no first character to change, and the cast to unsigned char is needed because
      // toupper is undefined for negative values.
      if (!icon.empty()) icon[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(icon[0])));
      EXPECT_EQ(tier.value("Presentation", ""), "UI/Events/Rewards/" + icon) << "the row's icon is the tier's chest";
    }
    std::vector<std::string> game;
    for (const game::BaseEventReward& tier : *content->second) {
      std::vector<std::pair<std::string, std::int64_t>> grants;
      for (const game::Grant& grant : tier.grants())
        grants.emplace_back(Manager().GetEntityTemplateName(grant.grant_subject_id()), grant.grant_amount());
      game.push_back(TierText(tier.min_rank(), tier.max_rank(), tier.chest_type(), grants));
    }
    // Compares whole lists, so a tier that is missing, added or out of order on either side fails
    // as well as one with different rewards.
    EXPECT_EQ(services, game);
  }
  // Shows that the comparison above really ran for both kinds of event; a seed without them would
  // otherwise pass through the loop unexamined.
  EXPECT_EQ(compared, (std::set<std::string>{"HighScore", "TotalScore"})) << "the seed runs both score events";
}

}  // namespace
}  // namespace Vevidu::Game
