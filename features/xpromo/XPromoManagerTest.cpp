// Cross-promotions: parsing with its error lines, which promotion is offered
// for a player state and a clock, and the impression and claim records.

#include "features/xpromo/XPromoManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/hub/GameState.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/core/TestLogSink.h"
#include "features/xpromo/XPromo.h"
#include "features/xpromo/XPromoCommands.h"
#include "features/xpromo/XPromoDialog.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

constexpr std::int64_t kNow = 1'780'000'000;  // the game clock at start-up, in Unix seconds
constexpr const char* kLockFlag = "xpromo_locked";
constexpr const char* kEligibleFlag = "xpromo_eligible";

// Coins, a template that is no resource, and the cross-promotion feature,
// locked while the player's flag "xpromo_locked" is 1 or more.
TestContentPack Content() {
  TestContentPack pack;
  TestResources::Add(pack, KnownETs::Coins, 0, 1'000'000);
  pack.Add(160010, "NotAResource");
  game::EntityTemplate& sampleCoins = pack.Add(160011, "e_Coins", {game::Resource});
  sampleCoins.mutable_components()->mutable_resource()->set_storage(game::WalletStorageLocation);
  sampleCoins.mutable_components()->mutable_resource()->set_max_value(1'000'000);
  // The feature unlocks while the flag is less than 1: a value of 0 leaves it open and 1 locks it.
  auto& feature = *pack.Add(KnownETs::FeatureXPromo, "FeatureXPromo", {game::Feature}).mutable_components();
  *feature.mutable_feature()->mutable_requirements()->add_unlock() =
      TestResources::Check(game::FlagRequirement, game::LessThan, 1, kLockFlag);
  return pack;
}

// Has to give the name under which TestResources::Add registers the coins, since rewards find
// their template by name.
std::string CoinsName() { return "e_resource_" + std::to_string(KnownETs::Coins); }

// A promotion object around its payload object, given as JSON text.
std::string Promotion(std::int64_t id, const std::string& payload, std::int64_t start = kNow - 100,
                      std::int64_t end = kNow + 86'400) {
  // The payload travels as a string inside the promotion, so dump() quotes and escapes it. A
  // deliberately broken payload therefore still leaves the outer object readable.
  const Common::JsonValue text = payload;
  return R"({"Id": )" + std::to_string(id) + R"(, "ToAppId": 77, "StartTime": )" + std::to_string(start) +
         R"(, "EndTime": )" + std::to_string(end) + R"(, "JsonPayload": )" + text.dump() + "}";
}

// Holds just the three keys the parser insists on: prefab, link and splash. Further members go
// into extra without a leading comma, which is added here.
std::string Payload(const std::string& extra = "") {
  return R"({"Prefab": "UI/Dialogs/XPromoDialog", "ActionUrl": "https://example.invalid/get", )"
         R"("SplashImage": "https://example.invalid/splash.png")" +
         (extra.empty() ? "" : ", " + extra) + "}";
}

class XPromoTest : public ::testing::Test {
 protected:
  XPromoTest() : bed_(Content()) {
    XPromoCommands::Register(bed_.Registry);
    At(0);
    // The country is global state, not part of the bed. Clearing it here and in the destructor
    // keeps one test's country out of the next.
    GameState::SetGeoIpCountryIso(std::nullopt);
  }
  ~XPromoTest() override { GameState::SetGeoIpCountryIso(std::nullopt); }

  // The offset counts from kNow, not from the last call: At(90.2) after At(0.75) means kNow +
  // 90.2. The clock can thus also be set back.
  void At(double secondsAfterStart) {
    bed_.Time.Set(Common::DateTimeExtensions::FromUnixTime(kNow).AddSeconds(secondsAfterStart));
  }
  // Goes past the manager, so only the parser's own error lines appear.
  static std::shared_ptr<XPromo> Parse(const std::string& json) {
    return XPromo::Parse(Common::Json::Deserialize(json));
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> lines;
    for (const auto& line : log_.LinesAt(Engine::LogLevel::Error)) lines.push_back(line.message);
    return lines;
  }

