/*
 * Turns version text into the schema's three-number form and compares such versions. Parsing cuts
 * the text at its dots and reads the first three parts as integers; a failure in any of them is
 * thrown as an exception and caught in one place, so callers get 0.0.0 and never an exception for
 * malformed text.
 */
#include "player/ApplicationVersions.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Logger.h"

namespace Vevidu::Game {

namespace {

// Blank text gives an empty view; otherwise the result points into the caller's text and copies
// nothing.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::int32_t ParseInt(std::string_view part) {
  part = Trim(part);
  // std::from_chars takes a minus sign but no plus, so a leading plus is dropped first.
  if (!part.empty() && part.front() == '+') part.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  // Digits must fill the whole part: "12a" stops at the "a" and is refused, as are an empty part
  // and 2147483648.
  if (part.empty() || error != std::errc() || end != part.data() + part.size()) {
    throw std::invalid_argument("\"" + std::string(part) + "\" is not a 32-bit integer");
  }
  return value;
}

}  // namespace

game::ApplicationVersion ToSchemaVersion(const ApplicationVersion& version) {
  game::ApplicationVersion schema;
  schema.set_major_version(version.MajorVersion);
  schema.set_minor_version(version.MinorVersion);
  schema.set_build_version(version.BuildVersion);
  return schema;
}

game::ApplicationVersion ParseApplicationVersion(std::string_view text) {
  try {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
      const auto dot = text.find('.', start);
      parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
      if (dot == std::string_view::npos) break;
      start = dot + 1;
    }
    // "1.2" gives two parts and fails here; in "1.2.3.x" the fourth part is never read, so it does
    // no harm.
    if (parts.size() < 3) throw std::out_of_range("the version has fewer than three parts");
    game::ApplicationVersion version;
    version.set_major_version(ParseInt(parts[0]));
    version.set_minor_version(ParseInt(parts[1]));
    version.set_build_version(ParseInt(parts[2]));
    return version;
  } catch (const std::exception& error) {
    Engine::Logger::Get("Vevidu.Game.ApplicationVersion")
        .Error("Caught parse exception parsing application version from " + std::string(text) + " Setting to 0.0.0 " +
               error.what());
    return {};
  }
}

bool IsAtleast(const game::ApplicationVersion& version, const game::ApplicationVersion& that) {
  // The first differing number decides: 2.0.0 is at least 1.9.9, and equal versions pass.
  return std::make_tuple(version.major_version(), version.minor_version(), version.build_version()) >=
         std::make_tuple(that.major_version(), that.minor_version(), that.build_version());
}

}  // namespace Vevidu::Game
