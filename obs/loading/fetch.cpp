/*
 * Turns a designation given on the command line into a file of observation lines, and puts that
 * file's name among the arguments in its place. handle_fetch_option gathers the designation and
 * opens the file; fetch_observations then looks through the user's local files and falls back on a
 * download, while the placeholder route builds a single line without either. Both routes produce
 * text first and write it in one call. Fetch failures are shown to the user and leave nothing
 * written, but they do not stop the run.
 */
#include "obs/loading/fetch.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "lib/orbits/designation.h"
#include "lib/support/files.h"
#include "lib/support/language.h"
#include "lib/support/log.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "obs/stations/fetch_program.h"

namespace zelvanor {

namespace {

constexpr int kFetchFailedText = 2058;
constexpr int kUnknownObjectText = 2080;
constexpr int kLocalFileCount = 5;
constexpr std::size_t kLongestDesignation = 200;
// Follows the 12 columns of the designation, so 'C' lands in column 15 and the station 500 in
// columns 78-80. The reference "Dummy" is one that the load checks treat as made up, which spares
// the line the daylight and future tests.
constexpr std::string_view kPlaceholderColumns =
    "  C2000 01 01.00000 00 00 00.00 +00 00 00.0               V Dummy500";

// Accepts three to seven characters without a blank that are more than a number with an optional
// sign: "P10abc" passes, "12345" and "-12345" do not. The length test comes first, so
// designation[0] exists.
bool could_be_unconfirmed_object(std::string_view designation) {
    if (designation.size() < 3 || designation.size() > 7 || contains(designation, ' '))
        return false;
    return !is_all_digits(designation.substr(contains("+-", designation[0]) ? 1 : 0));
}

// The character after the designation must be a blank or '*', so a search for "P10ab" passes over
// "P10abcd". Leading blanks are skipped for the comparison only; the line is kept whole because
// its columns matter.
std::string lines_of_object(const std::string& path, std::string_view designation) {
    std::string found;
    const File file = open_program_file(path, "rb");
    for (std::string line; file && read_text_line(line, file.get());) {
        const std::string_view text = slice(line, line.find_first_not_of(' '));
        if (text.starts_with(designation) && contains(" *", char_at(text, designation.size())))
            found.append(line).append("\n");
    }
    return found;
}

std::string local_observations(std::string_view designation) {
    std::string found;
    // Runs from NEOCP_FILE_NAME0 to NEOCP_FILE_NAME4 and stops at the first file that yields
    // lines, so two files are never mixed.
    for (int i = 0; i < kLocalFileCount && found.empty(); ++i)
        if (const std::string& path = get_setting(format_text("NEOCP_FILE_NAME%d", i)); !path.empty())
            found = lines_of_object(path, designation);
    return found;
}

/// A packed number such as "A1234" becomes "101234".
std::string designation_to_fetch(std::string_view designation) {
    if (designation.size() == 5 && is_letter(designation[0]) && is_all_digits(designation.substr(1)))
        return std::to_string(base62_value(designation[0])).append(designation.substr(1));
    return std::string(designation);
}

std::string fetched_file_name(std::string_view designation) {
    // Unsigned arithmetic wraps on long names, which is harmless here. For "AB" the hash is 65 *
    // 314159 + 66 = 20420401, which gives "temp01.ast".
    std::uint32_t hash = 0;
    for (const unsigned char c : designation)
        hash = hash * 314159 + c;
    return format_text("temp%02u.ast", hash % 100);
}

int run_fetch_program(const std::string& file_name, const std::string& designation) {
    // The program might take a leading hyphen for an option.
    if (designation.empty() || designation.size() > kLongestDesignation || designation.starts_with('-'))
        return kFetchUnknownObject;
    // Many objects share the name, so what stands there now is stale, or even a link to something else.
    std::remove(file_name.c_str());
    return download_url_to_file(file_name, designation);
}

std::string downloaded_observations(const std::string& designation) {
    const std::string file_name = fetched_file_name(designation);
    const int status = run_fetch_program(file_name, designation);
    // A download that reports success but leaves no readable file falls through to the error
    // message below.
    if (status == 0)
        if (std::optional<std::string> text = read_program_file(file_name, "rb"))
            return std::move(*text);
    show_and_log_error(status == kFetchUnknownObject
                           ? format_language_text(kUnknownObjectText, designation.c_str())
                           : get_text(kFetchFailedText));
    return {};
}

/// The designation may be readable, or packed and without its padding.
std::string placeholder_observation(std::string designation) {
    const std::size_t length = designation.size();
    if (length >= 5 && length <= 8 && !contains(designation, ' ')) {
        // Five characters are tried as a packed number, which starts at the left edge; longer ones
        // are pushed to the right edge of the field. Text that is not recognised as packed stays
        // as it was given.
        const std::string padding(length == 5 ? 0 : kPackedDesignationLength - length, ' ');
        const UnpackedDesignation unpacked = unpack_designation(padding + designation);
        if (unpacked.kind != DesignationKind::kUnrecognised)
            designation = unpacked.text;
    }
    return pack_designation(designation).field.append(kPlaceholderColumns).append("\n");
}

}  // namespace

std::size_t fetch_observations(std::FILE* file, std::string_view designation) {
    std::string lines = could_be_unconfirmed_object(designation) ? local_observations(designation) : "";
    if (lines.empty())
        lines = downloaded_observations(designation_to_fetch(designation));
    return std::fwrite(lines.data(), 1, lines.size(), file);
}

bool handle_fetch_option(std::vector<std::string>& arguments) {
    temp_obs_path = make_config_path("temp_obs.txt");
    if (arguments.size() < 2 || !(arguments[1].starts_with("-f") || arguments[1].starts_with("-o")))
        return false;
    // With "-f", "2010", "AB1", "-x" the words end before "-x" and the designation becomes "2010
    // AB1". A designation may also start in the option itself, as in "-f2010".
    const auto first_word = arguments.begin() + 2;
    const auto end_of_words = std::find_if(first_word, arguments.end(), [](const std::string& word) {
        return word.starts_with('-') || contains(word, '=');
    });
    std::string designation = arguments[1].substr(2);
    for (auto word = first_word; word != end_of_words; ++word)
        designation.append(designation.empty() ? "" : " ").append(*word);

    File file = open_program_file(temp_obs_path, "fwb");
    if (arguments[1].starts_with("-f"))
        fetch_observations(file.get(), designation);
    else
        std::fputs(placeholder_observation(designation).c_str(), file.get());
    if (!close_written_file(std::move(file)))
        report_file_error(temp_obs_path);

    // The arguments are rewritten even after a failed fetch or write, so the option never reaches
    // later argument handling.
    arguments.erase(first_word, end_of_words);
    arguments[1] = temp_obs_path;
    return true;
}

}  // namespace zelvanor
