/*
 * Builds a dash-joined tag from ICU's default locale, reading language, script and country
 * separately and skipping empty parts, so a bare language stays bare.
 */
#include "common/text/SystemLocale.h"

#include <algorithm>

#include <unicode/locid.h>

namespace Vevidu::Common {

std::string SystemLocale::GetSystemLocale() {
  const icu::Locale& locale = icu::Locale::getDefault();
  std::string name = locale.getLanguage();
  if (name.empty()) return "en-US";
  for (const char* part : {locale.getScript(), locale.getCountry()}) {
    if (*part != '\0') name += std::string("_") + part;
  }
  std::replace(name.begin(), name.end(), '_', '-');
  return name;
}

}  // namespace Vevidu::Common
