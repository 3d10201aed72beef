#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/FontAsset.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Camera;

// What a text animator writes for one letter: an offset (units, y up), a
// scale about the letter's centre and a colour that multiplies it.
struct LetterEffect {
  Vec2 offset;
  float scale = 1;
  Color color = Color::White();
  bool operator==(const LetterEffect&) const = default;
};

// A rich-text element (tags color, b, i, size, link, br) laid out on glyph
// atlases in its rectangle: nine alignments, wrapping at its width, line
// spacing, overflow with an ellipsis or a cut, best fit between two sizes.
// Its colour multiplies the tags' colours and the canvas groups' alpha. The
// layout is made at the size the text is seen at and kept until the text, a
// setting, the rectangle or the scale changes.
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
  void SetText(std::string text);
  // Moves on with every change of the text (text animators restart on it).
  std::uint64_t TextVersion() const { return textVersion_; }

  float fontSize = 36;
  Alignment alignment = Alignment::MiddleCenter;
  bool wrap = true;
  bool bold = false;
  std::string fontPath;             // a font file, when `font` is not set; both empty: the default font
  std::shared_ptr<FontAsset> font;  // wins over `fontPath`
  bool richText = true;
  float lineSpacing = 0;  // units added between lines
  TextOverflow overflow = TextOverflow::Overflow;
  bool bestFit = false;  // the largest size from minSize to maxSize at which the text fits
  float minSize = 10;
  float maxSize = 72;

  // The layout last drawn (made at one pixel per unit before the first frame).
  const TextLayout& Layout() const;
  // The text's size laid out with these settings at `width` (unbounded: no
  // wrapping) and unbounded height.
  Vec2 PreferredSize(float width = std::numeric_limits<float>::infinity()) const;
  // The same for another text, as this label would lay it out (a list sizes rows it does not show);
  // a font is drawn at whole pixel sizes, so `pixelsPerUnit` (0: where this label was last drawn)
  // is where the text will be seen.
  Vec2 PreferredSizeOf(std::string_view text, float width = std::numeric_limits<float>::infinity(),
                       float pixelsPerUnit = 0) const;
  // The id of the link under a screen point seen through `camera` (null: an overlay canvas).
  std::optional<std::string> LinkAt(Vec2 screen, const Camera* camera) const;

  // One entry a letter (spaces are not letters), reset to no effect when the text changes.
  std::span<LetterEffect> LetterEffects();
  int LetterCount() const;

  std::shared_ptr<Texture> MainTexture() const override;
  void PopulateMesh(Mesh& mesh, const GraphicContext& context) const override;
  void PopulateParts(std::vector<MeshPart>& parts, const GraphicContext& context) const override;
  bool SnapsToPixels() const override { return true; }

 private:
  TextSettings Settings(float pixelsPerUnit) const;
  const RichText& Parsed() const;
  Vec2 PreferredSizeOf(const RichText& parsed, float width, float pixelsPerUnit) const;
  const TextLayout& LaidOut(float pixelsPerUnit) const;
  void AddGlyph(Mesh& mesh, const TextGlyph& glyph, const Rect& rect) const;

  std::string text_;
  std::uint64_t textVersion_ = 0;
  std::vector<LetterEffect> effects_;

  struct Key {
    std::uint64_t textVersion = ~0ULL;
    float fontSize = 0;
    int alignment = 0;
    bool wrap = false, bold = false, richText = false, bestFit = false;
    std::string fontPath;
    const FontAsset* font = nullptr;
    float lineSpacing = 0, minSize = 0, maxSize = 0;
    TextOverflow overflow = TextOverflow::Overflow;
    Vec2 box;
    float pixelsPerUnit = 0;
    bool operator==(const Key&) const = default;
  };
  Key KeyFor(float pixelsPerUnit) const;
  mutable Key layoutKey_;
  mutable TextLayout layout_;
  mutable std::uint64_t parsedVersion_ = ~0ULL;
  mutable bool parsedRich_ = false;
  mutable float parsedSize_ = 0;
  mutable RichText parsed_;
  mutable float lastPixelsPerUnit_ = 0;
};

}  // namespace Engine
