/*
 * Tests particle bursts, trails and the grey effect on small canvases, stepping a harness through
 * frames and checking the component's own state as well as the draw list or the pixels. The
 * harness is made before the nodes in each scene. Expected numbers follow from the speeds,
 * lifetimes and sizes set in the test, but some rest on the components' defaults, such as the 20
 * particles of a burst whose count is not set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/fx/GrayscaleEffect.h"
#include "engine/fx/ParticleBurst.h"
#include "engine/fx/Trail.h"
#include "engine/render/Placeholders.h"
#include "engine/test/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"

namespace Engine {
namespace {

// Builds a new harness and scene for each call, so two runs have only their arguments in common.
std::vector<Vec2> PositionsAfter(std::uint32_t seed, int frames) {
  Harness harness;
  NodeBuilder canvas(Node::Create("Canvas"));
  canvas.Add<Canvas>();
  auto& burst = canvas.Child("Burst").Add<ParticleBurst>();
  burst.seed = seed;
  // Far longer than the 30 frames the test runs, so no particle dies and all 20 are compared.
  burst.lifetime = 10;
  burst.Play();
  harness.Frame(frames);
  std::vector<Vec2> positions;
  for (const auto& p : burst.Particles()) positions.push_back(p.position);
  return positions;
}

TEST(ParticleBurstTest, EqualSeedsFlyEqualBursts) {
  const auto first = PositionsAfter(42, 30);
  ASSERT_EQ(first.size(), 20u);
  EXPECT_EQ(PositionsAfter(42, 30), first);
  // Without this a burst that ignored its seed would pass too.
  EXPECT_NE(PositionsAfter(43, 30), first);
}

TEST(ParticleBurstTest, ParticlesFlyWithinTheSpreadFallAndDieAtTheirLifetime) {
  Harness harness;
  NodeBuilder canvas(Node::Create("Canvas"));
  canvas.Add<Canvas>();
  auto& burst = canvas.Child("Burst").Add<ParticleBurst>();
  burst.count = 50;
  burst.spreadDegrees = 60;  // within 30° of straight up
  // Equal bounds fix the speed, so the limits below depend on the direction alone.
  burst.speed = {300, 300};
  burst.gravity = -600;
  burst.lifetime = 0.5f;
  burst.Play();
  harness.Frame();
  ASSERT_EQ(burst.Particles().size(), 50u);
  // Within 30° of up at 300 units a second: at most 150 sideways, which gravity leaves alone.
  for (const auto& p : burst.Particles()) EXPECT_LE(std::fabs(p.velocity.x), 150.01f);
  EXPECT_EQ(harness.Shown().ForPath("Canvas/Burst").size(), 1u);
  // Each particle is a quad of two triangles, which takes 6 indices.
  EXPECT_EQ(harness.Shown().ForPath("Canvas/Burst")[0]->mesh.indices.size(), 50u * 6);

  harness.Frame(24);
  // Upwards at 260 to 300 at first, 25 frames of gravity later 250 less.
  for (const auto& p : burst.Particles()) {
    // At 30° from up the upward speed is 300 × cos 30° = 259.8, the least at launch. Over 25
    // frames of 1/60 s a gravity of -600 takes off 250, which leaves 9.8 to 50.
    EXPECT_GE(p.velocity.y, 259.8f - 250 - 0.1f);
    EXPECT_LE(p.velocity.y, 300 - 250 + 0.1f);
  }
  // The 25 frames so far are about 0.417 s; 0.15 s more makes 0.567 s, past the lifetime of 0.5 s.
  harness.Advance(0.15);
  EXPECT_TRUE(burst.Particles().empty());
  harness.Frame();
  EXPECT_FALSE(burst.Alive());
}

TEST(ParticleBurstTest, LoopsStartAgainUntilStoppedAndPlayOnEnable) {
  Harness harness;
  NodeBuilder canvas(Node::Create("Canvas"));
  canvas.Add<Canvas>();
  // Inactive before the component is added, so that it is first enabled by the Active(true) below
  // and nothing plays until then.
  NodeBuilder holder = canvas.Child("Burst").Active(false);
  auto& burst = holder.Add<ParticleBurst>();
  burst.lifetime = 0.2f;
  burst.loop = true;
  burst.playOnEnable = true;
  harness.Frame();
  EXPECT_FALSE(burst.Alive());
  holder.Active(true);
  harness.Frame();
  EXPECT_TRUE(burst.Alive());
  harness.Advance(1);
  // Still one burst's worth after a second of 0.2 s loops, so bursts do not pile up.
  EXPECT_EQ(burst.Particles().size(), 20u);  // the fifth burst

  burst.Stop(false);  // the ones in flight live out
  EXPECT_EQ(burst.Particles().size(), 20u);
  // Longer than the 0.2 s lifetime, so the last particles are gone, and `loop`, which is still
  // true, must not have started another burst.
  harness.Advance(0.25);
  EXPECT_FALSE(burst.Alive());

  burst.Play();
  // Without an argument the particles in flight go at once, unlike with Stop(false) above.
  burst.Stop();
  EXPECT_TRUE(burst.Particles().empty());
  EXPECT_FALSE(burst.Alive());
}

TEST(TrailTest, TheTrailFollowsItsNodeFadesAfterItsTimeAndIsEmptyAfterClear) {
  Harness harness;
  NodeBuilder canvas(Node::Create("Canvas"));
  canvas.Add<Canvas>();
  NodeBuilder mover = canvas.Child("Mover");
  auto& trail = mover.Add<Trail>();
  trail.time = 0.25f;
  trail.emitting = false;  // off until the flight starts
  harness.Frame(3);
  EXPECT_TRUE(trail.Points().empty());

  trail.emitting = true;
  for (int i = 0; i < 10; ++i) {
    mover.Position(static_cast<float>(i) * 10, 0);
    harness.Frame();
  }
  // One point for each of the ten frames; with two vertices to a point the mesh below has 20.
  EXPECT_EQ(trail.Points().size(), 10u);
  const auto drawn = harness.Shown().ForPath("Canvas/Mover");
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0]->mesh.vertices.size(), 20u);
  EXPECT_NEAR(drawn[0]->bounds.width, 90, 1e-3f);  // from the oldest point to the node

  // At rest the older points fade after the trail's time; only the node's own stays, and one point draws nothing.
  harness.Advance(0.3);
  EXPECT_EQ(trail.Points().size(), 1u);
  EXPECT_TRUE(harness.Shown().ForPath("Canvas/Mover").empty());

  for (int i = 0; i < 5; ++i) {
    mover.Position(0, static_cast<float>(i) * 10);
    harness.Frame();
  }
  EXPECT_FALSE(harness.Shown().ForPath("Canvas/Mover").empty());
  trail.Clear();
  EXPECT_TRUE(trail.Points().empty());
  // Switched off before the next frame, so that the node's place is not recorded again and the
  // trail stays empty.
  trail.emitting = false;
  harness.Frame();
  EXPECT_TRUE(trail.Points().empty());
  EXPECT_TRUE(harness.Shown().ForPath("Canvas/Mover").empty());
}

TEST(GrayscaleEffectTest, AnEnabledEffectGreysItsWholeSubtreeAndNothingElse) {
  Harness harness({.width = 40, .height = 20, .raster = true});
  NodeBuilder canvas(Node::Create("Canvas"));
  canvas.Add<Canvas>();
  NodeBuilder object = canvas.Child("Object").Stretch(0, 0, 20, 0);
  auto& effect = object.Add<GrayscaleEffect>();
  object.Child("Red").Stretch(0, 0, 10, 0).Image(Color::FromBytes(255, 0, 0));
  object.Child("Disc").Stretch(10, 0, 0, 0).Image(Placeholders::Disc(16, Color::FromBytes(0, 255, 0)));
  canvas.Child("Other").Stretch(20, 0, 0, 0).Image(Color::FromBytes(255, 0, 0));
  harness.Frame();

  const RgbaImage pixels = harness.Pixels();
  const Color greyed = pixels.PixelAt(5, 10);
  // Full red greys to 0.299 and full green to 0.587, the Rec. 601 luma weights, with the same
  // value in each channel.
  EXPECT_NEAR(greyed.r, 0.299f, 0.01f);
  EXPECT_NEAR(greyed.g, 0.299f, 0.01f);
  const Color disc = pixels.PixelAt(15, 10);  // the green disc's texture, greyed too
  EXPECT_NEAR(disc.r, disc.g, 0.01f);
  EXPECT_NEAR(disc.g, 0.587f, 0.02f);
  // A sibling outside the effect's node, so it keeps its red.
  EXPECT_EQ(pixels.PixelAt(30, 10), Color::FromBytes(255, 0, 0));
  EXPECT_TRUE(harness.Shown().ForPath("Canvas/Object/Red")[0]->greyed);
  EXPECT_FALSE(harness.Shown().ForPath("Canvas/Other")[0]->greyed);

  effect.SetEnabled(false);
  harness.Frame();
  // Red again one frame after the effect is disabled, so greying does not alter the image's own
  // colour.
  EXPECT_EQ(harness.Pixels().PixelAt(5, 10), Color::FromBytes(255, 0, 0));
}

}  // namespace
}  // namespace Engine
