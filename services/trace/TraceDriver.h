#pragma once

#include "engine/scene/Component.h"

namespace Vevidu::Services::Trace {

// The per-frame side of the trace: pumps the queue every frame and passes the
// application's pause, resume and quit on. Lives on the persistent "Tracer" node.
class TraceDriver : public Engine::Component {
  ENGINE_COMPONENT(TraceDriver)

 protected:
  void OnUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};

}  // namespace Vevidu::Services::Trace
