/*
 * Paints the card pictures pixel by pixel and hands them out as shared sprites. A shape is a
 * yes-or-no test over a -1..1 square. Canvas samples it over a pixel box and blends the covered
 * share into a rounded card, and letters are built from the same fill with square blocks. DrawFace
 * lays out one face, while Back writes its lattice straight into a texture. Face and Back keep
 * results in static maps without a lock, so calls must not run side by side on several threads.
 */
#include "match/screen/CardArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>
#include <tuple>

#include "engine/render/Placeholders.h"

namespace Vevidu::Game {
namespace {

using Engine::Color;
using Shape = std::function<bool(float, float)>;  // inside test in -1..1, y up

const Color kPaper(0.99F, 0.98F, 0.95F);
const Color kEdge(0.55F, 0.53F, 0.58F);
const Color kRed(0.82F, 0.14F, 0.18F);
const Color kBlack(0.12F, 0.11F, 0.16F);
const Color kJokerInk(0.45F, 0.16F, 0.62F);
const Color kGold(0.96F, 0.74F, 0.18F);

constexpr float kRadius = 18;

bool InCircle(float x, float y, float cx, float cy, float r) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Two discs make the lobes and a triangle the body. The triangle's half width shrinks from 0.97 at
// y = 0.4 to nothing at the tip, y = -0.95.
bool Heart(float x, float y) {
  if (InCircle(x, y, -0.45F, 0.35F, 0.5F) || InCircle(x, y, 0.45F, 0.35F, 0.5F)) return true;
  return y <= 0.4F && y >= -0.95F && std::fabs(x) <= (y + 0.95F) * 0.72F;
}
bool Diamond(float x, float y) { return std::fabs(x) / 0.75F + std::fabs(y) <= 1; }
// The foot flares downwards: its half width grows from 0.08 at y = -0.3 to about 0.37 at y =
// -0.95.
bool Stem(float x, float y) { return y >= -0.95F && y <= -0.3F && std::fabs(x) <= 0.08F + (-0.3F - y) * 0.45F; }
// A heart turned upside down by the minus sign. The shift lifts it so that the lobes end near y =
// -0.6 and leave the stem visible below them.
bool Spade(float x, float y) { return Heart(x, -y * 1.05F + 0.22F) || Stem(x, y); }
bool Club(float x, float y) {
  return InCircle(x, y, 0, 0.42F, 0.36F) || InCircle(x, y, -0.42F, -0.12F, 0.36F) ||
         InCircle(x, y, 0.42F, -0.12F, 0.36F) || Stem(x, y);
}
bool Star(float x, float y) {
  // Five points: inside when the radius is under the star's outline at that angle.
  const float r = std::sqrt(x * x + y * y);
  // Taking off a quarter turn puts angle 0 straight up, so one point of the star faces the top of
  // the card.
  const float a = std::atan2(y, x) - 1.5707963F;
  const float sector = std::fmod(std::fabs(a), 1.2566371F) / 1.2566371F;  // 0..1 over one point
  // Sector 0 or 1 is the tip of a point, where the outline is 1; sector 0.5 is the notch between
  // two points, where it drops to 0.42.
  const float outline = 0.42F + 0.58F * std::fabs(1 - 2 * sector);
  return r <= outline;
}

Shape SuitShape(game::CardSuit suit) {
  switch (suit) {
    case game::Hearts: return Heart;
    case game::Diamonds: return Diamond;
    case game::Clubs: return Club;
    default: return Spade;
  }
}

bool IsRed(game::CardSuit suit) { return suit == game::Hearts || suit == game::Diamonds; }

// Five by seven letters, top row first.
using Glyph = std::array<std::string_view, 7>;
Glyph GlyphOf(char letter) {
  switch (letter) {
    case 'T': return {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."};
    case 'J': return {"..###", "...#.", "...#.", "...#.", "#..#.", "#..#.", ".##.."};
    case 'Q': return {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"};
    case 'K': return {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"};
    case 'A': return {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"};
    case 'O': return {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."};
    case 'E': return {"#####", "#....", "#....", "####.", "#....", "#....", "#####"};
    case 'R': return {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"};
    // Rows of size zero make Letter paint nothing, which is what the 'X' from LetterOf comes to. A
    // new letter needs its own case here.
    default: return {"", "", "", "", "", "", ""};
  }
}

char LetterOf(game::CardValue value) {
  switch (value) {
    case game::Ten: return 'T';
    case game::Jack: return 'J';
    case game::Queen: return 'Q';
    case game::King: return 'K';
    case game::Ace: return 'A';
    default: return 'X';
  }
}

// A picture being drawn: paints are laid over what is there.
class Canvas {
 public:
  Canvas()
      : texture_(Engine::Placeholders::RoundedRectTexture(CardArt::Width, CardArt::Height, kRadius, kPaper, kEdge, 3)) {
  }

  // The shape fitted in the box (left, bottom, size in pixels), sampled four times a pixel.
  void Fill(const Shape& shape, float left, float bottom, float width, float height, Color color) {
    // The box is cut to the card, so no pixel outside the texture is read or written. The near
    // edges round down and the far ones up, which keeps partly covered border pixels in the loop.
    const int x0 = std::max(0, static_cast<int>(left));
    const int y0 = std::max(0, static_cast<int>(bottom));
    const int x1 = std::min(CardArt::Width, static_cast<int>(std::ceil(left + width)));
    const int y1 = std::min(CardArt::Height, static_cast<int>(std::ceil(bottom + height)));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        int hits = 0;
        for (const float sx : {0.25F, 0.75F}) {
          for (const float sy : {0.25F, 0.75F}) {
            // Maps the sample to the shape's own square: in a box 30 wide, the first sample lies
            // 0.25 pixels in and gives 0.25 / 30 * 2 - 1, about -0.98.
            const float u = ((static_cast<float>(x) + sx - left) / width) * 2 - 1;
            const float v = ((static_cast<float>(y) + sy - bottom) / height) * 2 - 1;
            if (shape(u, v)) ++hits;
          }
        }
        // The share of samples inside becomes opacity, which softens the edges: two hits of four
        // paint at half the colour's alpha.
        if (hits > 0) Blend(x, y, color.WithAlpha(color.a * static_cast<float>(hits) / 4));
      }
    }
  }

  // A letter of blocks of `cell` pixels with its bottom-left corner there.
  void Letter(char letter, float left, float bottom, float cell, Color color) {
    const Glyph glyph = GlyphOf(letter);
    for (int row = 0; row < 7; ++row) {
      for (int col = 0; col < static_cast<int>(glyph[row].size()); ++col) {
        if (glyph[row][col] != '#') continue;
        const float x = left + static_cast<float>(col) * cell;
        // Glyph rows run from the top while y grows upwards, so row 0 goes six cells above the
        // bottom and row 6 on it.
        const float y = bottom + static_cast<float>(6 - row) * cell;
        Fill([](float, float) { return true; }, x, y, cell, cell, color);
      }
    }
  }

  std::shared_ptr<Engine::Sprite> Finish(const char* name) {
    texture_->Apply();
    auto sprite = Engine::Sprite::FromTexture(texture_);
    sprite->name = name;
    return sprite;
  }

 private:
  void Blend(int x, int y, Color top) {
    const Color under = texture_->GetPixel(x, y);
    if (under.a <= 0) return;  // outside the rounded corners
    const float a = top.a;
    // Colours mix by the paint's alpha, but the pixel keeps the alpha it had, so painting never
    // changes the outline of the card.
    texture_->SetPixel(
        x, y,
        Color(top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), under.a));
  }

  std::shared_ptr<Engine::Texture> texture_;
};

std::shared_ptr<Engine::Sprite> DrawFace(game::CardSuit suit, game::CardValue value) {
  Canvas canvas;
  const float w = CardArt::Width;
  const float h = CardArt::Height;
  if (value == game::Joker) {
    // The suit tells the two Jokers apart: Clubs gets the red ink, the other one the purple.
    const Color ink = suit == game::Clubs ? kRed : kJokerInk;
    canvas.Fill(Star, w / 2 - 60, h / 2 - 10, 120, 120, kGold);
    constexpr std::string_view word = "JOKER";
    constexpr float cell = 5;
    // A letter takes five cells and a gap of one, and the last gap is taken off: 5 * 6 * 5 - 5 =
    // 145 pixels, so the word starts at (200 - 145) / 2 = 27.5.
    const float wordWidth = static_cast<float>(word.size()) * 6 * cell - cell;
    for (std::size_t i = 0; i < word.size(); ++i) {
      canvas.Letter(word[i], (w - wordWidth) / 2 + static_cast<float>(i) * 6 * cell, 40, cell, ink);
    }
    canvas.Fill(Star, 14, h - 44, 30, 30, ink);
    canvas.Fill(Star, w - 44, 14, 30, 30, ink);
    return canvas.Finish("CardFace_Joker");
  }
  const Color ink = IsRed(suit) ? kRed : kBlack;
  const Shape shape = SuitShape(suit);
  const char letter = LetterOf(value);
  constexpr float cell = 5;
  canvas.Letter(letter, 16, h - 16 - 7 * cell, cell, ink);
  canvas.Fill(shape, 14, h - 100, 30, 30, ink);
  // The lower corner is drawn upright, not turned round as on printed cards. Its letter ends at 51
  // and its suit starts at 70, the same 19 pixel gap as between 210 and 229 in the upper corner.
  canvas.Letter(letter, w - 16 - 5 * cell, 16, cell, ink);
  canvas.Fill(shape, w - 44, 70, 30, 30, ink);
  canvas.Fill(shape, w / 2 - 55, h / 2 - 55, 110, 110, ink);
  return canvas.Finish("CardFace");
}

}  // namespace

std::shared_ptr<Engine::Sprite> CardArt::Face(game::CardSuit suit, game::CardValue value) {
  static std::map<std::pair<int, int>, std::shared_ptr<Engine::Sprite>> faces;
  const std::pair<int, int> key{suit, value};
  auto it = faces.find(key);
  // A kept sprite is good only while it and its texture both live. Once either has been destroyed,
  // the face is drawn again.
  if (it != faces.end() && !it->second->IsDestroyed() && !it->second->GetTexture()->IsDestroyed()) return it->second;
  auto sprite = DrawFace(suit, value);
  // Assignment rather than an insert, because the key may still hold a destroyed sprite that has
  // to be replaced.
  faces[key] = sprite;
  return sprite;
}

std::shared_ptr<Engine::Sprite> CardArt::Back(Color fill, Color accent) {
  using Key = std::tuple<float, float, float, float, float, float>;
  static std::map<Key, std::shared_ptr<Engine::Sprite>> backs;
  // Red, green and blue of both colours make the key; alpha plays no part in telling backs apart.
  const Key key{fill.r, fill.g, fill.b, accent.r, accent.g, accent.b};
  auto it = backs.find(key);
  if (it != backs.end() && !it->second->IsDestroyed() && !it->second->GetTexture()->IsDestroyed()) return it->second;
  auto texture = Engine::Placeholders::RoundedRectTexture(Width, Height, kRadius, fill, Color::White(), 12);
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      // A frame of 22 pixels stays plain, so the lattice covers 156 by 236 pixels in the middle.
      if (x < 22 || y < 22 || x >= Width - 22 || y >= Height - 22) continue;
      // Diagonal lines both ways make a lattice of diamonds.
      const bool line = (x + y) % 28 < 4 || (x - y + 1000) % 28 < 4;
      // Each line is 4 pixels wide and returns every 28. The added 1000 keeps x - y positive: it
      // falls to -235 here, and the remainder of a negative number is negative or zero in C++,
      // which would pass the "< 4" test nearly everywhere.
      if (line) texture->SetPixel(x, y, accent);
    }
  }
  texture->Apply();
  auto sprite = Engine::Sprite::FromTexture(texture);
  sprite->name = "CardBack";
  backs[key] = sprite;
  return sprite;
}

}  // namespace Vevidu::Game
