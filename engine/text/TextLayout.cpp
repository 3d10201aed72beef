/*
 * Lays out styled text as positioned, textured quads for a label. Build picks the pixel size and
 * BuildAt runs a Builder for it, whose steps each read what the one before left: text becomes
 * atoms, atoms become lines, lines are cut to the box, and the rest is placed. Ordinary characters
 * come one by one from the fonts' atlases, while runs of scripts that need shaping are rendered
 * whole into a texture of their own. The Builder measures in pixels, and Place divides by the
 * pixels per unit at the end.
 */
#include "engine/text/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/text/FontAsset.h"
#include "engine/text/Fonts.h"

namespace Engine {

namespace {

constexpr char32_t kEllipsis = 0x2026;

// Decodes UTF-8; a broken sequence reads as U+FFFD and the walk goes on.
std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The high bits of the first byte tell how many bytes follow: 0xxxxxxx none, 110xxxxx one,
    // 1110xxxx two, 11110xxx three. Anything else, such as a stray continuation byte, gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // The last byte needed is at i + extra, so a sequence cut off by the end of the text is caught
    // before it is read.
    if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= text.size())) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) ok = false;
      // Each following byte adds six bits: E2 9C 88 goes 0x2, 0x9C, 0x2708.
      cp = (cp << 6) | (next & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a broken sequence only its first byte is skipped, so E2 41 42 reads as U+FFFD, "A",
    // "B" and no good character is lost.
    i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
  }
  return out;
}

// The reverse of DecodeUtf8, used to hand a shaped run to SDL_ttf. U+05D0 needs two bytes: 0xC0 |
// 0x17 = D7 and 0x80 | 0x10 = 90.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// A no-break space (U+00A0) is not in the list, so it stays a glyph inside its word and gives no
// place to wrap.
bool IsSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// Scripts written without spaces between words: a line may break between any two of their letters.
bool BreaksBetweenLetters(char32_t cp) {
  // Wrap breaks any word that is wider than the box; this answer only decides whether such a break
  // counts as a broken word, which the best-fit search avoids.
  struct Range {
    char32_t from, to;
  };
  static constexpr Range kRanges[] = {
      {0x0E00, 0x0E7F},    // Thai
      {0x2E80, 0x303F},    // CJK radicals, ideographic description, CJK symbols and punctuation
      {0x3040, 0x31FF},    // kana, bopomofo, CJK strokes
      {0x3400, 0x4DBF},    // CJK extension A
      {0x4E00, 0x9FFF},    // CJK unified ideographs
      {0xF900, 0xFAFF},    // CJK compatibility ideographs
      {0xFF00, 0xFFEF},    // half- and full-width forms
      {0x20000, 0x3FFFF},  // CJK extensions B and on
  };
  for (const auto& r : kRanges) {
    if (cp >= r.from && cp <= r.to) return true;
  }
  return false;
}

// Scripts that need shaping (joining, reordering) or run right to left: their
// text is shaped as whole runs. The script tag is HarfBuzz's.
struct Script {
  const char* tag;
  bool rightToLeft;
};
std::optional<Script> ShapedScript(char32_t cp) {
  struct Range {
    char32_t from, to;
    Script script;
  };
  // Presentation forms carry the same tag as their base block, so a stretch that mixes the two
  // stays one run.
  static constexpr Range kRanges[] = {
      {0x0590, 0x05FF, {"Hebr", true}},  {0xFB1D, 0xFB4F, {"Hebr", true}},  {0x0600, 0x06FF, {"Arab", true}},
      {0x0750, 0x077F, {"Arab", true}},  {0x08A0, 0x08FF, {"Arab", true}},  {0xFB50, 0xFDFF, {"Arab", true}},
      {0xFE70, 0xFEFF, {"Arab", true}},  {0x0900, 0x097F, {"Deva", false}}, {0x0980, 0x09FF, {"Beng", false}},
      {0x0A00, 0x0A7F, {"Guru", false}}, {0x0A80, 0x0AFF, {"Gujr", false}}, {0x0B00, 0x0B7F, {"Orya", false}},
      {0x0B80, 0x0BFF, {"Taml", false}}, {0x0C00, 0x0C7F, {"Telu", false}}, {0x0C80, 0x0CFF, {"Knda", false}},
      {0x0D00, 0x0D7F, {"Mlym", false}}, {0x0D80, 0x0DFF, {"Sinh", false}}, {0x0E80, 0x0EFF, {"Laoo", false}},
      {0x0F00, 0x0FFF, {"Tibt", false}}, {0x1000, 0x109F, {"Mymr", false}}, {0x1780, 0x17FF, {"Khmr", false}},
  };
  for (const auto& r : kRanges) {
    if (cp >= r.from && cp <= r.to) return r.script;
  }
  return std::nullopt;
}

