#include "ui/core/TemplatePalette.h"

#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/test/ScreenScan.h"

namespace Vevidu::Game {
namespace {

// The pairs the templates draw text in: a caption on a button's fill, a text
// on the dialogs' panel. Each reads at the ratio of normal-sized text.
TEST(TemplatePaletteTest, EveryTextOnItsFillReadsAtNormalSize) {
  struct Case {
    const char* name;
    Engine::Color text;
    Engine::Color fill;
  };
  const Case cases[] = {
      {"white on green", Engine::Color::White(), TemplatePalette::Green},
      {"white on red", Engine::Color::White(), TemplatePalette::Red},
      {"white on grey", Engine::Color::White(), TemplatePalette::Grey},
      {"white on blue", Engine::Color::White(), TemplatePalette::Blue},
      {"white on the backdrop", Engine::Color::White(), TemplatePalette::Backdrop},
      {"ink on the panel", TemplatePalette::Ink, TemplatePalette::Panel},
      {"ink on gold", TemplatePalette::Ink, TemplatePalette::Gold},
      {"grey on the panel", TemplatePalette::Grey, TemplatePalette::Panel},
      {"green on the panel", TemplatePalette::Green, TemplatePalette::Panel},
      {"red on the panel", TemplatePalette::Red, TemplatePalette::Panel},
      {"blue on the panel", TemplatePalette::Blue, TemplatePalette::Panel},
  };
  for (const Case& c : cases) {
    EXPECT_GE(Engine::ScreenScan::ContrastRatio(c.text, c.fill), Engine::ScreenScan::kNormalTextContrast) << c.name;
  }
}

}  // namespace
}  // namespace Vevidu::Game
