#pragma once

#include <string>

#include "game/shop/content_offers.pb.h"

namespace game {

// The views of an offer without presentation, or whose presentation leaves them open.
inline constexpr const char* DefaultLTODialogPath = "UI/Dialogs/LTOPromptDialog";
inline constexpr const char* DefaultLTOHudButtonPath = "UI/LTO/LTOHUDButton";

// The dialog that presents the offer: the presentation's, or the standard
// prompt when there is none or it names none (an empty path opens nothing).
std::string GetLTODialogPath(const LimitedTimeOfferComponent& offer);
// The offer's HUD button: the presentation's, or the standard one when it names none.
std::string GetLTOHudPath(const LimitedTimeOfferComponent& offer);
// Whether the home tab may show a button for the offer: only for a presentation that names a HUD path.
bool HasHomeTabButton(const LimitedTimeOfferComponent& offer);
// Whether the offer is listed in the shop: its presentation names an item view and a height above 0.
bool IsListedInShop(const LimitedTimeOfferComponent& offer);

}  // namespace game
