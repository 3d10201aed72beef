#pragma once

namespace Vevidu::Game {

class AppServices;
class IDependencyExecutor;
class StartupContext;

// Queues every start-up step of one boot on the executor, with the managers
// the steps fill: the app's services and the network steps' shared context.
// Both must outlive the run.
void AddStartupSteps(IDependencyExecutor& executor, AppServices& services, StartupContext& context);

}  // namespace Vevidu::Game
