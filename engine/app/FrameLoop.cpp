/*
 * Drives the whole engine one frame at a time. The constructor sets up screen, render backend,
 * preference stores and audio; Step then takes the main systems through a fixed order, raising
 * each step's hooks right after the engine's own work. Run repeats Step until a quit is requested
 * and sleeps off spare time. The passes share the clock, world and input singletons, so moving one
 * changes what later ones see within the same frame.
 */
#include "engine/app/FrameLoop.h"

#include <SDL.h>

#include <thread>
#include <utility>

#include "engine/anim/AnimationDriver.h"
#include "engine/anim/Tweens.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Logger.h"
#include "engine/device/App.h"
#include "engine/device/Files.h"
#include "engine/device/Prefs.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SdlSystem.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScreenKeyboard.h"

namespace Engine {

namespace {

// Not owned. Set by the constructor and cleared by the destructor of the loop it points to.
FrameLoop* current = nullptr;

Logger& Log() { return Logger::Get("Engine.FrameLoop"); }

// Tries the configured backend and falls through to the next simpler one: window, then offscreen
// surface, then the null backend. The result is never null, so the rest of the loop uses backend_
// unchecked.
std::unique_ptr<RenderBackend> MakeBackend(const FrameLoopConfig& config) {
  switch (config.backend) {
    case FrameLoopConfig::Backend::Window:
      if (auto window = SdlRenderBackend::CreateWindow(config.title, config.width, config.height, config.windowScale,
                                                       config.softwareWindow)) {
        return window;
      }
      Log().Warn("No window could be opened; drawing offscreen instead");
      [[fallthrough]];
    case FrameLoopConfig::Backend::Software:
      if (auto software = SdlRenderBackend::CreateSoftware(config.width, config.height)) return software;
      Log().Warn("No offscreen surface could be made; frames are not rasterised");
      [[fallthrough]];
    case FrameLoopConfig::Backend::Null: break;
  }
  return std::make_unique<NullRenderBackend>();
}

std::filesystem::path DefaultDataDirectory() {
  std::filesystem::path path;
  // SDL allocates this string, so it is copied into the path and then released with SDL_free. If
  // SDL returns null the path stays empty, and the constructor then keeps preferences in memory.
  if (char* pref = SDL_GetPrefPath("Vevidu", "Pellmora")) {
    path = pref;
    SDL_free(pref);
  }
  return path;
}

void ApplyRootCanvases(const std::vector<std::shared_ptr<Component>>& live) {
  for (const auto& component : live) {
    if (auto* canvas = ComponentCast<Canvas>(component.get())) canvas->ApplyScreenPlacement();
  }
}

}  // namespace

FrameLoop::FrameLoop(FrameLoopConfig config)
    : config_(std::move(config)), drawListBuilder_(std::make_unique<DrawListBuilder>()) {
  if (current) Log().Warn("A second frame loop was made; the last one made is the current one");
  current = this;
  Screen::SetSize(config_.width, config_.height);
  backend_ = MakeBackend(config_);
  Files::SetPersistentDataPath(config_.dataDirectory.empty() ? DefaultDataDirectory() : config_.dataDirectory);
  // Without a data directory there is nowhere to write, so persistence is dropped even when the
  // config asks for it. Both stores then open with an empty path.
  const bool persist = config_.persistentPrefs && !Files::PersistentDataPath().empty();
  Prefs::Device().Open(persist ? Files::DataPath("prefs.json") : std::filesystem::path());
  const AudioOutput defaultAudio =
      config_.backend == FrameLoopConfig::Backend::Window ? AudioOutput::Device : AudioOutput::Silent;
  Audio::Main().Open(config_.audio.value_or(defaultAudio));
  // Runs after the components' update pass, so sounds they start are already known to the audio
  // when it checks its voices. The subscription is declared after hooks_ and is therefore
  // destroyed before it.
  audioHook_ = Hooks(FrameStep::Update).Subscribe([] { Audio::Main().Update(); });
  Prefs::PlatformShared().Open(persist ? Files::DataPath("shared_prefs.json") : std::filesystem::path());
  // Taken last, so the setup above does not count towards the first frame's delta.
  lastCounter_ = SDL_GetPerformanceCounter();
}

FrameLoop::~FrameLoop() {
  Audio::Main().Open(AudioOutput::Recording);  // lets the sound device go
  backend_.reset();
  // A loop made later may have taken over as current; destroying the older one must not clear it.
  if (current == this) current = nullptr;
}

FrameLoop* FrameLoop::Current() { return current; }

void FrameLoop::SetScreenSize(int width, int height) {
  config_.width = width;
  config_.height = height;
  Screen::SetSize(width, height);
  backend_->Resize(width, height);
  // Places the canvases at once, so code that runs before the next layout step already sees them
  // at the new size.
  ApplyRootCanvases(World::Main().LiveComponents());
}

void FrameLoop::SetPaused(bool paused) {
  // Repeated requests are dropped, so components and listeners hear only real changes, for
  // instance when the system reports a background switch after the game has paused itself.
  if (paused_ == paused) return;
  paused_ = paused;
  World::Main().BroadcastApplicationPause(paused);
  App::Paused().Raise(paused);
}

// Components hear of it before the App listeners, and the stop request comes last. Run tests that
// request between frames, so a quit raised inside Step still lets the frame finish.
void FrameLoop::Quit() {
  World::Main().BroadcastApplicationQuit();
  App::Quitting().Raise();
  App::Quit();
}

double FrameLoop::NextDelta() {
  // The real counter is not read at all here, so results do not depend on how fast the machine
  // runs.
  if (config_.virtualClock) return config_.fixedDelta;
  const std::uint64_t now = SDL_GetPerformanceCounter();
  // Ticks since the previous call over ticks per second: 160,000 ticks at 10,000,000 per second
  // give 0.016 s. The subtraction is done on integers first, which keeps the precision that large
  // counter values would lose as doubles.
  const double delta = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  return delta;
}

void FrameLoop::PollEvents() {
  // With neither subsystem started there is no SDL queue to read, which a headless loop can run
  // into.
  if (!SDL_WasInit(SDL_INIT_VIDEO) && !SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT: Quit(); break;
      case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); break;
      case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
      case SDL_APP_LOWMEMORY: App::LowMemory().Raise(); break;
      case SDL_APP_TERMINATING: Quit(); break;
      default: SdlInput::Handle(event, config_.windowScale, config_.width, config_.height); break;
    }
  }
}

