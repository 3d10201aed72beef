#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/text/ILocalizer.h"

namespace Vevidu::Common {

// The lookup of localized texts that code below the application shell calls.
// It forwards to the installed localizer; with none installed the key comes
// back unchanged. Main thread only.
class Loc {
 public:
  // The General sheet of the content schema's LocalizationSheet.
  static constexpr std::int32_t GeneralSheet = 0;

  static std::string alize(std::int32_t sheet, std::string_view key, const LocSubstitutions& subs = {});
  // False while no localizer is installed.
  static bool HasKey(std::int32_t sheet, std::string_view key);

  // Not owned; null removes it.
  static void SetLocalizer(ILocalizer* localizer);
  static ILocalizer* Localizer();
};

}  // namespace Vevidu::Common