// Takes over the surface and frees it on every path; null, from a failed render, gives null.
std::shared_ptr<Texture> SurfaceToTexture(SDL_Surface* rendered) {
  if (!rendered) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return nullptr;
  auto texture = Texture::Create(rgba->w, rgba->h, "TextRun");
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  auto& dst = texture->MutableRgba();
  const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are copied one at a time because the surface's pitch may be larger than the width times
    // four.
    std::copy_n(src + static_cast<std::ptrdiff_t>(y) * rgba->pitch, row,
                dst.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return texture;
}

// A shaped run drawn whole with SDL_ttf's HarfBuzz path.
std::shared_ptr<Texture> RenderRun(TTF_Font* face, const std::string& text, const Script& script) {
  // Direction and script are settings of the face, not of the call, so they are put back after
  // rendering whether or not it gave a surface.
  TTF_SetFontDirection(face, script.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(face, script.tag);
  auto texture = SurfaceToTexture(TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{255, 255, 255, 255}));
  TTF_SetFontDirection(face, TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(face, "Zzzz");  // back to guessing, for the atlas's single glyphs
  return texture;
}

// One unit of layout, in pixels.
struct Atom {
  enum class Kind { Glyph, Space, Run, Newline } kind = Kind::Glyph;
  char32_t codepoint = 0;
  Color color;
  int link = -1;
  // The number of the letter, counted over the whole text without spaces and line breaks; -1 for
  // an atom that is not a letter.
  int letter = -1;
  float advance = 0;
  float kern = 0;  // against the atom before it on the line
  // From the top of the atom's own line box down to its baseline; Place uses it to line up
  // different sizes.
  float ascent = 0;
  float lineSkip = 0;
  AtlasGlyph glyph;
  std::shared_ptr<Texture> texture;
};

// Builds the style from bits, 1 for bold and 2 for italic, so both together are 3.
FontStyle StyleOf(bool bold, bool italic) { return static_cast<FontStyle>((bold ? 1 : 0) | (italic ? 2 : 0)); }

// Lays one text out at one base pixel size. It keeps references to the text, the settings and the
// font, which must outlive it, and its lists are only added to, so each attempt at a size needs a
// new Builder.
class Builder {
 public:
  Builder(const RichText& text, const TextSettings& settings, const FontAsset& font, int basePx)
      : text_(text), settings_(settings), font_(font), basePx_(basePx), ppu_(std::max(settings.pixelsPerUnit, 1e-4f)) {}

  TextLayout Run(bool applyOverflow) {
    Atomize();
    Wrap();
    // Left out while searching for a size, because a text already cut to its box would always seem
    // to fit its height.
    if (applyOverflow) ApplyOverflow();
    return Place();
  }

 private:
  int PixelSizeOf(const RichTextSpan& span) const {
    if (span.size <= 0 || settings_.fontSize <= 0) return basePx_;
    // A tag's size scales with the base size, so it shrinks along in a best-fit search: with a
    // font size of 36 laid out at 18 pixels, a span of size 72 gets 72 * 18 / 36 = 36 pixels.
    return std::max(1, static_cast<int>(std::lround(span.size * static_cast<float>(basePx_) / settings_.fontSize)));
  }

  Atom MakeGlyph(const FontAsset& font, int px, FontStyle style, char32_t cp) const {
    Atom atom;
    TTF_Font* face = font.Face(px, style);
    atom.kind = IsSpace(cp) ? Atom::Kind::Space : Atom::Kind::Glyph;
    atom.codepoint = cp;
    // Without a face the atom keeps its kind and character but has no width and draws nothing.
    if (!face) return atom;
    atom.ascent = static_cast<float>(TTF_FontAscent(face));
    atom.lineSkip = static_cast<float>(TTF_FontLineSkip(face));
    // Glyph comes before Page, since drawing a new character may add the page that is asked for
    // next.
    atom.glyph = font.Atlas(px, style).Glyph(cp);
    atom.advance = atom.glyph.advance;
    if (atom.glyph.page >= 0) atom.texture = font.Atlas(px, style).Page(atom.glyph.page);
    return atom;
  }

  void Atomize() {
    int letter = 0;
    for (const auto& span : text_.spans) {
      const int px = PixelSizeOf(span);
      const FontStyle style = StyleOf(span.bold || settings_.bold, span.italic);
      const std::u32string cps = DecodeUtf8(span.text);
      const FontAsset* previousFont = nullptr;
      char32_t previous = 0;
      for (std::size_t i = 0; i < cps.size(); ++i) {
        const char32_t cp = cps[i];
        if (cp == '\n' || cp == '\r') {
          // In "\r\n" the first character is skipped and the second makes the line break; a lone
          // "\r" makes one itself.
          if (cp == '\r' && i + 1 < cps.size() && cps[i + 1] == '\n') continue;
          Atom newline;
          newline.kind = Atom::Kind::Newline;
          atoms_.push_back(newline);
          previousFont = nullptr;
          continue;
        }
        if (const auto script = ShapedScript(cp)) {
          // The index moves to the last character of the run, and the loop's own step then goes
          // past it.
          i = AddRun(cps, i, *script, span, px, style, letter);
          previousFont = nullptr;
          continue;
        }
        const FontAsset& font = font_.FontFor(cp);
        Atom atom = MakeGlyph(font, px, style, cp);
        atom.color = span.color;
        atom.link = span.link;
        // Spaces take no number, which keeps this count in step with LetterCount.
        if (atom.kind == Atom::Kind::Glyph) atom.letter = letter++;
        // Kerning pairs exist only within one font. Since previousFont is cleared at a line break
        // or a shaped run and starts empty in each span, no pair reaches across those either.
        if (previousFont == &font) {
          if (TTF_Font* face = font.Face(px, style)) {
            atom.kern = static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face, previous, cp));
          }
        }
        previousFont = &font;
        previous = cp;
        atoms_.push_back(std::move(atom));
      }
    }
  }

  // A run of one shaped script from `start`, with the spaces inside it; answers the last index taken.
  std::size_t AddRun(const std::u32string& cps, std::size_t start, const Script& script, const RichTextSpan& span,
                     int px, FontStyle style, int& letter) {
    std::size_t end = start;
    for (std::size_t j = start; j < cps.size(); ++j) {
      const auto s = ShapedScript(cps[j]);
      // Tags are compared as text, because equal string literals need not share an address.
      if (s && std::string_view(s->tag) == script.tag) {
        // Only a letter of the script moves the end, so spaces inside the run are kept but those
        // after it are left to become Space atoms, where a line can wrap.
        end = j;
      } else if (!IsSpace(cps[j])) {
        break;
      }
    }
    std::string utf8;
    for (std::size_t j = start; j <= end; ++j) AppendUtf8(utf8, cps[j]);
    // The font found for the first character draws the whole run.
    const FontAsset& font = font_.FontFor(cps[start]);
    Atom atom;
    atom.kind = Atom::Kind::Run;
    atom.codepoint = cps[start];
    atom.color = span.color;
    atom.link = span.link;
    // The run carries the number of its first letter, and the count then moves past all of them: a
    // run of two three-letter words that starts at 4 leaves the next letter number 10.
    atom.letter = letter;
    for (std::size_t j = start; j <= end; ++j) {
      if (!IsSpace(cps[j])) ++letter;
    }
    if (TTF_Font* face = font.Face(px, style)) {
      atom.ascent = static_cast<float>(TTF_FontAscent(face));
      atom.lineSkip = static_cast<float>(TTF_FontLineSkip(face));
      atom.texture = RenderRun(face, utf8, script);
      if (atom.texture) {
        atom.advance = static_cast<float>(atom.texture->Width());
        atom.glyph.width = atom.advance;
        atom.glyph.height = static_cast<float>(atom.texture->Height());
        // The run's texture holds nothing else, so its uv covers all of it.
        atom.glyph.uv = Rect(0, 0, 1, 1);
        atom.glyph.page = 0;
      }
    }
    atoms_.push_back(std::move(atom));
    return end;
  }

  // An infinite box side stays infinite here and means that there is no limit in that direction.
  float BoxWidthPx() const { return settings_.box.x * ppu_; }
  float BoxHeightPx() const { return settings_.box.y * ppu_; }

  static float Width(const std::vector<Atom>& line) {
    float w = 0;
    // The first atom's kerning is left out, as it refers to an atom that is not on this line.
    for (std::size_t i = 0; i < line.size(); ++i) w += line[i].advance + (i ? line[i].kern : 0);
    return w;
  }
  // Without the spaces at its end.
  static float VisibleWidth(const std::vector<Atom>& line) {
    // Spaces at the end may hang over the edge of the box; they count neither for fitting nor for
    // alignment.
    std::size_t n = line.size();
    while (n > 0 && line[n - 1].kind == Atom::Kind::Space) --n;
    float w = 0;
    for (std::size_t i = 0; i < n; ++i) w += line[i].advance + (i ? line[i].kern : 0);
    return w;
  }

  void Wrap() {
    // There is a line from the start, so even empty text has one and lines_.back() is valid below.
    lines_.emplace_back();
    const bool wrap = settings_.wrap && std::isfinite(BoxWidthPx());
    // Half a pixel of slack keeps rounding in the box size from wrapping a text that just fits.
    const float limit = BoxWidthPx() + 0.5f;
    std::size_t i = 0;
    while (i < atoms_.size()) {
      const Atom& atom = atoms_[i];
      if (atom.kind == Atom::Kind::Newline) {
        lines_.emplace_back();
        ++i;
        continue;
      }
      if (atom.kind == Atom::Kind::Space) {
        lines_.back().push_back(atom);
        ++i;
        continue;
      }
      // A word runs up to the next space or line break, even across spans, so a tag in the middle
      // of a word gives no place to wrap.
      std::size_t end = i;
      while (end < atoms_.size() && (atoms_[end].kind == Atom::Kind::Glyph || atoms_[end].kind == Atom::Kind::Run)) {
        ++end;
      }
      std::vector<Atom> word(atoms_.begin() + static_cast<std::ptrdiff_t>(i),
                             atoms_.begin() + static_cast<std::ptrdiff_t>(end));
      i = end;
      if (!wrap) {
        lines_.back().insert(lines_.back().end(), word.begin(), word.end());
        continue;
      }
      auto& line = lines_.back();
      // A line with nothing but spaces does not count as filled; moving the word on would leave a
      // blank line behind.
      const bool hasContent = VisibleWidth(line) > 0;
      // The spaces before the word count here. With a limit of 100.5, a line of 70 including its
      // space and a word of 35 make 105, so the word goes to the next line.
      if (hasContent && Width(line) + Width(word) > limit) {
        // Trimming comes first, because adding a line may move the list and leave this reference
        // dangling.
        TrimTrailingSpaces(line);
        lines_.emplace_back();
      }
      for (auto& piece : word) {
        auto& current = lines_.back();
        // A piece is moved on only when something visible is already on the line, so a single
        // letter wider than the box is still placed. With letters of 30 and a limit of 100.5,
        // three stay on a line.
        if (!current.empty() && VisibleWidth(current) > 0 && Width(current) + piece.kern + piece.advance > limit) {
          // A word wider than the box breaks between letters.
          if (!BreaksBetweenLetters(current.back().codepoint) && !BreaksBetweenLetters(piece.codepoint)) {
            brokeWord_ = true;
          }
          lines_.emplace_back();
        }
        lines_.back().push_back(std::move(piece));
      }
    }
  }

  static void TrimTrailingSpaces(std::vector<Atom>& line) {
    while (!line.empty() && line.back().kind == Atom::Kind::Space) line.pop_back();
  }

  // The tallest atom sets the height; an empty line has none and takes the label's own line skip.
  float LineHeight(const std::vector<Atom>& line) const {
    float h = 0;
    for (const auto& a : line) h = std::max(h, a.lineSkip);
    return h > 0 ? h : baseLineSkip_;
  }

  // Drops whole lines that do not fit the height, then atoms that go past the width, and puts an
  // ellipsis at the end of the last line if anything was dropped and the setting asks for it.
  void ApplyOverflow() {
    if (settings_.overflow == TextOverflow::Overflow) return;
    bool cut = false;
    if (std::isfinite(BoxHeightPx())) {
      const float spacing = settings_.lineSpacing * ppu_;
      float bottom = 0;
      std::size_t keep = 0;
      for (std::size_t l = 0; l < lines_.size(); ++l) {
        // With lines of 20, no spacing and a box of 50, the bottoms are 20, 40 and 60; the third
        // is past 50.5, so two lines are kept.
        bottom += LineHeight(lines_[l]) + (l ? spacing : 0);
        if (bottom > BoxHeightPx() + 0.5f && l > 0) break;  // the first line always shows
        keep = l + 1;
      }
      cut = keep < lines_.size();
      lines_.resize(keep);
    }
    if (std::isfinite(BoxWidthPx())) {
      for (auto& line : lines_) {
        // A line that only its trailing spaces push past the edge is left alone.
        if (VisibleWidth(line) <= BoxWidthPx() + 0.5f) continue;
        while (!line.empty() && Width(line) > BoxWidthPx() + 0.5f) line.pop_back();
        cut = true;
      }
    }
    if (!cut || settings_.overflow != TextOverflow::Ellipsis || lines_.empty()) return;
    auto& last = lines_.back();
    const FontAsset& font = font_.FontFor(kEllipsis);
    // The ellipsis has the label's base size and style, not those of the span it ends, and its
    // letter stays -1, so it is not counted as one.
    Atom dots = MakeGlyph(font, basePx_, StyleOf(settings_.bold, false), kEllipsis);
    // The colour is taken before atoms are removed, while the end of the line is still there.
    dots.color = last.empty() ? Color::White() : last.back().color;
    dots.link = -1;
    TrimTrailingSpaces(last);
    if (std::isfinite(BoxWidthPx())) {
      while (!last.empty() && Width(last) + dots.advance > BoxWidthPx() + 0.5f) last.pop_back();
      TrimTrailingSpaces(last);
    }
    last.push_back(std::move(dots));
  }

  // Turns the lines into quads in the label's units, with y running down from the top of the box.
  // It measures the lines as they are now, so after a cut the size and fit describe what is left.
  TextLayout Place() {
    TextLayout out;
    out.links = text_.links;
    out.lineCount = static_cast<int>(lines_.size());
    out.fontSize = static_cast<float>(basePx_) / ppu_;
    const float spacing = settings_.lineSpacing * ppu_;
    std::vector<float> heights;
    float total = 0, widest = 0;
    for (std::size_t l = 0; l < lines_.size(); ++l) {
      heights.push_back(LineHeight(lines_[l]));
      total += heights.back() + (l ? spacing : 0);
      widest = std::max(widest, VisibleWidth(lines_[l]));
    }
    const bool finiteW = std::isfinite(BoxWidthPx()), finiteH = std::isfinite(BoxHeightPx());
    out.fits = (!finiteH || total <= BoxHeightPx() + 0.5f) && (!finiteW || widest <= BoxWidthPx() + 0.5f);
    out.brokeWord = brokeWord_;
    out.size = {widest / ppu_, total / ppu_};
    // Negative when the text is higher than the box: centred text then sticks out on both sides
    // and bottom-aligned text at the top.
    const float freeY = finiteH ? BoxHeightPx() - total : 0;
    // Rounding keeps the text on whole pixels: a box of 101 and a text of 40 leave 61, and half of
    // that becomes 31.
    float top = settings_.row == 0 ? 0 : settings_.row == 1 ? std::round(freeY / 2) : std::round(freeY);
    for (std::size_t l = 0; l < lines_.size(); ++l) {
      const auto& line = lines_[l];
      float baseline = 0;
      // Atoms of different sizes share the baseline of the largest ascent. Next to an ascent of
      // 37, an atom with 19 is moved down by 18.
      for (const auto& a : line) baseline = std::max(baseline, a.ascent);
      const float freeX = finiteW ? BoxWidthPx() - VisibleWidth(line) : 0;
      float pen = settings_.column == 0 ? 0 : settings_.column == 1 ? std::round(freeX / 2) : std::round(freeX);
      for (std::size_t i = 0; i < line.size(); ++i) {
        const Atom& a = line[i];
        if (i) pen += a.kern;
        if (a.texture && a.glyph.width > 0) {
          TextGlyph g;
          g.codepoint = a.codepoint;
          g.letter = a.letter;
          const float x = pen + a.glyph.left;
          const float y = top + (baseline - a.ascent) + a.glyph.top;
          g.quad = Rect(x / ppu_, y / ppu_, a.glyph.width / ppu_, a.glyph.height / ppu_);
          g.uv = a.glyph.uv;
          g.texture = a.texture;
          // The hit box covers the full advance and line height, so taps between the drawn shapes
          // still land on a glyph.
          g.hitBox = Rect(pen / ppu_, top / ppu_, a.advance / ppu_, heights[l] / ppu_);
          g.line = static_cast<int>(l);
          g.link = a.link;
          g.color = a.color;
          g.shapedRun = a.kind == Atom::Kind::Run;
          out.glyphs.push_back(std::move(g));
        } else if (a.link >= 0) {
          TextGlyph g;  // a linked space is tappable though it draws nothing
          g.codepoint = a.codepoint;
          g.hitBox = Rect(pen / ppu_, top / ppu_, a.advance / ppu_, heights[l] / ppu_);
          g.line = static_cast<int>(l);
          g.link = a.link;
          out.glyphs.push_back(std::move(g));
        }
        pen += a.advance;
      }
      top += heights[l] + spacing;
    }
    return out;
  }

 public:
  // Must be set before Run, since LineHeight uses it for empty lines while the text is cut and
  // placed.
  void SetBaseLineSkip(float skip) { baseLineSkip_ = skip; }

 private:
  const RichText& text_;
  const TextSettings& settings_;
  const FontAsset& font_;
  int basePx_;
  float ppu_;
  float baseLineSkip_ = 0;
  std::vector<Atom> atoms_;
  std::vector<std::vector<Atom>> lines_;
  bool brokeWord_ = false;
};

