#pragma once
/// The lines of state-vector and position ephemerides.

#include <string>

#include "output/ephemeris/ephemeris_step.h"
#include "output/ephemeris/vector_options.h"

namespace zelvanor {

/// The setting VECTOR_OPTS; the user is told when it holds an unusable value.
VectorOptions read_vector_options();

/// The first line of vector and element ephemerides: start, step, count, VECTOR_OPTS and the note.
std::string vector_header_line(const EphemerisPlan& plan);

/// The JD and the geometric position relative to the observer, then the velocity and the MOIDs when the
/// plan asks for them. It has its line end.
std::string write_vector_line(const EphemerisPlan& plan, const VectorOptions& options,
                              const EphemerisStep& step);

/// The MOIDs (AU) of the nominal orbit with Mercury to Neptune, in eight characters each.
std::string planet_moid_fields(const EphemerisStep& step);

}  // namespace zelvanor
