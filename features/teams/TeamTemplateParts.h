#pragma once

#include "engine/math/Color.h"
#include "engine/ui/Label.h"
#include "engine/ui/NodeBuilder.h"
#include "ui/core/TemplatePalette.h"

namespace Vevidu::Game {

class GameButton;
class ScrollingListView;
class TextLabel;

// The pieces the teams' code-drawn layouts share.
namespace TeamTemplateParts {

inline const Engine::Color kBadge = Engine::Color::FromBytes(200, 208, 225);
inline const Engine::Color kSelected = Engine::Color::FromBytes(240, 190, 60);
// The standard green and grey: they carry the white captions at 4.5:1.
inline const Engine::Color kSwitchOn = TemplatePalette::Green;
inline const Engine::Color kSwitchOff = TemplatePalette::Grey;

TextLabel& Text(Engine::NodeBuilder node, float size, Engine::Color color,
                Engine::Label::Alignment alignment = Engine::Label::Alignment::MiddleCenter);
TextLabel& Text(Engine::NodeBuilder node, float size);
// A label of the general sheet's `key`.
TextLabel& Localized(Engine::NodeBuilder node, const char* key, float size, Engine::Color color);
TextLabel& Localized(Engine::NodeBuilder node, const char* key, float size);
GameButton& Button(Engine::NodeBuilder node, Engine::Color fill);
GameButton& CaptionButton(Engine::NodeBuilder node, const char* key, Engine::Color fill);
// A scrolling list of rows; the row cell comes with the list's own template.
ScrollingListView& List(Engine::NodeBuilder node);

}  // namespace TeamTemplateParts
}  // namespace Vevidu::Game
