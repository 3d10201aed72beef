/*
 * Renders phrases through a LocalizationManager and checks both the resulting text and the errors
 * logged on the way. Small builders make the phrase sets, keys and blobs; a fixture installs the
 * manager as the shared localizer, so calls to game::Localize and Common::Loc end up in it. A test
 * picks the player's locale by assigning a string that the manager reads through a callback, and
 * loads a set with SetLoadedSet next to the small English fallback set of the fixture. The last
 * two tests need no fixture, as they check static helpers on tables of cases.
 */
#include <gtest/gtest.h>

#include <google/protobuf/util/json_util.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/localization/LocalizationManager.h"
#include "common/Exceptions.h"
#include "common/Utilities.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "engine/core/TestLogSink.h"
#include "schema/game/templates/LocalizationBlob.h"
#include "schema/game/templates/LocalizationKey.h"
#include "schema/game/templates/LocalizationSheet.h"

namespace Vevidu::Game {
namespace {

// Takes a list of pairs rather than a map so that one sheet can be named several times: entries of
// the same sheet are merged, and a repeated key keeps its last text. Keys are stored as written,
// so tests give them in normalised form, such as "intro_text".
game::LocalizationSet Set(const std::string& locale,
                          const std::vector<std::pair<std::string, std::pair<std::string, std::string>>>& phrases) {
  game::LocalizationSet set;
  set.set_locale(locale);
  for (const auto& [sheet, phrase] : phrases)
    (*(*set.mutable_sheets())[sheet].mutable_phrases())[phrase.first] = phrase.second;
  return set;
}

// The key is kept as given, without normalising, so that tests can check what a lookup does with
// "Intro Text".
game::LocalizationKey Key(game::LocalizationSheet sheet, const std::string& key) {
  game::LocalizationKey k;
  k.set_sheet(sheet);
  k.set_key(key);
  return k;
}

std::string LocalizeKey(const game::LocalizationKey& key) { return game::Localize(&key); }

// An empty text is allowed here but counts as no value when rendered: Localize then throws.
game::LocalizationRealizedString Literal(const std::string& text) {
  game::LocalizationRealizedString value;
  value.set_literal(text);
  return value;
}

game::LocalizationRealizedString Nested(const game::LocalizationBlob& blob) {
  game::LocalizationRealizedString value;
  *value.mutable_blob() = blob;
  return value;
}

// The key is always on the General sheet. Substitutions go into a protobuf map, which loses the
// order of `subs`; a name listed twice keeps its last value.
game::LocalizationBlob Blob(const std::string& key,
                            const std::vector<std::pair<std::string, game::LocalizationRealizedString>>& subs) {
  game::LocalizationBlob blob;
  *blob.mutable_key() = Key(game::General, key);
  for (const auto& [name, value] : subs) (*blob.mutable_substitutions())[name] = value;
  return blob;
}

// The manager installed as the localizer, with the player's locale set by the test.
class LocalizationTest : public ::testing::Test {
 protected:
  LocalizationTest() {
    // These two phrases are all the English a test has until it loads a set of its own.
    manager.SetFallbackSet(Set("en-US", {{"General", {"greeting", "Hello"}}, {"System", {"loading", "Loading..."}}}));
    Common::Loc::SetLocalizer(&manager);
  }
  // The destructor body runs before the members are destroyed, so the shared localizer stops
  // pointing at `manager` while it still exists.
  ~LocalizationTest() override { Common::Loc::SetLocalizer(previous); }

  std::vector<std::string> Errors() const { return log.MessagesAt(Engine::LogLevel::Error); }

