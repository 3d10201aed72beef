#include <iostream>

#include "common/TaskExtensions.h"
#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Logger.h"

namespace {

Engine::Task<void> TickAfterDelay(bool& ticked) {
  co_await Engine::Delay(100);
  ticked = true;
}

}  // namespace

// Until the application shell exists, the program runs the frame loop's task
// machinery for a moment and says what is there.
int main() {
  auto& log = Engine::Logger::Get("Vevidu.Game.Main");
  log.Info("Pellmora client: the game shell is not built yet; this build has the core task machinery only.");

  bool ticked = false;
  Vevidu::Common::TaskExtensions::WrapErrors(TickAfterDelay(ticked));
  for (int frame = 0; frame < 60 && !ticked; ++frame) {
    Engine::Clock::Main().BeginFrame(1.0 / 60);
    Engine::Dispatcher::Main().PumpTasks();
    Engine::Clock::Main().EndFrame();
  }
  log.Info(ticked ? "A delayed task resumed on the main loop; exiting." : "The delayed task did not resume.");
  return ticked ? 0 : 1;
}
