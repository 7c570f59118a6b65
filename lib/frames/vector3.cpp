/*
 * Builds unit vectors from polar angles, turns vectors about a coordinate axis and takes inverse
 * sines and cosines of clamped arguments, without keeping state.
 */
#include "lib/frames/vector3.h"

#include <algorithm>

namespace zelvanor {

Vec3 vec3_from_polar(double longitude, double latitude) {
    const double cos_latitude = std::cos(latitude);
    return {std::cos(longitude) * cos_latitude, std::sin(longitude) * cos_latitude, std::sin(latitude)};
}

Vec3 vec3_rotate_about_axis(const Vec3& v, double angle, int axis) {
    // The other two axes follow in cyclic order: axis 1 gives i = 2 and j = 0, so a quarter turn
    // about y carries z to x.
    const int i = (axis + 1) % 3;
    const int j = (axis + 2) % 3;
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    Vec3 turned = v;
    turned[i] = cosine * v[i] - sine * v[j];
    turned[j] = cosine * v[j] + sine * v[i];
    return turned;
}

double acos_clamped(double x) {
    return std::acos(std::clamp(x, -1.0, 1.0));
}

double asin_clamped(double x) {
    return std::asin(std::clamp(x, -1.0, 1.0));
}

}  // namespace zelvanor
