#include "engine/dynamics/runge_kutta.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zelvanor {
namespace {

/// A rooted tree of Butcher's theory. A method has order p when weights . phi = 1 / gamma for every tree
/// of up to p nodes.
template <size_t Stages>
struct Tree {
    int nodes = 1;
    long double children_gamma = 1;
    std::array<long double, Stages> phi;

    long double gamma() const { return nodes * children_gamma; }
};

/// Every tree arises by hanging one smaller tree on the root of another; repeats do no harm.
template <size_t Stages>
std::vector<Tree<Stages>> trees_up_to(int order, const ButcherTableau<Stages>& tableau) {
    std::vector<Tree<Stages>> trees(1);
    trees[0].phi.fill(1);
    for (int nodes = 2; nodes <= order; ++nodes) {
        const std::vector<Tree<Stages>> smaller = trees;
        for (const auto& root : smaller)
            for (const auto& child : smaller) {
                if (root.nodes + child.nodes != nodes)
                    continue;
                Tree<Stages> tree{nodes, root.children_gamma * child.gamma(), {}};
                for (size_t i = 0; i < Stages; ++i)
                    for (size_t k = 0; k < i; ++k)
                        tree.phi[i] += root.phi[i] * tableau.a[i][k] * child.phi[k];
                trees.push_back(tree);
            }
    }
    return trees;
}

template <size_t Stages>
long double worst_defect(const ButcherTableau<Stages>& tableau,
                         const std::array<long double, Stages>& weights, int order) {
    long double worst = 0;
    for (const auto& tree : trees_up_to(order, tableau)) {
        long double sum = 0;
        for (size_t i = 0; i < Stages; ++i)
            sum += weights[i] * tree.phi[i];
        worst = std::max(worst, std::fabs(sum - 1 / tree.gamma()));
    }
    return worst;
}

template <size_t Stages>
void expect_orders(const ButcherTableau<Stages>& tableau, int order, long double tolerance) {
    EXPECT_LT(worst_defect(tableau, tableau.weights, order), tolerance);
    EXPECT_LT(worst_defect(tableau, tableau.embedded_weights, order - 1), tolerance);
    EXPECT_GT(worst_defect(tableau, tableau.embedded_weights, order), 1e-6) << "no error estimate";
}

TEST(RungeKutta, TheTablesMeetTheOrderConditions) {
    expect_orders(kFehlberg45Tableau, 5, 1e-18);
    expect_orders(kPrinceDormand87Tableau, 8, 1e-16);
}

}  // namespace
}  // namespace zelvanor
