#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"
#include "engine/text/RichText.h"

namespace Engine {

class FontAsset;

enum class TextOverflow { Overflow, Ellipsis, Truncate };

// How a text is laid out: its font and size (units of the label's
// rectangle), the pixels those units take on screen, and its box.
struct TextSettings {
  std::shared_ptr<FontAsset> font;  // null: the default font
  float fontSize = 36;
  float pixelsPerUnit = 1;
  Vec2 box{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
  bool wrap = true;
  int column = 0;         // 0 left, 1 centre, 2 right
  int row = 0;            // 0 top, 1 middle, 2 bottom
  float lineSpacing = 0;  // units added between lines
  TextOverflow overflow = TextOverflow::Overflow;
  bool bold = false;
  // Best fit: the largest size between the two at which the text fits its box
  // without breaking a word between its letters (at the smallest, it may).
  bool bestFit = false;
  float minSize = 10;
  float maxSize = 72;
};

// One drawn piece: a glyph from an atlas page, or a whole shaped run of a
// right-to-left or complex script (drawn as one piece, not per letter).
// Rectangles are in the box's units, from its top-left corner, y down.
struct TextGlyph {
  char32_t codepoint = 0;
  int letter = -1;  // index among the text's letters (not spaces), for per-letter effects
  Rect quad;
  Rect uv;
  std::shared_ptr<Texture> texture;
  Rect hitBox;  // the glyph's advance over its whole line
  int line = 0;
  int link = -1;
  Color color = Color::White();
  bool shapedRun = false;
};

struct TextLayout {
  std::vector<TextGlyph> glyphs;
  std::vector<std::string> links;
  Vec2 size;  // units: the widest line and the lines' height
  int lineCount = 0;
  float fontSize = 0;  // units: the size used (best fit may shrink it)
  bool fits = true;    // nothing reached past the box
  // A word of a script that puts spaces between words was broken between its letters.
  bool brokeWord = false;
};

// Lays rich text out on glyph atlases: fonts per glyph through the
// fallback lists, word wrapping, alignment, line spacing, overflow and best
// fit; positions are whole screen pixels.
class TextLayoutBuilder {
 public:
  static TextLayout Build(const RichText& text, const TextSettings& settings);
  // The letters (not spaces) of a text, as TextGlyph::letter counts them.
  static int LetterCount(const RichText& text);
};

}  // namespace Engine
