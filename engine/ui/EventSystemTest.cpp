/*
 * Checks which handlers the event system calls, in what order and with what data. Recorder
 * components write the events they take into a log, and most tests compare that log with the
 * expected one, so an extra, missing or misplaced call fails. A large table of cases covers press,
 * drag, hover and blocking; separate tests look at event data, hit areas, selection and destroyed
 * nodes. Each builds its nodes under Screen() and runs a frame before sending input.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/test/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SortingLayers.h"

namespace Engine {
namespace {

using Log = std::vector<std::string>;

// Writes each event it takes as "<node> <kind>" (with " b<n>" for a
// non-primary button) into a shared log; drags it takes quietly.
class Recorder : public Component, public PointerHandler {
  ENGINE_COMPONENT(Recorder)
 public:
  // Must be set before the first event arrives, as the handlers write through it unchecked; Record
  // does this.
  Log* log = nullptr;
  // Kinds left out of the mask are not taken here, so the search for a handler climbs past this
  // component to a parent.
  unsigned mask = kAllPointerEvents;
  std::vector<PointerEvent> drags;

  unsigned HandledEvents() const override { return mask; }
  void OnPointerEnter(PointerEvent& e) override { Write("enter", e); }
  void OnPointerExit(PointerEvent& e) override { Write("exit", e); }
  void OnPointerDown(PointerEvent& e) override { Write("down", e); }
  void OnPointerUp(PointerEvent& e) override { Write("up", e); }
  void OnPointerClick(PointerEvent& e) override { Write("click", e); }
  void OnBeginDrag(PointerEvent& e) override { Write("begin drag", e); }
  // Copies the event, because the system goes on using the same one for the pointer's next step.
  void OnDrag(PointerEvent& e) override { drags.push_back(e); }
  void OnEndDrag(PointerEvent& e) override { Write("end drag", e); }
  void OnScroll(PointerEvent& e) override { Write("scroll", e); }
  void OnSelect() override { log->push_back(Name() + " select"); }
  void OnDeselect() override { log->push_back(Name() + " deselect"); }
  void OnSubmit() override { log->push_back(Name() + " submit"); }

 private:
  void Write(const char* kind, const PointerEvent& e) {
    log->push_back(Name() + " " + kind + (e.button ? " b" + std::to_string(e.button) : ""));
  }
};

// Takes drags but no clicks, like a key that a finger can slide off.
constexpr unsigned kKeyEvents =
    PointerEventMask({PointerEventKind::Enter, PointerEventKind::Exit, PointerEventKind::Down, PointerEventKind::Up,
                      PointerEventKind::BeginDrag, PointerEventKind::Drag, PointerEventKind::EndDrag});
// Takes clicks but no drags, so a pointer moving over such a node never starts a drag there.
constexpr unsigned kButtonEvents =
    PointerEventMask({PointerEventKind::Enter, PointerEventKind::Exit, PointerEventKind::Down, PointerEventKind::Up,
                      PointerEventKind::Click});
// Without enter and exit, which keeps the logs of cases about pressing short.
constexpr unsigned kPressEvents =
    PointerEventMask({PointerEventKind::Down, PointerEventKind::Up, PointerEventKind::Click});

// A 1080 × 1920 overlay canvas: local (0, 0) is screen (540, 960).
NodeBuilder Screen() {
  NodeBuilder canvas(Node::Create("UI"));
  canvas.Add<Canvas>();
  canvas.Add<CanvasScaler>();
  return canvas;
}

// Can be called more than once for a node; each call adds another Recorder with its own log and
// mask.
Recorder& Record(NodeBuilder node, Log& log, unsigned mask) {
  auto& recorder = node.Add<Recorder>();
  recorder.log = &log;
  recorder.mask = mask;
  return recorder;
}

// A button whose clicks land in the log as "<name> onClick".
NodeBuilder LoggedButton(NodeBuilder parent, const std::string& name, Log& log, std::vector<Subscription>& keep) {
  auto button = parent.Child(name).Image(Color::White()).Button();
  // The name is copied into the callback, while the log is held by reference and must outlive the
  // subscription. The caller keeps the subscription in its list.
  keep.push_back(button.Get<Button>()->onClick.Subscribe([&log, name] { log.push_back(name + " onClick"); }));
  return button;
}

struct Step {
  enum Kind { Down, Move, Up } kind;
  Vec2 at;
  // Pointer 0 is a finger; mouse buttons have ids from Input::MousePointerId.
  int pointer = 0;
};

// One row of the table: build fills an empty canvas, the steps are played in turn, and the log
// must then equal expected from first entry to last.
struct EventCase {
  const char* name;
  std::function<void(NodeBuilder&, Log&, std::vector<Subscription>&)> build;
  std::vector<Step> steps;
  Log expected;
};

TEST(EventSystemTest, PointerActionsGiveTheseHandlerCalls) {
  const Vec2 centre{540, 960};
  // A covers x 240 to 440 and B x 640 to 840, both y 860 to 1060, with a gap between them.
  auto keys = [](NodeBuilder& ui, Log& log, std::vector<Subscription>&) {
    Record(ui.Child("A").Position(-200, 0).Size(200, 200).Image(Color::White()), log, kKeyEvents);
    Record(ui.Child("B").Position(200, 0).Size(200, 200).Image(Color::White()), log, kKeyEvents);
  };
  // The same places as the keys, but with recorders that click and do not drag.
  auto twoButtons = [](NodeBuilder& ui, Log& log, std::vector<Subscription>&) {
    Record(ui.Child("A").Position(-200, 0).Size(200, 200).Image(Color::White()), log, kButtonEvents);
    Record(ui.Child("B").Position(200, 0).Size(200, 200).Image(Color::White()), log, kButtonEvents);
  };
  // The list's top edge is at y 1360 and the item lies 400 below it, so the screen centre falls on
  // the item. The item takes presses but not drags; a drag that starts on it therefore goes up to
  // the list.
  auto scrollList = [](NodeBuilder& ui, Log& log, std::vector<Subscription>& keep) {
    auto list = ui.Child("List").Size(600, 800).Image(Color::White());
    list.Add<RectMask>();
    auto& scroll = list.Add<ScrollRect>();
    Record(list, log, PointerEventMask({PointerEventKind::BeginDrag, PointerEventKind::EndDrag}));
    auto content = list.Child("Content").Anchor(AnchorPreset::Top).Pivot(0.5f, 1).Size(600, 2000);
    scroll.content = content.GetNode();
    auto item = LoggedButton(content, "Item", log, keep).Anchor(AnchorPreset::Top, {0, -400}).Size(600, 200);
    Record(item, log, kPressEvents);
  };
  // Front covers Back exactly, so the group's two flags alone decide which of them, if either, is
  // clicked.
  auto underGroup = [](bool blocks, bool interactable) {
    return [=](NodeBuilder& ui, Log& log, std::vector<Subscription>& keep) {
      LoggedButton(ui, "Back", log, keep).Size(400, 200);
      auto group = ui.Child("Overlay").Stretch().Group(1, interactable, blocks);
      LoggedButton(group, "Front", log, keep).Size(400, 200);
    };
  };
  auto masked = [](NodeBuilder& ui, Log& log, std::vector<Subscription>& keep) {
    LoggedButton(ui, "Floor", log, keep).Stretch();
    // The mask lets x 440 to 640 through while the item reaches from 240 to 840. A tap at x 740 is
    // on the item's rectangle but outside the mask, and lands on the floor.
    auto mask = ui.Child("Mask").Size(200, 200);
    mask.Add<RectMask>();
    LoggedButton(mask, "Item", log, keep).Size(600, 200);  // sticks out 200 on each side
  };
  auto catcher = [](NodeBuilder& ui, Log& log, std::vector<Subscription>& keep) {
    LoggedButton(ui, "Button", log, keep).Size(400, 200);
    // Fully transparent, yet it takes hits: colour plays no part in the hit test.
    ui.Child("Catcher").Stretch().Image(Color::Clear());
  };
  auto labelOver = [](bool target) {
    return [=](NodeBuilder& ui, Log& log, std::vector<Subscription>& keep) {
      LoggedButton(ui, "Button", log, keep).Size(400, 200);
      ui.Child("Label").Size(400, 200).Label("Play", 40).Touchable(target);
    };
  };
  auto buttonWithRecorder = [](NodeBuilder& ui, Log& log, std::vector<Subscription>& keep) {
    // The button is added before the recorder, so on a click its onClick entry stands ahead of the
    // recorder's own.
    Record(LoggedButton(ui, "Item", log, keep).Size(400, 200), log, kPressEvents);
  };

  // The centres of A and B in the first two layouts.
  const Vec2 a{340, 960}, b{740, 960};
  // In the slide, 20 pixels pass the threshold of 10 and A begins a drag. A holds both press and
  // drag, so its up waits for the lift, over B. In the scroll view the drag belongs to the list
  // instead, so the item gets its up as soon as the drag begins and no click follows.
  const EventCase cases[] = {
      {"slide from key A onto key B",
       keys,
       {{Step::Down, a}, {Step::Move, a + Vec2{20, 0}}, {Step::Move, b}, {Step::Up, b}},
       {"A enter", "A down", "A begin drag", "A exit", "B enter", "A up", "A end drag", "B exit"}},
      {"a tap under the drag threshold still clicks",
       twoButtons,
       {{Step::Down, a}, {Step::Move, a + Vec2{6, 0}}, {Step::Up, a + Vec2{6, 0}}},
       {"A enter", "A down", "A up", "A click", "A exit"}},
      {"released on another button: no click on either",
       twoButtons,
       {{Step::Down, a}, {Step::Up, b}},
       {"A enter", "A down", "A exit", "B enter", "A up", "B exit"}},
      {"a drag over a button in a scroll view scrolls and does not click",
       scrollList,
       {{Step::Down, centre},
        {Step::Move, centre + Vec2{0, 40}},
        {Step::Move, centre + Vec2{0, 200}},
        {Step::Up, centre + Vec2{0, 200}}},
       {"Item down", "List begin drag", "Item up", "List end drag"}},
      {"a group not blocking raycasts lets the tap through",
       underGroup(false, true),
       {{Step::Down, centre}, {Step::Up, centre}},
       {"Back onClick"}},
      {"a group not interactable leaves its buttons deaf",
       underGroup(true, false),
       {{Step::Down, centre}, {Step::Up, centre}},
       {}},
      {"a mask clips hits outside it",
       masked,
       {{Step::Down, centre + Vec2{200, 0}}, {Step::Up, centre + Vec2{200, 0}}},
       {"Floor onClick"}},
      {"inside the mask the masked button is hit",
       masked,
       {{Step::Down, centre}, {Step::Up, centre}},
       {"Item onClick"}},
      {"a full-screen raycast-target image swallows taps", catcher, {{Step::Down, centre}, {Step::Up, centre}}, {}},
      {"a label that is no raycast target passes the tap",
       labelOver(false),
       {{Step::Down, centre}, {Step::Up, centre}},
       {"Button onClick"}},
      {"a label that is a raycast target takes it", labelOver(true), {{Step::Down, centre}, {Step::Up, centre}}, {}},
      {"a right-button click arrives with its number; a button ignores it",
       buttonWithRecorder,
       {{Step::Down, centre, Input::MousePointerId(1)}, {Step::Up, centre, Input::MousePointerId(1)}},
       {"Item down b1", "Item up b1", "Item click b1"}},
      {"a left-button click clicks the button",
       buttonWithRecorder,
       {{Step::Down, centre, Input::MousePointerId(0)}, {Step::Up, centre, Input::MousePointerId(0)}},
       {"Item down", "Item up", "Item onClick", "Item click"}},
      {"two fingers, each on its own button",
       twoButtons,
       {{Step::Down, a, 0}, {Step::Down, b, 1}, {Step::Up, b, 1}, {Step::Up, a, 0}},
       {"A enter", "A down", "B enter", "B down", "B up", "B click", "B exit", "A up", "A click", "A exit"}},
      {"the mouse hovers without pressing",
       twoButtons,
       {{Step::Move, a, Input::MousePointerId(0)}, {Step::Move, b, Input::MousePointerId(0)}},
       {"A enter", "A exit", "B enter"}},
  };
  for (const auto& c : cases) {
    // A new harness for each case, so hover, presses and selection from one row do not reach the
    // next.
    Harness harness;
    Log log;
    std::vector<Subscription> keep;
    auto ui = Screen();
    c.build(ui, log, keep);
    harness.Frame();
    for (const Step& step : c.steps) {
      if (step.kind == Step::Down) harness.PointerDown(step.at, step.pointer);
      if (step.kind == Step::Move) harness.PointerMove(step.at, step.pointer);
      if (step.kind == Step::Up) harness.PointerUp(step.at, step.pointer);
    }
    EXPECT_EQ(log, c.expected) << c.name;
  }
}

// Pointer id 3 is a finger, so its button number is 0.
TEST(EventSystemTest, EventsCarryPointerIdButtonPositionsAndDelta) {
  Harness harness;
  Log log;
  auto ui = Screen();
  auto& key = Record(ui.Child("Key").Size(400, 400).Image(Color::White()), log, kKeyEvents);
  harness.Frame();
  harness.PointerDown({500, 900}, 3);
  // A move of 30 passes the threshold of 10 and counts as the first drag, which is why two moves
  // give two drags.
  harness.PointerMove({530, 900}, 3);
  harness.PointerMove({530, 940}, 3);
  ASSERT_EQ(key.drags.size(), 2u);
  const PointerEvent& last = key.drags.back();
  EXPECT_EQ(last.pointerId, 3);
  EXPECT_EQ(last.button, 0);
  EXPECT_EQ(last.position, (Vec2{530, 940}));
  EXPECT_EQ(last.pressPosition, (Vec2{500, 900}));
  // The delta runs from the previous position, 900 to 940, while the press position keeps its
  // first value throughout the drag.
  EXPECT_EQ(last.delta, (Vec2{0, 40}));
  EXPECT_TRUE(last.dragging);
  EXPECT_EQ(last.pressTarget, &key.GetNode());
  EXPECT_EQ(last.dragTarget, &key.GetNode());
}

TEST(EventSystemTest, HitsFollowTheDrawOrderOfCanvasesAndItsRunTimeChanges) {
  Harness harness;
  // Layers named later are drawn above earlier ones, whatever the sorting orders inside them.
  SortingLayers::Define({"Default", "Tutorial"});
  auto ui = Screen();
  auto low = ui.Child("Low").Stretch().Canvas(5);
  low.Child("Panel").Size(400, 400).Image(Color::White());
  auto high = ui.Child("High").Stretch().Canvas(1);
  high.Child("Panel").Size(400, 400).Image(Color::White());
  harness.Frame();
  const Vec2 centre{540, 960};
  EXPECT_EQ(EventSystem::Main().TopHit(centre)->Path(), "UI/Low/Panel");  // sorting order 5 above 1
  // No frame runs between this change and the next query: the draw order is worked out afresh for
  // each hit test.
  high.Get<Canvas>()->sortingLayerName = "Tutorial";
  EXPECT_EQ(EventSystem::Main().TopHit(centre)->Path(), "UI/High/Panel");
  const auto hits = EventSystem::Main().RaycastAll(centre);
  ASSERT_EQ(hits.size(), 2u);
  // The covered panel is still listed, second, as RaycastAll gives every hit from the top down.
  EXPECT_EQ(hits[1].node->Path(), "UI/Low/Panel");
  high.GetNode().Find("Panel")->SetActive(false);
  EXPECT_EQ(EventSystem::Main().TopHit(centre)->Path(), "UI/Low/Panel");
  // Disabling the image alone is enough to stop hits, though its node stays active.
  low.GetNode().Find("Panel")->GetComponent<Image>()->SetEnabled(false);
  EXPECT_EQ(EventSystem::Main().TopHit(centre), nullptr);
}

TEST(EventSystemTest, ATurnedCardIsHitInsideItsProjectedQuadOnly) {
  Harness harness;
  auto ui = Screen();
  ui.Child("Card").Size(240, 360).Rotation({0, 60, 0}).Image(Color::White()).Button();
  harness.Frame();
  // Turned 60° about y, the card shows half its width: 120 pixels, 60 each side of the centre.
  struct Case {
    float dx;
    bool hit;
  };
  for (const Case c : {Case{0, true}, Case{50, true}, Case{-50, true}, Case{80, false}, Case{-80, false}}) {
    // The point lies 150 above the centre, inside the card's half height of 180, so only dx
    // decides. The unturned card would reach 120 to each side and would hold the points at 80.
    const bool hit = EventSystem::Main().TopHit({540 + c.dx, 960 + 150}) != nullptr;
    EXPECT_EQ(hit, c.hit) << c.dx;
  }
}

// A small mark takes hits in its touch area, grown about its centre; a side
// already longer than the least keeps its length.
TEST(EventSystemTest, ASmallMarkTakesHitsInItsTouchAreaAndNoFurther) {
  Harness harness;
  auto ui = Screen();
  // 60 grows to 144, which is 72 to each side of the centre: 70 away still hits and 75 misses.
  ui.Child("Help").Size(60, 60).Image(Color::White()).TouchArea(144, 144).Button();
  // The bar is centred at y 560. Its width of 300 exceeds 144 and stays, so it ends 150 from the
  // centre, between the points at 140 and 155. Its height grows to 72 each way.
  ui.Child("Bar").Anchor(AnchorPreset::Center, {0, -400}).Size(300, 60).Image(Color::White()).TouchArea(144, 144);
  harness.Frame();
  struct Case {
    Vec2 at;
    const char* hit;  // "" for nothing
  };
  // The point 70 off on both axes also hits, so the touch area is a rectangle and not a circle.
  const Case cases[] = {
      {{540, 960}, "UI/Help"},           {{540 + 50, 960}, "UI/Help"}, {{540, 960 - 70}, "UI/Help"},
      {{540 - 70, 960 + 70}, "UI/Help"}, {{540 + 75, 960}, ""},        {{540, 960 + 75}, ""},
      {{540 + 140, 560 + 70}, "UI/Bar"}, {{540 + 155, 560}, ""},       {{540, 560 - 75}, ""},
  };
  for (const Case& c : cases) {
    Node* hit = EventSystem::Main().TopHit(c.at);
    EXPECT_EQ(hit != nullptr ? hit->Path() : "", c.hit) << c.at.x << "," << c.at.y;
  }
}

TEST(EventSystemTest, APressSelectsAndAPressOnNothingSelectableDeselects) {
  Harness harness;
  Log log;
  auto ui = Screen();
  auto button = ui.Child("Button").Size(200, 200).Image(Color::White()).Button();
  Record(button, log, PointerEventMask({PointerEventKind::Select, PointerEventKind::Deselect}));
  // It has an image to hit but nothing that takes Select, neither itself nor its parent, so a
  // press on it clears the selection.
  ui.Child("Plain").Position(0, 500).Size(200, 200).Image(Color::White());
  harness.Frame();
  harness.PointerDown({540, 960});
  harness.PointerUp({540, 960});
  EXPECT_EQ(EventSystem::Main().Selected(), &button.GetNode());
  harness.PointerDown({540, 1460});
  harness.PointerUp({540, 1460});
  EXPECT_EQ(EventSystem::Main().Selected(), nullptr);
  // The second press adds only the deselect, since there is no new object to select.
  EXPECT_EQ(log, (Log{"Button select", "Button deselect"}));
  // Submitting sends to the node itself.
  Log submits;
  // A second recorder on the same node with a log of its own; the first one's mask leaves Submit
  // out, so its log stays as checked above.
  auto& recorder = Record(button, submits, PointerEventMask({PointerEventKind::Submit}));
  EventSystem::Main().SendSubmit(recorder.GetNode());
  EXPECT_EQ(submits, (Log{"Button submit"}));
}

TEST(EventSystemTest, ASimulatedClickIsAnEnterThenASubmit) {
  Harness harness;
  Log log;
  std::vector<Subscription> keep;
  auto ui = Screen();
  auto ok = LoggedButton(ui, "Ok", log, keep).Size(300, 150);
  Record(ok, log, PointerEventMask({PointerEventKind::Enter, PointerEventKind::Submit}));
  harness.Frame();
  ok.Get<Button>()->SimulateClick();
  // No down, up or click event appears. The button answers the submit by raising onClick, and
  // stands before the recorder among the node's components, hence the order of the last two
  // entries.
  EXPECT_EQ(log, (Log{"Ok enter", "Ok onClick", "Ok submit"}));
}

TEST(EventSystemTest, ANodeDestroyedWhilePressedTakesNothingMore) {
  Harness harness;
  Log log;
  auto ui = Screen();
  auto key = ui.Child("Key").Size(200, 200).Image(Color::White());
  // Takes each kind of event, so anything sent after the destruction would show in the log.
  Record(key, log, kAllPointerEvents);
  harness.Frame();
  harness.PointerDown({540, 960});
  // Destroyed in the middle of a press, while the system remembers the node as pressed, hovered
  // and draggable. Those references turn empty, so the move and the release find no receiver, and
  // not even an exit is sent.
  Object::DestroyImmediate(&key.GetNode());
  harness.PointerMove({600, 960});
  harness.PointerUp({600, 960});
  EXPECT_EQ(log, (Log{"Key enter", "Key down"}));
}

TEST(EventSystemTest, AnInactiveOrDisabledSystemSendsNothing) {
  Harness harness;
  Log log;
  auto ui = Screen();
  Record(ui.Child("Key").Size(200, 200).Image(Color::White()), log, kPressEvents);
  harness.Frame();
  // The flag belongs to the shared system and not to this canvas; it stays off until it is set
  // again or Reset runs.
  EventSystem::Main().enabled = false;
  harness.PointerDown({540, 960});
  harness.PointerUp({540, 960});
  // Process returns before it looks at the actions, so no pointer state is made for the press
  // either.
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace Engine
