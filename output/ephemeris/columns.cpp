/*
 * Holds the table that ties each ephemeris column to its condition, title, keys and cell function,
 * and assembles the header, the key list and the rows from it. The columns are selected from the
 * plan and the setup, and the same selection must then be passed to the header, key and row
 * functions: they walk it in the same order, and nothing else keeps titles, names and values
 * together.
 */
#include "output/ephemeris/columns.h"

#include "lib/bodies/body_numbers.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

// Pads with '-', which the header later shows as an underlined blank. A title that is already wide
// enough is left whole, never cut.
std::string underlined_to(std::string title, size_t width) {
    if (title.size() < width)
        title.resize(width, '-');
    return title;
}

std::string date_title(const StepSchedule& steps) {
    // The title shows the format of the time: 'm' gives -HH:MM, and a unit other than 'd', 'h' or
    // 'm' gets seconds. Decimals repeat the unit's letter, so 'h' with two decimals gives -HH.hh.
    const char unit = steps.size.unit;
    std::string time_of_day = unit == 'd' ? "" : unit == 'h' ? "-HH" : unit == 'm' ? "-HH:MM" : "-HH:MM:SS";
    if (steps.size.decimals > 0)
        time_of_day += '.' + std::string(steps.size.decimals, unit);
    return format_text("Date %s%s  ", steps.in_tt ? "(TT)" : "(UTC)", time_of_day.c_str());
}

std::string ra_dec_title(const ObservablesSetup& setup) {
    // Sample fields for 0 supply the widths, so the title follows the chosen precision. With the
    // three and two blanks it is as wide as the sexagesimal text of `ra_dec_cell`.
    return underlined_to("-RA", ra_field(0, setup).size()) + "   " +
           underlined_to("-Dec", dec_field(0, setup).size()) + "  ";
}

}  // namespace

