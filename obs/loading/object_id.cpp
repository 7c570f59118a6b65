/*
 * Ranks the objects that a scan has found, and sorts them through that one comparison, so both
 * take a mode the same way.
 */
#include "obs/loading/object_id.h"

#include <algorithm>

namespace zelvanor {

int compare_object_records(const ObjectId& a, const ObjectId& b, int mode) {
    // Days are compared, not subtracted: a gap of 0.4 days, cut to an int, would count as equal.
    const auto compare_times = [](double x, double y) { return (x > y) - (x < y); };
    switch (mode) {
        case kSortObjectsByDesignation:
            return a.packed_desig.compare(b.packed_desig);
        case kSortObjectsByLastTime:
            return compare_times(a.last_jd, b.last_jd);
        case kSortObjectsByUpdateTime:
            return compare_times(a.updated_jd, b.updated_jd);
        default:
            return a.display_name.compare(b.display_name);
    }
}

void sort_object_records(std::span<ObjectId> objects, int mode) {
    std::stable_sort(objects.begin(), objects.end(), [mode](const ObjectId& a, const ObjectId& b) {
        return compare_object_records(a, b, mode) < 0;
    });
}

}  // namespace zelvanor
