/*
 * Builds localization keys from a template's authoring name and picks the sheet to look them up
 * in. The name comes through ET, so without a current player the key starts with "unknown".
 */
#include "content/EntityTemplate.h"

#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "content/ET.h"

namespace game {

LocalizationSheet FriendlyNameSheet(const EntityTemplate& et) {
  if (et.components().has_iap()) return IAPLocalizationSheet;
  if (et.components().has_resource()) return Resources;
  return General;
}

std::string GetFriendlyName(const EntityTemplate& et, int quantity) {
  std::string key = Vevidu::Game::ET::GetName(&et);
  // 0 and negative quantities take the plural as well.
  if (quantity != 1) key += "_plural";
  return Vevidu::Common::Loc::alize(FriendlyNameSheet(et), key);
}

std::string Localize(const EntityTemplate& et, int /*quantity*/) { return GetFriendlyName(et, 1); }

std::string GetDesc(const EntityTemplate& et) {
  const LocalizationSheet sheet = et.components().has_resource() ? Resources : General;
  return Vevidu::Common::Loc::alize(sheet, Vevidu::Game::ET::GetName(&et) + "_desc");
}

std::string LocalizeResource(const EntityTemplate& et, std::int64_t quantity, bool forceQuantity) {
  // The 64-bit quantity is reduced to 1 or 0 before it goes into an int parameter. Passed on
  // directly, 4294967297 would typically narrow to 1 and pick the singular.
  std::string name = GetFriendlyName(et, quantity == 1 ? 1 : 0);
  if (quantity == 1 && !forceQuantity) return name;
  return Vevidu::Common::Loc::alize(
      General, "resource_amount",
      {{"quantity", Vevidu::Common::CultureInfo::CurrentCulture().FormatN0(quantity)}, {"resourceName", name}});
}

}  // namespace game
