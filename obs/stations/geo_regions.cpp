/*
 * Names the region around a place by testing it against a list of longitude and latitude
 * rectangles. The list is read from its file at the first question and kept until
 * `release_geo_regions`, after which the next question reads it again. File order matters where
 * rectangles overlap, because the first match wins.
 */
#include "obs/stations/geo_regions.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "lib/support/files.h"
#include "obs/formats/line_columns.h"
#include "obs/formats/plain_number.h"

namespace zelvanor {

namespace {

struct GeoRegion {
    double lon1, lat1, lon2, lat2;
    std::string name;
};

std::optional<std::vector<GeoRegion>> regions;

GeoRegion parse_region(std::string_view line) {
    const auto number_at = [line](std::size_t column) {
        return parse_number_text(from_column(line, column));
    };
    const std::string_view name = from_column(line, 41);
    // The name stops at the first control character, such as a carriage return. Comparing as
    // unsigned keeps bytes above 127 in the name.
    const auto name_end = std::find_if(name.begin(), name.end(), [](unsigned char c) { return c < ' '; });
    return {number_at(1), number_at(11), number_at(21), number_at(31), std::string(name.begin(), name_end)};
}

std::vector<GeoRegion> load_regions() {
    std::vector<GeoRegion> loaded;
    const auto lines = load_text_lines("geo_rect.txt", true);
    for (const std::string& line : *lines)
        if (!line.starts_with('#'))
            loaded.push_back(parse_region(line));
    return loaded;
}

/// A rectangle reaches the short way round from one longitude to the other.
bool region_holds(const GeoRegion& region, double lat, double lon) {
    // `std::remainder` brings differences into -180..180, so a rectangle may cross longitude 0.
    // For 350 to 10 and a place at 5, the values are -15 and 5; opposite signs mean inside. A
    // place exactly on an edge gives 0 and is outside.
    const double to_first = std::remainder(region.lon1 - lon, 360);
    const double to_second = to_first + std::remainder(region.lon2 - region.lon1, 360);
    return to_first * to_second < 0 && (region.lat1 - lat) * (region.lat2 - lat) < 0;
}

}  // namespace

std::string geo_region_of(double lat, double lon) {
    if (!regions)
        regions = load_regions();
    for (const GeoRegion& region : *regions)
        if (region_holds(region, lat, lon))
            return region.name;
    return {};
}

void release_geo_regions() {
    regions.reset();
}

}  // namespace zelvanor
