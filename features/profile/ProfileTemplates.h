#pragma once

namespace Vevidu::Game {

// The profile, player search, player details and statistics layouts drawn in
// code, with the placeholder canned avatars they offer.
void RegisterProfileTemplates();

}  // namespace Vevidu::Game
