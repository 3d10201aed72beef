#pragma once

#include <filesystem>
#include <string_view>

#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/NodeBuilder.h"
#include "ui/UiTemplates.h"

namespace Vevidu::Game::Testing {

// A screen canvas at the reference resolution, with the UI templates registered.
inline Engine::Node& MakeScreen() {
  RegisterUiTemplates();
  Engine::NodeBuilder ui(Engine::Node::Create("UI"));
  ui.Add<Engine::Canvas>();
  ui.Add<Engine::CanvasScaler>();
  return ui.GetNode();
}

// A live copy of a registered template under `parent`.
inline Engine::Node& Instantiate(std::string_view path, Engine::Node& parent) {
  auto built = Engine::TemplateRegistry::Main().Build(path);
  return Engine::Node::Clone(*built, &parent);
}

inline std::filesystem::path OutputDirectory() {
  auto dir = std::filesystem::current_path() / "test-out";
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace Vevidu::Game::Testing
