/*
 * Turns a label's text and settings into textured quads. Parsed reads the markup, LaidOut builds
 * the layout for one scale, and PopulateParts sorts its glyphs into one mesh per texture. The
 * settings are public fields that announce no change, so the first two steps keep the values they
 * last worked from and compare them at each call. These caches are mutable: even const calls write
 * to them.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/text/Fonts.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

void Label::SetText(std::string text) {
  // Setting the same text again keeps the version, and with it the cached layout and the letter
  // effects.
  if (text == text_) return;
  text_ = std::move(text);
  ++textVersion_;
  effects_.clear();
}

const RichText& Label::Parsed() const {
  // The font size matters here because Parse takes it. The kept version starts at the largest
  // value and the text's at 0, so the first call parses.
  if (parsedVersion_ != textVersion_ || parsedRich_ != richText || parsedSize_ != fontSize) {
    parsed_ = richText ? RichText::Parse(text_, fontSize) : RichText::Plain(text_);
    parsedVersion_ = textVersion_;
    parsedRich_ = richText;
    parsedSize_ = fontSize;
  }
  return parsed_;
}

int Label::LetterCount() const { return TextLayoutBuilder::LetterCount(Parsed()); }

std::span<LetterEffect> Label::LetterEffects() {
  const auto count = static_cast<std::size_t>(LetterCount());
  // An unchanged count keeps what was written before. The returned span points into this vector,
  // so a later SetText or a new count makes it stale.
  if (effects_.size() != count) effects_.assign(count, LetterEffect{});
  return effects_;
}

TextSettings Label::Settings(float pixelsPerUnit) const {
  TextSettings s;
  s.font = font ? font : !fontPath.empty() ? Fonts::Load(fontPath) : Fonts::Default();
  s.fontSize = fontSize;
  s.pixelsPerUnit = pixelsPerUnit;
  s.box = GetNode().Rect().Size();
  s.wrap = wrap;
  // Depends on the enum's order, three columns to a row: LowerCenter is 7, so column 7 % 3 = 1 and
  // row 7 / 3 = 2.
  const int a = static_cast<int>(alignment);
  s.column = a % 3;
  s.row = a / 3;  // NOLINT(bugprone-integer-division): the alignments run row by row
  s.lineSpacing = lineSpacing;
  s.overflow = overflow;
  s.bold = bold;
  s.bestFit = bestFit;
  s.minSize = minSize;
  s.maxSize = maxSize;
  return s;
}

// Holds the text version, richText and each value that Settings reads; a new setting left out here
// would go on showing the old layout. The order must match Key's members.
Label::Key Label::KeyFor(float pixelsPerUnit) const {
  return Key{textVersion_,
             fontSize,
             static_cast<int>(alignment),
             wrap,
             bold,
             richText,
             bestFit,
             fontPath,
             font.get(),
             lineSpacing,
             minSize,
             maxSize,
             overflow,
             GetNode().Rect().Size(),
             pixelsPerUnit};
}

const TextLayout& Label::LaidOut(float pixelsPerUnit) const {
  const Key key = KeyFor(pixelsPerUnit);
  if (!(key == layoutKey_)) {
    layout_ = TextLayoutBuilder::Build(Parsed(), Settings(pixelsPerUnit));
    layoutKey_ = key;
  }
  // Noted even when the layout is reused, so that Layout and PreferredSizeOf measure at the scale
  // last asked for.
  lastPixelsPerUnit_ = pixelsPerUnit;
  return layout_;
}

const TextLayout& Label::Layout() const { return LaidOut(lastPixelsPerUnit_ > 0 ? lastPixelsPerUnit_ : 1); }

Vec2 Label::PreferredSize(float width) const { return PreferredSizeOf(Parsed(), width, 0); }

Vec2 Label::PreferredSizeOf(std::string_view text, float width, float pixelsPerUnit) const {
  return PreferredSizeOf(richText ? RichText::Parse(text, fontSize) : RichText::Plain(text), width, pixelsPerUnit);
}

Vec2 Label::PreferredSizeOf(const RichText& parsed, float width, float pixelsPerUnit) const {
  const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : lastPixelsPerUnit_ > 0 ? lastPixelsPerUnit_ : 1;
  TextSettings s = Settings(ppu);
  // The height has no bound, so a middle or lower row would have no finite place; alignment is set
  // to the top left, which does not affect the size. This layout is not cached.
  s.box = {width, std::numeric_limits<float>::infinity()};
  s.wrap = wrap && std::isfinite(width);
  s.overflow = TextOverflow::Overflow;
  s.bestFit = false;
  s.column = 0;
  s.row = 0;
  return TextLayoutBuilder::Build(parsed, s).size;
}

std::optional<std::string> Label::LinkAt(Vec2 screen, const Camera* camera) const {
  const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(GetNode().Rect(), screen, camera);
  if (!local) return std::nullopt;
  const Rect rect = GetNode().Rect().GetRect();
  // For a rectangle of x −100..100 and y −50..50, the local point (−90, 40) becomes (10, 10),
  // matching the layout's downward y.
  const Vec2 fromTopLeft{local->x - rect.XMin(), rect.YMax() - local->y};
  const TextLayout& layout = Layout();
  for (const auto& glyph : layout.glyphs) {
    if (glyph.link >= 0 && glyph.hitBox.Contains(fromTopLeft)) {
      return layout.links[static_cast<std::size_t>(glyph.link)];
    }
  }
  return std::nullopt;
}

void Label::AddGlyph(Mesh& mesh, const TextGlyph& glyph, const Rect& rect) const {
  // From the box's top-left, y down, to the rectangle's space, y up.
  Rect quad(rect.XMin() + glyph.quad.x, rect.YMax() - glyph.quad.y - glyph.quad.height, glyph.quad.width,
            glyph.quad.height);
  Color color = GetColor() * glyph.color;
  // Effects stay empty until LetterEffects is called, and may lag behind the letter count; glyphs
  // beyond them are drawn plain.
  if (glyph.letter >= 0 && static_cast<std::size_t>(glyph.letter) < effects_.size()) {
    const LetterEffect& fx = effects_[static_cast<std::size_t>(glyph.letter)];
    const Vec2 centre = quad.Center();
    const float w = quad.width * fx.scale, h = quad.height * fx.scale;
    quad = Rect(centre.x - w / 2 + fx.offset.x, centre.y - h / 2 + fx.offset.y, w, h);
    color = color * fx.color;
  }
  mesh.AddQuad(quad, glyph.uv, color);
}

// Reads the layout as last built and does not build one, so it gives null before the first layout.
std::shared_ptr<Texture> Label::MainTexture() const {
  for (const auto& glyph : layout_.glyphs) {
    if (glyph.texture) return glyph.texture;
  }
  return nullptr;
}

void Label::PopulateMesh(Mesh& mesh, const GraphicContext& context) const {
  std::vector<MeshPart> parts;
  PopulateParts(parts, context);
  // Takes the first texture's glyphs only; text spread over several textures needs PopulateParts.
  // Without textured glyphs the mesh is left as it came.
  if (!parts.empty()) mesh = std::move(parts.front().mesh);
}

void Label::PopulateParts(std::vector<MeshPart>& parts, const GraphicContext& context) const {
  const float ppu = context.pixelsPerUnit > 0 ? context.pixelsPerUnit : 1;
  const TextLayout& layout = LaidOut(ppu);
  const Rect rect = RectIn(context);
  for (const auto& glyph : layout.glyphs) {
    if (!glyph.texture) continue;
    auto part = std::find_if(parts.begin(), parts.end(), [&](const MeshPart& p) { return p.texture == glyph.texture; });
    if (part == parts.end()) {
      parts.push_back({glyph.texture, {}, true});
      // push_back may move the vector's storage, so the iterator is taken again.
      part = parts.end() - 1;
    }
    AddGlyph(part->mesh, glyph, rect);
  }
}

}  // namespace Engine
