#pragma once
/// The search of a survey's archive of pointings for images that may show the object.

#include <cstdio>

#include "output/ephemeris/ephemeris.h"

namespace zelvanor {

/// The "location" that asks for the search instead of an ephemeris.
inline constexpr std::string_view kPrecoveryCode = "CSS";

/// Writes to `file` the fields of "css_new.idx" and "css.idx" (field_index.h) that hold the object with a
/// probability above 10 % while it is brighter than the request's limit. The second orbit of the request, if
/// there is one, counts as lying one sigma from the first.
///
/// Only fields taken strictly between the request's start and `step_count` steps of `step_days` later are
/// looked at; a step of 0 means the whole archive. The setting FIELD_INCLUSION can leave out the fields in
/// which the object was already observed, or the others.
///
/// The result is `kFileError` when neither index could be read, and `kIntegrationFailed` when the search
/// had to stop early, which the last line of the file then says.
EphemerisStatus search_precovery_fields(FILE* file, const EphemerisRequest& request, double step_days);

}  // namespace zelvanor
