#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/loading/DependencyExecutionResults.h"

namespace Engine {
class CanvasGroup;
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class BaseDependencyAction;
class IBuildEnvironment;
class IDependencyExecutor;
class IMainGame;
class ITraceLog;
class TextLabel;

// The screen from launch until the home scene is ready: it drives the
// start-up executor every frame, shows its progress and at the end fades out
// or hands the failure to the panic entry. A fake load only shows the screen
// (with the advertising line) until EndFakeLoad ends it like a real load.
class MainLoadingScreen : public Engine::Component {
  ENGINE_COMPONENT(MainLoadingScreen)
  ENGINE_REFS(Component, LoadingBarContainer, LoadingBar, PercentProgress, CurrentTaskLabel, LoadingText, AdLoadingText,
              VersionLabel, MainCanvasGroup, LongOperationCanvasGroup, LongOperationTitle, LongOperationBody, Confetti,
              MainLogo)
 public:
  // Makes the start-up executor with every start-up step queued.
  using ExecutorFactory = std::function<std::shared_ptr<IDependencyExecutor>()>;

  static constexpr float FadeOutSeconds = 1.0F;
  static constexpr float LongOperationFadeSeconds = 0.25F;
  static constexpr std::int32_t LongOperationWaitMillis = 500;
  static constexpr const char* BootstrapStepName = "BootstrapDependencyAction";

  // Completes with whether the run succeeded.
  Engine::Task<bool> BeginLoad(bool isFakeLoad);
  // Ends a fake load after the delay; does nothing while a real run is driven.
  Engine::Task<void> EndFakeLoad(std::int32_t delayMillis);
  void OnProgressCallback(BaseDependencyAction& actionStarted, const DependencyExecutionResults& resultsSoFar);
  void LoadSequenceCompleted(const DependencyExecutionResults& res);
  void DisableLoadingScreen();
  // Shown while an app-open ad may follow the start-up.
  void ShowAdLoadingText();

  Engine::Task<bool> DisplayLongOperation(std::string title, std::string body);
  Engine::Task<bool> HideLongOperation();

  void PopConfetti();
  void FadeConfetti();
  void RaiseLogo();
  void RaiseMiddleogo();

  void OnUpdate() override;
  void OnDestroy() override;

  // The running executor; none after the screen was disabled.
  IDependencyExecutor* Executor() const { return executor_.get(); }
  bool IsLoadingTextLocalized() const { return localizedTextIsSet_; }

  Engine::Ref<Engine::Node> LoadingBarContainer;
  // Optional references are skipped when missing.
  Engine::Ref<Engine::Image> LoadingBar;
  Engine::Ref<TextLabel> PercentProgress;
  Engine::Ref<TextLabel> CurrentTaskLabel;
  Engine::Ref<TextLabel> LoadingText;
  Engine::Ref<TextLabel> AdLoadingText;
  Engine::Ref<TextLabel> VersionLabel;
  Engine::Ref<Engine::CanvasGroup> MainCanvasGroup;
  Engine::Ref<Engine::CanvasGroup> LongOperationCanvasGroup;
  Engine::Ref<TextLabel> LongOperationTitle;
  Engine::Ref<TextLabel> LongOperationBody;
  Engine::Ref<Engine::Image> Confetti;
  Engine::Ref<Engine::Node> MainLogo;

  // Set by the shell; not owned. A missing one skips what needs it.
  ExecutorFactory MakeStartupExecutor;
  IMainGame* MainGame = nullptr;
  IBuildEnvironment* Build = nullptr;
  ITraceLog* Trace = nullptr;
  // The attribution event of a completed load, from configuration.
  std::string LoadCompleteEventToken;

 private:
  Engine::Task<DependencyExecutionResults> RunFakeLoad();
  void UpdateVersionLabel();

  std::shared_ptr<IDependencyExecutor> executor_;
  std::shared_ptr<Engine::Promise<DependencyExecutionResults>> fakeRun_;
  Common::DateTime fakeRunStart_;
  bool localizedTextIsSet_ = false;
  bool doCleanUp_ = false;
};

}  // namespace Vevidu::Game
