#pragma once

#include <string_view>

namespace Engine {
class Node;
}

namespace Vevidu::Game::TeamEmblems {

inline constexpr std::string_view AssetPrefix = "UI/TeamEmblems/";

// A new object of the named emblem from the installed assets (cached by
// path); null when no emblem has that name.
Engine::Node* Create(std::string_view name);

}  // namespace Vevidu::Game::TeamEmblems
