/*
 * Turns the normal matrix of a finished fit into the published uncertainty: a text report, a JSON
 * file and the global one-sigma axes, uncertainty parameter, availability and orbit hash. The
 * covariance is the inverse normal matrix times the variance of unit weight; the partials of the
 * elements carry it over into sigmas of the elements. The order of steps matters, because the
 * report reads the global axes and the writer of the sigma block sets the availability, which is
 * corrected afterwards.
 */
#include "engine/fitting/covariance_report.h"

#include <algorithm>
#include <cmath>

#include "engine/fitting/jacobi_eigen.h"
#include "engine/fitting/sigma_text.h"
#include "engine/fitting/uncertainty.h"
#include "lib/support/constants.h"
#include "lib/support/escaping.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

// Bounds the position in the arc, not the number of lines: excluded observations use up places
// too.
constexpr size_t kMaxObservationsListed = 2000;

using NumberFormat = std::string (*)(double);

std::string six_decimals(double value) {
    return format_text("%10.6f", value);
}

std::string row_text(std::span<const double> values, NumberFormat format = format_sigma_padded) {
    std::string text;
    for (const double value : values)
        text += format(value);
    return text;
}

std::string first_values_text(const ParameterVector& values, int count) {
    return row_text(std::span(values).first(count));
}

std::string matrix_text(const std::string& heading, const SquareMatrix& matrix, NumberFormat format) {
    std::string text = heading + '\n';
    for (int row = 0; row < matrix.size(); ++row)
        text += row_text(matrix[row], format) + '\n';
    return text;
}

// The second matrix is the identity where the rows are orthonormal, as eigenvectors should be. For
// a symmetric matrix it is simply the square.
std::string matrix_with_product_text(const std::string& name, const SquareMatrix& matrix,
                                     NumberFormat format) {
    return matrix_text(name + ':', matrix, format) +
           matrix_text(name + ": test for orthogonality", matrix * matrix.transposed(), format);
}

// Variances of 4 and 9 with a covariance of 3 give 3 / (2 * 3) = 0.5. A variance of zero gives
// entries that are not finite.
SquareMatrix correlations(const SquareMatrix& covariance) {
    SquareMatrix result(covariance.size());
    for (int i = 0; i < result.size(); ++i)
        for (int k = 0; k < result.size(); ++k)
            result[i][k] = covariance[i][k] / std::sqrt(covariance[i][i] * covariance[k][k]);
    return result;
}

/// The axes of the one-sigma ellipsoid; none unless it is an ellipsoid in the whole state.
std::vector<OrbitVector> one_sigma_axes(const Eigensystem& eigen, const FitParameters& parameters) {
    // Written as a negated comparison so that an eigenvalue that is NaN also gives no axes.
    if (parameters.count < kStateParams || !(eigen.values.front() > 0))
        return {};
    std::vector<OrbitVector> axes(parameters.count);
    // The eigenvalues passed in belong to the inverse of the covariance, so a value of 4 means a
    // half-axis of 0.5. Eigenvector k is row k, and components beyond the fitted count stay as the
    // vector was initialised.
    for (int k = 0; k < parameters.count; ++k)
        for (int i = 0; i < parameters.count; ++i)
            axes[k][i] = eigen.vectors[k][i] / std::sqrt(eigen.values[k]);
    return axes;
}

// Linear propagation: entry a, b sums the partial of element a by parameter i, the covariance of i
// and k, and the partial of element b by k. The diagonal therefore holds the variances of the
// elements.
std::array<StatsVector, kElementStatCount> element_covariance(const FitPartials& partials,
                                                              const SquareMatrix& covariance) {
    std::array<StatsVector, kElementStatCount> result;
    for (int a = 0; a < kElementStatCount; ++a)
        for (int b = 0; b < kElementStatCount; ++b) {
            // Large terms of opposite sign can nearly cancel here, so the sum is kept in the
            // widest type until the end.
            long double sum = 0;
            for (int i = 0; i < covariance.size(); ++i)
                for (int k = 0; k < covariance.size(); ++k)
                    sum += static_cast<long double>(partials.elements[a][i]) * covariance[i][k] *
                           partials.elements[b][k];
            result[a][b] = static_cast<double>(sum);
        }
    return result;
}

