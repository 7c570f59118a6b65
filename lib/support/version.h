#pragma once

namespace zelvanor {

struct VersionDate {
    const char* text;
    double jd;
};

/// The date that identifies this version of the program in its output.
constexpr VersionDate version_date() {
    return {"2025 Jul 28", 2460884.5};
}

}  // namespace zelvanor
