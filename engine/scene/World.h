#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Signal.h"

namespace Engine {

class Component;
class Node;
class Object;

// The scene tree's roots and the passes the frame loop runs over them: start,
// update, late update, the application's pause and quit, and the deferred
// destruction at the end of the frame. One per process, like the clock.
class World {
 public:
  static World& Main();

  std::vector<Node*> Roots() const;
  // Every root that is not marked persistent is destroyed at once.
  void DestroyNonPersistentRoots();

  void RunStartPass();
  void RunUpdatePass();
  void RunLateUpdatePass();
  // Destroys what Destroy queued this frame, including what those destructions queue.
  void RunDeferredDestroys();
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationQuit();

  // Every active, enabled and started component in tree order (roots in order, depth first).
  std::vector<std::shared_ptr<Component>> LiveComponents() const;

  // Back to an empty world: every root destroyed at once, queues dropped.
  void Reset();

 private:
  friend class Node;
  friend class Component;
  friend class Object;

  void AddRoot(std::shared_ptr<Node> root, int index = -1);
  void RemoveRoot(Node& root);
  int RootIndex(const Node& root) const;
  void QueueStart(std::shared_ptr<Component> component);
  void QueueDestroy(std::shared_ptr<Object> object);
  // Holds a zombie made mid-frame (a component added to a destroyed node) until the frame ends.
  void KeepUntilEndOfFrame(std::shared_ptr<Object> object) { graveyard_.push_back(std::move(object)); }
  static void CollectLive(const Node& node, std::vector<std::shared_ptr<Component>>& out);

  std::vector<std::shared_ptr<Node>> roots_;
  std::vector<std::weak_ptr<Component>> startQueue_;
  std::vector<std::shared_ptr<Object>> destroyQueue_;
  std::vector<std::shared_ptr<Object>> graveyard_;
  mutable std::size_t lastLiveCount_ = 0;
};

}  // namespace Engine
