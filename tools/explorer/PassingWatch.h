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

namespace Vevidu::Tools::Explorer {

// How long each thing that passes over a screen (a won reward's icon, a toast,
// a fly-up) has shown, frame by frame: one still shown past its time was left
// behind, and what it covers stays covered. A node counts from the frame it
// first shows on the screen until a frame shows it no more (gone, faded out or
// slid off), so one shown again later counts anew: it sees every frame the
// loop runs, whoever steps it (a drag's, a tap's), so no such frame between
// two showings goes unseen. A frame's draw list costs its making: while
// nothing passing shows, a frame each quarter of a second is looked at; while
// one does, every frame.
class PassingWatch {
 public:
  // The seconds a node drawn at this path may show, none for one that may stay; asked once a path.
  using TimeOf = std::function<std::optional<double>(const std::string& nodePath)>;
  // A node shown past its time.
  struct LeftBehind {
    std::string node;  // its path
    double seconds;    // how long it showed before it was found
    double limit;
  };

  explicit PassingWatch(TimeOf timeOf) : timeOf_(std::move(timeOf)) {}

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
    double limit;
    bool found = false;
    bool seen = false;
  };
  static constexpr int kFramesBetweenLooks = 15;

  void Look(const Engine::DrawList& shown, double now);
  const std::optional<double>& TimeAt(const std::string& nodePath);
  void Track(const Engine::DrawItem& item, double limit, double now);

  TimeOf timeOf_;
  std::unordered_map<std::string, std::optional<double>> timeOfPath_;
  std::vector<Showing> showing_;
  std::vector<LeftBehind> found_;
  int framesSinceALook_ = 0;
  Engine::Subscription eachFrame_;
};

}  // namespace Vevidu::Tools::Explorer
