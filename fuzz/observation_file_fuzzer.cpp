// Scans arbitrary bytes as an observation file and loads its objects. The length of the input picks the
// options, so any observation file serves as a seed, beside the inputs that once found a fault:
//
//     observation_file_fuzzer -dict=$PWD/fuzz/observation_file.dict -max_len=4096 /absolute/corpus \
//         $PWD/fuzz/seeds/observation_file
#include <cmath>
#include <cstdint>

#include "lib/support/fatal.h"
#include "lib/support/log.h"
#include "lib/support/settings.h"
#include "obs/loading/designation_keys.h"
#include "obs/loading/designation_names.h"
#include "obs/loading/kept_texts.h"
#include "obs/loading/line_parser.h"
#include "obs/loading/load_options.h"
#include "obs/loading/object_selection.h"
#include "tests/harness/load_file.h"

namespace zelvanor {
namespace {

constexpr std::size_t kMostObjectsLoaded = 3;

void forget_previous_input() {
    release_designation_translations();
    release_designation_names();
    release_kept_texts();
    shown_messages().clear();
    object_selection = {};
    line_conventions = {};
    load_options = {};
    debug_level = 0;
}

void choose_options(std::size_t size) {
    set_setting("FIX_OBSERVATIONS", size % 2 == 0 ? "1" : "");
    load_options.debias_enabled = size % 3 == 0;
    load_options.use_station_sigmas = size % 5 != 0;
}

bool is_usable_sigma(double sigma) {
    return sigma > 0 && std::isfinite(sigma * sigma);
}

/// What the orbit engine takes for granted.
void check_invariants(const std::vector<ObservationRecord>& observations) {
    double previous_jd = -HUGE_VAL;
    for (const ObservationRecord& obs : observations) {
        ZELVANOR_ASSERT(std::isfinite(obs.jd) && obs.jd >= previous_jd);
        ZELVANOR_ASSERT(is_finite(obs.obs_posn) && is_finite(obs.obs_vel) && is_finite(obs.vect));
        ZELVANOR_ASSERT(is_usable_sigma(obs.posn_sigma_1) && is_usable_sigma(obs.posn_sigma_2));
        ZELVANOR_ASSERT(is_usable_sigma(obs.mag_sigma) && std::isfinite(obs.time_sigma));
        ZELVANOR_ASSERT(!is_radar(obs) || (obs.radar_line.size() == 80 && obs.second_line.size() == 80));
        previous_jd = obs.jd;
    }
}

void scan_and_load(std::string_view contents) {
    forget_previous_input();
    choose_options(contents.size());
    write_test_file("input.txt", contents);
    std::vector<ObjectId> objects = find_objects_in_file("input.txt").value();
    objects.resize(std::min(objects.size(), kMostObjectsLoaded));
    for (const ObjectId& id : objects) {
        std::vector<ObservationRecord> observations = load_scanned_object("input.txt", id);
        ZELVANOR_ASSERT(std::ssize(observations) <= id.n_obs);
        check_invariants(observations);
        free_observations(observations);
    }
}

}  // namespace
}  // namespace zelvanor

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    zelvanor::enter_scratch_config_dir();
    zelvanor::set_setting("UPDATE_OBSCODES_HTML", "0 1e9");  // unknown stations start no download
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zelvanor::scan_and_load({reinterpret_cast<const char*>(data), size});
    return 0;
}
