/*
 * Stamps each call with the engine clock's precise real time as it is added, and copies the list
 * out as text on request.
 */
#include "platform/ads/AdCallLog.h"

#include <cstdio>
#include <utility>

#include "engine/core/Clock.h"

namespace Platform::Ads {

void AdCallLog::Add(std::string call) {
  entries_.push_back({Engine::Clock::Main().RealtimeSinceStartupPrecise(), std::move(call)});
}

std::vector<std::string> AdCallLog::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(entries_.size());
  for (const auto& entry : entries_) {
    char time[32];
    // Two decimals and a blank, so 12.5 becomes "12.50 "; snprintf never writes past the buffer's
    // end.
    std::snprintf(time, sizeof time, "%.2f ", entry.time);
    lines.push_back(time + entry.call);
  }
  return lines;
}

std::vector<std::string> AdCallLog::Calls() const {
  std::vector<std::string> calls;
  calls.reserve(entries_.size());
  for (const auto& entry : entries_) calls.push_back(entry.call);
  return calls;
}

}  // namespace Platform::Ads
