#include "engine/system/shared_math.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;

inline float SeriesSin(float t) {
  float t2 = t * t;
  return ((6.0f - t2) * 20.0f + t2 * t2) * t * 0.008333334f;
}

inline float SeriesCos(float t) {
  float t2 = t * t;
  return ((30.0f - t2) * (t2 * t2 + 360.0f) - 10080.0f) * 0.0013888889f;
}

}  // namespace

void SinCos(float x, float* sine, float* cosine) {
  if (x == 0.0f) {
    *sine = 0.0f;
    *cosine = 1.0f;
    return;
  }
  bool sinNeg = !(x >= 0.0f);
  bool cosNeg = false;
  float a = std::fabs(x);
  if (!std::isfinite(a)) {
    *sine = NAN;
    *cosine = NAN;
    return;
  }
  // A large angle loses the 2 pi steps to rounding; reduce it first so
  // that the loop below always ends.
  if (a >= kTwoPi * 1024.0f) a = std::fmod(a, kTwoPi);
  while (a >= kTwoPi) a -= kTwoPi;
  if (a >= kPi) {
    a -= kPi;
    sinNeg = !sinNeg;
    cosNeg = !cosNeg;
  }
  if (a >= kHalfPi) {
    a = kPi - a;
    cosNeg = !cosNeg;
  }
  float b = a;
  float s, c;
  if (b < 0.6683185f) {
    s = SeriesSin(b);
    c = SeriesCos(b);
  } else if (b < 0.9083185f) {
    c = SeriesCos(b);
    s = SeriesCos(kHalfPi - b);
  } else {
    float g = kHalfPi - b;
    c = SeriesSin(g);
    s = SeriesCos(g);
  }
  *sine = sinNeg ? -s : s;
  *cosine = cosNeg ? -c : c;
}

void InverseRigidTransform(Matrix44* out, const Matrix44* m) {
  Matrix44 r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) r.m[i][j] = m->m[j][i];
    r.m[i][3] = 0.0f;
  }
  const float* t = m->m[3];
  for (int j = 0; j < 3; ++j) {
    const float* row = m->m[j];
    r.m[3][j] = -(t[0] * row[0] + t[1] * row[1] + t[2] * row[2]);
  }
  r.m[3][3] = 1.0f;
  *out = r;
}

void RotateMatrixEuler(Matrix44* out, const Matrix44* m, const float angles[3]) {
  float sx, cx, sy, cy, sz, cz;
  SinCos(angles[0], &sx, &cx);
  SinCos(angles[1], &sy, &cy);
  SinCos(angles[2], &sz, &cz);
  // Row-vector rotations: Rx = (1,0,0)(0,c,s)(0,-s,c), Ry = (c,0,-s)(0,1,0)(s,0,c),
  // Rz = (c,s,0)(-s,c,0)(0,0,1).
  const float rx[3][3] = {{1, 0, 0}, {0, cx, sx}, {0, -sx, cx}};
  const float ry[3][3] = {{cy, 0, -sy}, {0, 1, 0}, {sy, 0, cy}};
  const float rz[3][3] = {{cz, sz, 0}, {-sz, cz, 0}, {0, 0, 1}};
  float zy[3][3], r[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) zy[i][j] = rz[i][0] * ry[0][j] + rz[i][1] * ry[1][j] + rz[i][2] * ry[2][j];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] = zy[i][0] * rx[0][j] + zy[i][1] * rx[1][j] + zy[i][2] * rx[2][j];
  Matrix44 result;
  for (int row = 0; row < 4; ++row) {
    const float* v = m->m[row];
    // v x R^T: element j is the dot product of v with row j of R.
    for (int j = 0; j < 3; ++j) result.m[row][j] = v[0] * r[j][0] + v[1] * r[j][1] + v[2] * r[j][2];
    result.m[row][3] = v[3];
  }
  *out = result;
}

void TransposeMatrix(Matrix44* out, const Matrix44* m) {
  Matrix44 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = m->m[j][i];
  *out = r;
}

}  // namespace engine
