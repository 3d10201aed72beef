#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/loading/BaseDependencyAction.h"

namespace Platform::AppPlatform {
class FirebaseAnalyticsProvider;
class FirebaseApp;
}  // namespace Platform::AppPlatform

namespace Vevidu::Game {

class StartupContext;

// Brings up the app platform SDK: its dependency check must answer
// available; then its app is kept for the run and the analytics manager gets
// the app-platform back end over the SDK's analytics (once per process: both
// outlive the boot).
class FirebaseInitDependencyAction : public BaseDependencyAction {
 public:
  FirebaseInitDependencyAction(StartupContext& context, Platform::AppPlatform::FirebaseApp& app,
                               Platform::AppPlatform::FirebaseAnalyticsProvider& analytics);
  FirebaseInitDependencyAction(StartupContext& context, Platform::AppPlatform::FirebaseApp& app);
  explicit FirebaseInitDependencyAction(StartupContext& context);

  Engine::Task<void> Execute() override;
  std::vector<StepClass> GetDependencies() const override;
  // The System text "loading_init_firebase".
  std::string GetDescription() override;

 private:
  StartupContext& context_;
  Platform::AppPlatform::FirebaseApp& app_;
  Platform::AppPlatform::FirebaseAnalyticsProvider& analytics_;
};

}  // namespace Vevidu::Game
