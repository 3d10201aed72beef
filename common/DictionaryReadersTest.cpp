/*
 * Pins down which stored kinds each reader of DictionaryExtensions takes and when it falls back to
 * its default. The first group of tests reads one shared JSON dictionary whose entries cover the
 * kinds and the awkward sizes of numbers; a default that differs from the stored value makes a
 * fallback visible. A second group covers text maps, where the text is parsed. The last tests turn
 * to the JSON reader beneath: number kinds, member order, repeated members and the nesting limit.
 */
#include "common/DictionaryExtensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/IndexedOrderedMap.h"
#include "common/Utilities.h"
#include "engine/core/TestLogSink.h"

namespace Vevidu::Common {
namespace {

using D = DictionaryExtensions;

class DictionaryReadersTest : public ::testing::Test {
 protected:
  // Numbers at the edges: big is 2^32 + 5, twoTo31 is one more than the largest 32-bit integer,
  // and huge is 2^64 - 1, which no signed 64-bit integer holds. The boolean true has a twin stored
  // as text, and double is whole but written with a decimal point, so it is stored as a double.
  const JsonValue dict = Json::Deserialize(R"({
    "text": "hello", "textTrue": "true", "int": 42, "neg": -7,
    "big": 4294967301, "twoTo31": 2147483648, "huge": 18446744073709551615,
    "double": 5.0, "frac": 2.5, "true": true, "null": null,
    "dict": {"a": 1}, "list": [1, 2.5, "3", null, 4],
    "texts": ["a", 7, "b"], "onlyTexts": ["a", null, "b"], "bigs": [4294967301, -1]
  })");
  // Catches what the readers log during a test; the list tests need it to tell a silent skip from
  // a reported one.
  Engine::TestLogSink sink;
};

TEST_F(DictionaryReadersTest, SafeGetStringTakesTextOnly) {
  EXPECT_EQ(D::SafeGetString(dict, "text", "d"), "hello");
  for (const auto* key : {"missing", "int", "true", "null", "dict", "list"}) {
    EXPECT_EQ(D::SafeGetString(dict, key, "d"), "d") << key;
  }
  EXPECT_EQ(D::SafeGetString(dict, "missing"), "");
}

TEST_F(DictionaryReadersTest, SafeGetIntTakesIntegersAndKeepsTheirLow32Bits) {
  // 4294967301 - 4294967296 leaves 5, and 2147483648 has just the sign bit set, which reads as the
  // smallest 32-bit value. Huge gives the default instead of wrapping: its low 32 bits would read
  // as -1, not 99.
  const std::vector<std::pair<std::string, std::int32_t>> cases = {
      {"int", 42},     {"neg", -7},    {"big", 5},       {"twoTo31", std::numeric_limits<std::int32_t>::min()},
      {"missing", 99}, {"double", 99},  // 5.0 is no integer
      {"frac", 99},    {"text", 99},   {"textTrue", 99}, {"true", 99},
      {"null", 99},    {"huge", 99},   {"list", 99},
  };
  for (const auto& [key, expected] : cases) EXPECT_EQ(D::SafeGetInt(dict, key, 99), expected) << key;
  EXPECT_EQ(D::SafeGetInt(dict, "missing"), 0);
}

TEST_F(DictionaryReadersTest, SafeGetLongTakesIntegersWhole) {
  const std::vector<std::pair<std::string, std::int64_t>> cases = {
      {"int", 42},  {"big", 4294967301}, {"twoTo31", 2147483648},
      {"neg", -7},  {"missing", -1},     {"double", -1},
      {"text", -1}, {"null", -1},        {"true", -1},
      {"huge", -1},
  };
  for (const auto& [key, expected] : cases) EXPECT_EQ(D::SafeGetLong(dict, key, -1), expected) << key;
  EXPECT_EQ(D::SafeGetLong(dict, "missing"), 0);
}

TEST_F(DictionaryReadersTest, SafeGetFloatTakesAnyNumber) {
  // Big has no exact float: neighbours just above 2^32 lie 512 apart, so it becomes 4294967296, as
  // the literal does.
  const std::vector<std::pair<std::string, float>> cases = {
      {"double", 5.0f}, {"frac", 2.5f},   {"int", 42.0f}, {"big", 4294967301.0f}, {"missing", -1},
      {"text", -1},     {"textTrue", -1}, {"true", -1},   {"null", -1},           {"dict", -1},
  };
  for (const auto& [key, expected] : cases) EXPECT_FLOAT_EQ(D::SafeGetFloat(dict, key, -1), expected) << key;
  EXPECT_FLOAT_EQ(D::SafeGetFloat(dict, "missing"), 0.0f);
}

TEST_F(DictionaryReadersTest, SafeGetBoolTakesBooleansOnly) {
  EXPECT_TRUE(D::SafeGetBool(dict, "true"));
  for (const auto* key : {"textTrue", "int", "null", "missing"}) EXPECT_FALSE(D::SafeGetBool(dict, key)) << key;
  // The loop got false for this key and here it gives true, so the result is the default both
  // times and the text plays no part.
  EXPECT_TRUE(D::SafeGetBool(dict, "textTrue", true));
}

TEST_F(DictionaryReadersTest, SafeGetDateTimeTakesDateTextsAndUnixSeconds) {
  const DateTime fallback(2000, 1, 1);
  // Later is 2024-01-02 03:04:05 UTC in seconds: 1704153600 for the midnight plus 11045. Huge
  // still fits 64 bits, so it passes as an integer and fails at the range of date-times.
  const JsonValue times = Json::Deserialize(R"({
    "epoch": 0, "later": 1704164645, "iso": "2024-01-02T03:04:05Z", "noDate": "next week",
    "double": 5.0, "huge": 9000000000000000000, "bool": true, "null": null
  })");
  const DateTime epoch = D::SafeGetDateTime(times, "epoch", fallback);
  EXPECT_EQ(epoch, DateTime(1970, 1, 1));
  EXPECT_EQ(epoch.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(D::SafeGetDateTime(times, "later", fallback), DateTime(2024, 1, 2, 3, 4, 5));
  EXPECT_EQ(D::SafeGetDateTime(times, "iso", fallback), DateTime(2024, 1, 2, 3, 4, 5));
  for (const auto* key : {"noDate", "double", "huge", "bool", "null", "missing"}) {
    EXPECT_EQ(D::SafeGetDateTime(times, key, fallback), fallback) << key;
  }
  // Digits alone are no date in a text map: the same 1704164645 that counts as Unix seconds when
  // stored as a JSON integer gives the fallback here.
  const std::map<std::string, std::string> texts = {{"iso", "2024-01-02 03:04:05"}, {"bad", "1704164645"}};
  EXPECT_EQ(D::SafeGetDateTime(texts, "iso", fallback), DateTime(2024, 1, 2, 3, 4, 5));
  EXPECT_EQ(D::SafeGetDateTime(texts, "bad", fallback), fallback);
  EXPECT_EQ(D::SafeGetDateTime(texts, "missing", fallback), fallback);
}

TEST_F(DictionaryReadersTest, SafeGetDictAndListGiveTheStoredValueOrNullOrTheDefaultOnlyWhenMissing) {
  // An address to recognise: the readers hand the default back as the same pointer without
  // checking its kind, so this dictionary serves for the list reader too.
  const JsonValue fallback = JsonValue::object();
  EXPECT_EQ(D::SafeGetDict(dict, "dict"), &dict.at("dict"));  // the very object
  EXPECT_EQ(D::SafeGetDict(dict, "missing", &fallback), &fallback);
  EXPECT_EQ(D::SafeGetDict(dict, "null", &fallback), nullptr);
  EXPECT_EQ(D::SafeGetDict(dict, "list", &fallback), nullptr);
  EXPECT_EQ(D::SafeGetDict(dict, "missing"), nullptr);

  EXPECT_EQ(D::SafeGetList(dict, "list"), &dict.at("list"));
  EXPECT_EQ(D::SafeGetList(dict, "missing", &fallback), &fallback);
  EXPECT_EQ(D::SafeGetList(dict, "null", &fallback), nullptr);
  EXPECT_EQ(D::SafeGetList(dict, "text", &fallback), nullptr);
}

TEST_F(DictionaryReadersTest, IntegerListsKeepTheIntegerItemsOnly) {
  // Of 1, 2.5, "3", null and 4 just the first and last are integers; 2.5 is not rounded and "3" is
  // not parsed.
  EXPECT_EQ(D::SafeGetIntList(dict, "list"), (std::vector<std::int32_t>{1, 4}));
  // 4294967301 wraps to 5 as in SafeGetInt; the 64-bit reader below keeps it whole.
  EXPECT_EQ(D::SafeGetIntList(dict, "bigs"), (std::vector<std::int32_t>{5, -1}));
  EXPECT_EQ(D::SafeGetIntList(dict, "texts"), (std::vector<std::int32_t>{7}));
  EXPECT_EQ(D::SafeGetIntList(dict, "text"), std::nullopt);
  // Unlike in the dictionary and list readers above, a stored null gives the default here.
  EXPECT_EQ(D::SafeGetIntList(dict, "null", std::vector<std::int32_t>{9}), (std::vector<std::int32_t>{9}));
  EXPECT_EQ(D::SafeGetIntList(dict, "missing", std::vector<std::int32_t>{9}), (std::vector<std::int32_t>{9}));

  EXPECT_EQ(D::SafeGetPidList(dict, "list"), (std::vector<std::int64_t>{1, 4}));
  EXPECT_EQ(D::SafeGetPidList(dict, "bigs"), (std::vector<std::int64_t>{4294967301, -1}));
  EXPECT_EQ(D::SafeGetPidList(dict, "dict"), std::nullopt);
  EXPECT_EQ(D::SafeGetPidList(dict, "missing", std::vector<std::int64_t>{3}), (std::vector<std::int64_t>{3}));
  // Skipping in these two readers is silent, unlike in the typed lists of the next test.
  EXPECT_TRUE(sink.Lines().empty());
}

TEST_F(DictionaryReadersTest, TypedListsFailWholeOrSkipItemsOfTheWrongKind) {
  using Texts = std::vector<std::string>;
  EXPECT_EQ(D::SafeGetList<std::string>(dict, "onlyTexts"), (Texts{"a", "b"}));
  EXPECT_TRUE(sink.Lines().empty());

  // The 7 at index 1 ends the read: the "a" already collected is dropped, and the result is no
  // list, not the empty default.
  EXPECT_EQ(D::SafeGetList<std::string>(dict, "texts"), std::nullopt);
  auto errors = sink.LinesAt(Engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].logger, "Vevidu.Common.DictionaryExtensions");
  // Searching backwards from position 0 can match at the start alone, so this checks the prefix
  // and leaves the rest of the message free.
  EXPECT_EQ(errors[0].message.rfind("Caught exception parsing list of type std::string ", 0), 0u);

