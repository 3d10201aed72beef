#pragma once

namespace Vevidu::Game {

class Player;

// The decoration screens drawn in code: the tab, its task rows, the gallery,
// the completed and tutorial dialogs and the feature-bar button.
void RegisterDecorationTemplates();

// Placeholder art for the player's decoration content: every world, scene
// object, marker, task icon and gallery picture it names gets a code-drawn
// template under that name.
void RegisterTaskWorldTemplates(Player& player);

}  // namespace Vevidu::Game
