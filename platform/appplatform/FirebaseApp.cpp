/*
 * Spells out dependency statuses and answers the dependency check from a stored value. The check
 * examines and repairs nothing: it wraps whatever SetDependencyStatus() last stored in a task.
 */
#include "platform/appplatform/FirebaseApp.h"

namespace Platform::AppPlatform {

std::string DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer. The switch
  // has no default, so compilers can warn when a new status is left out.
  return "UnavailableOther";
}

FirebaseApp& FirebaseApp::DefaultInstance() {
  static FirebaseApp instance;
  return instance;
}

Engine::Task<DependencyStatus> FirebaseApp::CheckAndFixDependenciesAsync() {
  return Engine::Task<DependencyStatus>::FromResult(status_);
}

}  // namespace Platform::AppPlatform
