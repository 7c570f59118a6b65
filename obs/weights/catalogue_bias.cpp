/*
 * Looks up the bias of a star catalogue in a table with one entry for each sky tile and catalogue.
 * The first query loads the table, from the binary cache if that is complete and otherwise from
 * the text file, and keeps the outcome in `bias_state`, failure included. A query then turns the
 * position into a tile number, the catalogue letter into a column and both into a byte offset. The
 * text parser and the cache share one layout of bytes, so a change to it must reach the reading
 * and the writing side alike.
 */
#include "obs/weights/catalogue_bias.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "lib/support/constants.h"
#include "lib/support/files.h"
#include "lib/support/log.h"
#include "lib/support/settings.h"
#include "lib/support/text.h"
#include "obs/weights/healpix.h"

namespace zelvanor {
namespace {

constexpr std::string_view kCacheName = "biases.bin";
constexpr int kNside = 64;
// 12 * 64 * 64 = 49152 tiles, the range of `healpix_pixel_index` for this nside.
constexpr std::size_t kTileCount = 12 * kNside * kNside;
constexpr std::size_t kCataloguesOf2014 = 19;
constexpr std::size_t kCataloguesOf2018 = 26;

/// The values of one catalogue in one tile: biases in mas, and their rates in 0.01 mas a year.
enum BiasValue : std::size_t { kRaBias, kDecBias, kRaRate, kDecRate, kValuesPerEntry };
constexpr double kBiasUnitsPerArcsec = 1e3;
constexpr double kRateUnitsPerArcsec = 1e5;
constexpr std::size_t kBytesPerValue = 2;

/// The cache file holds the number of catalogues in one byte, then these two fields.
struct BiasTable {
    std::string letters;
    std::string values;  ///< tile by tile and catalogue by catalogue; little-endian 16-bit integers
};

bool is_model_size(std::size_t catalogue_count) {
    return catalogue_count == kCataloguesOf2014 || catalogue_count == kCataloguesOf2018;
}

// Byte position of an entry in `values`. With 26 catalogues, tile 1 and catalogue 2 give (26 + 2)
// * 4 * 2 = 224.
std::size_t entry_offset(const BiasTable& table, std::size_t tile, std::size_t catalogue) {
    return (tile * table.letters.size() + catalogue) * kValuesPerEntry * kBytesPerValue;
}

// The offset of the tile after the last one is the size of the whole table: 10223616 bytes for 26
// catalogues. The check of the catalogue count must stay, because without letters the required
// size would be 0 and an empty table would pass.
bool is_complete(const BiasTable& table) {
    return is_model_size(table.letters.size()) && table.values.size() >= entry_offset(table, kTileCount, 0);
}

int stored_value(const BiasTable& table, std::size_t entry, BiasValue which) {
    const std::size_t at = entry + which * kBytesPerValue;
    // Only the high byte carries the sign. -300 is stored as the bytes 212 and 254, and reads back
    // as -2 * 256 + 212.
    return static_cast<std::int8_t>(table.values[at + 1]) * 256 +
           static_cast<unsigned char>(table.values[at]);
}

void append_value(BiasTable& table, int number) {
    table.values += static_cast<char>(number & 0xff);
    table.values += static_cast<char>(number >> 8);
}

struct BiasState {
    // Tells a search that found nothing from one not yet made, so that a missing table is not
    // sought again on each query.
    bool searched = false;
    std::optional<BiasTable> table;
};
BiasState bias_state;

/// The header gives each catalogue 29 columns, with its letter last before a blank and a rule.
std::optional<std::string> catalogue_letters(std::string_view header) {
    constexpr std::size_t kColumnsPerCatalogue = 29;
    constexpr std::size_t kFirstRuleOffset = 22;
    // The caller has matched a prefix of six characters, so the subtraction cannot wrap. 26
    // catalogues need 26 * 29 + 2 = 756 columns.
    const std::size_t count = (header.size() - 2) / kColumnsPerCatalogue;
    if (!is_model_size(count))
        return std::nullopt;
    std::string letters;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t rule = kFirstRuleOffset + i * kColumnsPerCatalogue;
        if (slice(header, rule, 2) != " -")
            return std::nullopt;
        // Searches backwards from the blank before the rule. The leading '!' of the header
        // guarantees a hit.
        letters += header[header.find_last_not_of(' ', rule)];
    }
    return letters;
}

/// The file writes a fixed number of decimals, so dropping the point gives the stored unit.
int digits_as_integer(std::string_view word) {
    int magnitude = 0;
    for (const char c : word)
        if (is_digit(c))
            magnitude = std::min(magnitude * 10 + (c - '0'), INT16_MAX);
    return word.starts_with('-') ? -magnitude : magnitude;
}

bool append_tile(BiasTable& table, std::string_view line) {
    const std::vector<std::string_view> words = split_words(line);
    const std::size_t wanted = table.letters.size() * kValuesPerEntry;
    // No letters yet means that data came before the header. The check precedes the first append,
    // so a short line adds nothing; surplus words are ignored.
    if (wanted == 0 || words.size() < wanted)
        return false;
    for (std::size_t i = 0; i < wanted; ++i)
        append_value(table, digits_as_integer(words[i]));
    return true;
}

std::optional<BiasTable> parse_text_table(std::FILE* file) {
    BiasTable table;
    // Stops as soon as all tiles are there, so whatever follows them is not read.
    for (std::string line; !is_complete(table) && read_text_line(line, file);) {
        if (line.starts_with("! |---")) {
            const std::optional<std::string> letters = catalogue_letters(line);
            if (!letters)
                return std::nullopt;
            // A header sets the letters and discards any values gathered so far, since their
            // layout depends on the number of letters.
            table = {*letters, ""};
        } else if (!line.starts_with('!') && !append_tile(table, line)) {
            return std::nullopt;
        }
    }
    if (!is_complete(table))
        return std::nullopt;
    return table;
}

File open_text_table() {
    const std::string& own_file = get_setting("FCCT14_FILE");
    // If the file from the setting cannot be opened, "bias.dat" is tried as well.
    File file = own_file.empty() ? nullptr : open_program_file(own_file, "rb");
    return file ? std::move(file) : open_program_file("bias.dat", "crb");
}

std::optional<BiasTable> read_cache() {
    const std::optional<std::string> bytes = read_program_file(kCacheName);
    if (!bytes)
        return std::nullopt;
    const std::size_t count = static_cast<unsigned char>(char_at(*bytes, 0));
    BiasTable table{std::string(slice(*bytes, 1, count)), std::string(slice(*bytes, 1 + count))};
    // A truncated cache counts as none, which leads `load_table` to the text table and to a new
    // cache.
    if (!is_complete(table))
        return std::nullopt;
    return table;
}

// A failure is only logged, as the table in memory can be used without the cache.
void write_cache(const BiasTable& table) {
    if (!replace_program_file(kCacheName,
                              static_cast<char>(table.letters.size()) + table.letters + table.values))
        debug_log("The catalogue bias table could not be cached: %s\n", std::strerror(errno));
}

std::optional<BiasTable> read_and_cache_text_table() {
    const File file = open_text_table();
    if (!file)
        return std::nullopt;
    std::optional<BiasTable> table = parse_text_table(file.get());
    if (table)
        write_cache(*table);
    else
        debug_log("The catalogue bias table is damaged\n");
    return table;
}

std::optional<BiasTable> load_table() {
    // The cache keeps the letters as the text table had them, so the correction below has to run
    // after either source.
    std::optional<BiasTable> table = read_cache();
    if (!table)
        table = read_and_cache_text_table();
    // Early copies of the 2018 table call UCAC-5 by the letter that now belongs to Gaia DR3.
    if (table && table->letters.size() == kCataloguesOf2018 && table->letters.back() == 'W')
        table->letters.back() = 'Y';
    return table;
}

const std::optional<BiasTable>& bias_table() {
    if (!bias_state.searched)
        bias_state = {true, load_table()};
    return bias_state.table;
}

}  // namespace

