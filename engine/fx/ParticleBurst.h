#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Xorshift128.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// A burst of `count` particles from the node's origin, drawn as sprites (a
// soft disc without one). Each flies off at a speed between `speed.x` and
// `speed.y` units a second, in a direction within `spreadDegrees` around
// straight up, falls under `gravity` (units a second², negative is down),
// and fades and shrinks from the first to the second value of `alphaOverLife`
// and `scaleOverLife` until its `lifetime` (seconds of game time) ends. The
// same seed gives the same burst. With `loop`, a new burst starts when one
// has died out.
class ParticleBurst : public Graphic {
  ENGINE_COMPONENT(ParticleBurst)
 public:
  struct Particle {
    Vec2 position;  // the node's rectangle space
    Vec2 velocity;
    float age = 0;
  };

  std::shared_ptr<Sprite> sprite;
  int count = 20;
  float lifetime = 0.8f;
  Vec2 speed{200, 600};
  float spreadDegrees = 360;
  float gravity = -900;
  float size = 24;  // units, before the scale over life
  Vec2 scaleOverLife{1, 0.2f};
  Vec2 alphaOverLife{1, 0};
  Color tint = Color::White();
  std::uint32_t seed = 0;
  bool playOnEnable = false;
  bool loop = false;

  // Starts a new burst from the seed (dropping one in flight).
  void Play();
  // Ends the bursts: no more loops; the particles in flight go at once with `clear`, else they live out.
  void Stop(bool clear = true);
  // Whether particles are in flight or a loop will start more.
  bool Alive() const { return !particles_.empty() || playing_; }
  const std::vector<Particle>& Particles() const { return particles_; }

  std::shared_ptr<Texture> MainTexture() const override;
  void PopulateMesh(Mesh& mesh, const GraphicContext& context) const override;

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void Spawn();
  const Sprite& DrawnSprite() const;

  std::vector<Particle> particles_;
  Xorshift128 generator_;
  bool playing_ = false;
};

}  // namespace Engine
