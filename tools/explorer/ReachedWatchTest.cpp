#include "tools/explorer/ReachedWatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/core/Clock.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/NodeBuilder.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Tools::Explorer {
namespace {

constexpr const char* kFlash = "UI/Dialogs/Tests/Flash";

// A dialog that opens and closes in the frames of one drag, between two looks of the walk's own, is reached
// once, at the frame it first shows.
TEST(ReachedWatchTest, ADialogThatOpensAndClosesBetweenTwoLooksIsReached) {
  Game::UiTestBed bed;
  Engine::TemplateRegistry::Main().Register(kFlash, [](Engine::NodeBuilder& root) {
    root.Stretch();
    root.Add<Game::BaseDialog>();
  });
  const Screens screens;
  std::vector<std::string> reached;
  ReachedWatch watch(screens, [&](const std::string& path) { reached.push_back(path); });
  watch.Follow(bed.Harness.Loop());
  watch.Look();
  ASSERT_TRUE(reached.empty()) << "nothing shows yet";

  // Opened and closed again by the time the drag ends.
  Engine::Tweens::DelayedCall(0.05F, [&] {
    auto parameters = std::make_shared<Game::BaseDialogParams>();
    parameters->AssetName = kFlash;
    bed.UI.ShowDialog(parameters);
  });
  Engine::Tweens::DelayedCall(0.3F, [&] {
    for (const int layer : bed.UI.DialogSortOrder()) {
      if (Game::BaseDialog* dialog = bed.UI.CurrentlyDisplayedDialog(layer)) dialog->Close();
    }
  });
  bed.Harness.Drag(Engine::Vec2(100, 100), Engine::Vec2(100, 600), 0.5);
  bed.Harness.Frame(10);
  ASSERT_FALSE(screens.DialogOnTop()) << "closed again";
  watch.Look();
  EXPECT_EQ(reached, std::vector<std::string>{kFlash});
}

// What a busy overlay over the game hides is reached once a frame shows it without the overlay.
TEST(ReachedWatchTest, WhatALoadingScreenHidesIsReachedOnceItGoes) {
  Game::UiTestBed bed;
  Engine::TemplateRegistry::Main().Register(kFlash, [](Engine::NodeBuilder& root) {
    root.Stretch();
    root.Add<Game::BaseDialog>();
  });
  const Screens screens;
  std::vector<std::string> reached;
  ReachedWatch watch(screens, [&](const std::string& path) { reached.push_back(path); });
  watch.Follow(bed.Harness.Loop());
  Engine::Node& overlay = Engine::NodeBuilder(*bed.Bindings.UI.SystemCanvas)
                              .Child("Overlay")
                              .Stretch()
                              .Add<Game::LoadingScreen>()
                              .GetNode();
  auto parameters = std::make_shared<Game::BaseDialogParams>();
  parameters->AssetName = kFlash;
  bed.UI.ShowDialog(parameters);
  bed.Harness.Frame(10);
  ASSERT_TRUE(screens.DialogOnTop());
  EXPECT_TRUE(reached.empty()) << "under the overlay";
  Engine::Object::Destroy(&overlay);
  bed.Harness.Frame(2);
  EXPECT_EQ(reached, std::vector<std::string>{kFlash});
}

// A dialog that fades its panel in and writes its words a moment after it opens is handed on at its first rest,
// as the checks read it: by then its panel is opaque and its words are in. One that pulses for ever is handed on
// once it has shown for as long as the checks wait, and one gone before either never is.
TEST(ReachedWatchTest, ADialogReachedIsHandedOnAtItsFirstRest) {
  constexpr double kRestAtMost = 3;
  struct Case {
    const char* name;
    bool pulses;
    bool closesAtOnce;
    int handedOn;  // times
  };
  const Case cases[] = {
      {"fades in and writes its words", false, false, 1},
      {"pulses for ever", true, false, 1},
      {"closes before it rests", false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game::UiTestBed bed;
    Engine::TemplateRegistry::Main().Register(kFlash, [](Engine::NodeBuilder& root) {
      root.Stretch();
      root.Add<Game::BaseDialog>();
      Engine::NodeBuilder card = root.Child("Panel").Size(600, 400).Panel(Engine::Color::White(), 20);
      card.Add<Engine::CanvasGroup>().alpha = 0;
      card.Child("Title").Size(500, 80).Label("", 40, Engine::Color::Black());
    });
    Engine::Ref<Engine::CanvasGroup> panel;
    Engine::Ref<Engine::Label> title;
    const Screens screens;
    struct Seen {
      std::string path;
      float alpha;
      std::string words;
      double at;
    };
    std::vector<Seen> handedOn;
    ReachedWatch watch(screens, [](const std::string&) {});
    watch.Follow(
        bed.Harness.Loop(), [&bed]() -> const Engine::DrawList& { return bed.Harness.Shown(); },
        [&](const std::string& path) {
          handedOn.push_back(
              {path, panel ? panel->alpha : -1, title ? title->Text() : "", Engine::Clock::Main().Time()});
        },
        kRestAtMost);
    auto parameters = std::make_shared<Game::BaseDialogParams>();
    parameters->AssetName = kFlash;
    bed.UI.ShowDialog(parameters);
    bed.Harness.Frame();
    for (Game::BaseDialog* dialog : bed.Bindings.UI.Root->GetComponentsInChildren<Game::BaseDialog>()) {
      panel = Engine::Ref<Engine::CanvasGroup>(*dialog->GetNode().Find("Panel")->GetComponent<Engine::CanvasGroup>());
      title = Engine::Ref<Engine::Label>(*dialog->GetNode().Find("Panel/Title")->GetComponent<Engine::Label>());
    }
    ASSERT_TRUE(panel);
    const double shownAt = Engine::Clock::Main().Time();
    Engine::Tween fade =
        Engine::Tweens::To<float>([&] { return panel->alpha; }, [&](float alpha) { panel->alpha = alpha; }, 1, 0.4F);
    if (c.pulses) fade.SetLoops(-1, Engine::LoopType::Yoyo);
    Engine::Tweens::DelayedCall(0.2F, [&] {
      if (title) title->SetText("Words");
    });
    if (c.closesAtOnce) {
      Engine::Tweens::DelayedCall(0.1F, [&] {
        fade.Kill();
        for (const int layer : bed.UI.DialogSortOrder()) {
          if (Game::BaseDialog* dialog = bed.UI.CurrentlyDisplayedDialog(layer)) dialog->Close();
        }
      });
    }
    bed.Harness.Advance(kRestAtMost + 1);
    Engine::Tweens::KillAll();
    ASSERT_EQ(handedOn.size(), static_cast<std::size_t>(c.handedOn));
    if (handedOn.empty()) continue;
    EXPECT_EQ(handedOn[0].path, kFlash);
    if (c.pulses) {
      EXPECT_GE(handedOn[0].at - shownAt, kRestAtMost - 0.1) << "handed on once the checks' wait is over";
    } else {
      EXPECT_EQ(handedOn[0].alpha, 1) << "its panel faded in";
      EXPECT_EQ(handedOn[0].words, "Words") << "its words written";
    }
  }
}

}  // namespace
}  // namespace Vevidu::Tools::Explorer
