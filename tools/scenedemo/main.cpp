// Opens a window on the engine's test scene. With --screenshot it saves one
// frame drawn offscreen; with --parity it draws the same frames in a window
// and offscreen and fails when they differ; with --click-check it clicks and
// drags in the window through SDL's own events and fails when the controls
// do not answer (run both under a virtual display).

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include <SDL.h>

#include "engine/app/FrameLoop.h"
#include "engine/core/Clock.h"
#include "engine/device/App.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/ScrollRect.h"
#include "tools/scenedemo/DemoCounter.h"
#include "tools/scenedemo/DemoScene.h"

namespace {

struct Options {
  std::string screenshot;
  bool parity = false;
  bool clickCheck = false;
  int frames = 0;  // 0: until the window closes
  int width = 540;
  int height = 960;
};

Options Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (arg == "--screenshot") {
      options.screenshot = next();
    } else if (arg == "--parity") {
      options.parity = true;
    } else if (arg == "--click-check") {
      options.clickCheck = true;
    } else if (arg == "--frames") {
      options.frames = std::atoi(next().c_str());
    } else if (arg == "--size") {
      const std::string size = next();
      const auto x = size.find('x');
      if (x != std::string::npos) {
        options.width = std::atoi(size.substr(0, x).c_str());
        options.height = std::atoi(size.substr(x + 1).c_str());
      }
    }
  }
  return options;
}

// Steps `frames` frames of the demo on a fresh world with a virtual clock and
// returns the last one's pixels.
Engine::RgbaImage Render(Engine::FrameLoopConfig::Backend backend, const Options& options, int frames) {
  Engine::World::Main().Reset();
  Engine::Clock::Main().Reset();
  Engine::FrameLoopConfig config;
  config.backend = backend;
  config.width = options.width;
  config.height = options.height;
  config.windowScale = 1;
  config.virtualClock = true;
  Engine::FrameLoop loop(config);
  if (auto* sdl = dynamic_cast<Engine::SdlRenderBackend*>(&loop.Backend())) {
    std::cout << "drawing with SDL's " << sdl->RendererName() << " renderer\n";
  }
  Vevidu::Tools::DemoScene::Build();
  for (int i = 0; i < frames; ++i) {
    if (i == frames - 1) loop.CaptureNextFrame();
    loop.Step();
  }
  Engine::RgbaImage image = loop.LastCapture();
  Engine::World::Main().Reset();
  return image;
}

// Share of pixels whose channels differ by more than a small step.
double Difference(const Engine::RgbaImage& a, const Engine::RgbaImage& b) {
  if (a.width != b.width || a.height != b.height || a.rgba.empty()) return 1;
  std::size_t differing = 0;
  for (std::size_t p = 0; p + 3 < a.rgba.size(); p += 4) {
    for (std::size_t c = 0; c < 3; ++c) {
      if (std::abs(static_cast<int>(a.rgba[p + c]) - static_cast<int>(b.rgba[p + c])) > 16) {
        ++differing;
        break;
      }
    }
  }
  // Four bytes a pixel, so the division is exact.
  return static_cast<double>(differing) / static_cast<double>(a.rgba.size() / 4);  // NOLINT(bugprone-integer-division)
}

int Parity(const Options& options) {
  const int frames = options.frames > 0 ? options.frames : 30;
  const auto offscreen = Render(Engine::FrameLoopConfig::Backend::Software, options, frames);
  const auto window = Render(Engine::FrameLoopConfig::Backend::Window, options, frames);
  offscreen.SavePng("scenedemo-offscreen.png");
  window.SavePng("scenedemo-window.png");
  const double difference = Difference(offscreen, window);
  std::cout << "window " << window.width << "x" << window.height << ", offscreen " << offscreen.width << "x"
            << offscreen.height << ", pixels that differ: " << difference * 100 << "%\n";
  return difference <= 0.01 ? 0 : 1;
}

