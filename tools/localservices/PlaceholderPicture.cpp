/*
 * Builds a PNG in memory: PlaceholderPng lays out raw rows, packs them with zlib and wraps the
 * result in chunks, while PutChunk frames a chunk and PutBigEndian writes its numbers. The chunks
 * follow the signature in the order IHDR, IDAT, IEND, as PNG requires.
 */
#include "tools/localservices/PlaceholderPicture.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Vevidu::Tools::LocalServices {

namespace {

void PutBigEndian(std::string& out, std::uint32_t value) {
  // Highest byte first, as PNG stores integers: 300 (0x12C) goes out as 00 00 01 2C.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
  // The length counts the data alone, whereas the checksum below covers the four type letters as
  // well.
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::string typed = std::string(type, 4) + data;
  out += typed;
  const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
  PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::string PlaceholderPng(int width, int height) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("A picture needs a size");
  constexpr std::array<std::uint8_t, 3> kTop{0x2E, 0x6F, 0xB8};
  constexpr std::array<std::uint8_t, 3> kBottom{0xF2, 0xB1, 0x3C};
  // Each row: filter byte 0, then RGB.
  std::vector<std::uint8_t> rows;
  rows.reserve(static_cast<std::size_t>(height) * (1 + static_cast<std::size_t>(width) * 3));
  for (int y = 0; y < height; ++y) {
    // The division rounds down, so an odd row goes to the lower band: height 5 gives two top rows
    // and three bottom ones.
    const auto& colour = y < height / 2 ? kTop : kBottom;
    rows.push_back(0);
    for (int x = 0; x < width; ++x) rows.insert(rows.end(), colour.begin(), colour.end());
  }
  // compressBound gives room for the worst case; compress2 then sets packedSize to the bytes it
  // used, and the string is cut to that.
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, rows.data(), static_cast<uLong>(rows.size()),
                Z_BEST_SPEED) != Z_OK)
    throw std::runtime_error("The placeholder picture did not compress");
  packed.resize(packedSize);

  std::string header;
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  // 8 bits a channel, truecolour, deflate, adaptive filtering, no interlace.
  header += std::string("\x08\x02\x00\x00\x00", 5);

  std::string png("\x89PNG\r\n\x1a\n", 8);
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", "");
  return png;
}

}  // namespace Vevidu::Tools::LocalServices
