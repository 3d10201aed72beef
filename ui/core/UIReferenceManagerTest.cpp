/*
 * Checks the sweep by tracking images that lose different parts and reading the lists after each
 * Update. The manager is never subscribed here, so sweeps happen only where the test calls Update
 * itself.
 */
#include "ui/core/UIReferenceManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/test/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

namespace Vevidu::Game {
namespace {

TEST(UIReferenceManagerTest, TheSweepDropsOnlyReferencesWhosePartsHaveGone) {
  Engine::Harness harness;
  UIReferenceManager references;
  auto texture = Engine::Texture::Create(8, 8);
  auto sprite = Engine::Sprite::Create(texture, {0, 0, 8, 8});
  auto& kept = Engine::Node::Create("Kept").AddComponent<Engine::Image>();
  auto& destroyed = Engine::Node::Create("Destroyed").AddComponent<Engine::Image>();
  auto& spriteGone = Engine::Node::Create("SpriteGone").AddComponent<Engine::Image>();
  auto& raw = Engine::Node::Create("Raw").AddComponent<Engine::RawImage>();
  {
    // The inner scope lets go of this sprite while its image and texture live on, so the sprite
    // alone makes the entry gone.
    auto shortLived = Engine::Sprite::Create(texture, {0, 0, 4, 4});
    references.TrackImageRef(spriteGone, shortLived, texture);
  }
  references.TrackImageRef(kept, sprite, texture);
  references.TrackImageRef(destroyed, sprite, texture);
  references.TrackRawImageRef(raw, texture);
  Engine::Object::Destroy(&destroyed.GetNode());
  harness.Frame();

  references.Update();
  // Three images went in; one lost its sprite and one its node, which leaves one.
  ASSERT_EQ(references.TrackedImageRefs().size(), 1U);
  EXPECT_EQ(references.TrackedImageRefs()[0].image.Get(), &kept);
  EXPECT_EQ(references.TrackedRawImageRefs().size(), 1U);

  // The texture is still held by the test, so only the lost component can empty the raw list.
  Engine::Object::Destroy(&raw.GetNode());
  harness.Frame();
  references.Update();
  EXPECT_TRUE(references.TrackedRawImageRefs().empty());
  EXPECT_EQ(references.TrackedImageRefs().size(), 1U);
}

}  // namespace
}  // namespace Vevidu::Game
