/*
 * Provides the process-wide empty maps that default results point to, so both map pointers can be
 * dereferenced before any reply loads.
 */
#include "services/discovery/ProductInitializationResults.h"

namespace Vevidu::Services::Discovery {

const RemoteConfigurationMap& ProductInitializationResults::EmptyRemoteConfiguration() {
  static const RemoteConfigurationMap empty;
  return empty;
}

const ExperimentMap& ProductInitializationResults::EmptyExperiments() {
  static const ExperimentMap empty;
  return empty;
}

}  // namespace Vevidu::Services::Discovery
