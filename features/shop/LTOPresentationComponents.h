#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"

namespace Engine {
class Graphic;
class Image;
}  // namespace Engine

namespace game {
class LTOPresentation;
}

namespace Vevidu::Game {

class TextLabel;

// Binds the names of an offer's presentation record to the elements of a
// screen, so that one template serves many offers: applying a record
// recolours, swaps sprites and replaces texts of the bound elements and
// leaves every element whose name the record does not mention as it was.
// A plain record held by the screen component that owns the elements, which
// lists it among its handles so that a copied screen binds its own elements.
class LTOPresentationComponents {
 public:
  struct ColorGraphic {
    std::string mapId;
    Engine::Ref<Engine::Graphic> graphic;
  };
  struct SpriteImage {
    std::string mapId;
    Engine::Ref<Engine::Image> image;
  };
  struct Text {
    std::string mapId;
    Engine::Ref<TextLabel> label;
  };

  // Applied in list order; several entries may bind one name.
  std::vector<ColorGraphic> colors;
  std::vector<SpriteImage> sprites;
  std::vector<Text> texts;

  // A null record changes nothing. A colour that does not parse is logged
  // and skipped; the other entries are still applied.
  void SetPresentation(const game::LTOPresentation* presentation);

  void VisitRefs(Engine::RefVisitor& visitor);
};

}  // namespace Vevidu::Game