const DrawList& FrameLoop::LastDrawList() const {
  // The flag is cleared as it is read, so repeated calls after one frame build the list once. It
  // is mutable because this happens in a const method.
  if (std::exchange(drawListStale_, false)) drawListBuilder_->Build(config_.width, config_.height);
  return drawListBuilder_->List();
}

// The step's enum value is the array index. The array is sized from EndOfFrame, so that must stay
// the last step.
void FrameLoop::RunHooks(FrameStep step) { hooks_[static_cast<std::size_t>(step)].Raise(); }

void FrameLoop::Step() {
  // Comes first because the later passes read their delta times from this clock.
  Clock::Main().BeginFrame(NextDelta());

  PollEvents();
  RunHooks(FrameStep::Events);

  // Done before input and the start pass, so both work on the new scene in this same frame.
  SceneManager::Main().ApplyPendingLoad();
  RunHooks(FrameStep::SceneChange);

  // A window's keyboard is the real one; tests script theirs.
  if (config_.backend == FrameLoopConfig::Backend::Window) ScreenKeyboard::TakeInput(Input::Main());
  EventSystem::Main().Process();
  RunHooks(FrameStep::Input);

  // Ahead of the update pass, so components waiting for their start get it before this frame's
  // update.
  World::Main().RunStartPass();
  RunHooks(FrameStep::Start);

  World::Main().RunUpdatePass();
  RunHooks(FrameStep::Update);

  Dispatcher::Main().PumpTasks();
  RunHooks(FrameStep::Tasks);

  RoutineScheduler::Main().RunFrameStep();
  RunHooks(FrameStep::Routines);

  // Takes both deltas because each tween picks its own time base; the animators below get scaled
  // time only.
  Tweens::Main().Update(static_cast<float>(Clock::Main().DeltaTime()),
                        static_cast<float>(Clock::Main().UnscaledDeltaTime()));
  RunHooks(FrameStep::Tweens);
  AnimationDriver::AdvanceAll(static_cast<float>(Clock::Main().DeltaTime()));
  RunHooks(FrameStep::Animation);

  // Follows tweens and animation, so late updates see the positions those produced this frame.
  World::Main().RunLateUpdatePass();
  RunHooks(FrameStep::LateUpdate);

  {
    // Placing the root canvases turns nothing on or off: one list of the live components serves both.
    const std::vector<std::shared_ptr<Component>> live = World::Main().LiveComponents();
    // Root canvases go first, since the layout groups are arranged inside the areas they set.
    ApplyRootCanvases(live);
    LayoutGroup::ForceLayoutPass(live);
  }
  RunHooks(FrameStep::Layout);
  // Building the list is most of a headless frame's cost, and a null backend draws nothing.
  drawListStale_ = !backend_->Rasterises();
  if (!drawListStale_) drawListBuilder_->Build(config_.width, config_.height);

  backend_->Draw(drawListBuilder_->List(), config_.clearColor);
  // The request is cleared as it is read, so one CaptureNextFrame gives one capture, and
  // lastCapture_ keeps it until the next.
  if (std::exchange(captureNext_, false)) lastCapture_ = backend_->ReadPixels();
  backend_->Present();
  RunHooks(FrameStep::Render);

  RoutineScheduler::Main().RunEndOfFrame();
  Dispatcher::Main().RunEndOfFrame();
  // Destroyed objects last until here, after drawing and the end-of-frame resumes, so nothing
  // earlier in the frame loses them midway.
  World::Main().RunDeferredDestroys();
  RunHooks(FrameStep::EndOfFrame);
  // After the last hooks, so they can still read this frame's input.
  Input::Main().EndFrame();
  Clock::Main().EndFrame();
}

void FrameLoop::Run() {
  while (!App::IsQuitRequested()) {
    const std::uint64_t start = SDL_GetPerformanceCounter();
    Step();
    // Read anew each frame, so a changed target applies at once. Zero or less means no cap.
    const int fps = App::TargetFrameRate();
    if (fps <= 0 || config_.virtualClock) continue;
    const double spent =
        static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
    // At 60 fps a frame has about 16.7 ms: after 5 ms of work it sleeps 11.7 ms, after 20 ms the
    // result is negative and it does not sleep. Lost time is not made up in later frames.
    const double wait = 1.0 / fps - spent;
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
}

}  // namespace Engine
