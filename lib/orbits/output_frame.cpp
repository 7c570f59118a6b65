/*
 * Rotates a state vector from the J2000 ecliptic into the frame chosen by the settings and returns
 * a label for it. The body frame and the equator are tested first; what remains is ecliptic and
 * goes through the optional precession to another epoch. Position and velocity get the same fixed
 * rotation, so no term for a spinning frame enters the velocity.
 */
#include "lib/orbits/output_frame.h"

#include "lib/bodies/body_numbers.h"
#include "lib/frames/ecliptic.h"
#include "lib/frames/precession.h"
#include "lib/frames/rotation_model.h"
#include "lib/support/constants.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

// Two parentheses bring the label to its limit of 30 bytes.
constexpr size_t kMaxEpochLabel = 28;

StateVector rotated(const Matrix3& matrix, const StateVector& state) {
    return {matrix3_apply(matrix, state.position), matrix3_apply(matrix, state.velocity)};
}

/// From the J2000 ecliptic to the body's equator. Ceres has no rotation model and borrows that of the
/// barycentre, the invariable plane.
Matrix3 body_frame_matrix(int body, double jd) {
    const Vec3 pole =
        planet_orientation_matrix(body == kCeresCenter ? kBarycentricCenter : body, 0, jd).matrix[2];
    // The node is the z axis crossed with the pole. That product vanishes when the pole lies on
    // the z axis, so the x axis stands in.
    const Vec3 node = pole.x == 0 && pole.y == 0 ? Vec3{1, 0, 0} : unit_vector({-pole.y, pole.x, 0});
    const Vec3 x_axis = equatorial_to_ecliptic_j2000(node);
    const Vec3 z_axis = equatorial_to_ecliptic_j2000(pole);
    // The rows are the new axes, so applying the matrix gives the components along them; z cross x
    // makes the set right-handed.
    return {x_axis, vec3_cross(z_axis, x_axis), z_axis};
}

/// ELEMENT_EPOCH is a letter and a year, such as "J2025"; without a year it means the date itself.
std::string precess_to_element_epoch(StateVector& state, double jd) {
    const std::string& epoch = get_setting("ELEMENT_EPOCH");
    if (epoch.empty())
        return "(J2000 ecliptic)";
    const double year = text_to_double(slice(epoch, 1));
    state = rotated(ecliptic_precession_matrix(2000, year == 0 ? jd_to_year(jd) : year), state);
    return "(" + std::string(slice(epoch, 0, kMaxEpochLabel)) + ")";
}

}  // namespace

ElementsFrame selected_elements_frame() {
    const int value = setting_as_int("ELEMENTS_FRAME");
    const bool is_known = value >= 0 && value <= static_cast<int>(ElementsFrame::kBody);
    return is_known ? static_cast<ElementsFrame>(value) : ElementsFrame::kDefault;
}

std::string convert_to_output_frame(StateVector& state, double jd, int central_body) {
    const ElementsFrame frame = selected_elements_frame();
    if (frame == ElementsFrame::kBody) {
        state = rotated(body_frame_matrix(central_body, jd), state);
        return "(body frame)";
    }
    if (frame == ElementsFrame::kEquator || (frame == ElementsFrame::kDefault && central_body == kEarth)) {
        state = ecliptic_to_equatorial_j2000(state);
        return "(J2000 equator)";
    }
    return precess_to_element_epoch(state, jd);
}

}  // namespace zelvanor
