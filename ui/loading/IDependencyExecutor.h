#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "player/pipeline/PanicSolution.h"
#include "ui/loading/DependencyExecutionResults.h"

namespace Vevidu::Game {

class BaseDependencyAction;

// Runs a graph of start-up steps once. Steps are added before Execute; the
// owner calls Update once a frame on the main thread.
class IDependencyExecutor {
 public:
  // Called as each step starts, with the step and the results so far.
  using ProgressCallback = std::function<void(BaseDependencyAction&, const DependencyExecutionResults&)>;

  virtual ~IDependencyExecutor() = default;

  // Owns the step from here on and sets its Executor.
  virtual void AddDependency(std::unique_ptr<BaseDependencyAction> step) = 0;
  // Completes when the run ends; the results point at steps this executor
  // owns, so it must outlive their reading.
  virtual Engine::Task<DependencyExecutionResults> Execute(ProgressCallback progressCallback) = 0;
  virtual void OnCompleted(BaseDependencyAction& step) = 0;
  // The message comes before the header and the body.
  virtual void OnFailed(BaseDependencyAction& step, const std::string& message, const std::string& headerKey,
                        const std::string& bodyKey, PanicSolution solution) = 0;
  virtual void Update() = 0;
};

}  // namespace Vevidu::Game
