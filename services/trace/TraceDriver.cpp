/*
 * Hands the component's frame, pause and quit callbacks straight to the static `Trace` and keeps
 * no state itself.
 */
#include "services/trace/TraceDriver.h"

#include "services/trace/Trace.h"

namespace Vevidu::Services::Trace {

void TraceDriver::OnUpdate() { Trace::Pump(); }

void TraceDriver::OnApplicationPause(bool paused) { Trace::HandleApplicationPause(paused); }

void TraceDriver::OnApplicationQuit() { Trace::HandleApplicationQuit(); }

}  // namespace Vevidu::Services::Trace
