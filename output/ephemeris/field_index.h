#pragma once
/// A survey's archive of pointings. An index file is little-endian and packed:
///
///   a text line    the number of groups
///   37 bytes each  the groups: height, width (radians on the sky), first and last JD as doubles; the
///                  station code and a NUL; the n of the file "css_<n>.csv" that names the group's images
///   18 bytes each  the fields: as 32-bit integers RA (2e9 to the circle), declination (2e9 to half of it),
///                  time (2e9 to the group's span) and the offset of the image's line; as bytes the group
///                  and a rotation, which is not used

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/frames/angles.h"

namespace zelvanor {

/// What the fields of one telescope and season share.
struct FieldGroup {
    double height = 0;  ///< radians
    double width = 0;   ///< radians on the sky
    double first_jd = 0;
    double last_jd = 0;
    std::string obscode;
    int file_number = 0;

    bool is_usable() const;
};

struct SurveyField {
    RaDec center;   ///< J2000
    double jd = 0;  ///< UTC
    long name_offset = 0;
    const FieldGroup* group = nullptr;
};

struct FieldIndex {
    std::vector<FieldGroup> groups;
    std::string_view records;

    /// A last record that is cut short counts.
    size_t field_count() const;

    /// Nothing for a damaged record, or one of a damaged group.
    std::optional<SurveyField> field(size_t number) const;
};

/// The result points into `bytes`. Nothing unless they start with a count and that many groups.
std::optional<FieldIndex> parse_field_index(std::string_view bytes);

}  // namespace zelvanor