  // Emptied so that the count below belongs to the lenient call alone, which still reports the 7
  // it skips.
  sink.Clear();
  EXPECT_EQ(D::SafeGetList<std::string>(dict, "texts", std::nullopt, false), (Texts{"a", "b"}));
  EXPECT_EQ(sink.LinesAt(Engine::LogLevel::Error).size(), 1u);

  // Missing or not a list: the default, which `mustParse` makes an empty list.
  EXPECT_EQ(D::SafeGetList<std::string>(dict, "missing"), Texts{});
  EXPECT_EQ(D::SafeGetList<std::string>(dict, "missing", std::nullopt, false), std::nullopt);
  // A given default is kept even with mustParse; the empty list stands in just when there is none.
  EXPECT_EQ(D::SafeGetList<std::string>(dict, "text", Texts{"d"}), (Texts{"d"}));

  EXPECT_EQ(D::SafeGetList<std::int64_t>(dict, "list", std::nullopt, false), (std::vector<std::int64_t>{1, 4}));
  // Kinds must match exactly: 1 and 4 are integers and are not converted, as SafeGetFloat would
  // do.
  EXPECT_EQ(D::SafeGetList<double>(dict, "list", std::nullopt, false), (std::vector<double>{2.5}));
}

TEST_F(DictionaryReadersTest, AValueThatIsNoDictionaryReadsAsEmpty) {
  // A null, a list and a text in the dictionary's place; the lookup finds no key in them and must
  // not throw.
  for (const auto& notADict : {JsonValue(), JsonValue::array({1, 2}), JsonValue("text")}) {
    EXPECT_EQ(D::SafeGetString(notADict, "k", "d"), "d");
    EXPECT_EQ(D::SafeGetInt(notADict, "k", 3), 3);
    EXPECT_EQ(D::SafeGetDict(notADict, "k"), nullptr);
    EXPECT_EQ(D::SafeGetList<std::string>(notADict, "k"), std::vector<std::string>{});
  }
}

