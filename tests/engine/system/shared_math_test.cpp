#include "engine/system/shared_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Matrix44;

TEST(SinCos, MatchesTheLibraryWithinTheSeriesError) {
  for (int i = -4000; i <= 4000; ++i) {
    float x = static_cast<float>(i) * 0.01f;
    float s, c;
    engine::SinCos(x, &s, &c);
    ASSERT_NEAR(s, std::sin(x), 2e-5) << x;
    ASSERT_NEAR(c, std::cos(x), 2e-5) << x;
  }
}

TEST(SinCos, EdgeAngles) {
  float s, c;
  engine::SinCos(-0.0f, &s, &c);
  EXPECT_EQ(s, 0.0f);
  EXPECT_EQ(c, 1.0f);
  engine::SinCos(1.5707964f, &s, &c);
  EXPECT_NEAR(s, 1.0f, 1.2e-5);
  EXPECT_NEAR(c, 0.0f, 1.2e-5);
  engine::SinCos(7.0f * 3.1415927f / 2.0f, &s, &c);
  EXPECT_NEAR(s, -1.0f, 1.2e-5);
  engine::SinCos(1e30f, &s, &c);  // ends
  EXPECT_LE(std::fabs(s), 1.0f);
}

Matrix44 RotZTranslate(float a, float tx, float ty, float tz) {
  Matrix44 m{};
  m.m[0][0] = std::cos(a);
  m.m[0][1] = std::sin(a);
  m.m[1][0] = -std::sin(a);
  m.m[1][1] = std::cos(a);
  m.m[2][2] = 1;
  m.m[3][0] = tx;
  m.m[3][1] = ty;
  m.m[3][2] = tz;
  m.m[3][3] = 1;
  return m;
}

TEST(MatrixOps, InverseRigidTransformUndoesTheTransform) {
  Matrix44 m = RotZTranslate(0.7f, 3, -4, 5);
  Matrix44 inv;
  engine::InverseRigidTransform(&inv, &m);
  // m x inv = identity
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float v = 0;
      for (int k = 0; k < 4; ++k) v += m.m[i][k] * inv.m[k][j];
      EXPECT_NEAR(v, i == j ? 1.0f : 0.0f, 1e-5) << i << "," << j;
    }
}

TEST(MatrixOps, RotateEulerAboutZMatchesTheRowVectorRotation) {
  Matrix44 id{};
  for (int i = 0; i < 4; ++i) id.m[i][i] = 1;
  id.m[3][0] = 9;  // translation row: rotated, fourth element kept
  float angles[3] = {0, 0, 0.5f};
  Matrix44 out;
  engine::RotateMatrixEuler(&out, &id, angles);
  // Row 0 (1,0,0) times Rz^T: (cos, -sin, 0).
  EXPECT_NEAR(out.m[0][0], std::cos(0.5f), 2e-5);
  EXPECT_NEAR(out.m[0][1], -std::sin(0.5f), 2e-5);
  EXPECT_NEAR(out.m[3][0], 9 * std::cos(0.5f), 2e-4);
  EXPECT_EQ(out.m[3][3], 1.0f);
  Matrix44 t;
  engine::TransposeMatrix(&t, &out);
  EXPECT_EQ(t.m[1][0], out.m[0][1]);
}

}  // namespace
