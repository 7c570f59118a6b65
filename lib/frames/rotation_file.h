#pragma once
/// The contents of a rotation-model file, parsed once. "cospar.txt" describes the layout.

#include <array>
#include <string_view>
#include <vector>

#include "lib/frames/rotation_model.h"

namespace zelvanor {

/// What a term's coefficient multiplies.
enum class RotationFactor { kDays, kDaysSquared, kCenturies, kCenturiesSquared, kSine, kCosine };

struct RotationTerm {
    double coefficient = 0;  ///< degrees
    RotationFactor factor = RotationFactor::kDays;
    double phase = 0;      ///< of a periodic term's argument at J2000, degrees
    double frequency = 0;  ///< of the same, degrees per day
};

struct RotationExpression {
    double constant = 0;
    std::vector<RotationTerm> terms;  ///< those before any malformed one
    RotationStatus status = RotationStatus::kOk;
};

inline constexpr int kEveryRotationSystem = -1;

struct MeridianExpression {
    int system = kEveryRotationSystem;
    RotationExpression angle;
};

struct BodyRotationModel {
    int body = 0;
    RotationExpression pole_ra;
    RotationExpression pole_dec;
    std::vector<MeridianExpression> meridians;
    std::array<double, 3> radii{};
};

/// Body `from` is to use the model of body `to`.
struct BodyRemap {
    int to = 0;
    int from = 0;
};

/// Both lists are in the file's order.
struct RotationFile {
    std::vector<BodyRemap> remaps;
    std::vector<BodyRotationModel> models;
};

/// Accepts any text: unknown lines are skipped and malformed terms are marked in their expression.
RotationFile parse_rotation_file(std::string_view text);

}  // namespace zelvanor
