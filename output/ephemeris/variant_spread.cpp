/*
 * Measures how far the predictions of several orbits lie apart at one step, and can write them out
 * as a list of offsets. Two views are compared directly, because the second stands for one sigma.
 * With three or more, the spread is taken about the mean of the sample and not about the nominal
 * orbit. The ellipse comes from the covariances of the flat offsets that `sky_offsets` makes.
 */
#include "output/ephemeris/variant_spread.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "lib/orbits/designation.h"
#include "lib/support/files.h"
#include "lib/support/log.h"
#include "lib/support/text.h"
#include "lib/time/date_flags.h"
#include "lib/time/time_format.h"
#include "output/elements/configured_output.h"
#include "output/elements/output_files.h"

namespace zelvanor {
namespace {

/// The mean product of two quantities' departures from their means.
template <typename Item>
double covariance(std::span<const Item> items, double Item::*a, double Item::*b) {
    // `items` must not be empty. The sum is divided by the count, not by one less: the variance of
    // 1, 2, 3 is 2/3.
    const double count = static_cast<double>(items.size());
    double mean_a = 0, mean_b = 0, sum = 0;
    for (const Item& item : items) {
        mean_a += item.*a / count;
        mean_b += item.*b / count;
    }
    for (const Item& item : items)
        sum += (item.*a - mean_a) * (item.*b - mean_b);
    return sum / count;
}

// For a pair the difference is itself the sigma; statistics on two points would give half of it.
double sigma_of(std::span<const ObjectView> views, double ObjectView::*quantity) {
    if (views.size() == 2)
        return std::fabs(views[1].*quantity - views[0].*quantity);
    return std::sqrt(covariance(views, quantity, quantity));
}

/// An axis points both ways, so its angle repeats after half a turn.
double axis_degrees(double position_angle) {
    // Doubling makes half a turn a full one, which the wrap removes before the halving. -30
    // degrees becomes -60, then 300, then 150.
    return angle_0_to_2pi(2 * position_angle) / 2 * kDegreesPerRadian;
}

// Two points span just a line, so the minor axis is 0.
SkyEllipse ellipse_of_pair(RaDec nominal, RaDec one_sigma) {
    const SkySeparation apart =
        separation_and_position_angle({nominal.ra, nominal.dec}, {one_sigma.ra, one_sigma.dec});
    return {apart.distance * kArcsecPerRadian, 0, axis_degrees(-apart.position_angle)};
}

SkyEllipse ellipse_of_sample(std::span<const SkyOffset> offsets) {
    const double east = covariance(offsets, &SkyOffset::east, &SkyOffset::east);
    const double north = covariance(offsets, &SkyOffset::north, &SkyOffset::north);
    const double mixed = covariance(offsets, &SkyOffset::east, &SkyOffset::north);
    // The axes are the square roots of the eigenvalues of the 2 x 2 covariance matrix, which are
    // `mean` plus and minus `half_gap`. With east 9, north 1 and mixed 0, these are 5 and 4, so
    // the semi-axes are 3 and 1 and the angle is 90 degrees, due east.
    const double mean = (east + north) / 2, half_gap = std::hypot((north - east) / 2, mixed);
    // For points on a line, rounding can make the smaller eigenvalue slightly negative; the clamp
    // keeps its root from being NaN.
    return {std::sqrt(mean + half_gap), std::sqrt(std::max(mean - half_gap, 0.)),
            axis_degrees(std::atan2(2 * mixed, north - east) / 2)};
}

// The first offset line belongs to the nominal orbit and reads "0.0 0.0". A position angle of 30
// is printed as 150.
std::string offset_list_text(const EphemerisPlan& plan, const EphemerisStep& step,
                             const SkyEllipse& ellipse) {
    const std::string date = format_time_text(step.time.shown, kDateYearMonthDay | kDateFormMinutes);
    std::string text = format_text("# JD %f = %s\n", step.time.shown, date.c_str());
    append_format(text, "# %s\n", plan.packed_id.c_str());
    // This format counts its angle from north through west.
    append_format(text, "# %u points; %.1f x %.1f ellipse at %.1f\n",
                  static_cast<unsigned>(step.views.size()), ellipse.major, ellipse.minor,
                  180 - ellipse.position_angle);
    for (const SkyOffset& offset : sky_offsets(step.views))
        append_format(text, "%.1f %.1f\n", offset.east, offset.north);
    return text;
}

}  // namespace

// `views` must not be empty. The difference in right ascension is wrapped, so views on either side
// of 0h stay close together. From 359.9 to 0.1 degrees at declination 60 is 0.2 * 3600 * 0.5 = 360
// arcseconds east.
std::vector<SkyOffset> sky_offsets(std::span<const ObjectView> views) {
    const RaDec nominal = views.front().direction;
    const double east_scale = std::cos(nominal.dec) * kArcsecPerRadian;
    std::vector<SkyOffset> offsets;
    for (const ObjectView& view : views)
        offsets.push_back({angle_minus_pi_to_pi(view.direction.ra - nominal.ra) * east_scale,
                           (view.direction.dec - nominal.dec) * kArcsecPerRadian});
    return offsets;
}

VariantSpread compute_variant_spread(std::span<const ObjectView> views) {
    if (views.size() < 2)
        return {};
    return {views.size() == 2 ? ellipse_of_pair(views[0].direction, views[1].direction)
                              : ellipse_of_sample(sky_offsets(views)),
            sigma_of(views, &ObjectView::delta), sigma_of(views, &ObjectView::radial_velocity)};
}

void write_offset_list(std::string_view path_template, const EphemerisPlan& plan, const EphemerisStep& step,
                       const SkyEllipse& ellipse) {
    // Blanks and colons are left out because the time becomes part of a file name.
    constexpr int kTwelveDigits = kDateNumericYearMonthDay | kDateFormMinutes | kDateNoBlanks | kDateNoColons;
    const std::string path =
        expand_path_template(path_template, {{'p', compact_packed_id(plan.packed_id)},
                                             {'c', plan.request.location},
                                             {'t', format_time_text(step.time.shown, kTwelveDigits)}});
    const std::string text = offset_list_text(plan, step, ellipse);
    // The directories must exist before the file can be opened for writing.
    create_dirs_for_path(path);
    if (!note_write_outcome(path, write_program_file(path, "wb", text)))
        debug_log("Couldn't open '%s'\n", path.c_str());
}

}  // namespace zelvanor
