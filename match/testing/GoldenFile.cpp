/*
 * Compares a transcript with its recorded file and puts the difference into words. Check either
 * rewrites the file or reads it whole and compares it byte for byte, and turns to Diff on a
 * mismatch. Diff works line by line and keeps nothing between calls.
 */
#include "match/testing/GoldenFile.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace Vevidu::Game::Testing {
namespace {

std::string ReadFile(const std::string& path, bool& found) {
  std::ifstream in(path, std::ios::binary);
  // Taken right after opening, so an existing but empty file still counts as found.
  found = static_cast<bool>(in);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::string GoldenFile::Check(const std::string& path, const std::string& transcript) {
  const char* update = std::getenv(UpdateVariable);
  // Just the value 1 rewrites the file; with 0 or an empty value the comparison runs as usual.
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << transcript;
    return {};
  }
  bool found = false;
  const std::string golden = ReadFile(path, found);
  if (!found) return path + " is missing; run the test with " + UpdateVariable + "=1 to write it";
  if (golden == transcript) return {};
  return "The transcript no longer reads as " + path + " records (- recorded, + now):\n" + Diff(golden, transcript) +
         "If the change is meant, run the test with " + UpdateVariable + "=1 to rewrite the file.";
}

std::string GoldenFile::Diff(const std::string& expected, const std::string& actual) {
  auto lines = [](const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  };
  const std::vector<std::string> a = lines(expected);
  const std::vector<std::string> b = lines(actual);
  // Longest common subsequence, from the ends.
  std::vector<std::vector<int>> lcs(a.size() + 1, std::vector<int>(b.size() + 1, 0));
  // lcs[i][j] is the common length of the lines from i and from j on, which lets the walk below go
  // forwards.
  for (std::size_t i = a.size(); i-- > 0;) {
    for (std::size_t j = b.size(); j-- > 0;) {
      lcs[i][j] = a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    }
  }
  std::vector<std::pair<char, std::string>> script;
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() || j < b.size()) {
    if (i < a.size() && j < b.size() && a[i] == b[j]) {
      script.emplace_back(' ', a[i++]);
      ++j;
    } else if (j < b.size() && (i == a.size() || lcs[i][j + 1] >= lcs[i + 1][j])) {
      // A tie takes the added line first: a, b against a, c gives "  a", "+ c", "- b".
      script.emplace_back('+', b[j++]);
    } else {
      script.emplace_back('-', a[i++]);
    }
  }
  constexpr std::size_t kContext = 2;
  std::string out;
  bool skipped = false;
  for (std::size_t k = 0; k < script.size(); ++k) {
    bool near = false;
    // For k = 5 this looks at entries 3 to 7; a run of lines with no change in reach becomes one
    // "...".
    for (std::size_t d = k >= kContext ? k - kContext : 0; d <= std::min(script.size() - 1, k + kContext); ++d) {
      near = near || script[d].first != ' ';
    }
    if (!near) {
      if (!skipped) out += "  ...\n";
      skipped = true;
      continue;
    }
    skipped = false;
    out += std::string(1, script[k].first) + " " + script[k].second + "\n";
  }
  return out;
}

}  // namespace Vevidu::Game::Testing
