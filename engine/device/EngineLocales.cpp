/*
 * Keeps one process-wide registry of locale codes, whose promise doubles as the initialised flag:
 * pending means not yet, finished means waiting flows may select.
 */
#include "engine/device/EngineLocales.h"

#include <algorithm>
#include <memory>

namespace Engine {

namespace {

struct State {
  std::vector<std::string> available;
  std::string selected;
  std::unique_ptr<Promise<>> initialized = std::make_unique<Promise<>>();
};

State& Shared() {
  static State state;
  return state;
}

}  // namespace

Task<> EngineLocales::Initialized() { return Shared().initialized->GetTask(); }

bool EngineLocales::IsInitialized() { return !Shared().initialized->IsPending(); }

void EngineLocales::Initialize(std::vector<std::string> available, std::string_view selected) {
  State& state = Shared();
  state.available = std::move(available);
  // The selection is made before the promise finishes, so whoever waited for it finds both the
  // list and the selection in place.
  if (!selected.empty()) Select(selected);
  state.initialized->TrySetResult();
}

const std::vector<std::string>& EngineLocales::Available() { return Shared().available; }

bool EngineLocales::Select(std::string_view code) {
  State& state = Shared();
  if (std::find(state.available.begin(), state.available.end(), code) == state.available.end()) return false;
  state.selected = std::string(code);
  return true;
}

const std::string& EngineLocales::Selected() { return Shared().selected; }

void EngineLocales::Reset() {
  State& state = Shared();
  state.available.clear();
  state.selected.clear();
  // A finished promise cannot become pending again, so a new one takes its place and later waits
  // last until the next Initialize.
  state.initialized = std::make_unique<Promise<>>();
}

}  // namespace Engine
