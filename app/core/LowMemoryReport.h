#pragma once

#include <cstdint>

namespace Vevidu::Game {

// The app's answer to the system's low-memory alert: one error line with the
// memory figures and the `low_memory_alert` event. Registered with the engine
// once per process; a restart keeps the registration.
class LowMemoryReport {
 public:
  // Bytes, as the allocator reports them, and MB, as the device reports them.
  struct Reading {
    std::int32_t SystemMemoryMB = 0;
    std::int32_t GraphicsMemoryMB = 0;
    // Bytes the allocator has handed out and not taken back.
    std::int64_t HeapTotalBytes = 0;
    std::int64_t ManagedUsedBytes = 0;
    // Bytes the allocator holds from the system, used or not.
    std::int64_t ManagedSizeBytes = 0;
  };

  // Subscribes HandleLowMemory to the engine's low-memory signal, once.
  static void SetupExceptionHandling();
  static void HandleLowMemory();
  static Reading Read();
  static void Report(const Reading& reading);
};

}  // namespace Vevidu::Game
