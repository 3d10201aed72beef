#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// A named object of the scene tree: an active flag, a render layer, an ordered
// list of children it owns, its components, and its rectangle placement. A
// node is either in the world (under a root the world holds; its components
// get their hooks) or detached (a template being built or kept: nothing runs).
class Node final : public Object {
  struct Token {};

 public:
  Node(Token, std::string name);

  // A new node in the world: a root when `parent` is null, else its last
  // child (a destroyed node itself when `parent` was destroyed).
  static Node& Create(std::string name, Node* parent = nullptr);
  // A new node outside the world, owned by the pointer returned.
  static std::shared_ptr<Node> CreateDetached(std::string name);
  // A deep copy of `original` and its subtree, components included, with the
  // handles inside the subtree pointing into the copy. With a parent the copy
  // becomes its last child, keeping the original's local placement, or its
  // on-screen placement with `keepWorld`; without one it is a root placed as
  // the original is on screen.
  static Node& Clone(const Node& original, Node* parent = nullptr, bool keepWorld = false);
  // The same copy, detached (templates).
  static std::shared_ptr<Node> CloneDetached(const Node& original);

  const std::string& Name() const { return name_; }
  void SetName(std::string name);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  bool IsInWorld() const { return inWorld_; }

  int Layer() const { return layer_; }
  void SetLayer(int layer);

  Node* Parent() const { return parent_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Node* Child(int index) const;
  std::vector<Node*> Children() const;
  // The topmost ancestor (itself without a parent).
  Node& Root();
  // A descendant by relative path of names ("Panel/OkButton"); null when missing.
  Node* Find(std::string_view relativePath) const;
  // The names from the topmost ancestor down to this node, joined by "/";
  // kept until a node is renamed or moved (the draw list names every item).
  std::string Path() const { return CachedPath(); }
  // Whether Path() is `path`, without copying it.
  bool HasPath(std::string_view path) const { return CachedPath() == path; }
  bool IsChildOf(const Node& ancestor) const;

  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

  // Moves the node under `parent` (null: a root) as its last child. With
  // `keepWorld` its on-screen position, rotation, scale and size stay; without,
  // its local placement values stay.
  void SetParent(Node* parent, bool keepWorld = true);

  // Places the node (under its current parent) so that its world transform
  // is `world` and its rectangle has `size`.
  void SetWorldPlacement(const Mat4& world, Vec2 size);

  RectTransform& Rect() { return rect_; }
  const RectTransform& Rect() const { return rect_; }

  // Survives scene loads (a root only).
  void MarkPersistent() { persistent_ = true; }
  bool IsPersistent() const { return persistent_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Calls `visit` with each component of type T in order, without a list (the
  // draw walk asks every node); a visit that answers a bool stops at its first false.
  template <class T, class Visit>
  void ForEachComponent(Visit&& visit) const;
  // This node and its descendants, depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This node and its ancestors, nearest first.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  // "Found or added on first use".
  template <class T>
  T& GetOrAddComponent();

  std::vector<Component*> Components() const;

 private:
  friend class Component;
  friend class World;
  friend class NodeCloner;

  void DestroyNow() override;
  // Active itself and through every ancestor, in the world or not.
  bool ActiveChain() const;
  void Attach(std::shared_ptr<Component> component);
  void RemoveComponent(Component& component);
  void RemoveChild(Node& child);
  void InsertChild(std::shared_ptr<Node> child, int index);
  void SetInWorld(bool inWorld);
  void ActivateTree();
  void DeactivateTree();
  std::shared_ptr<Node> Self() { return std::static_pointer_cast<Node>(shared_from_this()); }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
  const std::string& CachedPath() const;
  // Moves on whenever a node anywhere is renamed or changes parent, which is what a path depends on.
  static void HierarchyChanged() { ++hierarchyVersion_; }

  static inline std::uint64_t hierarchyVersion_ = 1;

  std::string name_;
  bool activeSelf_ = true;
  bool inWorld_ = false;
  bool persistent_ = false;
  bool destroying_ = false;
  int layer_ = 0;
  Node* parent_ = nullptr;
  std::vector<std::shared_ptr<Node>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  RectTransform rect_;
  mutable std::string path_;
  mutable std::uint64_t pathVersion_ = 0;
};

template <class T, class... Args>
T& Node::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto component = std::make_shared<T>(std::forward<Args>(args)...);
  T& ref = *component;
  Attach(std::move(component));
  return ref;
}

template <class T>
T* Node::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* typed = ComponentCast<T>(c.get())) return typed;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (auto* typed = ComponentCast<T>(c.get())) out.push_back(typed);
  }
  return out;
}

template <class T, class Visit>
void Node::ForEachComponent(Visit&& visit) const {
  for (const auto& c : components_) {
    T* typed = ComponentCast<T>(c.get());
    if (typed == nullptr) continue;
    if constexpr (std::is_same_v<std::invoke_result_t<Visit&, T&>, bool>) {
      if (!visit(*typed)) return;
    } else {
      visit(*typed);
    }
  }
}

template <class T>
void Node::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeSelf_) return;
  for (const auto& c : components_) {
    if (auto* typed = ComponentCast<T>(c.get())) {
      out.push_back(typed);
      if (firstOnly) return;
    }
  }
  for (const auto& child : children_) {
    child->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (includeInactive || ActiveChain()) CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (includeInactive || ActiveChain()) CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* Node::GetComponentInParent(bool includeInactive) const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!includeInactive && !n->ActiveChain()) continue;
    if (auto* found = n->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T& Node::GetOrAddComponent() {
  if (auto* found = GetComponent<T>()) return *found;
  return AddComponent<T>();
}

template <class T>
T* Component::GetComponent() const {
  return node_ ? node_->GetComponent<T>() : nullptr;
}

}  // namespace Engine
