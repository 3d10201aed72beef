#pragma once

#include <string>

namespace Vevidu::Common {

// The device's preferred language as the environment record reports it.
class SystemLocale {
 public:
  // Language, script and region joined by "-" ("en-GB", "zh-Hant-TW"), from
  // the platform's default locale; "en-US" when it names no language.
  static std::string GetSystemLocale();
};

}  // namespace Vevidu::Common