std::string observation_partials_text(const FitProblem& problem, const FitPartials& partials) {
    const int n = problem.parameters.count;
    std::string text;
    for (size_t i = 0; i < std::min(problem.arc.size(), kMaxObservationsListed); ++i)
        if (problem.arc[i].is_included)
            text += format_text("%4zu: ", i) + first_values_text(partials.observations[i].first, n) +
                    first_values_text(partials.observations[i].second, n) + '\n';
    return text;
}

/// Appends the covariance of the elements with their values and partials, and returns their sigmas.
StatsVector append_element_covariance(std::string& report, const ElementsRecord& elements,
                                      const FitPartials& partials, const SquareMatrix& covariance) {
    // Ten characters a column, to stand over the padded sigmas; the same line is repeated below
    // the matrix.
    std::string names;
    for (const char* name : kElementStatNames)
        append_format(names, "   %-7s", name);
    report += "\n\nCovariance in 'traditional' elements:\n" + names + '\n';
    report +=
        " (days)    (unitless) (AU)      (AU)      (1/AU)   (deg)     (deg)       (deg)     (deg)     (AU)"
        "    (mag)\n";

    const auto variances = element_covariance(partials, covariance);
    const StatsVector values = elements_to_stats_vector(elements);
    StatsVector sigmas;
    for (int stat = 0; stat < kElementStatCount; ++stat) {
        report += row_text(variances[stat]) + ' ' + kElementStatNames[stat] + '\n';
        // Rounding can leave a tiny negative variance; that, like NaN, is reported as 0 instead of
        // spreading through the square root.
        sigmas[stat] = variances[stat][stat] > 0 ? std::sqrt(variances[stat][stat]) : 0;
    }
    report += names + '\n';
    for (int stat = 0; stat < kElementStatCount; ++stat)
        append_format(report, "\n   %-6s %s %.9f\n  %s", kElementStatNames[stat],
                      format_sigma_padded(sigmas[stat]).c_str(), values[stat],
                      first_values_text(partials.elements[stat], covariance.size()).c_str());
    return sigmas;
}

// Covers only what is fitted beyond the six state components, so a plain six-parameter fit yields
// just the blank lines.
std::string extra_parameter_sigmas_text(const FitParameters& parameters, const SquareMatrix& covariance) {
    std::string text;
    for (int k = kStateParams; k < parameters.count; ++k) {
        const double sigma = std::sqrt(covariance[k][k]);
        if (parameters.is_mass(k))
            text += "\nSigma_mass: " + format_sigma_padded(sigma);
        else if (force_model == kRadiationPressure)
            text += "\nSigma_AMR: " + format_sigma_padded(sigma * kSolarGm / kRadiationAccelerationAt1Au);
        else
            text += format_text("\nSigma_A%d: ", k - kStateParams + 1) + format_sigma_padded(sigma);
    }
    return text + "\n\n";
}

// The matrix has the size of the fit, while the state vector has its six components whatever was
// fitted. A reader has to take the matrix size from the rows.
std::string covariance_json(const SquareMatrix& covariance, const OrbitVector& orbit, double epoch) {
    const int last = covariance.size() - 1;
    std::string json = "{ \"covar\": [\n";
    for (int i = 0; i <= last; ++i) {
        json += "   [";
        for (int k = 0; k <= last; ++k)
            json += json_number(covariance[i][k], 12) + (k < last ? ", " : "  ");
        json += i < last ? "],\n" : "]\n";
    }
    json += "], \"state_vect\": [\n";
    // The last component also closes the array, so the epoch can follow directly.
    for (int i = 0; i < kStateParams; ++i)
        json += "    " + json_number(orbit[i], 18) + (i + 1 < kStateParams ? ",\n" : " ],\n");
    return json + "  \"epoch\": " + json_fixed(epoch, 6) + "\n}";
}

