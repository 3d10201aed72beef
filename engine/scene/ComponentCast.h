#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"

namespace Engine {

namespace Detail {

// The offset from a component to its T part by dynamic type: open addressing
// over type_info addresses, which stay put for the whole run.
class CastOffsets {
 public:
  static constexpr std::ptrdiff_t kNotOne = std::numeric_limits<std::ptrdiff_t>::min();

  // The offset recorded for `type`; null when none is yet.
  const std::ptrdiff_t* Find(const std::type_info* type) const {
    if (slots_.empty()) return nullptr;
    for (std::size_t i = Home(type);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i].type == type) return &slots_[i].offset;
      if (slots_[i].type == nullptr) return nullptr;
    }
  }
  void Add(const std::type_info* type, std::ptrdiff_t offset) {
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    Put(type, offset);
  }

 private:
  struct Slot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
  };
  std::size_t Home(const std::type_info* type) const {
    return (reinterpret_cast<std::uintptr_t>(type) >> 4) & (slots_.size() - 1);  // NOLINT: the address is the key
  }
  void Put(const std::type_info* type, std::ptrdiff_t offset) {
    std::size_t i = Home(type);
    while (slots_[i].type != nullptr) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = {type, offset};
    ++count_;
  }
  void Grow() {
    std::vector<Slot> old(slots_.empty() ? 16 : slots_.size() * 2);
    old.swap(slots_);
    count_ = 0;
    for (const Slot& slot : old) {
      if (slot.type != nullptr) Put(slot.type, slot.offset);
    }
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

}  // namespace Detail

// dynamic_cast<T*> of a component, remembered by the component's dynamic
// type. The frame asks every node's components for a handful of types each
// frame (graphics, canvases, groups, masks, layout groups), and a failing
// dynamic_cast compares type names all along the class hierarchy; the
// answer only depends on the dynamic type, so each type is cast once and
// later casts add the offset it found. Main thread only, as the scene is.
template <class T>
T* ComponentCast(Component* component) {
  if (component == nullptr) return nullptr;
  if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) {
    return component;
  } else {
    static Detail::CastOffsets offsets;
    const std::type_info* type = &typeid(*component);
    const std::ptrdiff_t* offset = offsets.Find(type);
    if (offset == nullptr) {
      T* cast = dynamic_cast<T*>(component);
      // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the distance between the two parts
      offsets.Add(type, cast == nullptr
                            ? Detail::CastOffsets::kNotOne
                            : reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component));
      return cast;
    }
    if (*offset == Detail::CastOffsets::kNotOne) return nullptr;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the part dynamic_cast found for this type
    return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + *offset);
  }
}

template <class T>
const T* ComponentCast(const Component* component) {
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast): only read through the result
  return ComponentCast<const T>(const_cast<Component*>(component));
}

}  // namespace Engine
