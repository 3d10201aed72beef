#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/view/ViewObjectPoolItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace Vevidu::Common {

// Copies of one view template taken and given back instead of created and
// destroyed each time. Members are kept in creation order for the pool's
// life (it never shrinks and has no upper bound); a free member is hidden
// and rests under `parent` (a root without one). Owned by the screen that
// makes it.
class ViewObjectPool {
 public:
  // Makes `initialSize` members at once, each hidden and free.
  ViewObjectPool(Engine::Node& objectTemplate, int initialSize, Engine::Node* parent = nullptr,
                 PoolBehaviour poolBehaviour = PoolBehaviour::ActiveFlag);
  ~ViewObjectPool();
  ViewObjectPool(const ViewObjectPool&) = delete;
  ViewObjectPool& operator=(const ViewObjectPool&) = delete;

  // The first free member in creation order (a new one when none is free),
  // shown; the forms with `parent` then move it there keeping its local
  // placement; `instantiated` tells whether a member had to be made.
  Engine::Node* GetObject();
  Engine::Node* GetObject(bool& instantiated);
  Engine::Node* GetObject(Engine::Node* parent);
  Engine::Node* GetObject(bool& instantiated, Engine::Node* parent);
  // The same, answering a component of `T` on the member.
  template <class T>
  T* GetObject() {
    return GetObject()->GetComponent<T>();
  }
  template <class T>
  T* GetObject(bool& instantiated) {
    return GetObject(instantiated)->GetComponent<T>();
  }
  template <class T>
  T* GetObject(Engine::Node* parent) {
    return GetObject(parent)->GetComponent<T>();
  }
  template <class T>
  T* GetObject(bool& instantiated, Engine::Node* parent) {
    return GetObject(instantiated, parent)->GetComponent<T>();
  }

  // Frees one member of this pool.
  void ReturnObjectToPool(ViewObjectPoolItem& poolObject);
  // Frees the member on `go` in its own pool; warns about an object no pool made.
  static void ReturnObjectToPool(Engine::Node* go);
  // Frees every child of `parent`, last first.
  static void ReturnChildObjectsToPool(Engine::Node* parent);
  // Frees every member in creation order, whatever its state.
  void ReturnAllObjectsToPool();
  // Destroys every member's view object (at the end of the frame) and forgets them.
  void DestroyAllObjects();

  // A new, inactive, empty view object under `containerParent`, for a pool's resting place.
  static Engine::Node& CreatePoolContainer(Engine::Node* containerParent, std::string name = "pool_container");

  const std::vector<Engine::Ref<ViewObjectPoolItem>>& PoolItems() const { return poolItems_; }
  PoolBehaviour Behaviour() const { return poolBehaviour_; }

 private:
  ViewObjectPoolItem& CreateMember();
  void Show(ViewObjectPoolItem& item) const;
  void Hide(ViewObjectPoolItem& item) const;
  void Free(ViewObjectPoolItem& item);

  Engine::Ref<Engine::Node> objectTemplate_;
  // A template kept outside the world (an asset) stays alive with its pool.
  std::shared_ptr<const void> templatePin_;
  std::vector<Engine::Ref<ViewObjectPoolItem>> poolItems_;
  Engine::Ref<Engine::Node> parent_;
  bool hasParent_ = false;
  PoolBehaviour poolBehaviour_;
};

}  // namespace Vevidu::Common
