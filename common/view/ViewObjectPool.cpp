/*
 * Lends out clones of a template node and takes them back for reuse. CreateMember attaches a
 * ViewObjectPoolItem to the clone; its `isInPool` flag marks a free member, and its `pool` pointer
 * lets a node be returned by a caller who does not know the pool. GetObject takes the first free
 * member or makes one, and Free hides it and marks it free again. Hiding means deactivating the
 * node or making its canvas group transparent and unresponsive, according to the pool's behaviour.
 */
#include "common/view/ViewObjectPool.h"

#include <stdexcept>

#include "engine/core/Logger.h"
#include "engine/ui/CanvasGroup.h"

namespace Vevidu::Common {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Common.ViewObjectPool"); }

}  // namespace

ViewObjectPool::ViewObjectPool(Engine::Node& objectTemplate, int initialSize, Engine::Node* parent,
                               PoolBehaviour poolBehaviour)
    : objectTemplate_(objectTemplate),
      templatePin_(objectTemplate.PinForFlow()),
      parent_(parent),
      hasParent_(parent != nullptr),
      poolBehaviour_(poolBehaviour) {
  // A size of zero or less makes no members up front; they are then cloned on demand.
  for (int i = 0; i < initialSize; ++i) CreateMember();
}

ViewObjectPool::~ViewObjectPool() {
  for (auto& item : poolItems_) {
    // A member may outlive its pool; with the back pointer cleared, a later return logs a warning
    // instead of calling a dead pool.
    if (auto* member = item.Get(); member && member->pool == this) member->pool = nullptr;
  }
}

ViewObjectPoolItem& ViewObjectPool::CreateMember() {
  Engine::Node* templ = objectTemplate_.Get();
  if (!templ) throw std::runtime_error("The pool's template was destroyed; no member can be made");
  Engine::Node& copy = Engine::Node::Clone(*templ, parent_.Get(), false);
  auto& item = copy.AddComponent<ViewObjectPoolItem>();
  item.pool = this;
  if (poolBehaviour_ == PoolBehaviour::AlphaGroup) item.alphaGroup = copy.GetOrAddComponent<Engine::CanvasGroup>();
  poolItems_.emplace_back(item);
  // A new member starts out like a returned one, so GetObject can show old and new members the
  // same way.
  Hide(item);
  item.isInPool = true;
  return item;
}

Engine::Node* ViewObjectPool::GetObject() {
  bool instantiated = false;
  return GetObject(instantiated);
}

Engine::Node* ViewObjectPool::GetObject(bool& instantiated) {
  instantiated = false;
  ViewObjectPoolItem* taken = nullptr;
  // A member destroyed from outside is passed over rather than handed out.
  for (auto& item : poolItems_) {
    if (auto* member = item.Get(); member && member->isInPool) {
      taken = member;
      break;
    }
  }
  if (!taken) {
    taken = &CreateMember();
    instantiated = true;
  }
  Show(*taken);
  taken->isInPool = false;
  return &taken->GetNode();
}

Engine::Node* ViewObjectPool::GetObject(Engine::Node* parent) {
  bool instantiated = false;
  return GetObject(instantiated, parent);
}

Engine::Node* ViewObjectPool::GetObject(bool& instantiated, Engine::Node* parent) {
  Engine::Node* node = GetObject(instantiated);
  node->SetParent(parent, false);
  return node;
}

void ViewObjectPool::Show(ViewObjectPoolItem& item) const {
  if (poolBehaviour_ == PoolBehaviour::ActiveFlag) {
    item.GetNode().SetActive(true);
  } else if (auto* group = item.alphaGroup.Get()) {
    group->alpha = 1;
    group->interactable = true;
    group->blocksRaycasts = true;
  }
}

void ViewObjectPool::Hide(ViewObjectPoolItem& item) const {
  if (poolBehaviour_ == PoolBehaviour::ActiveFlag) {
    item.GetNode().SetActive(false);
  } else if (auto* group = item.alphaGroup.Get()) {
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
  }
}

void ViewObjectPool::Free(ViewObjectPoolItem& item) {
  if (item.IsDestroyed()) return;
  // Null has two causes, which `hasParent_` tells apart: the pool never had a parent, and the
  // member is then detached from its borrower, or the parent was destroyed.
  Engine::Node* rest = parent_.Get();
  // A resting place destroyed meanwhile leaves the member where it is, hidden.
  if (rest || !hasParent_) item.GetNode().SetParent(rest, false);
  Hide(item);
  item.isInPool = true;
}

void ViewObjectPool::ReturnObjectToPool(ViewObjectPoolItem& poolObject) { Free(poolObject); }

void ViewObjectPool::ReturnObjectToPool(Engine::Node* go) {
  if (!go || go->IsDestroyed()) return;
  auto* item = go->GetComponent<ViewObjectPoolItem>();
  if (!item || !item->pool) {
    Log().Warn("[ObjectPool] ReturnToPool: The gameObject " + go->Name() + " does not belong to any pool.");
    return;
  }
  // The item's own pool takes it back, so children from several pools can be returned in one
  // sweep.
  item->pool->ReturnObjectToPool(*item);
}

void ViewObjectPool::ReturnChildObjectsToPool(Engine::Node* parent) {
  if (!parent || parent->IsDestroyed()) return;
  // Runs backwards because returning a child can move it to another parent, which shifts the
  // children behind it.
  for (int i = parent->ChildCount() - 1; i >= 0; --i) ReturnObjectToPool(parent->Child(i));
}

void ViewObjectPool::ReturnAllObjectsToPool() {
  for (auto& item : poolItems_) {
    if (auto* member = item.Get()) Free(*member);
  }
}

void ViewObjectPool::DestroyAllObjects() {
  for (auto& item : poolItems_) {
    if (auto* member = item.Get()) Engine::Object::Destroy(&member->GetNode());
  }
  // The nodes go at the end of the frame, but the pool forgets them now, so the next GetObject
  // makes a new member.
  poolItems_.clear();
}

Engine::Node& ViewObjectPool::CreatePoolContainer(Engine::Node* containerParent, std::string name) {
  Engine::Node& container = Engine::Node::Create(std::move(name), containerParent);
  container.SetActive(false);
  return container;
}

}  // namespace Vevidu::Common
