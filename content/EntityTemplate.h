#pragma once

#include <cstdint>
#include <string>

#include "game/templates/content.pb.h"
#include "game/templates/content_localization.pb.h"

namespace game {

// The sheet that holds a template's friendly name: IAPLocalizationSheet for
// purchase products, else Resources for resources, else General.
LocalizationSheet FriendlyNameSheet(const EntityTemplate& et);

// The localized friendly name: the key is the template's authoring name (from
// the current player's template manager), with "_plural" appended when
// `quantity` is not 1.
std::string GetFriendlyName(const EntityTemplate& et, int quantity);

// The template's singular friendly name, whatever quantity is passed.
std::string Localize(const EntityTemplate& et, int quantity);

// The description: key "<name>_desc", in Resources for resources, else
// General (a purchase product is not considered).
std::string GetDesc(const EntityTemplate& et);

// The amount of a resource as shown: the friendly name alone for one (unless
// forced), else General "resource_amount" with "quantity" (the current
// culture's group separators, no decimals) and "resourceName".
std::string LocalizeResource(const EntityTemplate& et, std::int64_t quantity, bool forceQuantity = false);

}  // namespace game