TextLayout BuildAt(const RichText& text, const TextSettings& settings, const FontAsset& font, int px,
                   bool applyOverflow) {
  Builder builder(text, settings, font, px);
  if (TTF_Font* face = font.Face(px, StyleOf(settings.bold, false))) {
    builder.SetBaseLineSkip(static_cast<float>(TTF_FontLineSkip(face)));
  }
  return builder.Run(applyOverflow);
}

// At least one pixel, so that a tiny or zero size still asks for a usable face.
int ToPixels(float units, float ppu) { return std::max(1, static_cast<int>(std::lround(units * ppu))); }

}  // namespace

TextLayout TextLayoutBuilder::Build(const RichText& text, const TextSettings& settings) {
  // This copy of the pointer keeps the font alive while the Builder works with a plain reference
  // to it.
  const std::shared_ptr<FontAsset> font = settings.font ? settings.font : Fonts::Default();
  if (!font) return {};
  const float ppu = std::max(settings.pixelsPerUnit, 1e-4f);
  if (!settings.bestFit) return BuildAt(text, settings, *font, ToPixels(settings.fontSize, ppu), true);
  // The largest whole pixel size that fits with its words whole, never below the minimum: a word is
  // shrunk before it is broken between its letters.
  const auto fitsWhole = [&](int px) {
    const TextLayout laid = BuildAt(text, settings, *font, px, false);
    return laid.fits && !laid.brokeWord;
  };
  // The limits are sorted here, so a minimum above the maximum works as well.
  int lo = ToPixels(std::min(settings.minSize, settings.maxSize), ppu);
  int hi = ToPixels(std::max(settings.minSize, settings.maxSize), ppu);
  // The largest size is tried first, which settles a short text with one layout.
  if (!fitsWhole(hi)) {
    while (lo < hi) {
      // Rounded up, so that lo = mid always moves on; with 10 and 11 rounding down would try 10
      // forever. From 10 to 20, where 13 is the largest that fits, it tries 15, 12, 13 and 14.
      const int mid = (lo + hi + 1) / 2;
      if (fitsWhole(mid)) {
        lo = mid;
      } else {
        hi = mid - 1;
      }
    }
  }
  // If no size fitted, hi has come down to the minimum, and the overflow setting now decides what
  // is shown.
  return BuildAt(text, settings, *font, hi, true);
}

// Counts the way the Builder numbers letters, with each character of a shaped run counted on its
// own. It needs no font and includes letters that a layout cuts off.
int TextLayoutBuilder::LetterCount(const RichText& text) {
  int count = 0;
  for (const auto& span : text.spans) {
    for (char32_t cp : DecodeUtf8(span.text)) {
      if (cp != '\n' && cp != '\r' && !IsSpace(cp)) ++count;
    }
  }
  return count;
}

}  // namespace Engine
