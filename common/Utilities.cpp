#include "common/Utilities.h"

#include <cmath>

namespace Vevidu::Common {
namespace {

// At least two digits after the sign, as the "00" and "D2" formats write.
std::string Two(std::int64_t value) {
  std::string text = std::to_string(value < 0 ? -value : value);
  if (text.size() < 2) text.insert(0, 1, '0');
  if (value < 0) text.insert(0, 1, '-');
  return text;
}

TimeSpan RoundedSeconds(float seconds) { return TimeSpan::FromSeconds(std::nearbyint(static_cast<double>(seconds))); }

}  // namespace

Engine::Logger& Utilities::Logger() { return Engine::Logger::Get("Vevidu.Common.Utilities"); }

std::string Utilities::FormatTimeStr(float seconds) {
  const auto whole = static_cast<std::int64_t>(std::ceil(seconds));
  const auto minutes = static_cast<std::int64_t>(std::floor(static_cast<float>(whole) / 60.0f));
  return std::to_string(minutes) + ":" + Two(whole % 60);
}

std::string Utilities::FormatTimeStr(float seconds, std::string_view format) {
  const auto whole = static_cast<std::int64_t>(std::ceil(seconds));
  const auto minutes = static_cast<std::int64_t>(std::floor(static_cast<float>(whole) / 60.0f));
  return fmt::vformat(format, fmt::make_format_args(minutes, whole % 60));
}

std::string Utilities::FormatTimeStr(TimeSpan ts) { return FormatTimeStr(static_cast<float>(ts.TotalSeconds())); }

std::string Utilities::FormatTimeStr(TimeSpan ts, std::string_view format) {
  return FormatTimeStr(static_cast<float>(ts.TotalSeconds()), format);
}

std::string Utilities::FormatTimeStrWords(float seconds, bool pad0s) {
  return FormatTimeStrWords(RoundedSeconds(seconds), pad0s);
}

std::string Utilities::FormatTimeStrWords(TimeSpan ts, bool pad0s) {
  std::string text;
  if (ts.Hours() > 0 || pad0s) text.append(pad0s ? Two(ts.Hours()) : std::to_string(ts.Hours())).append("h");
  if (ts.Minutes() > 0 || !text.empty()) {
    if (!text.empty()) text += ' ';
    text.append(pad0s ? Two(ts.Minutes()) : std::to_string(ts.Minutes())).append("m");
  }
  const int secondsValue = ts.Seconds() + (ts.Milliseconds() != 0 ? 1 : 0);
  if (secondsValue == 0 && text.empty()) return "";
  if (!text.empty()) text += " ";
  if (pad0s) return text + Two(secondsValue) + "s";
  return secondsValue != 0 ? text + std::to_string(secondsValue) + "s" : text;
}

std::string Utilities::FormatTimeStrWordsWithDays(TimeSpan ts) {
  if (ts.Days() <= 0 && ts.Hours() <= 0 && ts.Minutes() <= 0 && ts.Seconds() <= 0) return "Event finished";
  if (ts.Days() == 0 && ts.Hours() == 0 && ts.Minutes() == 0) return Two(ts.Seconds()) + "s ";
  if (ts.Days() == 0 && ts.Hours() == 0) return Two(ts.Minutes()) + "m : " + Two(ts.Seconds()) + "s ";
  if (ts.Days() != 0) return Two(ts.Days()) + "d : " + Two(ts.Hours()) + "h";
  return Two(ts.Hours()) + "h : " + Two(ts.Minutes()) + "m ";
}

std::string Utilities::FormatTimeStrColon(float seconds) { return FormatTimeStrColon(RoundedSeconds(seconds)); }

std::string Utilities::FormatTimeStrColon(TimeSpan ts) {
  return Two(static_cast<std::int64_t>(ts.Days()) * 24 + ts.Hours()) + ":" + Two(ts.Minutes()) + ":" +
         Two(ts.Seconds());
}

}  // namespace Vevidu::Common
