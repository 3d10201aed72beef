#include "engine/scene/Object.h"

#include <atomic>
#include <string>

#include "engine/core/Logger.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {
std::atomic<ObjectId> nextId{1};
}

Object::Object() : id_(nextId++) {}

// A copy is a new object: its own id and its own shared-from-this state, never the source's.
// NOLINTNEXTLINE(bugprone-copy-constructor-init)
Object::Object(const Object&) : std::enable_shared_from_this<Object>(), id_(nextId++) {}

void Object::Destroy(Object* object) {
  if (!object || object->destroyed_ || object->pendingDestroy_) return;
  object->pendingDestroy_ = true;
  if (auto self = object->weak_from_this().lock()) World::Main().QueueDestroy(std::move(self));
}

void Object::DestroyImmediate(Object* object) {
  if (!object || object->destroyed_) return;
  auto keep = object->weak_from_this().lock();
  object->pendingDestroy_ = true;
  object->DestroyNow();
}

void Object::NoteZombieCall(std::string_view what) const {
  Logger::Get("Engine.Object").Debug(std::string("Ignored on a destroyed object: ") + std::string(what));
}

}  // namespace Engine
