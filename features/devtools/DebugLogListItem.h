#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/CellView.h"

namespace Engine {
class Image;
}

namespace Vevidu::Game {

class TextLabel;

// One line of the developer's log list.
class DebugLogListItem : public Engine::CellView {
  ENGINE_COMPONENT(DebugLogListItem)
  ENGINE_REFS(CellView, text, image)
 public:
  Engine::Ref<TextLabel> text;
  Engine::Ref<Engine::Image> image;
};

}  // namespace Vevidu::Game
