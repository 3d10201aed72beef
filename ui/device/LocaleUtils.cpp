#include "ui/device/LocaleUtils.h"

namespace Vevidu::Game {

std::string LocaleUtils::MapOneSkyLocaleToEngineLocale(const std::string& localeCode) {
  return localeCode == "en-US" ? std::string("en") : localeCode;
}

}  // namespace Vevidu::Game