TEST(DictionaryReadersTextMapTest, ParsingReadersOfTextMaps) {
  // The texts probe the parsing rules: white space around a number is dropped, one sign is allowed
  // but not two, a trailing letter fails the whole text, and 99999999999 is past 32 bits but
  // within 64.
  const std::map<std::string, std::string> texts = {
      {"n", " 42 "}, {"neg", "-5"},   {"plus", "+7"}, {"signs", "+-5"}, {"bad", "4x"},      {"over", "99999999999"},
      {"empty", ""}, {"t", " TRUE "}, {"f", "False"}, {"yes", "yes"},   {"s", "some text"},
  };
  const std::vector<std::pair<std::string, std::int32_t>> ints = {
      {"n", 42}, {"neg", -5}, {"plus", 7}, {"signs", 9}, {"bad", 9}, {"over", 9}, {"empty", 9}, {"missing", 9},
  };
  for (const auto& [key, expected] : ints) EXPECT_EQ(D::SafeGetInt(texts, key, 9), expected) << key;
  EXPECT_EQ(D::SafeGetLong(texts, "over"), 99999999999);
  EXPECT_EQ(D::SafeGetLong(texts, "bad", 8), 8);
  EXPECT_TRUE(D::SafeGetBool(texts, "t"));
  // Defaults of true separate the next two cases: False is parsed and wins over its default, while
  // yes is not a known word and leaves it.
  EXPECT_FALSE(D::SafeGetBool(texts, "f", true));
  EXPECT_TRUE(D::SafeGetBool(texts, "yes", true));
  EXPECT_EQ(D::SafeGetString(texts, "s"), "some text");
  EXPECT_EQ(D::SafeGetString(texts, "missing", "d"), "d");

  // The text-map readers ask of the map's value type that it be std::string, so a hash map works
  // like a sorted one.
  const std::unordered_map<std::string, std::string> other = {{"n", "3"}};
  EXPECT_EQ(D::SafeGetInt(other, "n"), 3);
}