// Pushes a mouse event at a window pixel, as the window system would send it.
void PushMouse(SDL_Window* window, Uint32 type, Engine::Vec2 at) {
  SDL_Event event{};
  event.type = type;
  const Uint32 id = SDL_GetWindowID(window);
  const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
  if (type == SDL_MOUSEMOTION) {
    event.motion = {type, 0, id, 0, 0, x, y, 0, 0};
  } else {
    event.button = {
        type, 0, id, 0, SDL_BUTTON_LEFT, type == SDL_MOUSEBUTTONDOWN ? Uint8{SDL_PRESSED} : Uint8{SDL_RELEASED},
        1,    0, x,  y};
  }
  SDL_PushEvent(&event);
}

// The window pixel showing a screen point (window y runs down).
Engine::Vec2 WindowPoint(Engine::Vec2 screen, float scale, int screenHeight) {
  return {screen.x * scale, (static_cast<float>(screenHeight) - screen.y) * scale};
}

int ClickCheck() {
  Engine::FrameLoopConfig config;
  config.backend = Engine::FrameLoopConfig::Backend::Window;
  config.virtualClock = true;
  Engine::FrameLoop loop(config);
  auto* sdl = dynamic_cast<Engine::SdlRenderBackend*>(&loop.Backend());
  if (!sdl || !sdl->Window()) {
    std::cout << "no window\n";
    return 1;
  }
  const auto controls = Vevidu::Tools::DemoScene::Build();
  loop.Step();
  // The demo's canvas is an overlay: world units are screen pixels.
  auto centre = [](Engine::Node& node) {
    const auto corners = node.Rect().GetWorldCorners();
    return (corners[0].XY() + corners[2].XY()) * 0.5f;
  };
  const float scale = config.windowScale;
  const Engine::Vec2 button = WindowPoint(centre(*controls.button), scale, config.height);
  PushMouse(sdl->Window(), SDL_MOUSEMOTION, button);
  PushMouse(sdl->Window(), SDL_MOUSEBUTTONDOWN, button);
  loop.Step();
  PushMouse(sdl->Window(), SDL_MOUSEBUTTONUP, button);
  loop.Step();
  const int afterClick = controls.counter->Count();

  Engine::Node& content = *controls.list->content;
  const float before = content.Rect().AnchoredPosition().y;
  const Engine::Vec2 from = WindowPoint(centre(*controls.list->GetNode().Find("Content/Row2")), scale, config.height);
  PushMouse(sdl->Window(), SDL_MOUSEMOTION, from);
  PushMouse(sdl->Window(), SDL_MOUSEBUTTONDOWN, from);
  loop.Step();
  for (int i = 1; i <= 10; ++i) {
    PushMouse(sdl->Window(), SDL_MOUSEMOTION, from - Engine::Vec2{0, 8.0f * static_cast<float>(i)});
    loop.Step();
  }
  PushMouse(sdl->Window(), SDL_MOUSEBUTTONUP, from - Engine::Vec2{0, 80});
  loop.Step();
  const float scrolled = content.Rect().AnchoredPosition().y - before;
  const int afterDrag = controls.counter->Count();
  Engine::World::Main().Reset();
  std::cout << "clicks after the click: " << afterClick << ", after the drag: " << afterDrag << "; the list moved "
            << scrolled << "\n";
  return afterClick == 1 && afterDrag == 1 && scrolled > 100 ? 0 : 1;
}

int Run(const Options& options) {
  if (options.parity) return Parity(options);
  if (options.clickCheck) return ClickCheck();
  if (!options.screenshot.empty()) {
    const auto image = Render(Engine::FrameLoopConfig::Backend::Software, options, std::max(1, options.frames));
    return image.SavePng(options.screenshot) ? 0 : 1;
  }
  Engine::FrameLoopConfig config;
  config.backend = Engine::FrameLoopConfig::Backend::Window;
  config.width = 1080;
  config.height = 1920;
  config.windowScale = 0.45f;
  Engine::FrameLoop loop(config);
  Vevidu::Tools::DemoScene::Build();
  if (options.frames > 0) {
    for (int i = 0; i < options.frames && !Engine::App::IsQuitRequested(); ++i) loop.Step();
  } else {
    loop.Run();
  }
  Engine::World::Main().Reset();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int result = Run(Parse(argc, argv));
  SDL_Quit();
  return result;
}