// The order of the table is the order of the output. A new entry needs a title as wide as the
// cell's main text and one key for each word of its alt text. The uncertainties of distance and
// radial velocity also require the column they belong to, and the radar column changes its key
// when the other SNR column is on, so that the two names differ.
std::vector<EphemerisColumn> select_columns(const EphemerisPlan& plan, const ObservablesSetup& setup) {
    constexpr FriendlyText kAlt = FriendlyText::kAlt;
    const auto on = [&](EphemerisOptions option) { return plan.has(option); };
    // Padding to six characters makes the motion title as wide as its rate, which is a blank and
    // seven characters.
    const std::string unit = underlined_to(setup.motion_unit.label, 6);
    // For an observer on the Moon only the label changes; the cell function is the same.
    const char* const lunar = plan.observer.planet_no == kMoon ? "EaElo" : "LuElo";
    const bool range_sigmas = on(kEphemRangeSigmas);
    // clang-format off
    std::vector<EphemerisColumn> columns = {
        {true,                         date_title(plan.steps), "JD ISO_time",       date_cell},
        {!on(kEphemNoRaDec),           ra_dec_title(setup),    "RA RA60 Dec Dec60", ra_dec_cell},
        {!on(kEphemNoDelta),           "-delta ",              "delta",             delta_cell, kAlt},
        {!on(kEphemNoDelta) && range_sigmas, "-sgDel ",        "sgDel",             delta_sigma_cell, kAlt},
        {!on(kEphemNoSolarDistance),   "-r---- ",              "r",                 solar_distance_cell, kAlt},
        {!on(kEphemNoElongation),      "elong ",               "elong",             elongation_cell},
        {on(kEphemVisibility),         "SM ",                  "SM",                visibility_cell},
        {on(kEphemSkyBrightness),      "SkyBr ",               "SkyBr RGB",         sky_brightness_cell},
        {on(kEphemSnr),                " -SNR ",               "SNR",               snr_cell},
        {on(kEphemExposureTime),       " ExpT ",               "ExpT OptExpT",      exposure_time_cell},
        {on(kEphemPhaseAngle),         " ph_ang  ",            "ph_ang",            phase_angle_cell},
        {on(kEphemPhaseBisector),      " ph_ang_bisector  ",   "PABlon PABlat",     phase_bisector_cell},
        {on(kEphemHelioEcliptic),      " helio_ecliptic   ",   "helioLon helioLat", helio_ecliptic_cell},
        {on(kEphemTopoEcliptic),       " topo_ecliptic    ",   "topoLon topoLat",   topo_ecliptic_cell},
        {on(kEphemGalactic),           "Gal_Lon- Gal_Lat- ",   "Gal_Lon Gal_Lat",   galactic_cell},
        {on(kEphemGalacticConfusion),  "GC ",                  "GC",                galactic_confusion_cell},
        {on(kEphemAntiSunAngle),       "-PsAng- ",             "PsAng",             anti_sun_angle_cell},
        {on(kEphemAntiVelocityAngle),  "-PsAMV- ",             "PsAMV",             anti_velocity_angle_cell},
        {on(kEphemOrbitPlaneAngle),    "-PlAng- ",             "PlAng",             orbit_plane_angle_cell},
        {setup.abs_mag != 0, fixed_width(" mag", setup.magnitude_digits + 3), "mag", magnitude_cell},
        {on(kEphemLunarElongation),    std::string("  ") + lunar, lunar,            lunar_elongation_cell},
        {on(kEphemTotalMotion),        " -" + unit + " --PA--", "motion_rate motionPA", total_motion_cell, kAlt},
        {on(kEphemRaDecMotion),        " -RA--" + unit + "dec-", "RAvel decvel",    ra_dec_motion_cell, kAlt},
        {on(kEphemAltAz),              " alt -az",             "alt az",            alt_az_cell, kAlt},
        {on(kEphemSunAltitude),        " Sal",                 "Sal",               sun_altitude_cell, kAlt},
        {on(kEphemSunAzimuth),         " Saz",                 "Saz",               sun_azimuth_cell, kAlt},
        {on(kEphemMoonAltitude),       " Mal",                 "Mal",               moon_altitude_cell, kAlt},
        {on(kEphemMoonAzimuth),        " Maz",                 "Maz",               moon_azimuth_cell, kAlt},
        {on(kEphemRadialVelocity),     "  rvel-",              "rvel",              radial_velocity_cell},
        {on(kEphemRadialVelocity) && range_sigmas, "  sigRV",  "sigRV",             radial_velocity_sigma_cell},
        {on(kEphemSpaceVelocity),      "  svel-",              "svel",              space_velocity_cell},
        {setup.radar.has_value(),      "  SNR", on(kEphemSnr) ? "radarSNR" : "SNR", radar_snr_cell},
        {on(kEphemConstellation),      "  Con",                "Con",               constellation_cell},
        {on(kEphemGroundTrack), " -lon---- -lat---- -alt-(km)-", "lon lat alt(km)", ground_track_cell},
        {on(kEphemMoids),              "",                     "",                  moids_cell},
        {on(kEphemPositionSigma),      " \"-sig-PA",           "sigPos sigPA",      position_sigma_cell},
    };
    // clang-format on
    std::erase_if(columns, [](const EphemerisColumn& column) { return !column.shown; });
    // The keys are views of string literals, so they stay valid after this function returns. A key
    // put together at run time would not.
    return columns;
}

std::string column_header_text(std::span<const EphemerisColumn> columns) {
    std::string titles, underline;
    for (const EphemerisColumn& column : columns) {
        // A '-' gives a blank above a dash, a blank gives blanks in both lines, and other
        // characters are kept and underlined: "-delta " becomes " delta " above "------ ".
        for (const char c : column.title) {
            titles += c == '-' ? ' ' : c;
            underline += c == ' ' ? ' ' : '-';
        }
    }
    return titles + '\n' + underline + '\n';
}

// One column can give several names: "RA RA60 Dec Dec60" gives four, in the order in which
// `format_row` appends the words.
std::vector<std::string_view> column_keys(std::span<const EphemerisColumn> columns) {
    std::vector<std::string_view> keys;
    for (const EphemerisColumn& column : columns)
        for (const std::string_view key : split_words(column.keys))
            keys.push_back(key);
    return keys;
}

ColumnCell format_row(std::span<const EphemerisColumn> columns, const ObservablesRow& row) {
    ColumnCell line;
    for (const EphemerisColumn& column : columns) {
        // The cell is computed once and serves both lines.
        const ColumnCell cell = column.cell(row);
        // Columns marked kMain keep their main text even in the computer-friendly file; some of
        // their cell functions, such as `date_cell`, already adapt that text themselves.
        line.main +=
            row.setup.computer_friendly && column.friendly == FriendlyText::kAlt ? cell.alt : cell.main;
        // No separator is added, so a cell without a leading blank could fuse with the word before
        // it and upset the match with the keys.
        line.alt += cell.alt;
    }
    return line;
}

}  // namespace zelvanor
