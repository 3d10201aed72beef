/*
 * Turns text such as "tap:12" into an interruption and tells when it falls due. The suspension
 * count belongs to the whole process, so the walk's own count is its distance from a baseline that
 * every interruption shares. A position of 0 stands for a video, which is why a number read from
 * the text has to be at least 1.
 */
#include "tools/explorer/Interruption.h"

#include <array>
#include <charconv>
#include <utility>

#include "engine/core/FlowScope.h"

namespace Vevidu::Tools::Explorer {
namespace {

constexpr std::array<std::pair<Interruption::Kind, std::string_view>, 6> kNames = {{
    {Interruption::Kind::BackKey, "back"},
    {Interruption::Kind::SecondTap, "tap"},
    {Interruption::Kind::Restart, "restart"},
    {Interruption::Kind::RestartFromATap, "restart-tap"},
    {Interruption::Kind::RestartOnResume, "restart-resume"},
    {Interruption::Kind::Kill, "kill"},
}};

long long armedAt = 0;

}  // namespace

std::optional<Interruption> Interruption::Parse(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view name = text.substr(0, colon);
  const std::string_view number = text.substr(colon + 1);
  long long at = 0;
  if (number != "video") {
    // from_chars stops at the first character it cannot read, so the check of the end turns away
    // "12x"; an empty or overflowing number comes back as an error.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), at);
    if (error != std::errc() || end != number.data() + number.size() || at < 1) return std::nullopt;
  }
  for (const auto& [kind, spelled] : kNames) {
    if (spelled == name) return Interruption(kind, at);
  }
  return std::nullopt;
}

const char* Interruption::Name(Kind kind) {
  for (const auto& [each, spelled] : kNames) {
    if (each == kind) return spelled.data();
  }
  return "?";
}

void Interruption::StartCounting() { armedAt = Engine::FlowSuspensions::Count(); }

bool Interruption::Due(bool videoPlaying) const {
  if (done_) return false;
  // At or past the position, so a count that jumps by more than one between two checks still falls
  // due: armed at 40, "tap:3" is due from a count of 43.
  return DuringAVideo() ? videoPlaying : SuspensionsSinceArmed() >= at_;
}

long long Interruption::SuspensionsSinceArmed() { return Engine::FlowSuspensions::Count() - armedAt; }

}  // namespace Vevidu::Tools::Explorer
