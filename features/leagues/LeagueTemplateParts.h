#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/math/Color.h"
#include "engine/ui/Label.h"
#include "engine/ui/NodeBuilder.h"
#include "ui/core/TemplatePalette.h"

namespace Vevidu::Game {
class BaseDialog;
class GameButton;
class LeagueLeaderboardCell;
class LeagueBoosterTier;
class LeagueDivisionPyramidView;
class LeagueProfileFrame;
class StateSwitch;
class TextLabel;
}  // namespace Vevidu::Game

// The pieces the league screens are drawn from in code, shared by the
// league templates.
namespace Vevidu::Game::LeagueTemplateParts {

using Engine::Color;
using Engine::NodeBuilder;
namespace Palette = TemplatePalette;

inline const Color kPromotion = Color::FromBytes(205, 238, 205);
inline const Color kStay = Color::FromBytes(250, 248, 242);
inline const Color kDemotion = Color::FromBytes(246, 208, 202);
inline const Color kMe = Color::FromBytes(255, 226, 140);
inline const Color kGold = Color::FromBytes(246, 190, 60);
inline const Color kBlue = TemplatePalette::Blue;
inline const Color kPurple = Color::FromBytes(120, 80, 190);
inline const Color kTableBackground = Color::FromBytes(228, 222, 210);

// The ladder's ids, lowest first, each with the colour its placeholder art is drawn in: light enough for
// the house ink, or deep enough for white, so that a tier's mark reads on it at 5:1.
inline const std::array<std::pair<const char*, Color>, 13> kTiers = {{
    {"Beginner1", Color::FromBytes(196, 150, 106)},
    {"Beginner2", Color::FromBytes(182, 138, 98)},
    {"Beginner3", Color::FromBytes(146, 100, 62)},
    {"Rookie1", Color::FromBytes(160, 170, 182)},
    {"Rookie2", Color::FromBytes(140, 152, 166)},
    {"Rookie3", Color::FromBytes(96, 108, 124)},
    {"Pro1", Color::FromBytes(232, 184, 64)},
    {"Pro2", Color::FromBytes(220, 164, 40)},
    {"Pro3", Color::FromBytes(204, 144, 24)},
    {"Genius", Color::FromBytes(90, 170, 200)},
    {"Genius2", Color::FromBytes(78, 154, 198)},
    {"Genius3", Color::FromBytes(44, 112, 172)},
    {"Champion", Color::FromBytes(150, 70, 190)},
}};

// The ink a tier's mark is written in on the tier's colour: white or the house ink, whichever reads better.
Color InkOn(Color fill);

// A full-screen underlay and a centred panel with a title and a close button.
NodeBuilder Frame(NodeBuilder& root, float width, float height, const char* title, BaseDialog& dialog);
// A state switch on `node` whose states each show one child, named after the state.
StateSwitch& States(NodeBuilder node, std::initializer_list<std::pair<const char*, Color>> states, float radius = 24);
// The tier ladder in `panel`: the badge `top` below its top, the ladder down to `bottom` above its bottom.
LeagueDivisionPyramidView& BuildPyramid(NodeBuilder& panel, float top, float bottom);
// The league table filling its parent.
void BuildLeagueTable(NodeBuilder& root);
// A member row of the table.
void BuildPlayerRow(NodeBuilder row, LeagueLeaderboardCell& cell);
// One booster tier on `root`, in the dialog or embedded in the leagues tab.
LeagueBoosterTier& BuildBoosterTier(NodeBuilder root, bool embedded);
// A league frame on `frame`, whose centre the caller puts on the centre of the picture it frames.
LeagueProfileFrame& BuildProfileFrame(NodeBuilder frame);
// Each tier's frame picture and badge, drawn in code.
void RegisterLeagueWidgetArt();

}  // namespace Vevidu::Game::LeagueTemplateParts

namespace Vevidu::Game {
// The season-end sequence and the league help dialogs.
void RegisterLeagueSeasonTemplates();
// The leagues tab and the leagues HUD button.
void RegisterLeagueViewTemplates();
}  // namespace Vevidu::Game
