/*
 * Holds the roots of the scene tree and runs the frame's passes over them. Each pass takes a
 * snapshot of the live components in tree order and calls one hook on each, so hooks may add or
 * remove nodes without disturbing the loop. Components waiting to start and objects waiting to be
 * destroyed sit in queues, which are emptied in rounds because the work can queue more.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <unordered_set>

#include "engine/scene/Node.h"

namespace Engine {

namespace {

// Bounds the rounds of a pass whose work keeps adding work of the same kind.
constexpr int kMaxRounds = 100;

}  // namespace

World& World::Main() {
  static World world;
  return world;
}

std::vector<Node*> World::Roots() const {
  std::vector<Node*> out;
  out.reserve(roots_.size());
  for (const auto& root : roots_) out.push_back(root.get());
  return out;
}

void World::DestroyNonPersistentRoots() {
  // A copy, since destroying a root changes roots_. It also keeps each root alive through its
  // turn, and a root that a hook adds meanwhile is not visited.
  auto roots = roots_;
  for (auto& root : roots) {
    if (!root->IsPersistent()) Object::DestroyImmediate(root.get());
  }
}

void World::AddRoot(std::shared_ptr<Node> root, int index) {
  // Taken before the pointer is moved away; the root is already listed when SetInWorld runs.
  Node& ref = *root;
  if (index < 0 || index >= static_cast<int>(roots_.size())) {
    roots_.push_back(std::move(root));
  } else {
    roots_.insert(roots_.begin() + index, std::move(root));
  }
  ref.SetInWorld(true);
}

void World::RemoveRoot(Node& root) {
  // The list may hold the last reference, and the node is still needed after it has been erased.
  auto keep = std::static_pointer_cast<Node>(root.shared_from_this());
  std::erase_if(roots_, [&](const auto& r) { return r.get() == &root; });
  root.SetInWorld(false);
}

int World::RootIndex(const Node& root) const {
  for (std::size_t i = 0; i < roots_.size(); ++i) {
    if (roots_[i].get() == &root) return static_cast<int>(i);
  }
  return -1;
}

void World::QueueStart(std::shared_ptr<Component> component) { startQueue_.push_back(component); }

void World::QueueDestroy(std::shared_ptr<Object> object) { destroyQueue_.push_back(std::move(object)); }

// Walks the node's own lists rather than their copies: it runs twice a frame over the whole world.
void World::CollectLive(const Node& node, std::vector<std::shared_ptr<Component>>& out) {
  // An inactive node hides its whole subtree, so its children are not visited.
  if (!node.ActiveSelf()) return;
  for (const auto& c : node.components_) {
    if (c->IsActiveAndEnabled()) out.push_back(c);
  }
  for (const auto& child : node.children_) CollectLive(*child, out);
}

std::vector<std::shared_ptr<Component>> World::LiveComponents() const {
  std::vector<std::shared_ptr<Component>> out;
  // Last pass's count is a good guess at this one's, which saves regrowing the vector.
  out.reserve(lastLiveCount_);
  for (const auto& root : roots_) CollectLive(*root, out);
  lastLiveCount_ = out.size();
  return out;
}

void World::RunStartPass() {
  // Components queued by a start hook are started in the next round of this same pass. Whatever is
  // left after the last round stays queued for the next pass.
  for (int round = 0; round < kMaxRounds && !startQueue_.empty(); ++round) {
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    // Tree order, so that parents start before children as they update before them.
    std::unordered_set<Component*> pending;
    for (auto& weak : queue) {
      if (auto c = weak.lock(); c && !c->started_) pending.insert(c.get());
    }
    for (auto& live : LiveComponents()) {
      if (pending.contains(live.get())) live->RunStart();
    }
  }
}

void World::RunUpdatePass() {
  for (auto& c : LiveComponents()) c->RunUpdate();
}

void World::RunLateUpdatePass() {
  for (auto& c : LiveComponents()) c->RunLateUpdate();
}

void World::RunDeferredDestroys() {
  for (int round = 0; round < kMaxRounds && !destroyQueue_.empty(); ++round) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& object : queue) Object::DestroyImmediate(object.get());
  }
  // Released after the queue has been worked through, so objects parked during the frame outlive
  // its destructions.
  graveyard_.clear();
}

void World::BroadcastApplicationPause(bool paused) {
  for (auto& c : LiveComponents()) c->RunPause(paused);
}

void World::BroadcastApplicationQuit() {
  for (auto& c : LiveComponents()) c->RunQuit();
}

void World::Reset() {
  auto roots = roots_;
  // Last root first. The clears below then drop whatever the hooks added or queued on the way.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) Object::DestroyImmediate(it->get());
  roots_.clear();
  startQueue_.clear();
  destroyQueue_.clear();
  graveyard_.clear();
}

}  // namespace Engine
