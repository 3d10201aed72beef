#include "ui/widgets/GameIconTemplates.h"

#include <string>

#include "engine/math/Color.h"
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

}  // namespace

void GameIconTemplates::Register() {
  for (const ResourceIcon& icon : kResourceIcons) {
    const Engine::Color ink =
        std::string(icon.name) == "Coins" ? Engine::Color(0.45F, 0.28F, 0.02F) : Engine::Color::White();
    const Engine::Color rim(icon.fill.r * kRimShade, icon.fill.g * kRimShade, icon.fill.b * kRimShade);
    IconBadge{.mark = icon.mark, .fill = icon.fill, .rim = rim, .ink = ink}.Register(
        std::string("UI/Icons/Resource/") + icon.name, std::string(icon.name) + "Icon");
  }
  IconBadge{.mark = "L", .fill = {0.80F, 0.55F, 0.20F}, .rim = {0.55F, 0.35F, 0.10F}}.Register(LeagueCupIcon,
                                                                                               "LeagueCupIcon");
}

}  // namespace Vevidu::Game
