/*
 * Fills the engine's registries with icons drawn from tables of names, marks and colours.
 * Resources, tile sets, chests and the league cup become badge templates; chests and league
 * actions also or only become sprites. The path is the folder joined to the entry's name, so the
 * names in the tables are part of the content's contract and a renamed entry is no longer found
 * under its old path.
 */
#include "ui/widgets/GameIconTemplates.h"

#include <string>

#include "engine/math/Color.h"
#include "engine/render/Placeholders.h"
#include "engine/scene/Assets.h"
#include "ui/widgets/IconBadge.h"

namespace Vevidu::Game {

namespace {

// One badge: the name that ends its path, the short text drawn on it, its background and the
// colour of that text.
struct ResourceIcon {
  const char* name;
  const char* mark;
  Engine::Color fill;
  Engine::Color ink;
};

// Each mark takes the ink that reads on its fill at 4.5:1 or more: white on
// the deep fills, the dark ink on the light ones, a deep brown on the coin.
constexpr Engine::Color kWhite = Engine::Color::White();
constexpr Engine::Color kDark(0.15F, 0.13F, 0.20F);
constexpr Engine::Color kCoinInk(0.32F, 0.18F, 0.0F);
// Share of the fill's brightness that a rim keeps.
constexpr float kRimShade = 0.65F;

// A new row is all that a new resource badge needs. "Coins" is registered at
// "UI/Icons/Resource/Coins" under the object name "CoinsIcon".
constexpr ResourceIcon kResourceIcons[] = {
    {"Coins", "C", {0.98F, 0.78F, 0.22F}, kCoinInk},
    {"Xp", "XP", {0.36F, 0.56F, 0.95F}, kDark},
    {"ScoreCurrency", "#", {0.30F, 0.40F, 0.75F}, kWhite},
    {"Hint", "H", {0.20F, 0.70F, 0.70F}, kDark},
    {"Swap", "SW", {0.95F, 0.55F, 0.20F}, kDark},
    {"TimeExtend", "T+", {0.30F, 0.70F, 0.35F}, kDark},
    {"SkipIts", "S", {0.55F, 0.35F, 0.80F}, kWhite},
    {"EventTicket", "T", {0.75F, 0.25F, 0.45F}, kWhite},
    {"TemplePickaxe", "P", {0.60F, 0.42F, 0.25F}, kWhite},
    {"Decorate", "D", {0.35F, 0.65F, 0.30F}, kDark},
    {"CollectionLevel", "CL", {0.75F, 0.50F, 0.85F}, kDark},
    {"TileUpgrade", "U", {0.45F, 0.30F, 0.70F}, kWhite},
    {"TileSetCurrency", "TS", {0.72F, 0.20F, 0.50F}, kWhite},
    {"WordHighlight", "HL", {0.95F, 0.80F, 0.30F}, kDark},
    {"WordRemove", "R", {0.75F, 0.25F, 0.25F}, kWhite},
    {"WordShow", "SH", {0.30F, 0.60F, 0.90F}, kDark},
};

// Used for both the badges and the sprites, so a chest has the same name and colours in either
// form.
constexpr ResourceIcon kRewardChests[] = {
    {"Gold", "G", {1.0F, 0.80F, 0.25F}, kDark},      {"Silver", "S", {0.72F, 0.75F, 0.80F}, kDark},
    {"Bronze", "B", {0.80F, 0.52F, 0.30F}, kDark},   {"Wood", "W", {0.55F, 0.38F, 0.22F}, kWhite},
    {"Journey", "J", {0.55F, 0.35F, 0.80F}, kWhite},
};

// The tile sets our content shows on the cosmetics tab, at "UI/Icons/TileSets/<Name>".
constexpr ResourceIcon kTileSetIcons[] = {
    {"Default", "D", {0.98F, 0.86F, 0.35F}, kDark},   {"School", "SC", {0.20F, 0.42F, 0.75F}, kWhite},
    {"Sandwich", "SA", {0.85F, 0.60F, 0.30F}, kDark}, {"Fruits", "F", {0.45F, 0.75F, 0.30F}, kDark},
    {"Sweets", "SW", {0.90F, 0.45F, 0.65F}, kDark},
};

// A sprite without a mark, so it needs no ink.
struct Picture {
  const char* name;
  Engine::Color fill;
};

// The league actions' pictures, named by the leagues' configuration; the
// action's row shows a sprite, not a template.
constexpr Picture kLeagueActionIcons[] = {
    {"league_action_win", {1.0F, 0.80F, 0.25F}},
    {"league_action_play", {0.36F, 0.56F, 0.95F}},
    {"league_action_tutorial", {0.30F, 0.70F, 0.35F}},
};

// Darkens the three colour channels alike: gold's (1.0, 0.80, 0.25) gives (0.65, 0.52, 0.1625).
Engine::Color Rim(const Engine::Color& fill) { return {fill.r * kRimShade, fill.g * kRimShade, fill.b * kRimShade}; }

}  // namespace

// The folder is joined to the name as it stands, so it must bring its own closing slash. Unlike
// the other badges, a chest's object name has no "Icon" added.
void GameIconTemplates::RegisterRewardChests(const std::string& folder) {
  for (const ResourceIcon& chest : kRewardChests)
    IconBadge{.mark = chest.mark, .fill = chest.fill, .rim = Rim(chest.fill), .ink = chest.ink}.Register(
        folder + chest.name, chest.name);
}

void GameIconTemplates::RegisterRewardChestSprites(const std::string& folder) {
  constexpr float kCorner = 24;
  constexpr float kRimWidth = 6;
  for (const ResourceIcon& chest : kRewardChests) {
    Engine::Assets::Main().Register(
        folder + chest.name, Engine::Placeholders::RoundedPanel(kCorner, chest.fill, Rim(chest.fill), kRimWidth));
    // The open chest is the fill moved 40% of the way to white, so gold becomes (1.0, 0.88, 0.55).
    // Its rim still comes from the closed fill, which keeps the two recognisable as a pair.
    const Engine::Color open = Engine::Color::Lerp(chest.fill, Engine::Color::White(), 0.4F);
    Engine::Assets::Main().Register(folder + chest.name + "_Open",
                                    Engine::Placeholders::RoundedPanel(kCorner, open, Rim(chest.fill), kRimWidth));
  }
}

void GameIconTemplates::RegisterLeagueActionIcons(const std::string& folder) {
  constexpr float kCorner = 32;
  constexpr float kRimWidth = 6;
  for (const Picture& action : kLeagueActionIcons)
    Engine::Assets::Main().Register(
        folder + action.name, Engine::Placeholders::RoundedPanel(kCorner, action.fill, Rim(action.fill), kRimWidth));
}

void GameIconTemplates::Register() {
  for (const ResourceIcon& icon : kResourceIcons)
    IconBadge{.mark = icon.mark, .fill = icon.fill, .rim = Rim(icon.fill), .ink = icon.ink}.Register(
        std::string("UI/Icons/Resource/") + icon.name, std::string(icon.name) + "Icon");
  // The name is made a string before joining, since two plain character pointers cannot be added.
  for (const ResourceIcon& set : kTileSetIcons)
    IconBadge{.mark = set.mark, .fill = set.fill, .rim = Rim(set.fill), .ink = set.ink}.Register(
        TileSetIconFolder + std::string(set.name), std::string(set.name) + "Icon");
  // The cup stands outside the tables because its rim is a colour of its own, not the shaded fill.
  // Its path lies in the resource folder all the same.
  IconBadge{.mark = "L", .fill = {0.80F, 0.55F, 0.20F}, .rim = {0.55F, 0.35F, 0.10F}, .ink = kDark}.Register(
      LeagueCupIcon, "LeagueCupIcon");
}

}  // namespace Vevidu::Game
