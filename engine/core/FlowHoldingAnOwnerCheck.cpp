// Compiled, with VEVIDU_FLOW_OWNER_CHECK defined, by the test
// engine_flow_holding_an_owner_unbound_does_not_compile, which expects the
// compiler to refuse it: a flow that holds an owner it is not bound to.
#include "engine/core/Task.h"

namespace {

class Owner {
 public:
  Engine::FlowScope& Flows() { return flows_; }
  int Touch() { return ++touches_; }

 private:
  int touches_ = 0;
  Engine::FlowScope flows_;
};

#ifdef VEVIDU_FLOW_OWNER_CHECK
[[maybe_unused]] Engine::Task<int> HoldsItsOwnerSecond(Engine::Task<void> wait, Owner& owner) {
  co_await wait;
  co_return owner.Touch();
}
#endif

}  // namespace
