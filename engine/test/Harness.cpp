#include "engine/test/Harness.h"

#include <unistd.h>

#include <cmath>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/Console.h"
#include "engine/core/Dispatcher.h"
#include "engine/device/App.h"
#include "engine/device/Files.h"
#include "engine/device/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/scene/AddressableStore.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/SortingLayers.h"

namespace Engine {

namespace {

void CollectMatches(Node& node, const std::string& glob, std::vector<Node*>& out) {
  if (NodeQuery::Matches(node.Path(), glob)) out.push_back(&node);
  for (Node* child : node.Children()) CollectMatches(*child, glob, out);
}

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

void Harness::ResetEngine() {
  World::Main().Reset();
  RoutineScheduler::Main().Reset();
  Dispatcher::Main().Reset();
  Dispatcher::Main().SetMainThread(std::this_thread::get_id());
  Clock::Main().Reset();
  SceneManager::Main().Reset();
  Assets::Main().Reset();
  TemplateRegistry::Main().Reset();
  SortingLayers::Reset();
  Screen::Reset();
  App::Reset();
  Prefs::Device().Open({});
  Prefs::PlatformShared().Open({});
  Console::Reset();
  AddressableStore::Main().Reset();
}

Harness::Harness(HarnessConfig config) : config_(std::move(config)) {
  ResetEngine();
  App::SetDevice(DeviceInfo{"Test Device", "Test OS 1.0", 8, 2000, 4096, 1024});
  App::SetPreferredLocales(std::vector<std::string>{"en-US"});
  App::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
  App::SetUrlOpener([this](std::string_view url) { openedUrls_.emplace_back(url); });
  const auto start = config_.utcStart;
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
  static int harnessCount = 0;
  dataDirectory_ = std::filesystem::temp_directory_path() /
                   ("vevidu-harness-" + std::to_string(getpid()) + "-" + std::to_string(++harnessCount));
  loopConfig.dataDirectory = dataDirectory_;
  loopConfig.persistentPrefs = false;
  loop_ = std::make_unique<FrameLoop>(loopConfig);
}

Harness::~Harness() {
  loop_.reset();
  ResetEngine();
  std::error_code error;
  std::filesystem::remove_all(dataDirectory_, error);
}

void Harness::Frame(int count) {
  for (int i = 0; i < count; ++i) loop_->Step();
}

void Harness::Advance(double seconds) {
  const double until = Clock::Main().RealtimeSinceStartupPrecise() + seconds - 1e-9;
  while (Clock::Main().RealtimeSinceStartupPrecise() < until) Frame();
}

NodeQuery Harness::Find(std::string_view glob) const {
  std::vector<Node*> nodes;
  const std::string pattern(glob);
  for (Node* root : World::Main().Roots()) CollectMatches(*root, pattern, nodes);
  return NodeQuery(std::move(nodes), &loop_->LastDrawList());
}

bool Harness::Click(std::string_view glob) {
  const auto query = Find(glob);
  if (!query.Exists()) return false;
  auto* button = query.One().GetComponentInChildren<Button>();
  return button && button->Press();
}

std::string Harness::DumpTree(bool activeOnly) const {
  std::ostringstream out;
  for (const Node* root : World::Main().Roots()) DumpNode(*root, 0, activeOnly, out);
  return out.str();
}

RgbaImage Harness::Pixels() {
  RgbaImage image = loop_->ReadPixels();
  if (!image.IsEmpty()) return image;
  auto software = SdlRenderBackend::CreateSoftware(config_.width, config_.height);
  if (!software) return {};
  software->Draw(loop_->LastDrawList(), loop_->Config().clearColor);
  return software->ReadPixels();
}

bool Harness::Screenshot(const std::filesystem::path& png) { return Pixels().SavePng(png); }

void Harness::SetScreenSize(int width, int height) {
  config_.width = width;
  config_.height = height;
  loop_->SetScreenSize(width, height);
}

}  // namespace Engine
