#pragma once

#include <array>
#include <string_view>

namespace Vevidu::Game {

class UIManager;

// The card widgets' templates: the default card, the ranking-challenge card
// and one card per tile style of the sample content's tile sets.
namespace CardTemplates {

inline constexpr std::string_view GameCardAsset = "Match/Cards/GameCard";
inline constexpr std::string_view RankingChallengeCardAsset = "Match/Cards/GameCardRankingChallenge";
// The tile styles, a card with a TileStyle each, named after their set.
inline constexpr std::array<std::string_view, 6> TileStyleAssets = {
    "Match/Tiles/TileStyle_Default", "Match/Tiles/TileStyle_School", "Match/Tiles/TileStyle_Sandwich",
    "Match/Tiles/TileStyle_Fruits",  "Match/Tiles/TileStyle_Sweets", "Match/Tiles/TileStyle_Rainbow"};

}  // namespace CardTemplates

// The cards, the tile styles and the card table built of them.
void RegisterCardTemplates();
// Lets the UI manager show card tiles (SetTile) on the card widget.
void InstallTileCards(UIManager& ui);

}  // namespace Vevidu::Game