  // Member initialisers run before the constructor body, so this holds the localizer from before
  // the fixture installed its own.
  Common::ILocalizer* previous = Common::Loc::Localizer();
  std::string locale = "en-US";
  // The callback reads `locale` at the time of the call, so a test can switch locale halfway
  // without building a new manager. Being declared after `locale`, the manager is also destroyed
  // before it.
  LocalizationManager manager{[this] { return locale; }};
  Engine::TestLogSink log;
};

TEST_F(LocalizationTest, ABlobRendersItsPhraseWithItsSubstitutions) {
  manager.SetLoadedSet(Set("en-US", {{"General", {"won", "{player} won {amount} coins"}},
                                     {"General", {"pair", "{a} {b}"}},
                                     {"General", {"left", "{who} and {nobody}"}}}));
  EXPECT_EQ(game::Localize(Blob("won", {{"player", Literal("Ann")}, {"amount", Literal("5")}})), "Ann won 5 coins");
  // A placeholder without an entry stays; an entry the phrase does not use changes nothing.
  EXPECT_EQ(game::Localize(Blob("left", {{"who", Literal("Bo")}, {"extra", Literal("x")}})), "Bo and {nobody}");
  // Substitutions run one after another on the same text, in the ordinal order of their names.
  EXPECT_EQ(game::Localize(Blob("pair", {{"a", Literal("{b}")}, {"b", Literal("x")}})), "x x");
  // The pass for {a} is over when b brings in a new one: "{a} {b}" becomes "x {b}", then "x {a}",
  // and that {a} stays.
  EXPECT_EQ(game::Localize(Blob("pair", {{"a", Literal("x")}, {"b", Literal("{a}")}})), "x {a}");
}

TEST_F(LocalizationTest, SubstitutionsRunInTheOrderTheEncodedOrJsonInputListsThem) {
  manager.SetLoadedSet(Set("en-US", {{"General", {"pair", "{a} {b}"}}, {"General", {"inner", "[{a}|{b}]"}}}));
  // {b} added before {a}, at the top and inside a nested blob.
  const std::string json = R"({"key": {"sheet": "General", "key": "pair"}, "substitutions": {
      "b": {"blob": {"key": {"sheet": "General", "key": "inner"},
                     "substitutions": {"b": {"literal": "y"}, "a": {"literal": "{b}"}}}},
      "a": {"literal": "{b}"}}})";
  // The parsed map keeps no entry order, so the order is read from the JSON itself and handed to
  // Localize beside the blob.
  game::LocalizationBlob blob;
  ASSERT_TRUE(google::protobuf::util::JsonStringToMessage(json, &blob).ok());
  const game::SubstitutionOrder fromJson = game::ReadSubstitutionOrderFromJson(Common::Utilities::ParseJson(json));
  // Inner phrase, b first: "[{a}|y]", then "[{b}|y]". Outer phrase, b first: "{a} [{b}|y]", then
  // "{b} [{b}|y]". Each {b} brought in by a late a is left standing.
  EXPECT_EQ(game::Localize(blob, fromJson), "{b} [{b}|y]");

  // A blob encoded entry by entry, {b} before {a}.
  game::LocalizationBlob first;
  *first.mutable_key() = blob.key();
  (*first.mutable_substitutions())["b"].set_literal("x");
  game::LocalizationBlob second;
  (*second.mutable_substitutions())["a"].set_literal("{b}");
  // Parsing joined protobuf encodings merges them, so this is one valid blob whose entries lie in
  // a known order, which serialising a single map would not promise.
  const std::string encoded = first.SerializeAsString() + second.SerializeAsString();
  game::LocalizationBlob decoded;
  ASSERT_TRUE(decoded.ParseFromString(encoded));
  EXPECT_EQ(game::Localize(decoded, game::ReadSubstitutionOrder(encoded)), "{b} x");
  // By name, a goes first and gives "{b} {b}", so the pass for b fills both.
  EXPECT_EQ(game::Localize(decoded), "x x") << "by name";

  EXPECT_EQ(game::Localize(blob), "[y|y] [y|y]") << "without an order: by name";
  // The byte 0xff announces a further byte that is not there; the reader answers with an empty
  // order.
  EXPECT_TRUE(game::ReadSubstitutionOrder(std::string_view("\xff")).empty()) << "bytes that do not walk";
}

