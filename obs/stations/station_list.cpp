/*
 * Holds the station list in memory, sorted by a four-character key with one entry per key, and
 * searches it by bisection. The list is read from its files on first use. When a code is missing,
 * find_listed_station may download a newer list, drop the one in memory and search once more.
 * Pointers and spans given out refer to that shared list, so they become invalid when
 * release_station_list runs, which a lookup of a missing code can itself cause.
 */
#include "obs/stations/station_list.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

#include "lib/support/files.h"
#include "lib/support/log.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "lib/time/time_scales.h"
#include "obs/formats/line_columns.h"
#include "obs/stations/fetch_program.h"

namespace zelvanor {

namespace {

constexpr std::size_t kKeyLength = 4;
// Longer lines are cut before they are parsed, and the cut text is also what is stored.
constexpr std::size_t kLongestLine = 99;
constexpr const char* kDownloadedList = "ObsCodes.htm";
constexpr const char* kRefreshSetting = "UPDATE_OBSCODES_HTML";
constexpr double kDefaultRefreshDays = 0.1;

std::vector<ListedStation> stations;
bool stations_loaded = false;
std::set<std::string> logged_misses;

std::string_view key_of(const ListedStation& station) {
    return slice(station.line, 0, kKeyLength);
}

bool compare_station_codes(const ListedStation& a, const ListedStation& b) {
    return key_of(a) < key_of(b);
}

void append_stations(std::vector<ListedStation>& list, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        const std::string_view text = slice(line, 0, kLongestLine);
        if (ParsedStation parsed = parse_station_line(text); parsed.status != kStationUnknown)
            list.push_back({std::string(text), std::move(parsed)});
    }
}

std::vector<ListedStation> load_station_list() {
    std::vector<ListedStation> all;
    const auto preferred = load_text_lines("ObsCodes.html");
    append_stations(all, preferred ? *preferred : *load_text_lines(kDownloadedList, true));
    append_stations(all, *load_text_lines("rovers.txt", true));
    // The sort must be stable: among equal keys the lines of the main list then stay ahead of
    // those from rovers.txt, and the choice below depends on that order.
    std::stable_sort(all.begin(), all.end(), compare_station_codes);

    std::vector<ListedStation> winners;
    for (ListedStation& station : all) {
        // The first line of a key stands unless a later one is geodetic, and the last geodetic
        // line wins. A geodetic line in rovers.txt thus overrides the main list, while a line of
        // another format there only adds codes that the list lacks.
        if (winners.empty() || key_of(winners.back()) != key_of(station))
            winners.push_back(std::move(station));
        else if (station.parsed.station.source_format == StationFormat::kGeodetic)
            winners.back() = std::move(station);
    }
    return winners;
}

// The key must be padded to four characters as find_listed_station does, or it would not equal the
// key of a listed line.
const ListedStation* search_list(std::string_view key) {
    const std::span<const ListedStation> list = station_list();
    const auto precedes = [](const ListedStation& station, std::string_view k) {
        return key_of(station) < k;
    };
    const auto found = std::lower_bound(list.begin(), list.end(), key, precedes);
    return found != list.end() && key_of(*found) == key ? &*found : nullptr;
}

// A roving code such as 24a does not qualify, because all characters after the first must be
// digits.
bool could_be_assigned_code(std::string_view code) {
    return code.size() == kStationCodeLength && (is_letter(code[0]) || is_digit(code[0])) &&
           is_all_digits(code.substr(1));
}

/// A server may answer with an error page and call it a success; every real list has the geocentre.
bool is_station_list(const std::string& path) {
    const std::vector<std::string> lines = split_lines(read_program_file(path, "rb").value_or(""));
    return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("500 ") && parse_station_line(line).status == kStationOnEarth;
    });
}

/// The program cannot start without the list, so the old one stays until the new one is known to be good.
bool download_station_list() {
    const std::string& host = get_setting("OBSCODES_HOST");
    const std::string url =
        "https://" + (host.empty() ? "www.minorplanetcenter.net" : host) + "/iau/lists/ObsCodes.html";
    const std::string fresh = program_file_path(make_process_file_name("ObsCodes.new"));
    // A file left from an earlier run must not be mistaken for the new download.
    std::remove(fresh.c_str());
    // The rename comes last in the chain, so a failed download or a page without a readable
    // station 500 leaves the present list untouched.
    const bool replaced = download_url_to_file(fresh, url) == 0 && is_station_list(fresh) &&
                          std::rename(fresh.c_str(), program_file_path(kDownloadedList).c_str()) == 0;
    std::remove(fresh.c_str());
    return replaced;
}

/// True when a newer list has been downloaded for the sake of a missing code.
bool refresh_for_missing_code(const std::string& code) {
    // The setting holds the time of the last attempt and the delay, both in days. With 2460000.5
    // and 0.1 the next attempt has to wait until after 2460000.6, which is 2.4 hours.
    std::string_view setting = get_setting(kRefreshSetting);
    const double last_attempt = take_double(setting).value_or(0);
    const double delay = take_double(setting).value_or(kDefaultRefreshDays);
    const double now = current_jd();
    // The insertion succeeds once per code, so a code that occurs in many observations is logged
    // once until the list is released.
    if (logged_misses.insert(code).second) {
        debug_log("Couldn't find MPC station '%s'\n", code.c_str());
        debug_log("Curr t %f; last t %f; delay %f\n", now, last_attempt, delay);
    }
    if (now <= last_attempt + delay || !could_be_assigned_code(code))
        return false;
    // Stored before the download, so a failed attempt also starts the delay and a missing
    // connection is not tried again for each code.
    set_setting(kRefreshSetting, format_text("%f %f", now, delay));
    return download_station_list();
}

}  // namespace

std::span<const ListedStation> station_list() {
    if (!stations_loaded) {
        stations = load_station_list();
        stations_loaded = true;
    }
    return stations;
}

const ListedStation* find_listed_station(std::string_view code) {
    // A code of four characters is used whole; any other is cut to the usual length and padded
    // with blanks. The refresh below gets the uncut code, so one that is too long never starts a
    // download.
    const std::string key =
        fixed_width(code.size() == kKeyLength ? code : slice(code, 0, kStationCodeLength), kKeyLength);
    if (const ListedStation* station = search_list(key))
        return station;
    if (!refresh_for_missing_code(std::string(code)))
        return nullptr;
    // Without this the second search would use the old list, since station_list reads the files
    // only when nothing is loaded. That search does not refresh again, so one call makes at most
    // one download.
    release_station_list();
    return search_list(key);
}

void release_station_list() {
    stations = {};
    stations_loaded = false;
    logged_misses.clear();
}

}  // namespace zelvanor
