/*
 * Builds, combines, inverts and takes apart the transforms that place things in space. Matrices
 * act on column vectors, with the translation in the last column, so in a product the right-hand
 * matrix applies first. Angles go in and come out in degrees, and GetEulerAngles undoes the turn
 * order that Rotation uses. The point, vector, inverse and decomposition code assumes an affine
 * matrix and does not read the bottom row.
 */
#include "engine/math/Mat4.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Determinant of the upper left 3 by 3 part. It is negative when the matrix mirrors and zero when
// an axis is flattened.
float Determinant3(const Mat4& m) {
  return m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
         m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
         m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
}

// Rounds away the float noise of trigonometry so that 90 degrees reads as 90.
float Tidy(float degrees) {
  const float rounded = std::round(degrees * 1000.0f) / 1000.0f;
  return std::fabs(rounded - degrees) < 1e-3f ? rounded : degrees;
}

}  // namespace

float NormalizeDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which has to become 0 to stay below
  // the upper end.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

Mat4 Mat4::Translation(Vec3 t) {
  // Only the translation is written, so this relies on a default Mat4 being the identity.
  Mat4 m;
  m.m_[0][3] = t.x;
  m.m_[1][3] = t.y;
  m.m_[2][3] = t.z;
  return m;
}

Mat4 Mat4::Scaling(Vec3 s) {
  Mat4 m;
  m.m_[0][0] = s.x;
  m.m_[1][1] = s.y;
  m.m_[2][2] = s.z;
  return m;
}

// Turns about z first, then x, then y. GetEulerAngles reads single elements of this product, so
// the two must change together.
Mat4 Mat4::Rotation(Vec3 e) {
  const float x = e.x * kDegToRad;
  const float y = e.y * kDegToRad;
  const float z = e.z * kDegToRad;
  const float cx = std::cos(x), sx = std::sin(x);
  const float cy = std::cos(y), sy = std::sin(y);
  const float cz = std::cos(z), sz = std::sin(z);
  // Ry * Rx * Rz
  Mat4 m;
  m.m_[0][0] = cy * cz + sy * sx * sz;
  m.m_[0][1] = -cy * sz + sy * sx * cz;
  m.m_[0][2] = sy * cx;
  m.m_[1][0] = cx * sz;
  m.m_[1][1] = cx * cz;
  m.m_[1][2] = -sx;
  m.m_[2][0] = -sy * cz + cy * sx * sz;
  m.m_[2][1] = sy * sz + cy * sx * cz;
  m.m_[2][2] = cy * cx;
  return m;
}

Mat4 Mat4::TRS(Vec3 position, Vec3 eulerDegrees, Vec3 scale) {
  // Most nodes are not turned: no trigonometry for them.
  Mat4 m = eulerDegrees == Vec3{} ? Mat4() : Rotation(eulerDegrees);
  // Scaling the columns equals rotation times scale, so the scale acts along the node's own axes
  // before the turn. The translation is set afterwards and stays unscaled.
  for (int r = 0; r < 3; ++r) {
    m.m_[r][0] *= scale.x;
    m.m_[r][1] *= scale.y;
    m.m_[r][2] *= scale.z;
  }
  m.m_[0][3] = position.x;
  m.m_[1][3] = position.y;
  m.m_[2][3] = position.z;
  return m;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 result;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += m_[r][k] * o.m_[k][c];
      result.m_[r][c] = sum;
    }
  }
  return result;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  return {m_[0][0] * p.x + m_[0][1] * p.y + m_[0][2] * p.z + m_[0][3],
          m_[1][0] * p.x + m_[1][1] * p.y + m_[1][2] * p.z + m_[1][3],
          m_[2][0] * p.x + m_[2][1] * p.y + m_[2][2] * p.z + m_[2][3]};
}

// Leaves out the translation, as a direction has no place.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
  return {m_[0][0] * v.x + m_[0][1] * v.y + m_[0][2] * v.z, m_[1][0] * v.x + m_[1][1] * v.y + m_[1][2] * v.z,
          m_[2][0] * v.x + m_[2][1] * v.y + m_[2][2] * v.z};
}

Mat4 Mat4::Inverse() const {
  const float det = Determinant3(*this);
  // A flattened matrix, such as one with a zero scale, has no inverse and yields the default
  // matrix. A uniform scale below about 0.0001 falls under this limit too.
  if (std::fabs(det) < 1e-12f) return {};
  const float inv = 1.0f / det;
  Mat4 r;
  r.m_[0][0] = (m_[1][1] * m_[2][2] - m_[1][2] * m_[2][1]) * inv;
  r.m_[0][1] = (m_[0][2] * m_[2][1] - m_[0][1] * m_[2][2]) * inv;
  r.m_[0][2] = (m_[0][1] * m_[1][2] - m_[0][2] * m_[1][1]) * inv;
  r.m_[1][0] = (m_[1][2] * m_[2][0] - m_[1][0] * m_[2][2]) * inv;
  r.m_[1][1] = (m_[0][0] * m_[2][2] - m_[0][2] * m_[2][0]) * inv;
  r.m_[1][2] = (m_[0][2] * m_[1][0] - m_[0][0] * m_[1][2]) * inv;
  r.m_[2][0] = (m_[1][0] * m_[2][1] - m_[1][1] * m_[2][0]) * inv;
  r.m_[2][1] = (m_[0][1] * m_[2][0] - m_[0][0] * m_[2][1]) * inv;
  r.m_[2][2] = (m_[0][0] * m_[1][1] - m_[0][1] * m_[1][0]) * inv;
  const Vec3 t = GetTranslation();
  for (int row = 0; row < 3; ++row) {
    // The inverse must take the translation back to the origin: with scale 2 and x offset 10 the
    // new offset is -(0.5 * 10) = -5, so 10 maps to 0.
    r.m_[row][3] = -(r.m_[row][0] * t.x + r.m_[row][1] * t.y + r.m_[row][2] * t.z);
  }
  return r;
}

Vec3 Mat4::GetScale() const {
  auto column = [this](int c) { return Vec3(m_[0][c], m_[1][c], m_[2][c]).Length(); };
  Vec3 s(column(0), column(1), column(2));
  // Column lengths lose the sign. The determinant shows that there is a mirroring but not on which
  // axis, so it is put on x.
  if (Determinant3(*this) < 0) s.x = -s.x;
  return s;
}

Vec3 Mat4::GetEulerAngles() const {
  const Vec3 s = GetScale();
  auto at = [&](int r, int c) {
    const float scale = c == 0 ? s.x : c == 1 ? s.y : s.z;
    // An axis scaled to zero has no direction left, so its elements read as 0 instead of being
    // divided by zero.
    return scale == 0 ? 0.0f : m_[r][c] / scale;
  };
  // Element (1, 2) holds minus the sine of x. Float noise can push it just past 1, where asin
  // gives NaN.
  const float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0;
  float z = 0;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    // With x near 90 or -90 degrees, y and z turn about the same axis and cannot be told apart. z
    // stays 0 and y takes the whole turn, so the angles may differ from those put in while giving
    // the same rotation.
    y = std::atan2(-at(2, 0), at(0, 0));
  }
  return {NormalizeDegrees(Tidy(x * kRadToDeg)), NormalizeDegrees(Tidy(y * kRadToDeg)),
          NormalizeDegrees(Tidy(z * kRadToDeg))};
}

}  // namespace Engine