/// The part of "covar.txt" that is in terms of the fitted parameters.
std::string parameter_report(const FitProblem& problem, const OrbitVector& orbit, const FitPartials& partials,
                             const FitSolution& solution, const Eigensystem& eigen) {
    // The normal matrix is printed below without the variance of unit weight, whereas the
    // covariance and the eigenvalues include it.
    const SquareMatrix covariance = solution.inverse_normal * solution.sigma_squared;
    std::string report =
        format_text("Orbit: %.7f %.7f %.7f %.7f %.7f %.7f\nepoch JD %.5f (%.5f)\n", orbit[0], orbit[1],
                    orbit[2], orbit[3], orbit[4], orbit[5], problem.epoch, problem.epoch2);
    append_format(report, "Eigenvalues computed: sigma_squared = %g\n", solution.sigma_squared);
    report += observation_partials_text(problem, partials);
    report += matrix_with_product_text("Covariance", covariance, format_sigma_padded);
    report += matrix_text("Correlation:", correlations(covariance), six_decimals);
    report += matrix_with_product_text("WtW", solution.normal, format_sigma_padded);
    report += matrix_with_product_text("Eigenvectors", eigen.vectors, six_decimals);
    report += "Eigenvalues:\n" + row_text(eigen.values);
    // Reads the global axes, which the caller has to set before asking for this text.
    if (!eigenvects.empty())
        report +=
            "\nOne-sigma eigenvect:\n" + first_values_text(eigenvects.front(), problem.parameters.count);
    return report;
}

}  // namespace

void publish_fit_uncertainty(const FitProblem& problem, const OrbitVector& orbit,
                             const ElementsRecord& elements, const FitPartials& partials,
                             const FitSolution& solution) {
    const SquareMatrix covariance = solution.inverse_normal * solution.sigma_squared;
    // The inverse of the covariance is the normal matrix over sigma_squared. Dividing by a number
    // leaves the eigenvectors alone, so scaling the eigenvalues is enough.
    Eigensystem eigen = jacobi_eigen(solution.normal);
    for (double& value : eigen.values)
        value /= solution.sigma_squared;
    eigenvects = one_sigma_axes(eigen, problem.parameters);

    std::string report = parameter_report(problem, orbit, partials, solution, eigen);
    // The covariance section is written with the sigma of e as the partials give it. Setting it to
    // 0 below affects only the sigma block and U.
    StatsVector sigmas = append_element_covariance(report, elements, partials, covariance);
    report += extra_parameter_sigmas_text(problem.parameters, covariance);
    // A constrained eccentricity is held by the fit, so its spread is reported as none.
    if (contains(problem.constraints, "e="))
        sigmas[kStatEccentricity] = 0;
    uncertainty_parameter =
        write_sigmas_block(report, sigmas, elements.major_axis, elements.ecc, problem.center);
    write_sigma_file("covar.txt", report);
    write_sigma_file("covar.json", covariance_json(covariance, orbit, problem.epoch));

    // Done after the report, which still shows the mass component. Left in place, it would be
    // taken for the first non-gravitational parameter by code that adds an axis to an orbit.
    if (problem.parameters.asteroid_mass)  // it is no part of an orbit vector
        for (OrbitVector& axis : eigenvects)
            axis[kStateParams] = 0;
    // Has to follow write_sigmas_block, which marks the sigmas as Monte Carlo ones.
    sigma_availability = eigen.values.front() > 0 ? kCovarianceSigmas : kNoSigmas;
    // Ties the stored sigmas to this arc, epoch, set of perturbers and centre, so that a change in
    // them can be noticed.
    sigmas_orbit_hash = orbit_hash(problem.arc, problem.epoch2, perturber_mask, problem.center);
}

}  // namespace zelvanor
