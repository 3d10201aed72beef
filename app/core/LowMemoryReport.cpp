/*
 * Turns a low-memory signal from the engine into a snapshot of device and allocator figures, then
 * sends that one snapshot to the error log and to the statistics. Setup only subscribes; each
 * later signal runs the read and the report in turn, with no state carried between alerts.
 */
#include "app/core/LowMemoryReport.h"

#include <malloc.h>

#include <fmt/format.h>

#include "common/hub/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "engine/core/Signal.h"
#include "engine/device/App.h"
#include "player/ports/IStats.h"

namespace Vevidu::Game {
namespace {

constexpr std::int64_t BytesPerMB = std::int64_t{1024} * 1024;

}  // namespace

void LowMemoryReport::SetupExceptionHandling() {
  // Static, so the subscription outlives the MainGame whose OnStart asked for it. Each boot calls
  // this again, and the active check below keeps one alert from being reported twice.
  static Engine::Subscription registration;
  if (registration.IsActive()) return;
  registration = Engine::App::LowMemory().Subscribe([] { HandleLowMemory(); });
}

void LowMemoryReport::HandleLowMemory() { Report(Read()); }

LowMemoryReport::Reading LowMemoryReport::Read() {
  const Engine::DeviceInfo device = Engine::App::Device();
  const struct mallinfo2 heap = mallinfo2();
  // Large blocks are mapped outside the arena, so hblkhd is added to both used and held bytes: a
  // 100 MB arena with 60 MB in use plus 40 MB mapped reads as 100 MB used of 140 MB.
  const auto inUse = static_cast<std::int64_t>(heap.uordblks + heap.hblkhd);
  return {.SystemMemoryMB = device.systemMemoryMB,
          .GraphicsMemoryMB = device.graphicsMemoryMB,
          .HeapTotalBytes = inUse,
          .ManagedUsedBytes = inUse,
          .ManagedSizeBytes = static_cast<std::int64_t>(heap.arena + heap.hblkhd)};
}

void LowMemoryReport::Report(const Reading& reading) {
  // Whole megabytes, rounded down: 1572864 bytes become 1.
  const std::int64_t heapTotal = reading.HeapTotalBytes / BytesPerMB;
  const std::int64_t managedUsed = reading.ManagedUsedBytes / BytesPerMB;
  const std::int64_t managedSize = reading.ManagedSizeBytes / BytesPerMB;
  // Taken from the bytes, so the rounding above does not affect it; 100 MB of 140 MB gives about
  // 0.71, and nothing held gives 0 instead of a division by zero.
  const float usedFraction = reading.ManagedSizeBytes > 0 ? static_cast<float>(reading.ManagedUsedBytes) /
                                                                static_cast<float>(reading.ManagedSizeBytes)
                                                          : 0.0F;
  Engine::Logger::Get("Vevidu.Game.MainGame")
      .Error(fmt::format("Received low memory alert, system memory: {0} MB, graphics memory: {1} MB, GC total memory: "
                         "{2} MB, Mono current memory: {3} MB, Mono max memory: {4} MB, Mono used %: {5}",
                         reading.SystemMemoryMB, reading.GraphicsMemoryMB, heapTotal, managedUsed, managedSize,
                         usedFraction));
  // Without a statistics service the alert still leaves its log line, already written above.
  IStats* stats = ServiceLocator::Stats();
  if (stats == nullptr) return;
  stats->Count(StatsAction::low_memory_alert, {{StatsProp::system_memory, reading.SystemMemoryMB},
                                               {StatsProp::graphics_memory, reading.GraphicsMemoryMB},
                                               {StatsProp::mono_memory_current, managedUsed},
                                               {StatsProp::mono_memory_max, managedSize},
                                               {StatsProp::mono_memory_percent_used, usedFraction},
                                               {StatsProp::gc_memory_max, heapTotal}});
}

}  // namespace Vevidu::Game
