#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "common/TimeSpan.h"
#include "engine/core/Logger.h"

namespace Vevidu::Common {

// Time texts of the game's counters, and two list helpers.
class Utilities {
 public:
  // "m:ss" from seconds raised to the next whole second. A caller's `format`
  // uses fmt syntax with the minutes as {0} and the seconds as {1}.
  static std::string FormatTimeStr(float seconds);
  static std::string FormatTimeStr(float seconds, std::string_view format);
  static std::string FormatTimeStr(TimeSpan ts);
  static std::string FormatTimeStr(TimeSpan ts, std::string_view format);
  // "1h 5m 7s" without days; `pad0s` writes every part with two digits. Seconds
  // are rounded half to even first, and a span with milliseconds shows the
  // next whole second. Without `pad0s` a zero seconds part leaves a trailing space.
  static std::string FormatTimeStrWords(float seconds, bool pad0s = false);
  static std::string FormatTimeStrWords(TimeSpan ts, bool pad0s = false);
  // The two largest parts ("02d : 05h", "03h : 10m ", "04m : 07s ", "09s "), or "Event finished".
  static std::string FormatTimeStrWordsWithDays(TimeSpan ts);
  // "hh:mm:ss" with the days counted into the hours.
  static std::string FormatTimeStrColon(float seconds);
  static std::string FormatTimeStrColon(TimeSpan ts);

  // True when both lists hold the same elements as often, in any order. The
  // lists are consumed: emptied after true, short of the pairs matched so far
  // after false; lists of different sizes are left alone.
  template <class T>
  static bool CompareLists(std::vector<T>& list1, std::vector<T>& list2) {
    if (list1.size() != list2.size()) return false;
    while (!list1.empty()) {
      const auto match = std::find(list2.begin(), list2.end(), list1.back());
      if (match == list2.end()) return false;
      list2.erase(match);
      list1.pop_back();
    }
    return true;
  }

  // One debug line: the elements' texts joined by ", ".
  template <class T>
  static void PrintList(const std::vector<T>& list) {
    std::string line;
    for (const T& element : list) line += fmt::format("{}{}", line.empty() ? "" : ", ", element);
    Logger().Debug(line);
  }

 private:
  static Engine::Logger& Logger();
};

}  // namespace Vevidu::Common
