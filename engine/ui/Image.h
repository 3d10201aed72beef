#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// Shows a sprite in its rectangle (or a solid colour without one): stretched,
// nine-sliced by the sprite's borders, or partly filled horizontally,
// vertically or radially (90, 180 or 360 degrees) by the fill amount.
class Image : public Graphic {
  ENGINE_COMPONENT(Image)
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // Fill origins: horizontal Left 0, Right 1; vertical Bottom 0, Top 1;
  // radial 90 BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3;
  // radial 180 and 360 Bottom 0, Left 1 (360: Right 1), Top 2, Right 3 (360: Left 3).

  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  // Shown instead of the sprite while set (the controls' sprite swap), leaving the sprite alone.
  const std::shared_ptr<Sprite>& OverrideSprite() const { return overrideSprite_; }
  void SetOverrideSprite(std::shared_ptr<Sprite> sprite) { overrideSprite_ = std::move(sprite); }
  const std::shared_ptr<Sprite>& ActiveSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  float pixelsPerUnitMultiplier = 1;

  float FillAmount() const { return fillAmount_; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);
  // Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();

  std::shared_ptr<Texture> MainTexture() const override;
  void PopulateMesh(Mesh& mesh, const GraphicContext& context) const override;
  std::optional<std::uint64_t> PartsStamp(const GraphicContext& context) const override;

 private:
  void AddSimple(Mesh& mesh, const Rect& rect, const Rect& uv) const;
  void AddSliced(Mesh& mesh, const Rect& rect, const Rect& uv) const;
  void Slice(Mesh& mesh, const Rect& rect, const Rect& uv, const SpriteBorder& b, const Rect& px, float unit) const;
  void AddFilled(Mesh& mesh, const Rect& rect, const Rect& uv) const;

  std::shared_ptr<Sprite> sprite_;
  std::shared_ptr<Sprite> overrideSprite_;
  float fillAmount_ = 1;

  // The nine quads last sliced, by everything that places them: panels are
  // sliced and most stay as they are from one frame to the next.
  struct Sliced {
    Rect rect, uv, pixels;
    float left = 0, bottom = 0, right = 0, top = 0, unit = 0;
    Color color;
    bool operator==(const Sliced&) const = default;
  };
  mutable Sliced slicedKey_;
  mutable Mesh sliced_;

  // Everything PopulateMesh reads, by which the stamp moves on. The sprite is
  // held so that no other sprite can be made where it was while it is compared.
  struct Inputs {
    std::shared_ptr<Sprite> sprite;
    bool spriteDestroyed = false, textureDestroyed = false;
    int textureWidth = 0, textureHeight = 0;  // a texture made again at another size moves the uv
    Rect rect;
    Color color;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true, preserveAspect = false;
    float pixelsPerUnitMultiplier = 1, fillAmount = 1;
    bool operator==(const Inputs&) const = default;
  };
  mutable std::optional<Inputs> stampedInputs_;
  mutable std::uint64_t stamp_ = 0;
};

}  // namespace Engine
