#pragma once

#include <string>

#include "engine/core/Task.h"

namespace Platform::AppPlatform {

// What the app platform SDK's dependency check answers.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};

// The status's name as the failure message spells it ("UnavailableMissing").
std::string DependencyStatusName(DependencyStatus status);

// Stand-in of the app platform SDK's default app: its dependency check
// answers Available unless a test says otherwise; push-token registration on
// start is a flag that nothing reads here.
class FirebaseApp {
 public:
  static FirebaseApp& DefaultInstance();

  Engine::Task<DependencyStatus> CheckAndFixDependenciesAsync();
  void SetDependencyStatus(DependencyStatus status) { status_ = status; }
  void SetTokenRegistrationOnInitEnabled(bool enabled) { tokenRegistrationOnInit_ = enabled; }
  bool TokenRegistrationOnInitEnabled() const { return tokenRegistrationOnInit_; }

 private:
  DependencyStatus status_ = DependencyStatus::Available;
  bool tokenRegistrationOnInit_ = true;
};

}  // namespace Platform::AppPlatform
