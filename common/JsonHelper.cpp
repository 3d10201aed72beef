/*
 * Pretty-prints JSON text in one pass over its characters, without parsing or validating it. The
 * only state is the nesting level and whether the pass is inside a string, so {"a":1} comes out as
 * three lines with "a": 1 indented in the middle.
 */
#include "common/JsonHelper.h"

namespace Vevidu::Common {

namespace {

constexpr std::string_view kIndent = "    ";

void BreakLine(std::string& out, int level) {
  out += '\n';
  for (int i = 0; i < level; ++i) out += kIndent;
}

// A quote ends or starts a string unless an odd number of backslashes escapes it.
bool IsEscaped(std::string_view text, std::size_t quote) {
  // Two backslashes before a quote are an escaped backslash, so the quote still closes the string;
  // with one or three it is text.
  std::size_t backslashes = 0;
  while (backslashes < quote && text[quote - 1 - backslashes] == '\\') ++backslashes;
  return backslashes % 2 != 0;
}

}  // namespace

std::string JsonHelper::FormatJson(std::string_view str) {
  std::string out;
  out.reserve(str.size() * 2);
  int level = 0;
  bool inString = false;
  for (std::size_t i = 0; i < str.size(); ++i) {
    const char c = str[i];
    switch (c) {
      case '"':
        out += c;
        if (!IsEscaped(str, i)) inString = !inString;
        break;
      case '{':
      case '[':
        out += c;
        if (!inString) BreakLine(out, ++level);
        break;
      case '}':
      case ']':
        // The level drops before the break so that the bracket lines up with its opener's line.
        if (!inString) BreakLine(out, --level);
        out += c;
        break;
      case ',':
        out += c;
        if (!inString) BreakLine(out, level);
        break;
      case ':':
        out += c;
        if (!inString) out += ' ';
        break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace Vevidu::Common
