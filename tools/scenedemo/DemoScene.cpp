/*
 * Builds the whole demo canvas in code and hands back the controls that the click check drives.
 * The scene parts come first, then the DemoAnimator that is pointed at them, then the DemoCounter,
 * which both the tap button and the list's rows call. Node names matter as well as references,
 * since some nodes are found again by path.
 */
#include "tools/scenedemo/DemoScene.h"

#include <string>

#include "engine/render/Placeholders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "tools/scenedemo/DemoAnimator.h"
#include "tools/scenedemo/DemoCounter.h"

namespace Vevidu::Tools {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;

namespace {

// A list of buttons in a masked, vertically scrolling view.
Engine::ScrollRect& BuildList(NodeBuilder parent, DemoCounter& counter) {
  // Twelve rows of 90 make the content 1080 units high.
  constexpr int kRows = 12;
  constexpr float kRowHeight = 90;
  auto view = parent.Child("List").Stretch(60, 1200, 380, 440).Panel(Color::FromBytes(16, 40, 30), 24);
  view.Add<Engine::RectMask>();
  auto& scroll = view.Add<Engine::ScrollRect>();
  auto content = view.Child("Content").StretchTop(kRows * kRowHeight);
  // The scroll view moves this node; the click check reads its position to see that a drag has
  // scrolled.
  scroll.content = content.GetNode();
  for (int i = 0; i < kRows; ++i) {
    // Names count from 1, and the click check starts its drag on "Content/Row2", so renaming the
    // rows breaks it.
    const std::string name = "Row" + std::to_string(i + 1);
    // Each button is 10 shorter than its slot and starts 5 into it. Row3, with i = 2, owns 180 to
    // 270 and covers 185 to 265.
    auto row = content.Child(name)
                   .StretchTop(kRowHeight - 10, i * kRowHeight + 5)
                   .Panel(i % 2 ? Color::FromBytes(60, 110, 90) : Color::FromBytes(70, 130, 105), 16)
                   .Button();
    // Rows share the tap button's counter, which is how the click check notices a drag that was
    // wrongly taken for a click.
    row.Get<Engine::Button>()->onClick.Bind(counter, &DemoCounter::Add);
    row.Child("Text").Stretch().Label("Row " + std::to_string(i + 1), 44, Color::White()).Touchable(false);
  }
  return scroll;
}

}  // namespace

DemoControls DemoScene::Build() {
  NodeBuilder canvas(Engine::Node::Create("Canvas"));
  canvas.Add<Engine::Canvas>();
  canvas.Add<Engine::CanvasScaler>();
  canvas.Child("Background").Stretch().Image(Color::FromBytes(22, 58, 44));
  canvas.Child("Title").StretchTop(200, 60).Label("Pellmora engine", 96, Color::White());

  auto table = canvas.Child("Table")
                   .Stretch(60, 320, 60, 760)
                   .Panel(Color::FromBytes(16, 40, 30), 48, Color::FromBytes(200, 170, 90), 6);
  auto card = table.Child("Card")
                  .Anchor(AnchorPreset::Center, {0, 120})
                  .Size(360, 520)
                  .Panel(Color::White(), 36, Color::FromBytes(30, 30, 30), 4);
  card.Child("Value")
      .Anchor(AnchorPreset::TopLeft, {30, -20})
      .Size(120, 120)
      .Label("A", 100, Color::FromBytes(200, 20, 40));
  card.Child("Pip")
      .Stretch()
      .Image(Engine::Placeholders::Disc(128, Color::White()), Color::FromBytes(200, 20, 40))
      .PreserveAspect();
  // Stretched over the card, the pip is then inset on each side: 360 - 2 * 120 leaves 120 across
  // and 520 - 2 * 180 leaves 160 up. The kept aspect makes the disc round inside that box.
  card.GetNode().Find("Pip")->Rect().SetOffsetMin({120, 180});
  card.GetNode().Find("Pip")->Rect().SetOffsetMax({-120, -180});

  // The fill of 0.3 is only a starting value, which DemoAnimator replaces when it updates.
  auto timer = table.Child("Timer")
                   .Anchor(AnchorPreset::BottomLeft, {80, 80})
                   .Size(240, 240)
                   .Image(Engine::Placeholders::Disc(256, Color::White()), Color::FromBytes(240, 190, 40))
                   .Filled(Engine::Image::FillMethod::Radial360, 2, 0.3f);
  // The centred pivot makes it turn about its own middle. Position then places that middle, so 200
  // less half of 240 leaves a margin of 80, as the timer has.
  auto spinner = table.Child("Spinner")
                     .Anchor(AnchorPreset::BottomRight)
                     .Size(240, 240)
                     .Pivot(0.5f, 0.5f)
                     .Position(-200, 200)
                     .Image(Color::FromBytes(90, 160, 240));
  // The group is what DemoAnimator fades, taking the panel and its text together.
  auto fading = canvas.Child("Banner").Stretch(60, 1500, 60, 160).Group(1).Panel(Color::FromBytes(230, 80, 60), 40);
  fading.Child("Text").Stretch().Label("Canvas group alpha", 64, Color::White());

  auto& animator = canvas.Add<DemoAnimator>();
  animator.card = card.GetNode();
  // Get answers a pointer, and the dereference relies on the Image added to the timer above; the
  // same holds for the banner's group.
  animator.timer = *timer.Get<Engine::Image>();
  animator.spinner = spinner.GetNode();
  animator.fading = *fading.Get<Engine::CanvasGroup>();

  auto& counter = canvas.Add<DemoCounter>();
  auto button = canvas.Child("TapButton")
                    .Anchor(AnchorPreset::BottomRight, {-60, 500})
                    .Size(280, 160)
                    .Panel(Color::FromBytes(240, 190, 40), 32)
                    .Button();
  button.Get<Engine::Button>()->onClick.Bind(counter, &DemoCounter::Add);
  // The first text has the form DemoCounter::Add writes, so a tap changes only the number. The
  // label is not touchable, which leaves the press to the button.
  counter.label = *button.Child("Text")
                       .Stretch()
                       .Label("Taps: 0", 48, Color::FromBytes(30, 30, 30))
                       .Touchable(false)
                       .Get<Engine::Label>();
  // Built after the counter, because each row binds to it.
  auto& list = BuildList(canvas, counter);
  return {button.GetNode(), counter, list};
}

}  // namespace Vevidu::Tools
