/*
 * Builds the league art in code from the tier list kTiers. RegisterLeagueWidgetArt puts a ring
 * sprite into the main assets and a badge template into the main template registry for each tier,
 * both named by a folder plus the tier's id. BuildProfileFrame assembles the frame widget with its
 * picture switched off and one hidden row of stars per tier, ready for a later render to turn on.
 * Text colour on a fill is picked by contrast in InkOn, and borders are a darker shade of the fill
 * from Rim.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/render/Placeholders.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "features/leagues/LeagueBadgeView.h"
#include "features/leagues/LeagueProfileFrame.h"
#include "features/leagues/LeagueTemplateParts.h"
#include "ui/widgets/TemplateParts.h"

namespace Vevidu::Game::LeagueTemplateParts {
namespace {

using Engine::AnchorPreset;

// The frame is a ring shown at its native size: it closes around a picture 90 across.
constexpr int kFramePixels = 112;
// The hole is 112 - 2 * 10 = 92 across, one pixel wider on both sides than the 90 picture.
constexpr float kFrameRing = 10;
constexpr float kStarSize = 22;

// A tier's number: its last digit, 1 for a tier without one.
int TierNumber(std::string_view id) {
  const char last = id.empty() ? '1' : id.back();
  return std::isdigit(static_cast<unsigned char>(last)) != 0 ? last - '0' : 1;
}

// "P2" for "Pro2", "G" for "Genius".
std::string BadgeMark(std::string_view id) {
  // Reads the first and last character, so the id must not be empty here, unlike in TierNumber.
  std::string mark(1, id.front());
  if (std::isdigit(static_cast<unsigned char>(id.back())) != 0) mark += id.back();
  return mark;
}

Color Rim(Color fill) { return Color::Lerp(fill, Color::Black(), 0.35F); }

void RegisterFrameSprite(const char* id, Color color) {
  auto ring = Engine::Placeholders::RoundedRectTexture(kFramePixels, kFramePixels, kFramePixels * 0.5F, Color::Clear(),
                                                       color, kFrameRing);
  Engine::Assets::Main().Register(std::string(LeagueProfileFrame::FrameFolder) + id,
                                  Engine::Sprite::FromTexture(std::move(ring)));
}

void RegisterBadge(const char* id, Color color) {
  // The lambda keeps the id pointer and not its text, so the id must outlive the registered
  // template.
  Engine::TemplateRegistry::Main().Register(
      std::string(LeagueBadgeView::BadgeFolder) + id, [id, color](NodeBuilder& root) {
        root.Size(100, 100).Panel(color, 30, Rim(color), 5);
        TemplateParts::Text(root.Child("Mark").Stretch(8, 8, 8, 8), BadgeMark(id), 48, InkOn(color));
      });
}

// Relative luminance, 0 for black to 1 for white.
double Luminance(Color c) {
  const auto channel = [](float v) {
    return v <= 0.03928F ? v / 12.92 : std::pow((static_cast<double>(v) + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(Color a, Color b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

Color InkOn(Color fill) {
  // A tie goes to white.
  return Contrast(Color::White(), fill) >= Contrast(Palette::Ink, fill) ? Color::White() : Palette::Ink;
}

LeagueProfileFrame& BuildProfileFrame(NodeBuilder frame) {
  auto& widget = frame.Add<LeagueProfileFrame>();
  frame.Size(kFramePixels, kFramePixels).Pivot(0.5F, 0.5F).Image(Color::White());
  widget.Sprite = *frame.Get<Engine::Image>();
  // Nothing shows until a render names a tier.
  widget.Sprite->SetEnabled(false);
  frame.Touchable(false);
  // Each tier's stars along the frame's foot, as many as the tier's number.
  NodeBuilder stars = frame.Child("Stars").Anchor(AnchorPreset::Bottom).Size(kFramePixels, kStarSize);
  for (const auto& [id, color] : kTiers) {
    const int count = TierNumber(id);
    NodeBuilder row = stars.Child(id).Stretch().Active(false);
    for (int i = 0; i < count; ++i) {
      // Centres the row on x = 0 with a step of 24: two stars sit at -12 and 12, three at -24, 0
      // and 24.
      const float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5F) * (kStarSize + 2);
      row.Child("Star" + std::to_string(i))
          .Anchor(AnchorPreset::Center, {x, 0})
          .Size(kStarSize, kStarSize)
          .Panel(kGold, kStarSize * 0.5F, Rim(kGold), 2);
    }
    // Rows are added in kTiers order, so an index into Stars is the tier's index in kTiers.
    widget.Stars.emplace_back(row.GetNode());
  }
  return widget;
}

void RegisterLeagueWidgetArt() {
  for (const auto& [id, color] : kTiers) {
    RegisterFrameSprite(id, color);
    RegisterBadge(id, color);
  }
}

}  // namespace Vevidu::Game::LeagueTemplateParts
