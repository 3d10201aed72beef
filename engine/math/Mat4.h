#pragma once

#include "engine/math/Vec3.h"

namespace Engine {

// An affine transform of column vectors (p' = M p), stored by rows. Rotations
// are Euler angles in degrees applied about z, then x, then y.
class Mat4 {
 public:
  Mat4() = default;  // identity

  static Mat4 Translation(Vec3 t);
  static Mat4 Scaling(Vec3 s);
  static Mat4 Rotation(Vec3 eulerDegrees);
  // Translation * Rotation * Scaling, the order of a node's local transform.
  static Mat4 TRS(Vec3 position, Vec3 eulerDegrees, Vec3 scale);

  Mat4 operator*(const Mat4& o) const;
  Vec3 MultiplyPoint(Vec3 p) const;
  Vec3 MultiplyVector(Vec3 v) const;
  // The inverse of an affine transform; a singular one gives the identity.
  Mat4 Inverse() const;

  Vec3 GetTranslation() const { return {m_[0][3], m_[1][3], m_[2][3]}; }
  // Length of each basis column: the scale, with a negative x for a mirrored transform.
  Vec3 GetScale() const;
  // Euler angles (0..360 per axis) of the rotation left once the scale is taken out.
  Vec3 GetEulerAngles() const;

  float At(int row, int column) const { return m_[row][column]; }
  float& At(int row, int column) { return m_[row][column]; }

 private:
  float m_[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

// Brings an angle in degrees to 0 (inclusive) .. 360 (exclusive).
float NormalizeDegrees(float degrees);

}  // namespace Engine
