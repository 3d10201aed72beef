#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/app/FrameLoop.h"
#include "engine/core/Signal.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/test/ScreenCheckTable.h"

namespace Vevidu::Tools::Explorer {

// How long each thing that passes over a screen (a won reward's icon, a toast,
// a fly-up) has shown, frame by frame: one still shown past its time was left
// behind, and what it covers stays covered. A node counts from the frame it
// first shows on the screen until a frame shows it no more (gone, faded out or
// slid off), so one shown again later counts anew: it sees every frame the
// loop runs, whoever steps it (a drag's, a tap's), so no such frame between
// two showings goes unseen. One that stays by design while its tutorial step
// runs (a hand that waits for its tap) was left behind once it shows in a
// frame of another step, or of none; one first shown while no step runs, at once. A frame's draw list costs its making:
// while nothing passing shows, a frame each quarter of a second is looked at;
// while one does, every frame.
class PassingWatch {
 public:
  using Passes = Engine::ScreenCheckTable::Passes;
  // How long a node drawn at this path may show, none for one that may stay; asked once a path.
  using TimeOf = std::function<std::optional<Passes>(const std::string& nodePath)>;
  // The tutorial step running now, "" for none.
  using StepNow = std::function<std::string()>;
  // A node shown past its time.
  struct LeftBehind {
    std::string node;             // its path
    double seconds;               // how long it showed before it was found
    std::optional<double> limit;  // none: it showed on past its tutorial step
    bool inNoStep = false;        // it goes with a tutorial step and showed while none ran
  };

  explicit PassingWatch(
      TimeOf timeOf, StepNow stepNow = [] { return std::string(); })
      : timeOf_(std::move(timeOf)), stepNow_(std::move(stepNow)) {}

  using Shown = std::function<const Engine::DrawList&()>;
  // Sees each frame `loop` runs from now on at its end, on the game's clock, while the watch lives.
  void Follow(Engine::FrameLoop& loop, Shown shown);
  // The frame shown at `now`, seconds of game clock; `shown` makes its draw list, when it is looked at.
  void See(const Shown& shown, double now);
  // Each node found past its time since the last call, once each.
  std::vector<LeftBehind> Take();

 private:
  struct Showing {
    Engine::Ref<Engine::Node> node;
    double since;
    Passes limit;
    std::string step;  // the tutorial step it first showed in, for one that goes with its step
    bool found = false;
    bool seen = false;
  };
  static constexpr int kFramesBetweenLooks = 15;

  void Look(const Engine::DrawList& shown, double now);
  const std::optional<Passes>& TimeAt(const std::string& nodePath);
  void Track(const Engine::DrawItem& item, const Passes& limit, double now);
  // Whether a showing is past its time, or past its tutorial step.
  bool Past(const Showing& showing, double now) const;

  TimeOf timeOf_;
  StepNow stepNow_;
  std::unordered_map<std::string, std::optional<Passes>> timeOfPath_;
  std::vector<Showing> showing_;
  std::vector<LeftBehind> found_;
  int framesSinceALook_ = 0;
  Engine::Subscription eachFrame_;
};

}  // namespace Vevidu::Tools::Explorer
