#pragma once
/// Three-vectors. Dot and cross products are summed in extended precision.

#include <cmath>

namespace zelvanor {

template <typename T>
struct Vector3 {
    T x = 0, y = 0, z = 0;

    constexpr T& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr const T& operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr bool operator==(const Vector3&) const = default;

    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(const Vector3& a, T k) { return {a.x * k, a.y * k, a.z * k}; }
    friend constexpr Vector3 operator*(T k, const Vector3& a) { return a * k; }
    friend constexpr Vector3 operator/(const Vector3& a, T k) { return {a.x / k, a.y / k, a.z / k}; }
    constexpr Vector3& operator+=(const Vector3& b) { return *this = *this + b; }
    constexpr Vector3& operator-=(const Vector3& b) { return *this = *this - b; }
    constexpr Vector3& operator*=(T k) { return *this = *this * k; }
    constexpr Vector3& operator/=(T k) { return *this = *this / k; }
};

using Vec3 = Vector3<double>;
using Vec3L = Vector3<long double>;

enum Axis : int { kAxisX = 0, kAxisY = 1, kAxisZ = 2 };

constexpr Vec3L to_extended(const Vec3& v) {
    return {v.x, v.y, v.z};
}
constexpr Vec3 to_double(const Vec3L& v) {
    return {static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z)};
}

constexpr long double vec3_dot(const Vec3L& a, const Vec3L& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr double vec3_dot(const Vec3& a, const Vec3& b) {
    return static_cast<double>(vec3_dot(to_extended(a), to_extended(b)));
}

constexpr Vec3L vec3_cross(const Vec3L& a, const Vec3L& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 vec3_cross(const Vec3& a, const Vec3& b) {
    return to_double(vec3_cross(to_extended(a), to_extended(b)));
}

constexpr double vector_len2(const Vec3& v) {
    return vec3_dot(v, v);
}

inline double vec3_length(const Vec3& v) {
    return std::sqrt(vector_len2(v));
}
inline long double vec3_length(const Vec3L& v) {
    return std::sqrt(vec3_dot(v, v));
}

constexpr double vec3_distance_squared(const Vec3& a, const Vec3& b) {
    return vec3_dot(a - b, a - b);
}

inline double vec3_distance(const Vec3& a, const Vec3& b) {
    return vec3_length(a - b);
}

/// Scales a vector to length 1 and returns its former length. The zero vector stays as it is.
inline double vec3_normalize(Vec3& v) {
    const double length = vec3_length(v);
    if (length != 0)
        v /= length;
    return length;
}

inline Vec3 unit_vector(Vec3 v) {
    vec3_normalize(v);
    return v;
}

template <typename T>
bool is_finite(const Vector3<T>& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// The unit vector toward a longitude and a latitude, in radians.
Vec3 vec3_from_polar(double longitude, double latitude);

/// The vector turned anticlockwise by `angle` radians, as seen from the positive end of the axis.
Vec3 vec3_rotate_about_axis(const Vec3& v, double angle, int axis);

/// Inverse cosine and sine that accept an argument which rounding has pushed outside [-1, 1].
double acos_clamped(double x);
double asin_clamped(double x);

}  // namespace zelvanor
