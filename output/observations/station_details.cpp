/*
 * Collects the credits of each station and prints them as a paragraph. `stations_of` groups the
 * observations by code and reads their own header lines, `complete_from_file` fills what is still
 * empty from one file after another, and `station_paragraph` wraps the result. The program codes
 * found in the first step decide which file blocks count in the second, so that order must stay.
 * The map keeps the stations sorted by code, which gives the order of the output.
 */
#include "output/observations/station_details.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "lib/support/log.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "lib/support/utf8.h"
#include "lib/time/date_flags.h"
#include "lib/time/time_parse.h"
#include "obs/stations/observatory_codes.h"
#include "output/observations/details_file.h"

namespace zelvanor {
namespace {

constexpr std::string_view kDetailsFiles[] = {"progcode.txt", kDetailsFileName, "scopes.txt"};
constexpr size_t kLongestList = 299;

using Observations = std::span<const ObservationRecord>;

struct Credits {
    std::string observers;
    std::string measurers;
    std::string telescope;
};

struct Station {
    std::string program_codes;
    Credits credits;
    std::span<const std::string_view> last_header;  ///< most observations share it with the one before
};

std::string_view without_leading_blanks(std::string_view text) {
    return slice(text, text.find_first_not_of(' '));
}

// Compares whole names, so "A. Lee" is not taken as present because the list has "A. Leeds".
bool list_has_name(std::string_view list, std::string_view name) {
    const std::vector<std::string_view> entries = split(list, ',');
    return std::any_of(entries.begin(), entries.end(),
                       [name](std::string_view entry) { return without_leading_blanks(entry) == name; });
}

// ---- From the observations

/// Note 1 holds either a letter about the observation or the code of one of the station's programs.
bool is_program_code(char note) {
    // Digits and signs such as '#' pass; letters and the characters from ':' to '@' do not.
    return note > ' ' && note <= '~' && !is_letter(note) && (note < ':' || note > '@');
}

// Names from several lines with the same tag add up in one list, and lines with other tags are
// ignored.
void add_header_line(Credits& credits, std::string_view line) {
    const std::string_view names = slice(line, kHeaderTagLength);
    if (line.starts_with("OBS "))
        add_names_to_list(credits.observers, names);
    else if (line.starts_with("MEA "))
        add_names_to_list(credits.measurers, names);
    else if (line.starts_with("TEL "))
        add_names_to_list(credits.telescope, names);
}

std::map<std::string, Station> stations_of(Observations observations) {
    std::map<std::string, Station> stations;
    for (const ObservationRecord& obs : observations) {
        Station& station = stations[obs.mpc_code];
        if (is_program_code(obs.note1) && !contains(station.program_codes, obs.note1))
            station.program_codes += obs.note1;
        // Equal address and length are enough to spot a shared header. Reading it again would add
        // nothing, as `add_names_to_list` skips names it has, so this only saves work.
        if (obs.obs_details.data() == station.last_header.data() &&
            obs.obs_details.size() == station.last_header.size())
            continue;
        station.last_header = obs.obs_details;
        for (const std::string_view line : obs.obs_details)
            add_header_line(station.credits, line);
    }
    return stations;
}

// ---- From the files

/// A heading such as "568 2" is for one program of the station only.
bool is_block_of(const DetailsBlock& block, std::string_view code, std::string_view program_codes) {
    const size_t at = block.heading.find(code);
    if (at == std::string::npos)
        return false;
    // After the code, the heading "568 2" leaves " 2", so that block counts only if program code
    // '2' was seen among the station's observations. A heading that ends with the code holds for
    // the whole station.
    const std::string_view rest = slice(block.heading, at + code.size());
    const bool names_program = char_at(rest, 0) >= ' ' && char_at(rest, 1) > ' ';
    return !names_program || contains(program_codes, rest[1]);
}

/// For "COM Valid: START-END", whether an observation lies between; nothing for any other line.
std::optional<bool> validity_of(std::string_view line, Observations observations) {
    constexpr std::string_view kStart = "COM Valid:";
    // The first dash ends the start date, so that date cannot itself be written with dashes.
    const size_t dash = line.find('-');
    if (!line.starts_with(kStart) || dash == std::string_view::npos)
        return std::nullopt;
    const ParsedTime first =
        parse_time_text(0, trim(line.substr(kStart.size(), dash - kStart.size())), kFileDateFlags);
    const ParsedTime last = parse_time_text(0, trim(line.substr(dash + 1)), kFileDateFlags);
    if (!first.ok() || !last.ok())
        return std::nullopt;
    // One observation strictly between the two dates is enough.
    return std::any_of(observations.begin(), observations.end(),
                       [&](const ObservationRecord& obs) { return obs.jd > first.jd && obs.jd < last.jd; });
}

// Walks the blocks in file order with a switch that "COM Valid:" lines set. Lines before the first
// of these count. After a span that holds none of the observations, lines are passed over until
// another span applies or a block that is not the station's turns the switch back on.
Credits credits_in_file(std::span<const DetailsBlock> blocks, std::string_view code,
                        std::string_view program_codes, Observations observations) {
    Credits credits;
    bool applies = true;  // carries over from one of the station's blocks to the next that adjoins it
    for (const DetailsBlock& block : blocks) {
        if (!is_block_of(block, code, program_codes)) {
            applies = true;
            continue;
        }
        for (const std::string& line : block.lines) {
            applies = validity_of(line, observations).value_or(applies);
            // A later telescope line replaces the earlier one, whereas the names of observers and
            // measurers add up.
            if (applies && line.starts_with("TEL "))
                credits.telescope = utf8_cut(slice(line, kHeaderTagLength), kLongestList);
            else if (applies)
                add_header_line(credits, line);
        }
    }
    return credits;
}

void complete_from_file(std::map<std::string, Station>& stations, std::string_view file_name,
                        Observations observations) {
    const std::optional<std::vector<DetailsBlock>> blocks = read_details_file(file_name);
    if (!blocks)
        return report_file_error(file_name);
    for (auto& [code, station] : stations) {
        const Credits found = credits_in_file(*blocks, code, station.program_codes, observations);
        // Only empty fields are filled, so the observations' own lines win over the files, and an
        // earlier file over a later one.
        for (const auto field : {&Credits::observers, &Credits::measurers, &Credits::telescope})
            if ((station.credits.*field).empty())
                station.credits.*field = found.*field;
    }
}

// ---- The paragraph

/// Breaks at blanks. A word that is longer than a line gets one to itself.
void append_wrapped(std::string& paragraph, std::string_view piece) {
    constexpr size_t kLineWidth = 78;
    constexpr std::string_view kLineBreak = "\n   ";
    while (!piece.empty()) {
        // An earlier piece may have begun the current line, so its length is measured from the
        // last break.
        const size_t last_break = paragraph.rfind('\n');
        const size_t column = paragraph.size() - (last_break == std::string::npos ? 0 : last_break + 1);
        const size_t room = kLineWidth - std::min(column, kLineWidth);
        // At column 70 there is room for 8. The last blank of "  Observer A. Smith" within that
        // room is at 1, so only blanks come before the break. They are trimmed, and "Observer A.
        // Smith" starts the next line.
        size_t blank = slice(piece, 0, room).rfind(' ');
        // No blank lies within the room, so the word runs on to the next one even if it passes the
        // margin.
        if (blank == std::string_view::npos)
            blank = piece.find(' ');
        if (piece.size() <= room || blank == std::string_view::npos) {
            paragraph += piece;
            return;
        }
        paragraph.append(trim_trailing_blanks(piece.substr(0, blank))).append(kLineBreak);
        // Takes the blank away too, so each pass shortens the piece and the loop ends.
        piece.remove_prefix(blank + 1);
    }
}

std::string with_full_stop(const std::string& text) {
    // A text that already ends in '.', as after "Jr.", gets no second one.
    return text.empty() || text.ends_with('.') ? text : text + '.';
}

/// "Observer A. Smith." or "Observers A. Smith, B. Jones."
std::string titled_list(std::string title, const std::string& names) {
    return title.append(contains(names, ',') ? "s " : " ").append(names);
}

std::string station_paragraph(const std::string& code, const Credits& credits) {
    const std::string observers = with_full_stop(credits.observers);
    const std::string measurers = with_full_stop(credits.measurers);
    std::string paragraph;
    append_wrapped(paragraph, format_text("(%s) %s.", code.c_str(), station_description(code).text.c_str()));
    if (!observers.empty())
        append_wrapped(paragraph, titled_list("  Observer", observers));
    // The texts are compared as they stand, so the same people in another order are still printed.
    if (!measurers.empty() && measurers != observers)
        append_wrapped(paragraph, titled_list(" Measurer", measurers));
    if (!credits.telescope.empty())
        append_wrapped(paragraph, " " + with_full_stop(credits.telescope));
    return paragraph + '\n';
}

}  // namespace

void write_station_details(std::string& text, std::span<const ObservationRecord> observations) {
    std::map<std::string, Station> stations = stations_of(observations);
    // Without stations no file is opened, so a missing one is not reported either.
    if (!stations.empty() && get_setting("SUPPRESS_DETAILS").empty())
        for (const std::string_view file_name : kDetailsFiles)
            complete_from_file(stations, file_name, observations);
    for (const auto& [code, station] : stations)
        text += station_paragraph(code, station.credits);
}

void add_names_to_list(std::string& list, std::string_view names) {
    constexpr std::string_view kSeparator = ", ";
    for (const std::string_view piece : split(names, ',')) {
        const std::string_view name = without_leading_blanks(piece);
        // The first name is cut to fit, while later ones go in whole or not at all. One that is
        // too long is skipped, and a shorter one after it may still be added.
        if (list.empty())
            list = utf8_cut(name, kLongestList);
        else if (!name.empty() && !list_has_name(list, name) &&
                 list.size() + kSeparator.size() + name.size() < kLongestList)
            list.append(kSeparator).append(name);
    }
}

}  // namespace zelvanor
