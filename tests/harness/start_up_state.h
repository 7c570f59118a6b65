#pragma once
/// Before every test the harness puts the process-wide state back as it was when the test program started,
/// so that no test sees what another left: the settings, the modules' values, tables and caches, and the
/// files of the scratch directory. Each layer has its part in a file of its own here; a test program links
/// the parts of its layer and of those below it.

#include <functional>
#include <vector>

namespace zelvanor {

/// The values that some variables had when it was made; `restore` gives them those values again. For the
/// values that the program starts with and has no function to set again.
class StartValues {
public:
    template <typename... Variables>
    explicit StartValues(Variables&... variables) {
        (keep(variables), ...);
    }

    void restore() const {
        for (const std::function<void()>& restore_one : restorers_)
            restore_one();
    }

private:
    template <typename T>
    void keep(T& variable) {
        restorers_.emplace_back([&variable, value = variable] { variable = value; });
    }

    std::vector<std::function<void()>> restorers_;
};

/// In the order in which their parts run.
enum class Layer : int { kLib, kObs, kEngine, kOutput, kUi };

/// Makes `restore` the part of a layer above lib/. Each such part calls it from a static initialiser.
bool add_layer_restore(Layer layer, void (*restore)());

/// Runs every part, lowest layer first. The first call, before the first test, also notes the values that
/// the later calls put back.
void restore_start_up_state();

}  // namespace zelvanor
