/*
 * Builds rotations by mixing two rows at a time; the column and frame versions both reduce to the
 * row version.
 */
#include "lib/frames/matrix3.h"

namespace zelvanor {

void matrix3_rotate_rows(Matrix3& m, int a, int b, double angle) {
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    // A copy, since row b still needs the unturned row a after that has been overwritten.
    const Vec3 old_a = m[a];
    m[a] = cosine * old_a - sine * m[b];
    m[b] = sine * old_a + cosine * m[b];
}

void matrix3_rotate_columns(Matrix3& m, int a, int b, double angle) {
    m = matrix3_transpose(m);
    matrix3_rotate_rows(m, a, b, angle);
    m = matrix3_transpose(m);
}

Matrix3 frame_rotation(int axis, double angle) {
    Matrix3 m = matrix3_identity();
    // For the z axis these are rows (1, 0); that order gives the sign of R3(angle).
    matrix3_rotate_rows(m, (axis + 2) % 3, (axis + 1) % 3, angle);
    return m;
}

}  // namespace zelvanor
