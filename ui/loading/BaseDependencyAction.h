#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "player/pipeline/PanicSolution.h"

namespace Vevidu::Game {

class IDependencyExecutor;

// A step is known by its class: prerequisites name classes, and an executor
// records the classes that completed. A graph holds one step per class.
using StepClass = std::type_index;

template <class Step>
StepClass StepClassOf() {
  return StepClass(typeid(Step));
}

// One start-up step. It does its work in Execute and reports its own end
// through OnComplete or OnFailed: the end of the Execute task is not the
// step's completion, and only the first failure of a run counts.
class BaseDependencyAction {
 public:
  static constexpr const char* DefaultErrorHeaderKey = "load step failed";
  static constexpr const char* DefaultErrorBodyKey = "An error occurred while loading, please try again";
  static constexpr std::int32_t DefaultTimeOutSeconds = 30;
  // Steps that wait for the player return this, which never times out.
  static constexpr std::int32_t WaitsForPlayerTimeOutSeconds = std::numeric_limits<std::int32_t>::max();

  BaseDependencyAction() = default;
  virtual ~BaseDependencyAction() = default;
  BaseDependencyAction(const BaseDependencyAction&) = delete;
  BaseDependencyAction& operator=(const BaseDependencyAction&) = delete;

  virtual void OnComplete();
  // A step that does not override it never reports and ends by its time-out.
  virtual Engine::Task<void> Execute();
  // What the loading screen shows while the step runs.
  virtual std::string GetDescription();
  // Fails with the header "<short class name> load step failed" and the default body.
  virtual void OnFailed(const std::string& message, PanicSolution solution);
  virtual void OnFailed(const std::string& header, const std::string& body, const std::string& message,
                        PanicSolution solution);
  // Every class must have completed before the step may start.
  virtual std::vector<StepClass> GetDependencies() const { return {}; }
  virtual std::int32_t TimeOutSeconds() const { return DefaultTimeOutSeconds; }

  StepClass Class() const { return StepClass(typeid(*this)); }
  // "BootstrapDependencyAction".
  std::string ShortClassName() const;
  // The namespace and the class joined by dots: "Vevidu.Game.BootstrapDependencyAction".
  std::string QualifiedClassName() const;

  // Set by the executor; UTC.
  Common::DateTime StartTime;
  Common::DateTime CompleteTime;
  // Set by AddDependency; not owned.
  IDependencyExecutor* Executor = nullptr;
};

// The names of a class as the start-up logs write them.
std::string QualifiedStepClassName(StepClass stepClass);
std::string ShortStepClassName(StepClass stepClass);

}  // namespace Vevidu::Game
