#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Label.h"
#include "engine/ui/NodeBuilder.h"

namespace Vevidu::Game {

class BaseDialog;
class GameButton;
class TextLabel;

// The pieces that the developer dialogs' layouts share.
namespace DevToolsLayout {

// Underlay, panel and header; the panel is returned for the dialog's own content.
Engine::NodeBuilder TestPanel(Engine::NodeBuilder& root, const char* title, float height);
// A coloured button with a caption, placed from the parent's top centre.
GameButton& SmallButton(Engine::NodeBuilder& parent, const char* name, const std::string& text, Engine::Vec2 position,
                        Engine::Vec2 size, Engine::Color color);
GameButton& SmallButton(Engine::NodeBuilder& parent, const char* name, const std::string& text, Engine::Vec2 position,
                        Engine::Vec2 size);
// The "Close" button at the panel's foot, bound to the dialog's Close.
GameButton& CloseButton(Engine::NodeBuilder& panel, BaseDialog& dialog);
// A full-width text of that height, `top` below the panel's top.
TextLabel& Text(Engine::NodeBuilder& panel, const char* name, float top, float height, float fontSize,
                Engine::Label::Alignment alignment = Engine::Label::Alignment::MiddleCenter);
// A masked vertical list that fills `area`; the scroller's content is returned.
Engine::NodeBuilder VerticalList(Engine::NodeBuilder& area);

}  // namespace DevToolsLayout
}  // namespace Vevidu::Game
