#include "ui/widgets/GameIconTemplates.h"

#include <string>

#include "engine/math/Color.h"
#include "engine/render/Placeholders.h"
#include "engine/scene/Assets.h"
#include "ui/widgets/IconBadge.h"

namespace Vevidu::Game {

namespace {

struct ResourceIcon {
  const char* name;
  const char* mark;
  Engine::Color fill;
};

// A dark rim and white ink read on every fill; the gold coin takes brown ink.
constexpr float kRimShade = 0.65F;

constexpr ResourceIcon kResourceIcons[] = {
    {"Coins", "C", {0.98F, 0.78F, 0.22F}},
    {"Xp", "XP", {0.36F, 0.56F, 0.95F}},
    {"ScoreCurrency", "#", {0.30F, 0.40F, 0.75F}},
    {"Hint", "H", {0.20F, 0.70F, 0.70F}},
    {"Swap", "SW", {0.95F, 0.55F, 0.20F}},
    {"TimeExtend", "T+", {0.30F, 0.70F, 0.35F}},
    {"SkipIts", "S", {0.55F, 0.35F, 0.80F}},
    {"EventTicket", "T", {0.85F, 0.35F, 0.55F}},
    {"TemplePickaxe", "P", {0.60F, 0.42F, 0.25F}},
    {"Decorate", "D", {0.35F, 0.65F, 0.30F}},
    {"CollectionLevel", "CL", {0.75F, 0.50F, 0.85F}},
    {"TileUpgrade", "U", {0.45F, 0.30F, 0.70F}},
    {"TileSetCurrency", "TS", {0.90F, 0.45F, 0.65F}},
    {"WordHighlight", "HL", {0.95F, 0.80F, 0.30F}},
    {"WordRemove", "R", {0.80F, 0.30F, 0.30F}},
    {"WordShow", "SH", {0.30F, 0.60F, 0.90F}},
};

constexpr ResourceIcon kRewardChests[] = {
    {"Gold", "G", {1.0F, 0.80F, 0.25F}},
    {"Silver", "S", {0.72F, 0.75F, 0.80F}},
    {"Wood", "W", {0.55F, 0.38F, 0.22F}},
    {"Journey", "J", {0.55F, 0.35F, 0.80F}},
};

// The tile sets our content shows on the cosmetics tab, at "UI/Icons/TileSets/<Name>".
constexpr ResourceIcon kTileSetIcons[] = {
    {"Default", "D", {0.98F, 0.86F, 0.35F}},   {"School", "SC", {0.30F, 0.55F, 0.85F}},
    {"Sandwich", "SA", {0.85F, 0.60F, 0.30F}}, {"Fruits", "F", {0.45F, 0.75F, 0.30F}},
    {"Sweets", "SW", {0.90F, 0.45F, 0.65F}},
};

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

Engine::Color Rim(const Engine::Color& fill) { return {fill.r * kRimShade, fill.g * kRimShade, fill.b * kRimShade}; }

}  // namespace

void GameIconTemplates::RegisterRewardChests(const std::string& folder) {
  for (const ResourceIcon& chest : kRewardChests)
    IconBadge{.mark = chest.mark, .fill = chest.fill, .rim = Rim(chest.fill)}.Register(folder + chest.name, chest.name);
}

void GameIconTemplates::RegisterRewardChestSprites(const std::string& folder) {
  constexpr float kCorner = 24;
  constexpr float kRimWidth = 6;
  for (const ResourceIcon& chest : kRewardChests) {
    Engine::Assets::Main().Register(
        folder + chest.name, Engine::Placeholders::RoundedPanel(kCorner, chest.fill, Rim(chest.fill), kRimWidth));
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
  for (const ResourceIcon& icon : kResourceIcons) {
    const Engine::Color ink =
        std::string(icon.name) == "Coins" ? Engine::Color(0.45F, 0.28F, 0.02F) : Engine::Color::White();
    IconBadge{.mark = icon.mark, .fill = icon.fill, .rim = Rim(icon.fill), .ink = ink}.Register(
        std::string("UI/Icons/Resource/") + icon.name, std::string(icon.name) + "Icon");
  }
  for (const ResourceIcon& set : kTileSetIcons)
    IconBadge{.mark = set.mark, .fill = set.fill, .rim = Rim(set.fill)}.Register(
        TileSetIconFolder + std::string(set.name), std::string(set.name) + "Icon");
  IconBadge{.mark = "L", .fill = {0.80F, 0.55F, 0.20F}, .rim = {0.55F, 0.35F, 0.10F}}.Register(LeagueCupIcon,
                                                                                               "LeagueCupIcon");
}

}  // namespace Vevidu::Game
