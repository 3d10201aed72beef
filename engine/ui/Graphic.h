#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace Engine {

// What a graphic knows of where it is drawn.
struct GraphicContext {
  float pixelsPerUnit = 1;  // screen pixels per unit of the node's rectangle
  // The node's rectangle, when the caller has it at hand (the draw walk
  // does); else it is worked out from the node and its ancestors.
  std::optional<Rect> rect;
};

// Triangles over one texture.
struct MeshPart {
  std::shared_ptr<Texture> texture;
  Mesh mesh;
  // Quads that stand apart with clear edges (glyphs), so each may be drawn on its own.
  bool looseQuads = false;
};

// Something drawn in a node's rectangle: a colour that tints it and a touch
// target flag (whether pointer hits stop at it). Subclasses emit their
// triangles in the node's rectangle space; the draw list places them.
class Graphic : public Component {
 public:
  const Color& GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // The colour's alpha, keeping red, green and blue.
  void SetAlpha(float alpha) { color_.a = alpha; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }
  // The least size, in the node's units, of the rectangle that takes hits:
  // it grows about the node's rectangle's centre to this, so that a mark
  // smaller than a finger still takes a finger's tap. Zero: the rectangle.
  Vec2 TouchMinimum() const { return touchMinimum_; }
  void SetTouchMinimum(Vec2 least) { touchMinimum_ = least; }
  // The rectangle that takes hits, in the node's units.
  Rect HitRect() const;
  // Multiplied into the colour when drawn: the controls' transitions tint
  // through it and leave the colour the game set alone.
  const Color& Tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }

  // The texture the triangles sample; none draws the vertex colours alone.
  virtual std::shared_ptr<Texture> MainTexture() const { return nullptr; }
  virtual void PopulateMesh(Mesh& mesh, const GraphicContext& context) const = 0;
  // The triangles by texture, for a graphic drawn from several (text over
  // glyph atlas pages); by default the one mesh over MainTexture.
  virtual void PopulateParts(std::vector<MeshPart>& parts, const GraphicContext& context) const {
    MeshPart part{MainTexture(), {}};
    PopulateMesh(part.mesh, context);
    parts.push_back(std::move(part));
  }
  // For a graphic that can tell cheaply: a number that stays the same while
  // PopulateParts at this context would emit the same triangles, and is
  // never given to other triangles (by this graphic or any other). None: it
  // cannot tell, and the draw list populates it every frame.
  virtual std::optional<std::uint64_t> PartsStamp(const GraphicContext& /*context*/) const { return std::nullopt; }
  // Whether the drawn triangles move to whole screen pixels (text rasterised
  // at its on-screen size stays sharp, and alike in every backend).
  virtual bool SnapsToPixels() const { return false; }

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;
  // The rectangle the triangles fill: the context's, else the node's.
  Rect RectIn(const GraphicContext& context) const;
  // A stamp no graphic was given before.
  static std::uint64_t NewPartsStamp();

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
  Vec2 touchMinimum_;
};

}  // namespace Engine
