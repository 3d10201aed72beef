/*
 * Runs the engine in a test without a window or real time. Construction resets the shared
 * services, sets a fixed device, language and network, and creates a frame loop on a virtual clock
 * with its own data directory. Tests then step frames, feed pointer and key input, look up nodes
 * by glob and read back text, pixels, sounds or haptics. The input helpers run frames themselves,
 * so their effect can be checked as soon as they return. Destruction resets the services again, so
 * nothing carries over to the next test.
 */
#include "engine/test/Harness.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/anim/Tweens.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Console.h"
#include "engine/core/Dispatcher.h"
#include "engine/device/App.h"
#include "engine/device/EngineLocales.h"
#include "engine/device/Files.h"
#include "engine/device/MuteSwitchDetector.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/scene/AddressableStore.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/scene/World.h"
#include "engine/text/Fonts.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScreenKeyboard.h"
#include "engine/ui/SortingLayers.h"

namespace Engine {

namespace {

// Parents come before their children, and inactive nodes are matched too.
void CollectMatches(Node& node, const std::string& glob, std::vector<Node*>& out) {
  if (NodeQuery::Matches(node.Path(), glob)) out.push_back(&node);
  for (Node* child : node.Children()) CollectMatches(*child, glob, out);
}

// Writes one line per node, indented two spaces a level, such as "  Panel {Image} @80,640
// 920x640". With activeOnly an inactive node is left out together with everything below it.
void DumpNode(const Node& node, int depth, bool activeOnly, std::ostringstream& out) {
  if (activeOnly && !node.ActiveSelf()) return;
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << node.Name();
  if (!node.ActiveSelf()) out << " [inactive]";
  const auto components = node.Components();
  if (!components.empty()) {
    out << " {";
    for (std::size_t i = 0; i < components.size(); ++i) {
      out << (i ? ", " : "") << components[i]->TypeName();
      if (!components[i]->Enabled()) out << " (disabled)";
    }
    out << "}";
  }
  const NodeQuery self({const_cast<Node*>(&node)}, nullptr);
  const Rect r = self.ScreenRect();
  out << " @" << std::lround(r.x) << "," << std::lround(r.y) << " " << std::lround(r.width) << "x"
      << std::lround(r.height) << "\n";
  for (const Node* child : node.Children()) DumpNode(*child, depth + 1, activeOnly, out);
}

}  // namespace

// The world goes first, so that destroy hooks still run against services that have not been reset
// yet.
void Harness::ResetEngine() {
  World::Main().Reset();
  Tweens::Main().Reset();
  RoutineScheduler::Main().Reset();
  Dispatcher::Main().Reset();
  // The thread that resets the engine is the one that will step it, so it is named as the main
  // thread.
  Dispatcher::Main().SetMainThread(std::this_thread::get_id());
  Clock::Main().Reset();
  SceneManager::Main().Reset();
  Assets::Main().Reset();
  TemplateRegistry::Main().Reset();
  SortingLayers::Reset();
  Screen::Reset();
  App::Reset();
  Prefs::Device().Open({});
  Input::Main().Reset();
  EventSystem::Main().Reset();
  Audio::Main().Reset();
  Engine::Haptics::Reset();
  EngineLocales::Reset();
  Fonts::Reset();
  ScreenKeyboard::Reset();
  Prefs::PlatformShared().Open({});
  Console::Reset();
  AddressableStore::Main().Reset();
}

Harness::Harness(HarnessConfig config) : config_(std::move(config)) {
  // Has to precede the settings below, which it would otherwise wipe.
  ResetEngine();
  App::SetDevice(DeviceInfo{"Test Device", "Test OS 1.0", 8, 2000, 4096, 1024});
  App::SetPreferredLocales(std::vector<std::string>{"en-US"});
  App::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
  App::SetUrlOpener([this](std::string_view url) { openedUrls_.emplace_back(url); });
  const auto start = config_.utcStart;
  // Wall-clock time follows the virtual clock: after 90 stepped seconds it reads the start plus 90
  // s. utcOffset_ is read at each call, so a later change to it takes effect at once.
  Clock::Main().SetUtcSource([this, start] {
    const auto elapsed = std::chrono::duration<double>(Clock::Main().RealtimeSinceStartupPrecise());
    return start + utcOffset_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
  });
  if (!config_.assets.empty()) Assets::Main().AddRoot(config_.assets);
  FrameLoopConfig loopConfig;
  loopConfig.backend = config_.raster ? FrameLoopConfig::Backend::Software : FrameLoopConfig::Backend::Null;
  loopConfig.width = config_.width;
  loopConfig.height = config_.height;
  loopConfig.virtualClock = true;
  loopConfig.fixedDelta = config_.fixedDelta;
  // With the process id this gives every harness its own directory, both within one test program
  // and between programs running side by side.
  static int harnessCount = 0;
  dataDirectory_ = std::filesystem::temp_directory_path() /
                   ("vevidu-harness-" + std::to_string(getpid()) + "-" + std::to_string(++harnessCount));
  loopConfig.dataDirectory = dataDirectory_;
  loopConfig.persistentPrefs = false;
  loopConfig.audio = AudioOutput::Recording;
  loop_ = std::make_unique<FrameLoop>(loopConfig);
}

Harness::~Harness() {
  // The loop goes before the services it runs on are reset, so destroy hooks in that reset find no
  // loop.
  loop_.reset();
  ResetEngine();
  std::error_code error;
  // The overload with an error code, because a failed removal must not throw out of a destructor.
  std::filesystem::remove_all(dataDirectory_, error);
}

void Harness::Frame(int count) {
  for (int i = 0; i < count; ++i) loop_->Step();
}

void Harness::Advance(double seconds) {
  // The small margin absorbs rounding. Ten steps of 0.1 add up to 0.9999999999999999, which
  // without it would cost an eleventh frame for one second. A span that is no multiple of the step
  // is rounded up: 0.25 s at 0.1 takes three frames.
  const double until = Clock::Main().RealtimeSinceStartupPrecise() + seconds - 1e-9;
  while (Clock::Main().RealtimeSinceStartupPrecise() < until) Frame();
}

NodeQuery Harness::Find(std::string_view glob) const {
  std::vector<Node*> nodes;
  const std::string pattern(glob);
  for (Node* root : World::Main().Roots()) CollectMatches(*root, pattern, nodes);
  // The nodes are a snapshot of this moment, while the draw list is fetched whenever the query
  // asks for it. Both are held by plain pointer, so look nodes up again after a frame that may
  // destroy them, and do not keep a query longer than the harness.
  return NodeQuery(std::move(nodes), [loop = loop_.get()] { return &loop->LastDrawList(); });
}

bool Harness::Click(std::string_view glob) {
  const auto query = Find(glob);
  if (!query.Exists()) return false;
  auto* button = query.One().GetComponentInChildren<Button>();
  if (!button) return false;
  bool clicked = false;
  // Listens along with the game's own handlers, so the result says whether onClick really fired
  // and not just that a button was found. No pointer is involved: a covered button can be clicked
  // this way, unlike with Tap.
  auto subscription = button->onClick.Subscribe([&] { clicked = true; });
  button->SimulateClick();
  return clicked;
}

bool Harness::Tap(std::string_view glob) {
  const auto query = Find(glob);
  if (!query.Exists()) return false;
  Node& target = query.One();
  const Vec2 centre = query.ScreenRect().Center();
  Node* hit = EventSystem::Main().TopHit(centre);
  // The topmost node at the centre must be the target or lie inside it. When something else covers
  // it, no input is sent at all.
  if (!hit || (hit != &target && !hit->IsChildOf(target))) return false;
  PointerDown(centre);
  PointerUp(centre);
  // Means that the touch was delivered; whether a handler acted on it is for the test to check.
  return true;
}

void Harness::PointerDown(Vec2 screen, int pointerId) {
  Input::Main().PointerDown(pointerId, screen);
  // Each pointer change gets a frame of its own, so that a press and its release are not handled
  // in the same one.
  Frame();
}

void Harness::PointerMove(Vec2 screen, int pointerId) {
  Input::Main().PointerMove(pointerId, screen);
  Frame();
}

void Harness::PointerUp(Vec2 screen, int pointerId) {
  Input::Main().PointerUp(pointerId, screen);
  Frame();
}

void Harness::Drag(Vec2 from, Vec2 to, double seconds, int steps, int pointerId) {
  steps = std::max(1, steps);
  // For 0.6 s in 10 steps with a frame of 0.02 s this is 3, so the drag takes 30 frames plus one
  // each for press and release. A step lasts at least one frame, so a very short drag takes longer
  // than asked.
  const int framesPerStep = std::max(1, static_cast<int>(std::lround(seconds / steps / config_.fixedDelta)));
  PointerDown(from, pointerId);
  for (int i = 1; i <= steps; ++i) {
    // The last step has a fraction of 1 and lands on the end point, where the finger is then
    // lifted.
    Input::Main().PointerMove(pointerId, Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    Frame(framesPerStep);
  }
  PointerUp(to, pointerId);
}

void Harness::Scroll(Vec2 screen, Vec2 notches) {
  // Puts the mouse over the spot first, so that pointer and wheel agree on the place.
  Input::Main().PointerMove(Input::MousePointerId(0), screen);
  Input::Main().Scroll(screen, notches);
  Frame();
}

void Harness::BackKey() {
  Input::Main().PressKey(Key::Escape);
  Input::Main().ReleaseKey(Key::Escape);
  Frame();
}

void Harness::HoldTouches(int count) {
  // Fingers from 10 up, along the bottom edge, so the default pointer stays free.
  constexpr int kFirstHeld = 10;
  auto at = [](int i) { return Vec2{40.0f + 80.0f * static_cast<float>(i), 40.0f}; };
  // The count is the total wanted, not a change. Going from 3 held to 1 lifts fingers 11 and 12;
  // going from 1 to 3 presses them again in the second loop.
  for (int i = count; i < heldTouches_; ++i) Input::Main().PointerUp(kFirstHeld + i, at(i));
  for (int i = heldTouches_; i < count; ++i) Input::Main().PointerDown(kFirstHeld + i, at(i));
  heldTouches_ = std::max(0, count);
  Frame();
}

bool Harness::AdvanceUntil(const std::function<bool()>& done, double timeoutSeconds) {
  const double until = Clock::Main().RealtimeSinceStartupPrecise() + timeoutSeconds;
  // The condition is tested before the deadline, so it may hold at once without a frame, and
  // success on the very last frame still counts. The timeout is in virtual seconds.
  while (!done()) {
    if (Clock::Main().RealtimeSinceStartupPrecise() >= until) return false;
    Frame();
  }
  return true;
}

std::string Harness::DumpTree(bool activeOnly) const {
  std::ostringstream out;
  for (const Node* root : World::Main().Roots()) DumpNode(*root, 0, activeOnly, out);
  return out.str();
}

RgbaImage Harness::Pixels() {
  RgbaImage image = loop_->ReadPixels();
  // A backend that draws no pixels returns an empty image. The last draw list is then drawn once
  // by a temporary software renderer, so pictures work without raster mode; if that cannot be
  // created either, the result is empty.
  if (!image.IsEmpty()) return image;
  auto software = SdlRenderBackend::CreateSoftware(config_.width, config_.height);
  if (!software) return {};
  software->Draw(loop_->LastDrawList(), loop_->Config().clearColor);
  return software->ReadPixels();
}

const std::vector<AudioEvent>& Harness::Sounds() const { return Audio::Main().Events(); }

const std::vector<HapticPreset>& Harness::Haptics() const { return Engine::Haptics::Log(); }

void Harness::SetDeviceMuted(bool muted) {
  Audio::Main().SetDeviceOutputMuted(muted);
  // Detectors that are inactive or disabled at this moment are not told.
  for (auto& component : World::Main().LiveComponents()) {
    if (auto* detector = dynamic_cast<MuteSwitchDetector*>(component.get())) detector->SetMuted(muted);
  }
}

bool Harness::Screenshot(const std::filesystem::path& png) { return Pixels().SavePng(png); }

void Harness::SetScreenSize(int width, int height) {
  // Kept in step with the loop, because Pixels sizes its temporary renderer from the config.
  config_.width = width;
  config_.height = height;
  loop_->SetScreenSize(width, height);
}

}  // namespace Engine