  PlayerTestBed bed_;
  // Declared after bed_, so the sink starts listening once the bed is built and is gone before the
  // bed is torn down.
  Engine::TestLogSink log_;
};

TEST_F(XPromoTest, ParsingKeepsOrDropsAPromotionWithItsErrorLine) {
  struct Case {
    const char* name;
    std::string json;
    std::string error;  // empty: the promotion is kept
  };
  const std::string coins = R"({"grantSubjectId": ")" + CoinsName() + R"(", "grantAmount": 250})";
  // Each dropped promotion logs exactly one line, because parsing stops at the first thing
  // missing: start, end, id, payload, prefab, link, splash, then the rewards. So the second case,
  // which lacks start, end and id, reports only the live date. A start of 0 or one given as a
  // string counts as missing. The lines are compared whole, so a change of wording in the parser
  // has to be made here too.
  const std::vector<Case> cases = {
      {"complete", Promotion(7, Payload()), ""},
      {"start zero, end and id missing too", R"({"StartTime": 0})", "Failed to parse XPromo, missing live date"},
      {"start a string", R"({"StartTime": "5", "EndTime": 9, "Id": 7})", "Failed to parse XPromo, missing live date"},
      {"no end", R"({"StartTime": 5, "Id": 7})", "Failed to parse XPromo, missing end date"},
      {"no id", R"({"StartTime": 5, "EndTime": 9})", "Failed to parse XPromo, missing id"},
      {"payload keys beside, not inside",
       R"({"StartTime": 5, "EndTime": 9, "Id": 7, "Prefab": "P", "ActionUrl": "u", "SplashImage": "s"})",
       "Failed to parse XPromo, missing JSON payload"},
      {"payload an array", R"({"StartTime": 5, "EndTime": 9, "Id": 7, "JsonPayload": "[1]"})",
       "payload was was messed up 7 - [1]"},
      {"payload broken", R"({"StartTime": 5, "EndTime": 9, "Id": 7, "JsonPayload": "{nope"})",
       "payload was was messed up 7 - {nope"},
      {"no prefab", Promotion(7, R"({"ActionUrl": "u", "SplashImage": "s"})"),
       "Failed to deserialize Xpromo - no prefab was present"},
      {"no link", Promotion(7, R"({"Prefab": "P", "SplashImage": "s"})"),
       "Failed to deserialize Xpromo - no action url was present"},
      {"no splash", Promotion(7, R"({"Prefab": "P", "ActionUrl": "u", "SplashImage": ""})"),
       "Failed to deserialize Xpromo - no splash image was present"},
      {"reward not an object", Promotion(7, Payload(R"("Rewards": [null])")), "Grant was not a dictionary 7"},
      {"reward without template", Promotion(7, Payload(R"("Rewards": [{"grantAmount": 5}])")), "ETID not set 7"},
      {"reward of a missing template",
       Promotion(7, Payload(R"("Rewards": [{"grantSubjectId": "e_missing", "grantAmount": 5}])")),
       "Failed to find entity template by id e_missing"},
      {"reward of no resource",
       Promotion(7, Payload(R"("Rewards": [{"grantSubjectId": "NotAResource", "grantAmount": 5}])")),
       "Failed to find a resource to grant NotAResource"},
      {"one bad reward drops all",
       Promotion(7, Payload(R"("Rewards": [)" + coins + R"(, {"grantSubjectId": ")" + CoinsName() +
                            R"(", "grantAmount": 0}])")),
       "Amount was missing or zero 7"},
      {"rewards not a list", Promotion(7, Payload(R"("Rewards": 5)")), ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // The sink gathers lines over the whole test, so without this a case would also see the errors
    // of the cases before it.
    log_.Clear();
    const auto xPromo = Parse(test.json);
    // The error text doubles as the expected outcome: an empty one means the promotion must be
    // kept and nothing logged.
    EXPECT_EQ(xPromo != nullptr, test.error.empty());
    EXPECT_EQ(Errors(), test.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{test.error});
  }
}

