/*
 * Pins the exact output of the JSON and CSV helpers, down to white space, member order and the
 * form of numbers. Writing is checked through `FormatJson`, which re-indents existing text, and
 * `ConvertToJsonString`, which writes a value tree. Reading is checked through `ParseJson`, whose
 * result is queried with the `DictionaryExtensions` getters, and `ParseCSVFile`.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/DictionaryExtensions.h"
#include "common/JsonHelper.h"
#include "common/Utilities.h"

namespace Vevidu::Common {
namespace {

// Brackets, commas and colons cause breaks or spaces outside strings only, so the cases centre on
// where a string ends. An empty array still opens an indented line. In "{ }" the copied blank
// follows the four of the indent, which makes five.
TEST(JsonHelperTest, FormatJsonIndentsOutsideStrings) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"a":1,"b":[1,2]})", "{\n    \"a\": 1,\n    \"b\": [\n        1,\n        2\n    ]\n}"},
      {R"({"k":"a,b:{c}[d]"})", "{\n    \"k\": \"a,b:{c}[d]\"\n}"},
      // One backslash escapes the quote; two escape each other and the quote ends the string.
      {R"({"k":"x\",y"})", "{\n    \"k\": \"x\\\",y\"\n}"},
      {R"({"k":"x\\","m":1})", "{\n    \"k\": \"x\\\\\",\n    \"m\": 1\n}"},
      {"[]", "[\n    \n]"},
      {"{ }", "{\n     \n}"},  // white space is copied as it is
      {"]]", "\n]\n]"},        // unbalanced input does not fail
      {"", ""},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(JsonHelper::FormatJson(input), expected) << input;
}

// The smallest converter, with one fixed member, to reach `ConvertToJsonString` through
// `IJsonConverter` instead of a ready tree.
class Record : public IJsonConverter {
 public:
  JsonValue GetJsonObj() const override { return JsonValue::object({{"id", 7}}); }
};

TEST(UtilitiesTest, ConvertToJsonStringIndentsWithTabs) {
  const JsonValue data = JsonValue::object({{"a", JsonValue::array({1, "x"})}});
  EXPECT_EQ(Utilities::ConvertToJsonString(data), "{\n\t\"a\": [\n\t\t1,\n\t\t\"x\"\n\t]\n}");
  // Empty containers leave a blank line with no indent, whereas `FormatJson` puts four blanks
  // there.
  EXPECT_EQ(Utilities::ConvertToJsonString(JsonValue::object()), "{\n\n}");
  EXPECT_EQ(Utilities::ConvertToJsonString(JsonValue::array()), "[\n\n]");
  EXPECT_EQ(Utilities::ConvertToJsonString(JsonValue()), "null");
  EXPECT_EQ(Utilities::ConvertToJsonString(JsonValue("say \"hi\"")), "\"say \"hi\"\"");  // no escaping
  EXPECT_EQ(Utilities::ConvertToJsonString(JsonValue(true)), "true");
  EXPECT_EQ(Utilities::ConvertToJsonString(JsonValue(-12)), "-12");
  // Both the base indent and the step are two blanks here: the member line carries both, the
  // closing brace the base alone, and the opening brace neither, as it continues the caller's
  // line.
  EXPECT_EQ(Utilities::ConvertToJsonString(Record(), "  ", "  "), "{\n    \"id\": 7\n  }");
  // "z" before "a" shows that members keep the order of insertion and are not sorted.
  const JsonValue ordered = JsonValue::object({{"z", 1}, {"a", 2}});
  EXPECT_EQ(Utilities::ConvertToJsonString(ordered, " "), "{\n \"z\": 1,\n \"a\": 2\n}");
}

// The expected strings follow the same limits as `CultureInfo::FormatGeneral`: 1e14 is written out
// and 1e15 is not, 0.0001 is and 0.00001 is not. A whole double such as 5.0 loses its fraction, so
// the text alone no longer shows that it was a double.
TEST(UtilitiesTest, ConvertToJsonStringWritesDoublesInTheInvariantForm) {
  const std::vector<std::pair<double, std::string>> cases = {
      {2.5, "2.5"},
      {5.0, "5"},
      {-2.25, "-2.25"},
      {0.1, "0.1"},
      {1e14, "100000000000000"},
      {1e15, "1E+15"},
      {123456789012345.0, "123456789012345"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {1.5e-7, "1.5E-07"},
      {1e300, "1E+300"},
      {0.0, "0"},
      {1.0 / 3, "0.3333333333333333"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(Utilities::ConvertToJsonString(JsonValue(value)), text) << text;
}

TEST(UtilitiesTest, ParseJsonMakesEveryNumberADouble) {
  const JsonValue tree = Utilities::ParseJson(R"({"i": 5, "f": 2.5, "b": true, "n": null, "s": "t",
                                                  "o": {"x": [1, "y"]}, "i": 6})");

  // "i" is present, yet the integer getter returns its default of -1, because the number is stored
  // as a double. Integer members of a parsed tree have to be read with the float getter.
  EXPECT_EQ(DictionaryExtensions::SafeGetInt(tree, "i", -1), -1);
  EXPECT_FLOAT_EQ(DictionaryExtensions::SafeGetFloat(tree, "i"), 6.0f);  // the later member wins
  EXPECT_FLOAT_EQ(DictionaryExtensions::SafeGetFloat(tree, "f"), 2.5f);
  EXPECT_TRUE(DictionaryExtensions::SafeGetBool(tree, "b"));
  EXPECT_TRUE(tree.at("n").is_null());
  EXPECT_EQ(DictionaryExtensions::SafeGetString(tree, "s"), "t");
  const JsonValue& list = tree.at("o").at("x");
  // The rule reaches numbers nested in objects and arrays too.
  EXPECT_EQ(list[0].type(), JsonValue::value_t::number_float);
  EXPECT_EQ(list[1], "y");
  std::vector<std::string> keys;
  for (const auto& [key, value] : tree.items()) keys.push_back(key);
  // The repeated "i" takes the later value but keeps its first place in the order.
  EXPECT_EQ(keys, (std::vector<std::string>{"i", "f", "b", "n", "s", "o"}));

  // An array is valid JSON but is refused as the root with std::invalid_argument; malformed text
  // raises the parser's own error, so callers meet two exception types.
  EXPECT_THROW(Utilities::ParseJson("[1, 2]"), std::invalid_argument);
  EXPECT_THROW(Utilities::ParseJson("{\"a\""), JsonValue::parse_error);
}

// Lines end at "\n" alone, so a "\r" stays in the last field of its line, and a final line break
// yields one more line with a single empty field. Empty text is likewise one line with one empty
// field. Quotes have no meaning: a separator between them still splits.
TEST(UtilitiesTest, ParseCSVFileSplitsBareLinesAndFields) {
  using Lines = std::vector<std::vector<std::string>>;
  const std::vector<std::pair<std::string, Lines>> cases = {
      {"a,b\nc", {{"a", "b"}, {"c"}}},
      {"a,b\r\nc\r\n", {{"a", "b\r"}, {"c\r"}, {""}}},
      {",,", {{"", "", ""}}},
      {"", {{""}}},
      {"\"q,uoted\"", {{"\"q", "uoted\""}}},
  };
  for (const auto& [text, lines] : cases) EXPECT_EQ(Utilities::ParseCSVFile(text, ','), lines) << text;
  EXPECT_EQ(Utilities::ParseCSVFile("a\tb", '\t'), (Lines{{"a", "b"}}));
}

}  // namespace
}  // namespace Vevidu::Common
