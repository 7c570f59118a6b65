#pragma once
/// 3x3 matrices, stored by rows and acting on column vectors.

#include <array>
#include <optional>

#include "lib/frames/vector3.h"

namespace zelvanor {

/// `m[1][2]` and `m[1].z` are the last element of the second row.
using Matrix3 = std::array<Vec3, 3>;

constexpr Matrix3 matrix3_identity() {
    return {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};
}

constexpr Matrix3 matrix3_transpose(const Matrix3& m) {
    return {Vec3{m[0].x, m[1].x, m[2].x}, Vec3{m[0].y, m[1].y, m[2].y}, Vec3{m[0].z, m[1].z, m[2].z}};
}

constexpr Vec3 matrix3_apply(const Matrix3& m, const Vec3& v) {
    return {vec3_dot(m[0], v), vec3_dot(m[1], v), vec3_dot(m[2], v)};
}

/// For a rotation, the inverse of `matrix3_apply`.
constexpr Vec3 matrix3_apply_transpose(const Matrix3& m, const Vec3& v) {
    return matrix3_apply(matrix3_transpose(m), v);
}

/// The product a b, which applies b first.
constexpr Matrix3 matrix3_multiply(const Matrix3& a, const Matrix3& b) {
    return {matrix3_apply_transpose(b, a[0]), matrix3_apply_transpose(b, a[1]),
            matrix3_apply_transpose(b, a[2])};
}

constexpr double matrix3_determinant(const Matrix3& m) {
    return vec3_dot(m[0], vec3_cross(m[1], m[2]));
}

/// The x for which x[0] m[0] + x[1] m[1] + x[2] m[2] is `sum`, by Cramer's rule; nothing when the rows lie
/// in one plane.
constexpr std::optional<Vec3> solve_linear_combination(const Matrix3& m, const Vec3& sum) {
    const double determinant = matrix3_determinant(m);
    if (determinant == 0)
        return std::nullopt;
    return Vec3{matrix3_determinant({sum, m[1], m[2]}), matrix3_determinant({m[0], sum, m[2]}),
                matrix3_determinant({m[0], m[1], sum})} /
           determinant;
}

/// Replaces rows a and b (counted from 0) by a cos t - b sin t and a sin t + b cos t.
/// On rows (0, 1) that is M = R3(-t) M.
void matrix3_rotate_rows(Matrix3& m, int a, int b, double angle);

/// The same for two columns. On columns (1, 2) that is M = M R1(t).
void matrix3_rotate_columns(Matrix3& m, int a, int b, double angle);

/// R1, R2 or R3: the coordinates of a fixed vector in a frame turned anticlockwise about the axis.
Matrix3 frame_rotation(int axis, double angle);

}  // namespace zelvanor