TEST_F(XPromoTest, AParsedPromotionKeepsItsTextsCountriesGrantsAndTheLastRequirementsGiven) {
  // Countries mixes in an empty string and a number, and only the first of the two rewards carries
  // requirements, so both rules show in one parse.
  const auto xPromo =
      Parse(Promotion(9, Payload(R"("TitleText": "Try Lanterns", "ButtonText": "Play now", "CooldownSeconds": 3600,
                    "Countries": ["FR", "", 4, "DE"],
                    "Rewards": [{"grantSubjectId": ")" +
                                 CoinsName() +
                                 R"(", "grantAmount": 12500,
                                 "Requirements": {"Visible": [{"requirementType": "TrueRequirement", "checkType": "EqualTo"}]}},
                                {"grantSubjectId": ")" +
                                 CoinsName() + R"(", "grantAmount": 5}])")));
  ASSERT_NE(xPromo, nullptr);
  EXPECT_EQ(xPromo->Id, 9);
  EXPECT_EQ(xPromo->ToAppId, 77);
  EXPECT_EQ(xPromo->TitleText, "Try Lanterns");
  EXPECT_EQ(xPromo->ButtonText, "Play now");
  // A text the payload leaves out comes back empty and does not drop the promotion.
  EXPECT_EQ(xPromo->HeaderText1, "");
  EXPECT_EQ(xPromo->CooldownSeconds, 3600);
  // Of the four entries "FR", "", 4 and "DE", the unusable two are passed over without failing the
  // parse.
  EXPECT_EQ(xPromo->Countries, (std::vector<std::string>{"FR", "DE"}));
  ASSERT_EQ(xPromo->Grants.size(), 2U);
  EXPECT_EQ(xPromo->Grants[0].grant_type(), game::GrantType::ResourceGrant);
  EXPECT_EQ(xPromo->Grants[0].grant_subject_id(), KnownETs::Coins);
  EXPECT_EQ(xPromo->Grants[0].grant_amount(), 12500);
  ASSERT_TRUE(xPromo->Requirements.has_value()) << "a later reward without requirements keeps the earlier ones";
  EXPECT_EQ(xPromo->Requirements->visible_size(), 1);
  EXPECT_EQ(xPromo->StartDate, Common::DateTimeExtensions::FromUnixTime(kNow - 100));
}

TEST_F(XPromoTest, StartUpKeepsOnlyTheLivePromotionsInTheTextsOrder) {
  XPromoManager manager;
  // In order: 3 is live, 5 is not an object, 1 starts in 10 seconds, 2 ended a second ago, -4 has
  // a negative id, and 6 is live. The bad elements stand between good ones to show that the loop
  // goes on after them.
  manager.Init("[" + Promotion(3, Payload()) + ", 5, " + Promotion(1, Payload(), kNow + 10) + ", " +
               Promotion(2, Payload(), kNow - 50, kNow - 1) + ", " + Promotion(-4, Payload()) + ", " +
               Promotion(6, Payload()) + "]");
  EXPECT_TRUE(manager.AllXPromos().empty()) << "nothing is parsed before the player loads";
  manager.OnPlayerLoaded();
  std::vector<std::int64_t> ids;
  for (const auto& xPromo : manager.AllXPromos()) ids.push_back(xPromo->Id);
  EXPECT_EQ(ids, (std::vector<std::int64_t>{3, 6})) << "the future one and the ended one are dropped";
  // The id of -4 accounts for two lines, one from the parser and one from the manager that got
  // null back. Promotions outside their dates are dropped without a line.
  EXPECT_EQ(Errors(), (std::vector<std::string>{"XPromo was not an object ", "Failed to parse XPromo, missing id",
                                                "Failed to parse XPromo"}));
}

TEST_F(XPromoTest, ATextThatIsNoListOrAnEmptyOneGivesNothingAndOnlyBrokenJsonLogs) {
  struct Case {
    const char* text;
    std::size_t errors;
  };
  // The empty text returns before any parsing. "{}" and "7" are valid JSON but no list, and "[]"
  // has nothing to read. Only "[nope" makes the parser throw, which the manager catches and logs
  // once.
  for (const Case& test : std::vector<Case>{{"", 0}, {"{}", 0}, {"[]", 0}, {"7", 0}, {"[nope", 1}}) {
    SCOPED_TRACE(test.text);
    log_.Clear();
    XPromoManager manager;
    manager.Init(test.text);
    manager.OnPlayerLoaded();
    EXPECT_TRUE(manager.AllXPromos().empty());
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), test.errors);
    if (!errors.empty()) {
      // Only the prefix is compared, because the rest of the line is the JSON library's own
      // message.
      EXPECT_EQ(errors[0].rfind("Caught error parsing XPromos ", 0), 0U);
    }
  }
}

