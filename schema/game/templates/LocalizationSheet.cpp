/*
 * Maps a sheet to its lookup name, testing validity first because the generated name function
 * returns an empty string for unknown values.
 */
#include "schema/game/templates/LocalizationSheet.h"

namespace game {

std::string LookupName(LocalizationSheet sheet) {
  switch (sheet) {
    case IAPLocalizationSheet: return "IaplocalizationSheet";
    case FTUE: return "Ftue";
    default:
      return LocalizationSheet_IsValid(sheet) ? LocalizationSheet_Name(sheet) : std::to_string(static_cast<int>(sheet));
  }
}

}  // namespace game
