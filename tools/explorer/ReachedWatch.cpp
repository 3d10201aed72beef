#include "tools/explorer/ReachedWatch.h"

namespace Vevidu::Tools::Explorer {

void ReachedWatch::Follow(Engine::FrameLoop& loop) {
  eachFrame_ = loop.Hooks(Engine::FrameStep::EndOfFrame).Subscribe([this] { Look(); });
}

void ReachedWatch::Look() {
  for (const std::string& path : screens_.Shown()) {
    if (reached_.insert(path).second) firstShown_(path);
  }
}

}  // namespace Vevidu::Tools::Explorer
