#pragma once

#include <string>

namespace Vevidu::Services::Trace {

// One breadcrumb: its text, the seconds since start-up when it was queued,
// and whether it came through the error channel.
struct TraceEntry {
  std::string Message;
  float RecordTime = 0;
  bool DedicatedChannel = false;
};

}  // namespace Vevidu::Services::Trace
