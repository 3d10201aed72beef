#pragma once

#include <string>

namespace Engine {

// Facts about the device the game runs on.
struct DeviceInfo {
  std::string model;
  std::string operatingSystem;
  int processorCount = 1;
  int processorFrequencyMHz = 0;
  int systemMemoryMB = 0;
  int graphicsMemoryMB = 0;
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

}  // namespace Engine