TEST_F(LocalizationTest, NestedBlobsRenderCompletelyFirstInTheSameLocale) {
  locale = "fr-FR";
  manager.SetLoadedSet(Set("fr-FR", {{"General", {"prize", "<strong>{n}</strong> pièces"}},
                                     {"General", {"got", "Tu as gagné {prize}<br>{line}"}}}));
  const game::LocalizationBlob prize = Blob("prize", {{"n", Literal("3")}});
  const std::string text = game::Localize(Blob("got", {{"prize", Nested(prize)}, {"line", Literal("fin")}}));
  // The markup comes partly from the nested phrase and partly from the outer one, yet the result
  // equals converting the whole sentence. The two checks below make sure a conversion took place,
  // as equality alone would also hold if the tags were left in.
  EXPECT_EQ(text, Common::StringUtils::ApplyWildCards("Tu as gagné <strong>3</strong> pièces<br>fin"));
  EXPECT_EQ(text.find("<strong>"), std::string::npos);
  EXPECT_EQ(text.find("<br>"), std::string::npos);
}

TEST_F(LocalizationTest, AValueWithoutTextOrABlobWithoutKeyFailsTheWholeBlob) {
  manager.SetLoadedSet(Set("en-US", {{"General", {"plain", "no placeholders"}}}));
  // The phrase has no placeholder for this entry, which shows that values are checked even when
  // nothing uses them.
  EXPECT_THROW(game::Localize(Blob("plain", {{"unused", Literal("")}})), Common::ArgumentException);
  EXPECT_THROW(game::Localize(Blob("plain", {{"unused", game::LocalizationRealizedString()}})),
               Common::ArgumentException);
  const game::LocalizationBlob broken = Blob("plain", {{"deep", Literal("")}});
  // The empty value sits two blobs below the top, and its failure still reaches the outermost
  // call.
  EXPECT_THROW(game::Localize(Blob("plain", {{"outer", Nested(Blob("plain", {{"inner", Nested(broken)}}))}})),
               Common::ArgumentException);
  game::LocalizationBlob keyless;
  (*keyless.mutable_substitutions())["x"] = Literal("y");
  EXPECT_THROW(game::Localize(keyless), Common::ArgumentException);
  EXPECT_THROW(game::Localize(Nested(keyless)), Common::ArgumentException);
}

TEST_F(LocalizationTest, AMissingKeyRendersAsSheetAndKeyWithItsErrors) {
  manager.SetLoadedSet(Set("en-US", {{"Ftue", {"intro_text", "Welcome!"}}, {"General", {"other", "x"}}}));
  EXPECT_EQ(LocalizeKey(Key(game::FTUE, "Intro Text")), "Welcome!");
  EXPECT_EQ(LocalizeKey(Key(game::FTUE, "INTRO text")), "Welcome!");
  EXPECT_TRUE(Errors().empty());

  EXPECT_EQ(game::Localize(Blob("Missing Key", {{"n", Literal("1")}})), "General:Missing Key");
  // The set has the General sheet but not the key, which logs twice: once for the strings, once
  // for the set. The sheet looked up next is absent from the set and logs a single error. The
  // returned text keeps the key's own spelling, "Missing Key".
  EXPECT_EQ(Errors(), (std::vector<std::string>{
                          "Failed to localize General:Missing Key in strings",
                          "Failed to localize in locSet General:Missing Key in locale: en-US, see LocalizeFromStrings "
                          "failure also"}));
  log.Clear();
  EXPECT_EQ(LocalizeKey(Key(game::IAPLocalizationSheet, "gems")), "IaplocalizationSheet:gems");
  EXPECT_EQ(Errors(), std::vector<std::string>{"Failed to localize in locSet IaplocalizationSheet:gems in locale: "
                                               "en-US, returning sheet:key"});
  // The cast selects the overload for keys; a null key gives a fixed text instead of an exception.
  EXPECT_EQ(game::Localize(static_cast<const game::LocalizationKey*>(nullptr)), "LocalizationKey NULL");
}

