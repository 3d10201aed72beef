/*
 * Builds one PNG that shows many pictures side by side, each with its caption below. A first pass
 * loads the pictures and finds the largest shrunken size, which becomes the cell size for all of
 * them; a second pass copies each picture and blends its caption into a single RGBA buffer. The
 * sizes have to be known before the buffer is allocated, which is why the pictures are held in
 * memory between the passes.
 */
#include "tools/explorer/ContactSheet.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/render/RgbaImage.h"
#include "engine/text/FontAsset.h"
#include "engine/text/Fonts.h"

namespace Vevidu::Tools::Explorer {

namespace {

constexpr int kColumns = 6;
constexpr int kShrink = 3;
constexpr int kCaption = 44;
constexpr int kGap = 8;
constexpr int kCaptionPixels = 11;

// Keeps one pixel of every three in each direction, without averaging: target pixel (2, 1) reads
// source pixel (6, 3). The width and height must not exceed the picture's own divided by
// `kShrink`, or the reads leave the picture.
void Shrink(const Engine::RgbaImage& picture, Engine::RgbaImage& sheet, int left, int top, int width, int height) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int from = ((y * kShrink) * picture.width + x * kShrink) * 4;
      const int to = ((top + y) * sheet.width + left + x) * 4;
      std::copy_n(picture.rgba.begin() + from, 4, sheet.rgba.begin() + to);
    }
  }
}

// The caption in white on the sheet's dark ground, wrapped to the cell's width.
void Caption(const std::string& text, Engine::RgbaImage& sheet, int left, int top, int width) {
  const auto& font = Engine::Fonts::Default();
  TTF_Font* face = font != nullptr ? font->Face(kCaptionPixels, Engine::FontStyle::Normal) : nullptr;
  // Without a font face the sheet is still made, just without captions.
  if (face == nullptr) return;
  SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(face, text.c_str(), SDL_Color{235, 235, 235, 255},
                                                      static_cast<std::uint32_t>(width));
  if (drawn == nullptr) return;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(drawn);
  if (rgba == nullptr) return;
  const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
  // Caption rows past 44 are cut. As the caption starts 2 pixels below the cell, it reaches at
  // most 2 pixels into the 8-pixel gap and never the next row of pictures.
  for (int y = 0; y < std::min(rgba->h, kCaption); ++y) {
    for (int x = 0; x < std::min(rgba->w, width); ++x) {
      // Rows are `pitch` bytes apart, which may be more than four times the width.
      const std::uint8_t* source =
          pixels + static_cast<std::ptrdiff_t>(y) * rgba->pitch + static_cast<std::ptrdiff_t>(x) * 4;
      std::uint8_t* target = &sheet.rgba[(static_cast<std::size_t>(top + y) * sheet.width + left + x) * 4];
      const int alpha = source[3];
      // Mixes text over ground by the text's alpha: 235 at alpha 128 over 30 gives 132. The
      // target's own alpha stays 255.
      for (int c = 0; c < 3; ++c)
        target[c] = static_cast<std::uint8_t>((source[c] * alpha + target[c] * (255 - alpha)) / 255);
    }
  }
  SDL_FreeSurface(rgba);
}

}  // namespace

bool WriteContactSheet(const std::vector<std::pair<std::string, std::filesystem::path>>& pictures,
                       const std::filesystem::path& png) {
  std::vector<std::pair<std::string, Engine::RgbaImage>> loaded;
  int cellWidth = 0;
  int cellHeight = 0;
  for (const auto& [path, file] : pictures) {
    auto image = Engine::RgbaImage::LoadPng(file);
    // A picture that loads empty takes no cell; the later ones move up.
    if (image.IsEmpty()) continue;
    cellWidth = std::max(cellWidth, image.width / kShrink);
    cellHeight = std::max(cellHeight, image.height / kShrink);
    loaded.emplace_back(path, std::move(image));
  }
  if (loaded.empty()) return false;
  // Rounds up, so 7 pictures take (7 + 5) / 6 = 2 rows.
  const int rows = (static_cast<int>(loaded.size()) + kColumns - 1) / kColumns;
  Engine::RgbaImage sheet;
  sheet.width = kColumns * (cellWidth + kGap) + kGap;
  sheet.height = rows * (cellHeight + kCaption + kGap) + kGap;
  sheet.rgba.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 0);
  // `i` stands on each pixel's alpha byte, with its three colour bytes just before it.
  for (std::size_t i = 3; i < sheet.rgba.size(); i += 4) {
    sheet.rgba[i - 3] = sheet.rgba[i - 2] = sheet.rgba[i - 1] = 30;
    sheet.rgba[i] = 255;
  }
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    const auto& [path, image] = loaded[i];
    const int left = kGap + static_cast<int>(i % kColumns) * (cellWidth + kGap);
    const int top = kGap + static_cast<int>(i / kColumns) * (cellHeight + kCaption + kGap);
    Shrink(image, sheet, left, top, std::min(cellWidth, image.width / kShrink),
           std::min(cellHeight, image.height / kShrink));
    Caption(path, sheet, left, top + cellHeight + 2, cellWidth);
  }
  return sheet.SavePng(png);
}

}  // namespace Vevidu::Tools::Explorer
