#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

// A plain text element: one font, size and colour, aligned in its rectangle,
// wrapped at its width when asked. Its texture is rasterised at the size it
// is seen at and kept until the text, size or scale changes.
class Label : public Graphic {
  ENGINE_COMPONENT(Label)
 public:
  enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  float fontSize = 36;
  Alignment alignment = Alignment::MiddleCenter;
  bool wrap = true;
  bool bold = false;
  std::string fontPath;  // empty: the default font

  std::shared_ptr<Texture> MainTexture() const override;
  void PopulateMesh(Mesh& mesh, const GraphicContext& context) const override;
  bool SnapsToPixels() const override { return true; }

 private:
  const std::shared_ptr<Texture>& Rasterised(float pixelsPerUnit) const;

  std::string text_;
  struct Cache {
    std::string text;
    int pixelSize = 0;
    int wrapWidth = 0;
    bool bold = false;
    std::string fontPath;
    std::shared_ptr<Texture> texture;
    float pixelsPerUnit = 1;
  };
  mutable Cache cache_;
};

}  // namespace Engine
