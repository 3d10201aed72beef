#pragma once

#include <string>

#include "engine/math/Color.h"

namespace Vevidu::Game {

// The player card with its tooltip, the doober and the flying gift, the
// resource counters and the new-item badge, drawn in code; with the canned
// avatars that the cards fall back on.
void RegisterPlayerWidgetTemplates();

// Registers the avatar icon "AvatarIcons/Avatar_<name>": a letter on a disc,
// the placeholder of every canned avatar the content names.
void RegisterLetterAvatar(const std::string& name, Engine::Color fill, const std::string& letter);

}  // namespace Vevidu::Game
