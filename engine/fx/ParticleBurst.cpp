/*
 * Simulates a burst of particles and turns it into one quad per particle. Play reseeds the
 * generator and spawns; the update then moves and ages the particles, drops the expired ones and,
 * once none is left, spawns the next loop or ends. Drawing changes none of this state, and texture
 * and UVs both come through DrawnSprite, so they match.
 */
#include "engine/fx/ParticleBurst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Clock.h"
#include "engine/render/Placeholders.h"

namespace Engine {

namespace {

float Lerp(Vec2 range, float t) { return range.x + (range.y - range.x) * t; }

}  // namespace

void ParticleBurst::Play() {
  generator_.Seed(seed);
  playing_ = true;
  Spawn();
}

void ParticleBurst::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleBurst::Spawn() {
  particles_.clear();
  for (int i = 0; i < count; ++i) {
    // With spreadDegrees 60 the angle runs from 60 to 120. Angle and speed are drawn in this
    // order, so swapping them changes what a seed gives.
    const float degrees = 90 + (generator_.NextFraction() - 0.5f) * spreadDegrees;
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float velocity = Lerp(speed, generator_.NextFraction());
    particles_.push_back({{0, 0}, {std::cos(radians) * velocity, std::sin(radians) * velocity}, 0});
  }
}

void ParticleBurst::OnEnable() {
  if (playOnEnable) Play();
}

void ParticleBurst::OnUpdate() {
  const auto dt = static_cast<float>(Clock::Main().DeltaTime());
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
  if (!particles_.empty() || !playing_) return;
  if (loop) {
    // The generator is not reseeded here, so a loop's bursts differ from each other, yet the whole
    // series repeats after Play.
    Spawn();
  } else {
    playing_ = false;
  }
}

const Sprite& ParticleBurst::DrawnSprite() const {
  if (sprite && !sprite->IsDestroyed() && sprite->GetTexture()) return *sprite;
  static const std::shared_ptr<Sprite> disc = Placeholders::Disc(32, Color::White());
  return *disc;
}

std::shared_ptr<Texture> ParticleBurst::MainTexture() const { return DrawnSprite().GetTexture(); }

void ParticleBurst::PopulateMesh(Mesh& mesh, const GraphicContext& /*context*/) const {
  const Rect uv = DrawnSprite().UvRect();
  for (const auto& p : particles_) {
    // A lifetime of zero or less counts as the end of life, which avoids the division.
    const float t = lifetime > 0 ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1;
    const float side = size * Lerp(scaleOverLife, t);
    Color color = GetColor() * tint;
    color.a *= Lerp(alphaOverLife, t);
    mesh.AddQuad(Rect(p.position.x - side / 2, p.position.y - side / 2, side, side), uv, color);
  }
}

}  // namespace Engine
