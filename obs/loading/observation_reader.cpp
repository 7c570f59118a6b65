/*
 * Turns the lines of a file into weighted records of one object. Each line passes through
 * read_line, which converts and repairs it, then handles it as a directive or header text when it
 * has no date, or else as an observation. Values stated by directives collect in
 * `directives.pending` and go to the next observation line, while one line of a pair waits in
 * `unpaired` for its partner. A complete observation is parsed, weighted and appended to
 * `observations`. After the pass the header lines are copied to lasting storage, and the records
 * are tidied, checked and matched with the saved exclusions.
 */
#include "obs/loading/observation_reader.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "lib/support/bounded_text.h"
#include "lib/support/console_hooks.h"
#include "lib/support/constants.h"
#include "lib/support/language.h"
#include "lib/support/log.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "obs/formats/ades_reader.h"
#include "obs/formats/line_columns.h"
#include "obs/formats/line_repair.h"
#include "obs/formats/neocp_page.h"
#include "obs/formats/time_field.h"
#include "obs/loading/designation_keys.h"
#include "obs/loading/directives.h"
#include "obs/loading/excluded_observations.h"
#include "obs/loading/kept_texts.h"
#include "obs/loading/line_pairs.h"
#include "obs/loading/load_checks.h"
#include "obs/loading/load_options.h"
#include "obs/loading/object_nature.h"
#include "obs/loading/object_selection.h"
#include "obs/loading/second_lines.h"
#include "obs/stations/header_details.h"
#include "obs/stations/rover_table.h"

