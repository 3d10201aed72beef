#pragma once

#include "engine/ui/PointerEvent.h"

namespace Engine {

// Mixed into a component that takes pointer or selection events. It names
// the kinds it takes; the event system sends each kind to the nearest node
// (from the hit upward) with an active, enabled component taking it. Every
// handler does nothing unless overridden, so a subclass extends only what it needs.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;

  virtual unsigned HandledEvents() const = 0;
  bool Handles(PointerEventKind kind) const { return (HandledEvents() & (1U << static_cast<unsigned>(kind))) != 0; }

  virtual void OnPointerEnter(PointerEvent&) {}
  virtual void OnPointerExit(PointerEvent&) {}
  virtual void OnPointerDown(PointerEvent&) {}
  virtual void OnPointerUp(PointerEvent&) {}
  virtual void OnPointerClick(PointerEvent&) {}
  virtual void OnInitializeDrag(PointerEvent&) {}
  virtual void OnBeginDrag(PointerEvent&) {}
  virtual void OnDrag(PointerEvent&) {}
  virtual void OnEndDrag(PointerEvent&) {}
  virtual void OnScroll(PointerEvent&) {}
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  virtual void OnSubmit() {}

 protected:
  PointerHandler() = default;
  PointerHandler(const PointerHandler&) = default;
  PointerHandler& operator=(const PointerHandler&) = default;
};

}  // namespace Engine