TEST(JsonTest, TheReaderGivesIntegersDoublesAndMembersInOrder) {
  // 1.0 and 1e2 are whole in value but stored as doubles, so SafeGetLong gives its default for
  // them. The keys are out of alphabetical order to show that members keep the order of the text.
  const JsonValue value = Json::Deserialize(R"({"z": 1, "a": 1.0, "m": -3, "e": 1e2, "b": 1, "b": 2})");
  std::vector<std::string> keys;
  for (const auto& [key, member] : value.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m", "e", "b"}));
  EXPECT_EQ(D::SafeGetLong(value, "z", -1), 1);
  EXPECT_EQ(D::SafeGetLong(value, "m", -1), -3);
  EXPECT_EQ(D::SafeGetLong(value, "a", -1), -1);
  EXPECT_EQ(D::SafeGetLong(value, "e", -1), -1);
  EXPECT_EQ(D::SafeGetLong(value, "b", -1), 2);  // the last value, in the first place
  EXPECT_THROW(Json::Deserialize("{\"a\": "), JsonValue::parse_error);
}

// Crosses the size at which an object starts its hash index, both ways.
TEST(JsonTest, ObjectsOfAnySizeKeepTheirOrderAndFindEveryMember) {
  for (const int size : {3, static_cast<int>(IndexedOrderedMap<std::string, int>::IndexFrom) + 1, 5000}) {
    SCOPED_TRACE(size);
    std::string text = "{";
    // For size 3 this writes k3: 0, k2: 1, k1: 2. Counting the names down makes insertion order
    // differ from sorted order.
    for (int i = 0; i < size; ++i) text += "\"k" + std::to_string(size - i) + "\": " + std::to_string(i) + ", ";
    text += "\"k1\": -1}";  // a repeated member keeps its place and takes the last value
    const JsonValue value = Json::Deserialize(text);
    ASSERT_EQ(value.size(), static_cast<std::size_t>(size));
    int i = 0;
    for (const auto& [key, member] : value.items()) {
      EXPECT_EQ(key, "k" + std::to_string(size - i));
      ++i;
    }
    EXPECT_EQ(D::SafeGetLong(value, "k1"), -1);
    EXPECT_EQ(D::SafeGetLong(value, "k" + std::to_string(size)), 0);
    EXPECT_FALSE(value.contains("k0"));

    // Removing the first member moves the later ones forward, so the lookups below would go wrong
    // if an index kept the old positions. One out and one in leaves the size unchanged.
    JsonValue copy = value;
    copy.erase("k" + std::to_string(size));
    copy["new"] = 7;
    EXPECT_EQ(copy.size(), static_cast<std::size_t>(size));
    EXPECT_FALSE(copy.contains("k" + std::to_string(size)));
    EXPECT_EQ(D::SafeGetLong(copy, "k1"), -1);
    EXPECT_EQ(D::SafeGetLong(copy, "new"), 7);
    EXPECT_EQ(copy.items().begin().key(), "k" + std::to_string(size - 1));
    EXPECT_EQ(value.size(), static_cast<std::size_t>(size)) << "the copy is its own";
  }
}

TEST(JsonTest, NestingIsBoundedForBothReaders) {
  const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  // The dictionary is itself one level, hence depth - 1 lists inside it.
  const auto inObject = [&](int depth) { return "{\"a\": " + nested(depth - 1) + "}"; };
  EXPECT_EQ(Json::Deserialize(nested(Json::MaxDepth)).size(), 1u);
  EXPECT_TRUE(Utilities::ParseJson(inObject(Json::MaxDepth)).contains("a"));
  // One level too many must fail, and so must a million, with a parse error and not by running out
  // of stack.
  for (const int depth : {Json::MaxDepth + 1, 1'000'000}) {
    SCOPED_TRACE(depth);
    // Caught by hand, since EXPECT_THROW checks the type but not the message.
    try {
      Json::Deserialize(nested(depth));
      ADD_FAILURE() << "accepted";
    } catch (const JsonValue::parse_error& error) {
      EXPECT_NE(std::string(error.what()).find("nests deeper than 512 dictionaries and lists"), std::string::npos)
          << error.what();
    }
    EXPECT_THROW(Utilities::ParseJson(inObject(depth)), JsonValue::parse_error);
  }
}

}  // namespace
}  // namespace Vevidu::Common