// Three promotions, in this order: 1 only in France; 2 for players with the
// eligible flag, cooling down an hour; 3 for everybody, cooling down an hour,
// ending two hours after start-up.
TEST_F(XPromoTest, TheFirstEligiblePromotionByCountryRequirementsClaimsAndCooldownIsOffered) {
  // The requirements are written inside a reward, yet the parser lifts them to the promotion, so
  // they decide whether promotion 2 is offered at all.
  const std::string eligible = R"("Requirements": {"Unlock": [{"requirementType": "FlagRequirement",)"
                               R"( "checkType": "GreaterThanOrEqualTo", "checkSubject": "xpromo_eligible",)"
                               R"( "checkAmount": 1}]})";
  XPromoManager manager;
  manager.Init("[" + Promotion(1, Payload(R"("Countries": ["FR"])")) + ", " +
               Promotion(2, Payload(R"("CooldownSeconds": 3600, "Rewards": [{"grantSubjectId": ")" + CoinsName() +
                                    R"(", "grantAmount": 5, )" + eligible + "}]")) +
               ", " + Promotion(3, Payload(R"("CooldownSeconds": 3600)"), kNow - 100, kNow + 7200) + "]");
  manager.OnPlayerLoaded();
  // All three are kept here although the player has no country yet: loading looks at the dates
  // only, and the other conditions are left to GetXPromo.
  ASSERT_EQ(manager.AllXPromos().size(), 3U);

  struct Row {
    const char* name;
    std::optional<std::string> country;
    bool eligible;
    std::vector<std::int64_t> claimed;
    std::map<std::int64_t, std::int64_t> seenAt;  // promotion id to seconds after start-up
    double clock;                                 // seconds after start-up
    bool featureLocked;
    std::int64_t offered;  // 0: none
  };
  // Each row changes what blocks the earlier promotions. Without geo data or in "ZZ", promotion 1
  // is out, so 2 is next if the player is eligible, and then 3. With a stamp at 0 and the clock at
  // 3599.5, half a second is missing from the hour, so 2 is passed over for 3. The end date is
  // exclusive: promotion 3 is offered at 7199 and gone at 7200.
  const std::vector<Row> rows = {
      {"in France", "FR", false, {}, {}, 0, false, 1},
      {"no geo data passes the country list over", std::nullopt, false, {}, {}, 0, false, 3},
      {"elsewhere, eligible", "ZZ", true, {}, {}, 0, false, 2},
      {"the first claimed", "FR", true, {1}, {}, 0, false, 2},
      {"claimed stays claimed past its cooldown", "ZZ", true, {2}, {{2, -7200}}, 0, false, 3},
      {"seen 3599 s ago", "ZZ", true, {}, {{2, -3599}}, 0, false, 3},
      {"seen 3600 s ago", "ZZ", true, {}, {{2, -3600}}, 0, false, 2},
      {"seen a fraction short of the hour", "ZZ", true, {}, {{2, 0}}, 3599.5, false, 3},
      {"both cooling down", "ZZ", true, {}, {{2, 0}, {3, 0}}, 60, false, 0},
      {"the last ended since start-up", "ZZ", false, {}, {}, 7200, false, 0},
      {"just before its end", "ZZ", false, {}, {}, 7199, false, 3},
      {"feature locked", "FR", true, {}, {}, 0, true, 0},
  };
  // One manager serves all rows, so the offer must follow the current record and clock, with
  // nothing remembered from an earlier call. Claims, stamps, flags and country are all set anew
  // for each row.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    GameState::SetGeoIpCountryIso(row.country);
    game::Player& record = bed_.Record();
    record.clear_claimed_xpromos();
    for (const std::int64_t id : row.claimed) record.add_claimed_xpromos(id);
    record.clear_xpromo_cooldown();
    // Turns the row's offset into an absolute stamp: {2, -3599} becomes kNow - 3599 for promotion
    // 2.
    for (const auto& [id, at] : row.seenAt) (*record.mutable_xpromo_cooldown())[id] = kNow + at;
    (*record.mutable_flags())[kEligibleFlag] = row.eligible ? 1 : 0;
    (*record.mutable_flags())[kLockFlag] = row.featureLocked ? 1 : 0;
    At(row.clock);
    const auto offered = manager.GetXPromo();
    // 0 can stand for "none" because no promotion in this list has that id.
    EXPECT_EQ(offered != nullptr ? offered->Id : 0, row.offered);
  }
}

