#pragma once
/// The clocks behind time budgets and progress displays. Tests replace them, so that results do not
/// depend on the speed of the machine.

namespace zelvanor {

double system_wall_seconds();
double system_processor_seconds();

/// Both count seconds from an arbitrary start and never go back.
struct BudgetClocks {
    double (*wall_seconds)() = system_wall_seconds;
    double (*processor_seconds)() = system_processor_seconds;
};
inline BudgetClocks budget_clocks;

inline double wall_seconds() {
    return budget_clocks.wall_seconds();
}
inline double processor_seconds() {
    return budget_clocks.processor_seconds();
}

}  // namespace zelvanor
