/*
 * Formats, compares and parses three-part application versions. TryParseApplicationVersion does
 * the parsing: it splits the text at dots, reads the first three parts as integers, and turns a
 * failure in any step into a log entry and an empty result. ParseApplicationVersion wraps it and
 * replaces that empty result with a default version, which is 0.0.0.
 */
#include "schema/game/templates/ApplicationVersion.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "engine/core/Logger.h"

namespace game {

namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Text made only of blanks has no first character to keep, and npos must not reach substr.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// An integer part as the version texts write it: optional blanks around it and an optional sign.
std::int32_t ParsePart(std::string_view part) {
  part = Trim(part);
  // std::from_chars accepts a leading minus but no plus, so the plus is removed by hand.
  if (!part.empty() && part.front() == '+') part.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  // The end check rejects trailing text: "3x" yields 3 but stops at the x. Blanks inside a number
  // fail the same way.
  if (part.empty() || error != std::errc() || end != part.data() + part.size()) {
    throw std::invalid_argument("\"" + std::string(part) + "\" is not a 32-bit integer");
  }
  return value;
}

// Empty parts are kept, so "1..3" gives "1", "" and "3", and empty text gives one empty part. The
// views point into the caller's text.
std::vector<std::string_view> SplitAtDots(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (auto dot = text.find('.'); dot != std::string_view::npos; dot = text.find('.', start)) {
    parts.push_back(text.substr(start, dot - start));
    start = dot + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

std::string ToVersionString(const ApplicationVersion& version) {
  return fmt::format("{}.{}.{:03}", version.major_version(), version.minor_version(), version.build_version());
}

bool IsAtleast(const ApplicationVersion& version, const ApplicationVersion& that) {
  // Tuples compare numerically from the left, so 1.10.0 ranks above 1.9.0.
  return std::make_tuple(version.major_version(), version.minor_version(), version.build_version()) >=
         std::make_tuple(that.major_version(), that.minor_version(), that.build_version());
}

bool IsAfter(const ApplicationVersion& version, const ApplicationVersion& that) {
  return std::make_tuple(version.major_version(), version.minor_version(), version.build_version()) >
         std::make_tuple(that.major_version(), that.minor_version(), that.build_version());
}

ApplicationVersion ParseApplicationVersion(std::string_view text) {
  return TryParseApplicationVersion(text).value_or(ApplicationVersion());
}

std::optional<ApplicationVersion> TryParseApplicationVersion(std::string_view text) {
  try {
    const auto parts = SplitAtDots(text);
    // Has to come before the indexing below, which does no bounds check of its own.
    if (parts.size() < 3) throw std::out_of_range("fewer than three parts");
    ApplicationVersion version;
    version.set_major_version(ParsePart(parts[0]));
    version.set_minor_version(ParsePart(parts[1]));
    version.set_build_version(ParsePart(parts[2]));
    return version;
  } catch (const std::exception& error) {
    Engine::Logger::Get("Vevidu.Game.ApplicationVersion")
        .Error("Caught parse exception parsing application version from " + std::string(text) + " Setting to 0.0.0 " +
               error.what());
    return std::nullopt;
  }
}

}  // namespace game
