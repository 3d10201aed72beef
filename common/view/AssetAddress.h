#pragma once

#include <concepts>
#include <string>

namespace Vevidu::Common {

// Where an asset is: its resource path, a texture name and the bundle it
// comes from (empty: the app's own assets). The content record that carries
// one is the schema's AssetRef; FromRecord takes any message of that shape.
struct AssetAddress {
  std::string path;
  std::string texture;
  std::string bundleId;

  template <class Record>
  static AssetAddress FromRecord(const Record& record) {
    return {std::string(record.path()), std::string(record.texture()), std::string(record.bundle_id())};
  }
};

// A message with the fields of an asset reference (game::AssetRef).
template <class T>
concept AssetRefRecord = requires(const T& record) {
  record.path();
  record.texture();
  record.bundle_id();
};

// A message with four integer channels of 0 to 255 (game::ProtoColor).
template <class T>
concept ProtoColorRecord = requires(const T& color) {
  { color.r() } -> std::convertible_to<int>;
  { color.g() } -> std::convertible_to<int>;
  { color.b() } -> std::convertible_to<int>;
  { color.a() } -> std::convertible_to<int>;
};

}  // namespace Vevidu::Common