CatalogueBias get_bias(double ra, double dec, char catalogue, double jd) {
    const std::optional<BiasTable>& table = bias_table();
    if (!table)
        return {kBiasNoTable};
    const std::size_t column = table->letters.find(catalogue);
    if (column == std::string_view::npos)
        return {kBiasUnknownCatalogue};

    // The tile number is clamped to the table's range, and a complete table has bytes for each
    // tile, so the offset stays inside `values`.
    const std::size_t entry =
        entry_offset(*table, healpix_pixel_index(healpix_plane_coords(ra, dec), kNside), column);
    const double years = (jd - kJ2000) / kDaysPerYear;
    // A stored bias of 120 and rate of 50 give, ten years after J2000, 0.12 + 10 * 50 / 1e5 =
    // 0.125 arcsec.
    const auto arcsec = [&](BiasValue bias, BiasValue rate) {
        return stored_value(*table, entry, bias) / kBiasUnitsPerArcsec +
               years * stored_value(*table, entry, rate) / kRateUnitsPerArcsec;
    };
    return {kBiasFound, arcsec(kRaBias, kRaRate), arcsec(kDecBias, kDecRate)};
}

int bias_model_year() {
    const std::optional<BiasTable>& table = bias_table();
    if (!table)
        return kBiasNoTable;
    // Loaded tables have passed `is_model_size`, so any other count is the 2014 one.
    return table->letters.size() == kCataloguesOf2018 ? 2018 : 2014;
}

// The next query searches the files again.
void release_bias_table() {
    bias_state = {};
}

}  // namespace zelvanor
