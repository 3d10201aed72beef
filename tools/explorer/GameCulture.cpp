/*
 * Formats one sample number under the current culture and under the culture asked for, and
 * describes any mismatch in text or culture name.
 */
#include "tools/explorer/GameCulture.h"

#include <cstdint>

#include "common/text/CultureInfo.h"

namespace Vevidu::Tools::Explorer {

namespace {

// Grouped in every culture, and differently in English and French ("12,500", "12 500").
constexpr std::int64_t kSample = 12500;

}  // namespace

std::string GameCulture::Reported() { return Common::CultureInfo::CurrentCulture().Name(); }

std::optional<std::string> GameCulture::NotApplied(const std::string& asked) {
  if (asked.empty()) return std::nullopt;
  const Common::CultureInfo device(asked);
  const std::string written = Common::N0(kSample);
  const std::string expected = device.FormatN0(kSample);
  // Equal text alone proves little: en-US and en-GB both group the sample as "12,500", so the
  // culture names must match too.
  if (written == expected && Reported() == device.Name()) return std::nullopt;
  return "the device's culture " + asked + " did not reach the game: it writes " + written + " as " + Reported() +
         " does, where " + device.Name() + " writes " + expected;
}

}  // namespace Vevidu::Tools::Explorer
