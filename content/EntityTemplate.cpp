#include "content/EntityTemplate.h"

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
  if (quantity != 1) key += "_plural";
  return Vevidu::Common::Loc::alize(FriendlyNameSheet(et), key);
}

std::string Localize(const EntityTemplate& et, int /*quantity*/) { return GetFriendlyName(et, 1); }

}  // namespace game
