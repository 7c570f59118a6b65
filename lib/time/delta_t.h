#pragma once
/// Delta-T = TT - UT1, in seconds.

#include <optional>
#include <string_view>

namespace zelvanor {

/// The value at `year` of the first segment of `spec` that covers it. Segments are separated by
/// ';' and read "y1,y2:[oY0,]c0,c1,...": for y1 <= year < y2 the value is c0 + c1 t + ... with
/// t = (year - Y0) / 100. Y0 defaults to 2000.
std::optional<double> eval_piecewise_polynomial(std::string_view spec, double year);

/// Installs a piecewise polynomial that overrides the model in the years it covers. An empty text
/// restores the built-in model.
void set_delta_t_spec(std::string_view spec);

/// Delta-T without Earth orientation data: the installed polynomial, else polynomials before
/// 1620, a table up to 2024 and an extrapolation after it.
double delta_t_model(double jd);

/// Delta-T from the Earth orientation data where they cover the date, else from the model.
double delta_t_seconds(double jd);

}  // namespace zelvanor