TEST_F(XPromoTest, AnImpressionStampsWholeSecondsAndALaterOneOverwritesIt) {
  At(0.75);
  bed_.Run(RecordXPromoImpressionCommand::Create(4));
  EXPECT_EQ(bed_.Record().xpromo_cooldown().at(4), kNow) << "the fraction is dropped";
  // 90.2 seconds after start-up is stored as kNow + 90. The stamp is keyed by promotion id, so the
  // second impression replaces the first and the map keeps one entry.
  At(90.2);
  bed_.Run(RecordXPromoImpressionCommand::Create(4));
  EXPECT_EQ(bed_.Record().xpromo_cooldown().at(4), kNow + 90);
  EXPECT_EQ(bed_.Record().xpromo_cooldown_size(), 1);
}

TEST_F(XPromoTest, AClaimGrantsOnceAndRecordsTheIdOnce) {
  const auto coinsBefore = bed_.Player().GetCoins();
  const std::vector<game::Grant> reward = {TestResources::ResourceGrant(KnownETs::Coins, 300)};
  // The second claim of id 5 also reports success but must change nothing: the player gains 300
  // coins, not 600, and the id is listed once.
  for (int time = 0; time < 2; ++time) {
    const game::PlayerCommandResult result = bed_.Run(ClaimXPromoRewardCommand::Create(5, reward));
    EXPECT_TRUE(result.successful());
  }
  EXPECT_EQ(bed_.Player().GetCoins() - coinsBefore, 300);
  ASSERT_EQ(bed_.Record().claimed_xpromos_size(), 1);
  EXPECT_EQ(bed_.Record().claimed_xpromos(0), 5);
}

TEST_F(XPromoTest, TheLocalServicesSamplePromotionParsesAndNamesOurDialog) {
  // The build has to define VEVIDU_SERVICE_SEEDS as the folder with the seed file. If the file
  // cannot be read, parsing the empty stream throws and the test fails.
  std::ifstream in(std::filesystem::path(VEVIDU_SERVICE_SEEDS) / "discovery.json");
  const auto seed = nlohmann::json::parse(in);
  XPromoManager manager;
  // The setting is itself a string of JSON, so it goes to Init unchanged, with no second dump.
  manager.Init(seed.at("xPromosConfiguration").get<std::string>());
  manager.OnPlayerLoaded();
  // The promotion counts only if it is live at kNow, so the dates in the seed have to span the
  // test clock.
  ASSERT_EQ(manager.AllXPromos().size(), 1U);
  EXPECT_EQ(manager.AllXPromos()[0]->DialogAssetPath, XPromoDialog::DefaultAssetPath);
  EXPECT_EQ(manager.AllXPromos()[0]->Grants.size(), 1U);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Vevidu::Game
