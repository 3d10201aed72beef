/*
 * Keeps the scene tree consistent while hooks run in the middle of changes to it. Parents own
 * their children and the world owns the roots through shared pointers, while `parent_` is a plain
 * back pointer. RemoveChild and InsertChild change only structure; their callers compare
 * ActiveInHierarchy before and after a change and run ActivateTree or DeactivateTree on a
 * difference. Since a hook may move or destroy nodes, the walks go over copied lists and pin the
 * node they work on.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Logger.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {

Logger& Log() { return Logger::Get("Engine.Node"); }

void CollectSubtree(Node& node, std::vector<Node*>& out) {
  out.push_back(&node);
  for (Node* child : node.Children()) CollectSubtree(*child, out);
}

// Places `node` (already under its new parent) so that it has `world` as its
// world transform and `size` as its rectangle size.
void ApplyWorldPlacement(Node& node, const Mat4& world, Vec2 size) {
  RectTransform& rect = node.Rect();
  const Node* parent = node.Parent();
  // `local` solves parent * local = world, so the node must already hang under its new parent. A
  // root takes `world` unchanged.
  const Mat4 local = parent ? parent->Rect().WorldToLocal() * world : world;
  rect.SetLocalEulerAngles(local.GetEulerAngles());
  rect.SetLocalScale(local.GetScale());
  // A size delta is what the rectangle adds to the part of the parent its anchors span. With a
  // parent 800 wide, anchors at 0.25 and 0.75 and a wanted width of 500, the stretch is 400 and
  // the size delta 100.
  const Vec2 stretch = Vec2::Scale(rect.ParentRect().Size(), rect.AnchorMax() - rect.AnchorMin());
  rect.SetSizeDelta(size - stretch);
  rect.SetLocalPosition(local.GetTranslation());
}

}  // namespace

// Copies subtrees and points the copies' handles into the copy.
class NodeCloner : public RefVisitor {
 public:
  std::shared_ptr<Node> Copy(const Node& original) {
    auto copy = CopyTree(original);
    // Handles are remapped only after the whole tree is copied, because a component may point at a
    // node or component that comes later in the walk and is not in `map_` before then.
    for (auto& component : copiedComponents_) component->VisitRefs(*this);
    return copy;
  }

  void Visit(RefBase& ref) override {
    auto it = map_.find(ref.Target());
    if (it != map_.end()) ref.Reset(it->second);
  }

 private:
  std::shared_ptr<Node> CopyTree(const Node& original) {
    auto copy = Node::CreateDetached(original.name_);
    copy->activeSelf_ = original.activeSelf_;
    copy->layer_ = original.layer_;
    copy->rect_ = original.rect_;
    // The rectangle copy brought the original's owner pointer with it.
    copy->rect_.owner_ = copy.get();
    map_[const_cast<Node*>(&original)] = copy.get();
    for (const auto& component : original.components_) {
      auto clone = component->CloneComponent();
      map_[component.get()] = clone.get();
      copiedComponents_.push_back(clone);
      // The copy is not in the world yet, so Attach stores the component without running any hook.
      copy->Attach(std::move(clone));
    }
    for (const auto& child : original.children_) {
      copy->InsertChild(CopyTree(*child), copy->ChildCount());
    }
    return copy;
  }

  std::unordered_map<Object*, Object*> map_;
  std::vector<std::shared_ptr<Component>> copiedComponents_;
};

Node::Node(Token, std::string name) : name_(std::move(name)) { rect_.owner_ = this; }

Node& Node::Create(std::string name, Node* parent) {
  auto node = std::make_shared<Node>(Token{}, std::move(name));
  Node& ref = *node;
  if (parent && (parent->IsDestroyed() || parent->destroying_)) {
    // A flow that outlived its screen builds nothing that stays: the node is
    // born destroyed and kept readable until the frame ends.
    parent->NoteZombieCall("Create under a destroyed parent");
    ref.MarkDestroyed();
    World::Main().KeepUntilEndOfFrame(std::move(node));
  } else if (parent) {
    parent->InsertChild(std::move(node), parent->ChildCount());
  } else {
    World::Main().AddRoot(std::move(node));
  }
  return ref;
}

std::shared_ptr<Node> Node::CreateDetached(std::string name) {
  return std::make_shared<Node>(Token{}, std::move(name));
}

std::shared_ptr<Node> Node::CloneDetached(const Node& original) { return NodeCloner().Copy(original); }

Node& Node::Clone(const Node& original, Node* parent, bool keepWorld) {
  const Mat4 world = original.Rect().LocalToWorld();
  const Vec2 size = original.Rect().Size();
  auto copy = CloneDetached(original);
  Node& ref = *copy;
  if (parent && !parent->IsDestroyed()) {
    parent->InsertChild(std::move(copy), parent->ChildCount());
    if (keepWorld) ApplyWorldPlacement(ref, world, size);
  } else {
    World::Main().AddRoot(std::move(copy));
    ApplyWorldPlacement(ref, world, size);
  }
  // Hooks run only now, with every handle of the copy already remapped.
  if (ref.ActiveInHierarchy()) ref.ActivateTree();
  return ref;
}

void Node::SetWorldPlacement(const Mat4& world, Vec2 size) {
  if (IsDestroyed()) return NoteZombieCall("SetWorldPlacement");
  ApplyWorldPlacement(*this, world, size);
}

void Node::SetName(std::string name) {
  if (IsDestroyed()) return NoteZombieCall("SetName");
  name_ = std::move(name);
  HierarchyChanged();
}

bool Node::ActiveChain() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->activeSelf_) return false;
  }
  return true;
}

bool Node::ActiveInHierarchy() const { return inWorld_ && !IsDestroyed() && ActiveChain(); }

void Node::SetActive(bool active) {
  if (IsDestroyed()) return NoteZombieCall("SetActive");
  if (activeSelf_ == active) return;
  // Below an inactive ancestor `was` and `now` are both false, so only the flag changes;
  // ActivateTree reaches the node when the ancestor is switched on.
  const bool was = ActiveInHierarchy();
  activeSelf_ = active;
  const bool now = ActiveInHierarchy();
  if (was && !now) DeactivateTree();
  if (!was && now) ActivateTree();
}

void Node::SetLayer(int layer) {
  if (IsDestroyed()) return NoteZombieCall("SetLayer");
  layer_ = layer;
}

Node* Node::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

std::vector<Node*> Node::Children() const {
  std::vector<Node*> out;
  out.reserve(children_.size());
  for (const auto& child : children_) out.push_back(child.get());
  return out;
}

Node& Node::Root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return *n;
}

// Takes one name per round: "Panel/OkButton" yields "Panel" with "OkButton" left, then "OkButton"
// with nothing left. Empty names are skipped, so "Panel//OkButton" finds the same node, and an
// empty path returns this node.
Node* Node::Find(std::string_view relativePath) const {
  const Node* current = this;
  while (!relativePath.empty()) {
    const auto slash = relativePath.find('/');
    const auto name = relativePath.substr(0, slash);
    relativePath = slash == std::string_view::npos ? std::string_view() : relativePath.substr(slash + 1);
    if (name.empty()) continue;
    const Node* next = nullptr;
    for (const auto& child : current->children_) {
      // The first sibling with the name wins: if it lacks the rest of the path, a later one of the
      // same name is not tried.
      if (child->name_ == name) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Node*>(current);
}

const std::string& Node::CachedPath() const {
  // The version counter is shared by all nodes, so a rename or move anywhere makes every cached
  // path stale, but a path is rebuilt only when asked for. The counter starts at 1 and a node at
  // 0, so the first call builds it.
  if (pathVersion_ == hierarchyVersion_) return path_;
  path_ = parent_ ? parent_->CachedPath() + '/' + name_ : name_;
  pathVersion_ = hierarchyVersion_;
  return path_;
}

bool Node::IsChildOf(const Node& ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_) {
    if (n == &ancestor) return true;
  }
  return false;
}

int Node::SiblingIndex() const {
  if (parent_) {
    for (std::size_t i = 0; i < parent_->children_.size(); ++i) {
      if (parent_->children_[i].get() == this) return static_cast<int>(i);
    }
    return 0;
  }
  return inWorld_ ? World::Main().RootIndex(*this) : 0;
}

void Node::SetSiblingIndex(int index) {
  if (IsDestroyed()) return NoteZombieCall("SetSiblingIndex");
  // Unlinking drops the owning pointer of the parent or the world, so this one must hold the node
  // until it is inserted again.
  auto keep = Self();
  if (parent_) {
    Node* parent = parent_;
    parent->RemoveChild(*this);
    // The index counts positions without the node itself: moving A of A, B, C to 2 clamps against
    // the remaining two and gives B, C, A.
    parent->InsertChild(std::move(keep), std::clamp(index, 0, parent->ChildCount()));
  } else if (inWorld_) {
    World::Main().RemoveRoot(*this);
    World::Main().AddRoot(std::move(keep), std::max(0, index));
  }
}

void Node::SetParent(Node* parent, bool keepWorld) {
  if (IsDestroyed()) return NoteZombieCall("SetParent");
  if (parent && (parent->IsDestroyed() || parent == this || parent->IsChildOf(*this))) {
    Log().Error("Cannot move " + name_ + " under " + parent->name_);
    return;
  }
  // A null parent for a detached node is not a no-op, although `parent_` is null too: the node
  // still has to join the world.
  if (parent == parent_ && (parent || inWorld_)) {
    SetAsLastSibling();
    return;
  }
  // Placement and activity are read before unlinking, as both depend on the old ancestors.
  const Mat4 world = rect_.LocalToWorld();
  const Vec2 size = rect_.Size();
  const bool was = ActiveInHierarchy();
  auto keep = Self();
  if (parent_) {
    parent_->RemoveChild(*this);
  } else if (inWorld_) {
    World::Main().RemoveRoot(*this);
  }
  if (parent) {
    parent->InsertChild(keep, parent->ChildCount());
  } else {
    World::Main().AddRoot(keep);
  }
  if (keepWorld) ApplyWorldPlacement(*this, world, size);
  const bool now = ActiveInHierarchy();
  if (was && !now) DeactivateTree();
  if (!was && now) ActivateTree();
}

std::vector<Component*> Node::Components() const {
  std::vector<Component*> out;
  for (const auto& c : components_) out.push_back(c.get());
  return out;
}

void Node::Attach(std::shared_ptr<Component> component) {
  component->node_ = this;
  if (IsDestroyed() || destroying_) {
    NoteZombieCall("AddComponent");
    component->Detach(Self());
    // The refused component is kept until the frame ends, so the reference AddComponent returns
    // stays usable until then.
    World::Main().KeepUntilEndOfFrame(std::move(component));
    return;
  }
  Component& ref = *component;
  components_.push_back(std::move(component));
  if (!ActiveInHierarchy()) return;
  ref.RunCreate();
  if (ref.enabled_ && ActiveInHierarchy()) ref.RunEnable();
}

void Node::RemoveComponent(Component& component) {
  std::erase_if(components_, [&](const auto& c) { return c.get() == &component; });
}

// Erasing drops the parent's owning pointer before `child` is written to, so the caller must hold
// its own. The in-world flag is left to the caller.
void Node::RemoveChild(Node& child) {
  std::erase_if(children_, [&](const auto& c) { return c.get() == &child; });
  child.parent_ = nullptr;
  HierarchyChanged();
}

void Node::InsertChild(std::shared_ptr<Node> child, int index) {
  child->parent_ = this;
  HierarchyChanged();
  const auto at = children_.begin() + std::clamp(index, 0, ChildCount());
  Node& ref = *child;
  children_.insert(at, std::move(child));
  ref.SetInWorld(inWorld_);
}

void Node::SetInWorld(bool inWorld) {
  inWorld_ = inWorld;
  for (auto& child : children_) child->SetInWorld(inWorld);
}

// Runs a node's own components before its children. A component that a hook adds to the active
// node is not in the copied list; Attach runs its hooks itself.
void Node::ActivateTree() {
  auto keep = Self();
  auto components = components_;
  for (auto& component : components) {
    if (component->IsDestroyed() || !ActiveInHierarchy()) continue;
    component->RunCreate();
    if (component->enabled_ && ActiveInHierarchy()) component->RunEnable();
  }
  auto children = children_;
  for (auto& child : children) {
    if (child->parent_ == this && child->ActiveInHierarchy()) child->ActivateTree();
  }
}

void Node::DeactivateTree() {
  auto keep = Self();
  auto components = components_;
  for (auto& component : components) {
    component->StopAllRoutines();
    component->RunDisable();
  }
  auto children = children_;
  for (auto& child : children) {
    // ActiveInHierarchy is already false down here, so the child's own flag decides: a child
    // switched off itself was inactive before and has nothing to disable.
    if (child->parent_ == this && child->activeSelf_) child->DeactivateTree();
  }
}

void Node::DestroyNow() {
  if (IsDestroyed() || destroying_) return;
  auto keep = Self();
  std::vector<Node*> nodes;
  CollectSubtree(*this, nodes);
  std::vector<std::shared_ptr<Node>> pinned;
  for (Node* n : nodes) {
    // Marking the whole subtree before any hook runs makes Create and Attach refuse additions to
    // it, and a nested DestroyNow on one of its nodes return at once.
    n->destroying_ = true;
    n->MarkPendingDestroy();
    pinned.push_back(n->Self());
  }
  if (ActiveInHierarchy()) {
    for (Node* n : nodes) {
      auto components = n->components_;
      for (auto& c : components) c->RunDisable();
    }
  }
  // Every flow and routine of the subtree goes before any destroy hook runs,
  // as for one component: a hook that settles what a flow awaits (of its own
  // node or of one further down) then resumes nothing. Disable hooks ran
  // before, on a whole subtree, as when it is deactivated.
  std::vector<std::shared_ptr<Component>> components;
  for (Node* n : nodes) components.insert(components.end(), n->components_.begin(), n->components_.end());
  for (auto& c : components) {
    c->StopAllRoutines();
    c->flows_.End();
  }
  for (auto& c : components) {
    if (c->created_ && !c->IsDestroyed()) c->RunDestroy();
  }
  if (parent_) {
    parent_->RemoveChild(*this);
  } else if (inWorld_) {
    World::Main().RemoveRoot(*this);
  }
  // Collected again: the hooks above may have added children.
  nodes.clear();
  CollectSubtree(*this, nodes);
  // `nodes` holds plain pointers, so without these pins clearing a parent's children below could
  // free entries the loop has yet to reach.
  for (Node* n : nodes) pinned.push_back(n->Self());
  for (Node* n : nodes) {
    for (auto& c : n->components_) c->Detach(n->Self());
    n->components_.clear();
    n->MarkDestroyed();
    n->inWorld_ = false;
  }
  for (Node* n : nodes) {
    n->parent_ = nullptr;
    n->children_.clear();
  }
  HierarchyChanged();
}

}  // namespace Engine
