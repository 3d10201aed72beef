#include "tools/explorer/ReachedWatch.h"

#include <vector>

namespace Vevidu::Tools::Explorer {

void ReachedWatch::Follow(Engine::FrameLoop& loop) {
  eachFrame_ = loop.Hooks(Engine::FrameStep::EndOfFrame).Subscribe([this] { Look(); });
}

void ReachedWatch::Look() {
  std::vector<std::string> shown = screens_.Shown();
  std::erase_if(shown, [this](const std::string& path) { return reached_.contains(path); });
  // What a loading screen hides is not shown to the player yet (a screen a boot routes through).
  if (shown.empty() || Screens::LoadingScreenOverTheGame()) return;
  for (const std::string& path : shown) {
    reached_.insert(path);
    firstShown_(path);
  }
}

}  // namespace Vevidu::Tools::Explorer