TEST_F(LocalizationTest, OnlyTheSystemSheetFallsBackToEnglishWhenTheLocaleHasNoSet) {
  locale = "de-DE";
  EXPECT_EQ(Common::Loc::alize(game::System, "loading"), "Loading...");
  EXPECT_EQ(Errors(), std::vector<std::string>{
                          "Failed to localize System:loading in locale: de-DE, trying fallback locale: en-US"});
  log.Clear();
  // The fallback set does hold "greeting", but a sheet other than System gets no English retry.
  EXPECT_EQ(Common::Loc::alize(game::General, "greeting"), "General:greeting");
  EXPECT_EQ(Errors(),
            std::vector<std::string>{"Failed to localize General:greeting in locale: de-DE, returning sheet:key"});

  // A set of the locale that lacks the phrase is not completed from English.
  manager.SetLoadedSet(Set("de-DE", {{"General", {"bye", "Tschüss"}}}));
  EXPECT_EQ(Common::Loc::alize(game::General, "bye"), "Tschüss");
  // With a German set loaded, even System is no longer retried in English, unlike at the start of
  // this test.
  EXPECT_EQ(Common::Loc::alize(game::System, "loading"), "System:loading");

  // The baked English set answers when the loaded set is of another locale.
  locale = "en-US";
  EXPECT_EQ(Common::Loc::alize(game::General, "greeting"), "Hello");
}

TEST_F(LocalizationTest, KeysAreNormalisedButSubstitutionNamesAreNot) {
  // Each space becomes its own underscore, so a double space gives two.
  EXPECT_EQ(LocalizationManager::NormalizeKey("Intro Text  Two"), "intro_text__two");
  EXPECT_EQ(LocalizationManager::NormalizeKey("ÄRGER"), "ärger");
  manager.SetLoadedSet(Set("en-US", {{"General", {"score", "{Score} / {score}"}}}));
  // "Score" finds the phrase stored under "score", while the placeholder {Score} differs in case
  // from the name "score" and stays.
  EXPECT_EQ(Common::Loc::alize(game::General, "Score", {{"score", "7"}}), "{Score} / 7");
}

TEST_F(LocalizationTest, HasKeyAsksOnlyTheCurrentLocaleAndLogsNothing) {
  manager.SetLoadedSet(Set("de-DE", {{"General", {"bye", "Tschüss"}}}));
  EXPECT_TRUE(Common::Loc::HasKey(game::General, "Greeting"));  // normalised like a lookup
  EXPECT_FALSE(Common::Loc::HasKey(game::General, "bye"));      // another locale's set
  EXPECT_FALSE(Common::Loc::HasKey(game::FTUE, "greeting"));    // a sheet the set lacks
  locale = "de-DE";
  EXPECT_TRUE(Common::Loc::HasKey(game::General, "bye"));
  EXPECT_FALSE(Common::Loc::HasKey(game::System, "loading"));  // no English retry for System either
  locale = "fr-FR";
  EXPECT_FALSE(Common::Loc::HasKey(game::General, "greeting"));
  // None of the misses above left an error, unlike the same misses through alize.
  EXPECT_TRUE(Errors().empty());
}

TEST(LocalizationSheetTest, AShownTextIsAKeyWithoutWordsOnlyWhenItNamesASheetAndAKey) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"General:lose_header", true},
      {"iaplocalizationSheet:lto_welcome_discount", true},  // in another case
      {"Shop:", true},                                      // a lookup with no key at all
      {"Coins: 120", false},
      {"10:30", false},
      {"Nowhere:greeting", false},
      {"General:" + std::string(120, 'a'), false},
  };
  // The text is added to the failure message, as the table entry would otherwise be hard to tell.
  for (const auto& [text, isKey] : cases) EXPECT_EQ(LocalizationManager::IsKeyWithoutText(text), isKey) << text;
}

TEST(LocalizationSheetTest, LookupNamesDifferFromSchemaNamesForTwoSheets) {
  const std::vector<std::pair<game::LocalizationSheet, std::string>> cases = {
      {game::General, "General"},
      {game::IAPLocalizationSheet, "IaplocalizationSheet"},
      {game::FTUE, "Ftue"},
      {game::System, "System"},
      {game::ScreenNames, "ScreenNames"},
      {static_cast<game::LocalizationSheet>(99), "99"},
  };
  // The value 99 belongs to no sheet in the schema and is named by its number.
  for (const auto& [sheet, name] : cases) EXPECT_EQ(game::LookupName(sheet), name);
}

}  // namespace
}  // namespace Vevidu::Game
