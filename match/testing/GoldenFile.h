#pragma once

#include <string>

namespace Vevidu::Game::Testing {

// Test support: a transcript kept with the tests as a golden file. A change
// shows as a line diff; with VEVIDU_UPDATE_GOLDEN=1 in the environment the
// file is rewritten instead.
class GoldenFile {
 public:
  static constexpr const char* UpdateVariable = "VEVIDU_UPDATE_GOLDEN";

  // Empty when the file holds the transcript (or was rewritten with it); else
  // what differs, as a message for the test's failure.
  static std::string Check(const std::string& path, const std::string& transcript);
  // A line diff of two texts: unchanged lines near a change as "  ", removed as "- ", added as "+ ".
  static std::string Diff(const std::string& expected, const std::string& actual);
};

}  // namespace Vevidu::Game::Testing