namespace zelvanor {
namespace {

constexpr int kPrivateObsQuestionText = 2052;
constexpr int kProgressRow = 1;
constexpr int kProgressColumn = 2;
constexpr double kEarliestSensibleJd = 2e6;
constexpr double kLatestSensibleJd = 3e6;
constexpr double kVideoTimeSigma = 0.01 / kSecondsPerDay;
constexpr int kUnreadableTime = -1;      // as parse_observation_line gives it
constexpr int kUnusableRovingSite = -4;  // continues the codes of parse_observation_line

/// The state of one pass over a file.
struct Load {
    std::string object_key;
    bool repair_lines = line_repair_enabled();
    bool has_rwo_error_model = false;
    int lines_read = 0;
    NeocpPage neocp_page;
    DirectiveState directives;
    UnpairedLines unpaired;
    UndatedLines undated_pair_lines;
    LoadProblems problems;
    std::vector<ObservationRecord> observations;
};

void show_progress(std::string_view text) {
    show_progress_text(kProgressRow, kProgressColumn, text);
    refresh_console();
}

void forget_tables_of_last_file() {
    free_obs_details();
    release_rover_table();
}

// A non-empty setting decides without asking: 0 keeps private observations, another number drops
// them. Otherwise the user is asked, and a key other than Y or y means drop.
bool decide_to_drop_private_observations() {
    if (!get_setting("PRIVATE_OBS").empty())
        return setting_as_int("PRIVATE_OBS") != 0;
    const int key = show_and_log_error(get_text(kPrivateObsQuestionText));
    return key != 'Y' && key != 'y';
}

/// Taken once in a run.
std::optional<bool> private_obs_decision;

// The decision is made when the first private observation turns up, so a file without one raises
// no question.
bool drops_private_observations() {
    if (!private_obs_decision)
        private_obs_decision = decide_to_drop_private_observations();
    return *private_obs_decision;
}

// ---- From the lines of one observation to its record

void count_bad_line(Load& load, int code, const std::string& line) {
    ++load.problems.bad_lines;
    debug_log("Bad obs; error code %d:\n%s\n", code, line.c_str());
}

/// False when the observation cannot be used.
bool attach_second_line(Load& load, ObservationRecord& obs, const ObservationLine& line,
                        const std::string& second) {
    if (obs.note2 == 'S') {
        // The status is negated to index the tally, which needs it to be zero or negative: -2 adds
        // to element 2. A faulty offset does not refuse the observation; the record stays in the
        // array, excluded and labelled.
        ++load.problems
              .spacecraft_offsets[-attach_spacecraft_line(obs, second, line.stated.observer_velocity.value)];
    } else if (obs.note2 == 'R') {
        attach_radar_lines(obs, line.text, second);
    } else if (!attach_roving_line(obs, second)) {
        count_bad_line(load, kUnusableRovingSite, second);
        return false;
    }
    return true;
}

void weigh(const Load& load, ObservationRecord& obs, const ObservationLine& line) {
    StatedSigmas own = line.stated.sigmas;
    if (const std::optional<RwoWeights>& rwo = line.rwo_weights) {
        // Declination comes first because the first axis of the error ellipse lies along
        // declination at tilt 0. A negative sigma becomes 0, and the .rwo values replace those
        // stated for the line.
        own.position = {std::max(rwo->dec_sigma, 0.0), std::max(rwo->ra_sigma, 0.0), 0};
        if (rwo->mag_sigma > 0)
            own.magnitude = rwo->mag_sigma;
        if (load.has_rwo_error_model)
            obs.flags |= OBS_SIGMAS_AS_GIVEN;
    }
    if (load_options.use_station_sigmas)
        assign_stated_sigmas(obs, own, load.directives.lasting_sigmas);
    else
        assign_uniform_sigmas(obs);
    if (obs.note2 == 'n')
        obs.time_sigma = kVideoTimeSigma;
    obs.unc_time = line.stated.unc_time;
}

void complete_record(Load& load, ObservationRecord& obs, const ObservationLine& line) {
    if (obs.jd < kEarliestSensibleJd || obs.jd > kLatestSensibleJd)
        debug_log("Weird obs JD %f:\n%s\n", obs.jd, line.text.c_str());
    strlcpy(obs.packed_id, line.written_designation);
    weigh(load, obs, line);
    if (load_options.debias_enabled)
        remove_catalogue_bias(obs);
    if (!obs.is_included || !load.directives.include_observations)
        exclude_for_good(obs);
    if (!line.stated.ades_ids.empty())
        obs.ades_ids = keep_text(line.stated.ades_ids);
    // Looked up after a roving line has given the record its own code. The view points into the
    // store of the current file until keep_header_lines replaces it.
    obs.obs_details = get_code_details(obs.mpc_code);
    if (line.repairs != 0) {
        set_obs_label(obs, format_text("FixMe%d ", line.repairs));
        ++load.problems.repaired_lines;
    }
    if (line.written_designation.starts_with("00") && char_at(line.written_designation, 4) == 'I')
        object_nature.is_interstellar = true;
}

/// `second` is empty for an observation of one line. False when the observation cannot be taken: what was
/// stated for it then ends with it.
bool take_observation(Load& load, const ObservationLine& line, const std::string& second) {
    ObservationRecord obs;
    if (!second.empty())
        obs.offset_center = line.stated.offset_center;
    if (line.rwo_weights) {
        obs.ra_bias = line.rwo_weights->ra_bias;
        obs.dec_bias = line.rwo_weights->dec_bias;
    }
    if (const int status = parse_observation_line(obs, line.text, line.stated.overrides); status != 0) {
        count_bad_line(load, status, line.text);
        return false;
    }
    if (!second.empty() && !attach_second_line(load, obs, line, second))
        return false;
    // Tested after the parse, which supplies the reference. A dropped private observation does not
    // count as a bad line.
    if (obs.reference[0] == '!' && drops_private_observations())
        return false;
    complete_record(load, obs, line);
    load.observations.push_back(obs);
    return true;
}

// ---- The pass over the lines

/// Exactly `width` columns without control bytes, so that every field has its full width in print.
std::string clean_columns(std::string_view text, std::size_t width) {
    std::string columns = fixed_width(text, width);
    // Comparing as unsigned char keeps bytes from 128 up, which would be negative and so blanked
    // where char is signed. A tab becomes one space, so later columns do not shift.
    std::replace_if(
        columns.begin(), columns.end(), [](unsigned char c) { return c < ' '; }, ' ');
    return columns;
}

/// Rewrites the other formats as 80-column lines.
std::optional<RwoConversion> convert_foreign_line(Load& load, std::string& text) {
    strip_markup_tags(text);
    if (declares_rwo_error_model(text))
        load.has_rwo_error_model = true;
    if (debug_level > 2)
        debug_log("Line %d: %s\n", load.lines_read, text.c_str());

    const bool announce = debug_level != 0 && load.observations.empty();
    if (get_neocp_data(text, load.neocp_page) && announce)
        debug_log("Got NEOCP data\n");
    std::optional<RwoConversion> rwo = rwo_to_mpc(text);
    if (rwo && announce)
        debug_log("Got .rwo data\n");
    return rwo;
}

bool is_line_of_object(const Load& load, std::string_view text) {
    return object_selection.accepts_time(line_jd_if_station_allowed(text)) &&
           (object_selection.combine_all_name || designation_key(text) == load.object_key);
}

/// Nothing while the line waits for its partner.
std::optional<LinePair> complete_observation(Load& load, ObservationLine line,
                                             const std::optional<RwoConversion>& rwo) {
    if (rwo)
        line.rwo_weights = rwo->weights;
    // A converted .rwo radar line brings its partner with it and so bypasses the lines waiting in
    // `unpaired`.
    if (rwo && !rwo->radar_second_line.empty())
        return LinePair{std::move(line), clean_columns(rwo->radar_second_line, kObsLineLength)};
    if (!is_line_of_a_pair(line.text))
        return LinePair{std::move(line), ""};
    return match_second_line(std::move(line), load.unpaired);
}

void take_line(Load& load, ObservationLine line, const std::optional<RwoConversion>& rwo) {
    const std::optional<LinePair> lines = complete_observation(load, std::move(line), rwo);
    if (!lines || !take_observation(load, lines->first, lines->second))
        return;
    // A velocity is for a spacecraft: the object's other observations hand it on, unless another has been
    // stated since.
    const StatedVelocity& velocity = lines->first.stated.observer_velocity;
    // The record just appended is the last one. If statement 3 served an optical line and 3 is
    // still the latest, it goes back to `pending` for the next line; had a fourth been stated
    // while a pair was waiting, the older one is dropped rather than written over it.
    if (load.observations.back().note2 != 'S' && velocity.statement == load.directives.velocities_stated)
        load.directives.pending.observer_velocity = velocity;
}

void read_directive(Load& load, std::string_view directive, AdesReaderContext& input) {
    apply_directive(directive, load.directives);
    const ReaderRequest request = std::exchange(load.directives.request, ReaderRequest::kNothing);
    // What was stated for the observations skipped ends with them.
    if (request == ReaderRequest::kSkipIgnoredLines && skip_ignored_observations(input) > 0)
        load.directives.pending = {};
    if (request == ReaderRequest::kDropRadarTakenSoFar)
        std::erase_if(load.observations, is_radar);
}

/// An observation line without a readable time can be neither taken nor placed in the date range. What was
/// stated for it ends with it, and when it is the object's, it counts as a bad line: the two lines of a pair
/// count once.
void pass_over_undated_line(Load& load, std::string& text) {
    // Cleared before the object test, because a line of another object also uses up what was
    // stated before it.
    load.directives.pending = {};
    translate_designation(text);
    if (!object_selection.combine_all_name && designation_key(text) != load.object_key)
        return;
    if (!is_line_of_a_pair(text) || !pairs_with_undated_line(text, load.undated_pair_lines))
        count_bad_line(load, kUnreadableTime, text);
}

// Conversion and repair rewrite `text` in place, so they must precede the search for a date.
// Undated text goes to the header store and may also be a directive; text that is neither a
// directive nor shaped like an observation ends the pending overrides but leaves the other pending
// values for the observation that follows.
void read_line(Load& load, std::string& text, AdesReaderContext& input) {
    ++load.lines_read;
    const std::optional<RwoConversion> rwo = convert_foreign_line(load, text);
    const int repairs = load.repair_lines ? fix_observation_line(text) : 0;

    if (extract_observation_jd(text) == 0) {
        add_obs_details_line(text);
        if (const std::optional<std::string_view> directive = directive_text(text))
            read_directive(load, *directive, input);
        else if (has_observation_shape(text))
            pass_over_undated_line(load, text);
        else
            load.directives.pending.overrides = {};
        return;
    }
    // What was stated before this line is for it, whether or not it is one that we take.
    PendingValues stated = std::exchange(load.directives.pending, {});
    // Copied before translate_designation can rewrite these columns: the translated form serves to
    // compare keys, this one ends up in `packed_id`.
    std::string written_designation = clean_columns(text, kDesignationColumns.width());
    translate_designation(text);
    add_obs_details_line(text);
    if (is_line_of_object(load, text))
        take_line(load,
                  {clean_columns(text, kObsLineLength),
                   std::move(written_designation),
                   std::move(stated),
                   {},
                   repairs},
                  rwo);
}

/// Repoints the records from the store of header lines, which the next file reuses, to lasting
/// copies. A station's list only ever grows, so each record has the start of the final one.
void keep_header_lines(std::span<ObservationRecord> observations) {
    std::map<std::string, HeaderLines> final_lists;
    for (ObservationRecord& obs : observations) {
        if (obs.obs_details.empty())
            continue;
        // The lasting copy is made once per station, from the list as it stands at the end of the
        // pass. A record taken when its station had two lines, of three in the end, gets the first
        // two of the copy.
        HeaderLines& lines = final_lists[obs.mpc_code];
        if (lines.empty())
            lines = keep_lines(get_code_details(obs.mpc_code));
        obs.obs_details = lines.first(obs.obs_details.size());
    }
}

}  // namespace

std::vector<ObservationRecord> read_object_observations(std::FILE* file, std::string_view packed_designation,
                                                        int n_lines) {
    show_progress("Loading observations");
    forget_tables_of_last_file();
    // The epoch and the nature flags are shared state; without these resets, what the previous
    // load set would carry over.
    line_conventions.coord_epoch = LineConventions().coord_epoch;
    object_nature.comet_flag = false;
    object_nature.is_interstellar = false;

    Load load;
    load.object_key = designation_key(packed_designation);
    // A negative count would turn into a huge unsigned size here. With 0 or less the loop below
    // reads nothing.
    load.observations.reserve(std::max(n_lines, 0));
    const AdesReader input = ades_context_create(file);
    // The count is tested before the read, so no further line is requested once the last wanted
    // observation is in. Radar dropped by a directive lowers the count again.
    for (std::string text; std::ssize(load.observations) < n_lines && ades_read_line(*input, text);)
        read_line(load, text, *input);
    if (debug_level != 0)
        debug_log("%u obs found in file\n", static_cast<unsigned>(load.observations.size()));

    keep_header_lines(load.observations);
    tidy_loaded_observations(load.observations, load.problems);
    report_unpaired_lines(load.unpaired);
    report_load_problems(load.observations, load.problems);
    check_loaded_observations(load.observations);
    decide_comet_magnitudes(load.observations);
    read_excluded_obs_file(load.observations);
    // Counted after duplicates are merged, so it can be lower than the number logged above.
    show_progress(format_text("%d observations actually loaded", static_cast<int>(load.observations.size())));
    // `observations` is a member of a local, which a plain return would copy.
    return std::move(load.observations);
}

void free_observations(std::vector<ObservationRecord>& observations) {
    observations = std::vector<ObservationRecord>();
    forget_tables_of_last_file();
}

void release_private_obs_decision() {
    private_obs_decision.reset();
}

}  // namespace zelvanor
