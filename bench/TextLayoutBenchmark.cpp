#include <benchmark/benchmark.h>

#include <limits>
#include <string>

#include "engine/text/Fonts.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"

namespace {

using namespace Engine;

// A timer label laid out again each frame, its glyphs already on the atlas.
void BM_TimerText(benchmark::State& state) {
  TextSettings settings;
  settings.fontSize = 48;
  settings.box = {300, 80};
  settings.column = 1;
  settings.row = 1;
  int tick = 0;
  for (auto _ : state) {
    const std::string text =
        std::to_string(tick / 600 % 60) + ":" + std::to_string(tick / 10 % 60) + "." + std::to_string(tick % 10);
    benchmark::DoNotOptimize(TextLayoutBuilder::Build(RichText::Parse(text, 48), settings));
    ++tick;
  }
}
BENCHMARK(BM_TimerText);

// A chat paragraph with colour and link tags, wrapped at a cell's width.
void BM_WrappedRichParagraph(benchmark::State& state) {
  const std::string markup =
      "<color=#FF2E65>Ana</color> wrote: good game! Who is up for a rematch tonight? "
      "<b>Bring</b> your <i>best</i> hands, and read the <link=rules>house rules</link> first. "
      "See you at the table in an hour or two.";
  TextSettings settings;
  settings.fontSize = 30;
  settings.box = {600, std::numeric_limits<float>::infinity()};
  for (auto _ : state) {
    benchmark::DoNotOptimize(TextLayoutBuilder::Build(RichText::Parse(markup, 30), settings));
  }
}
BENCHMARK(BM_WrappedRichParagraph);

// A button's caption fitted to its box: one long word that shrinks onto its line rather than break between its
// letters, found among the sizes from 56 down to 28.
void BM_BestFitCaption(benchmark::State& state) {
  TextSettings settings;
  settings.fontSize = 56;
  settings.box = {220, 120};
  settings.column = 1;
  settings.row = 1;
  settings.bestFit = true;
  settings.minSize = 28;
  settings.maxSize = 56;
  const RichText caption = RichText::Parse(
      "Schlie\xc3\x9f"
      "en",
      56);
  for (auto _ : state) benchmark::DoNotOptimize(TextLayoutBuilder::Build(caption, settings));
}
BENCHMARK(BM_BestFitCaption);

}  // namespace
