#pragma once
// Small numeric routines shared by the engine, the battle code and the map:
// the combined sine and cosine, and the 4x4 matrix helpers. Matrices are
// four rows of four floats; vectors are row vectors (v x M), so a
// translation sits in the fourth row.

namespace engine {

struct Matrix44 {
  float m[4][4];
};

// Sine and cosine of an angle in radians from one range reduction and a
// short series (within about 1.2e-5 of the true values); an angle of
// exactly 0 gives 0 and 1.
void SinCos(float angle, float* sine, float* cosine);

// Inverse of a rotation-plus-translation matrix: the transposed 3x3 and the
// translation row (-t.r0, -t.r1, -t.r2, 1).
void InverseRigidTransform(Matrix44* out, const Matrix44* m);

// Rotates the x, y, z of every row of m by R = Rz.Ry.Rx (angles x, y, z in
// radians), multiplying each row by the transpose of R; the fourth element
// of each row is kept.
void RotateMatrixEuler(Matrix44* out, const Matrix44* m, const float angles[3]);

void TransposeMatrix(Matrix44* out, const Matrix44* m);

}  // namespace engine
