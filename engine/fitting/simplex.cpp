/*
 * Moves a set of trial points downhill, guided by nothing but their scores. A caller evaluates the
 * vertices once and then repeats `simplex_iteration`, which relies on the stored values being
 * current and leaves them so. A step mirrors the worst vertex through the centroid of the others,
 * may try a second point on the same line, and as a last resort draws the simplex in around its
 * best vertex.
 */
#include "engine/fitting/simplex.h"

namespace zelvanor {
namespace {

using Point = std::vector<double>;

/// origin + factor (point - origin)
Point scale_about(const Point& origin, const Point& point, double factor) {
    Point result(origin.size());
    for (size_t i = 0; i < result.size(); ++i)
        result[i] = origin[i] + factor * (point[i] - origin[i]);
    return result;
}

Point centroid_of(std::span<const SimplexVertex> vertices) {
    Point centroid(vertices.front().point.size());
    for (const SimplexVertex& vertex : vertices)
        for (size_t i = 0; i < centroid.size(); ++i)
            centroid[i] += vertex.point[i] / static_cast<double>(vertices.size());
    return centroid;
}

void move_if_better(SimplexVertex& vertex, Point point, const SimplexObjective& objective) {
    const long double value = objective(point);
    if (value < vertex.value)
        vertex = {std::move(point), value};
}

}  // namespace

void evaluate_simplex(std::span<SimplexVertex> simplex, const SimplexObjective& objective) {
    for (SimplexVertex& vertex : simplex)
        vertex.value = objective(vertex.point);
}

void sort_simplex_vertices(std::span<SimplexVertex> simplex) {
    for (size_t sorted = 1; sorted < simplex.size(); ++sorted)
        for (size_t i = sorted; i > 0 && simplex[i].value < simplex[i - 1].value; --i)
            std::swap(simplex[i], simplex[i - 1]);
}

int simplex_iteration(std::span<SimplexVertex> simplex, const SimplexObjective& objective) {
    const int n = static_cast<int>(simplex.size()) - 1;
    // For n = 2 these three are 2, 0.5 and 0.5. The dimension must be at least 2: at 1 the
    // shrinkage would be 0 and lay both vertices on one point.
    const double expansion = 1 + 2. / n;
    const double contraction = 0.75 - 0.5 / n;
    const double shrinkage = 1 - 1. / n;

    sort_simplex_vertices(simplex);
    const Point centroid = centroid_of(simplex.first(n));
    SimplexVertex& worst = simplex[n];
    move_if_better(worst, scale_about(centroid, worst.point, -1), objective);
    int evaluations = 1;
    const bool is_new_best = worst.value < simplex[0].value;
    if (is_new_best || !(worst.value < simplex[n - 1].value)) {
        // `worst` already holds the better of the old and the mirrored point. After a new best
        // this goes further out; otherwise it contracts on whichever side scored lower.
        move_if_better(worst, scale_about(centroid, worst.point, is_new_best ? expansion : contraction),
                       objective);
        ++evaluations;
    }
    if (worst.value > simplex[n - 1].value) {
        // The best vertex keeps its place and value, so only the other n need evaluating again.
        for (SimplexVertex& vertex : simplex.subspan(1))
            vertex.point = scale_about(simplex[0].point, vertex.point, shrinkage);
        evaluate_simplex(simplex.subspan(1), objective);
        evaluations += n;
    }
    sort_simplex_vertices(simplex);
    return evaluations;
}

}  // namespace zelvanor
