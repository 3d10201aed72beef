#pragma once

#include <string_view>

namespace Vevidu::Game {

// The card table drawn in code: the draw pile and the discard pile side by
// side above the five hand slots, the tap-to-hold hint between them, the two
// card templates hidden in it. Its root stretches over the bottom of the
// screen at a fixed height.
namespace CardTableTemplates {

inline constexpr std::string_view CardTableAsset = "Match/CardTable";
// Reference units of the table's height; the score boards sit above it.
inline constexpr float TableHeight = 860;

}  // namespace CardTableTemplates

void RegisterCardTableTemplates();

}  // namespace Vevidu::Game
