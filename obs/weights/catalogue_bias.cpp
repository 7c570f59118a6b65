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
constexpr std::size_t kTileCount = 12 * kNside * kNside;
constexpr std::size_t kCataloguesOf2014 = 19;
constexpr std::size_t kCataloguesOf2018 = 26;

/// The values of one catalogue in one tile: biases in mas, and their rates in 0.01 mas a year.
enum BiasValue : std::size_t { kRaBias, kDecBias, kRaRate, kDecRate, kValuesPerEntry };
constexpr std::size_t kBytesPerValue = 2;

/// Held exactly as the cache file holds it: the number of catalogues in one byte, their letters,
/// then tile by tile and catalogue by catalogue the values, as little-endian 16-bit integers.
struct BiasTable {
    std::string bytes;

    std::size_t catalogue_count() const { return bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]); }
    std::string_view letters() const { return slice(bytes, 1, catalogue_count()); }

    std::size_t entry_offset(std::size_t tile, std::size_t catalogue) const {
        return 1 + catalogue_count() + (tile * catalogue_count() + catalogue) * kValuesPerEntry * kBytesPerValue;
    }

    bool is_complete() const {
        return (catalogue_count() == kCataloguesOf2014 || catalogue_count() == kCataloguesOf2018) &&
               bytes.size() >= entry_offset(kTileCount, 0);
    }

    int value(std::size_t entry, BiasValue which) const {
        const std::size_t at = entry + which * kBytesPerValue;
        return static_cast<std::int8_t>(bytes[at + 1]) * 256 + static_cast<unsigned char>(bytes[at]);
    }

    void append_value(int number) {
        bytes += static_cast<char>(number & 0xff);
        bytes += static_cast<char>(number >> 8);
    }
};

struct BiasState {
    bool searched = false;
    std::optional<BiasTable> table;
};
BiasState bias_state;

/// The header gives each catalogue 29 columns, with its letter last before a blank and a rule.
std::optional<std::string> catalogue_letters(std::string_view header) {
    constexpr std::size_t kColumnsPerCatalogue = 29;
    constexpr std::size_t kFirstRuleOffset = 22;
    const std::size_t count = (header.size() - 2) / kColumnsPerCatalogue;
    if (count != kCataloguesOf2014 && count != kCataloguesOf2018) return std::nullopt;
    std::string letters;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t rule = kFirstRuleOffset + i * kColumnsPerCatalogue;
        if (slice(header, rule, 2) != " -") return std::nullopt;
        letters += header[header.find_last_not_of(' ', rule)];
    }
    return letters;
}

/// The file writes a fixed number of decimals, so dropping the point gives the stored unit.
int digits_as_integer(std::string_view word) {
    int magnitude = 0;
    for (const char c : word)
        if (is_digit(c)) magnitude = std::min(magnitude * 10 + (c - '0'), INT16_MAX);
    return word.starts_with('-') ? -magnitude : magnitude;
}

bool append_tile(BiasTable& table, std::string_view line) {
    const std::vector<std::string_view> words = split_words(line);
    const std::size_t wanted = table.catalogue_count() * kValuesPerEntry;
    if (wanted == 0 || words.size() < wanted) return false;
    for (std::size_t i = 0; i < wanted; ++i) table.append_value(digits_as_integer(words[i]));
    return true;
}

std::optional<BiasTable> parse_text_table(std::FILE* file) {
    BiasTable table;
    for (std::string line; !table.is_complete() && read_text_line(line, file);) {
        if (line.starts_with("! |---")) {
            const std::optional<std::string> letters = catalogue_letters(line);
            if (!letters) return std::nullopt;
            table.bytes = static_cast<char>(letters->size()) + *letters;
        } else if (!line.starts_with('!') && !append_tile(table, line)) {
            return std::nullopt;
        }
    }
    if (!table.is_complete()) return std::nullopt;
    return table;
}

File open_text_table() {
    const std::string& own_file = get_setting("FCCT14_FILE");
    File file = own_file.empty() ? nullptr : open_program_file(own_file, "rb");
    return file ? std::move(file) : open_program_file("bias.dat", "crb");
}

std::optional<BiasTable> load_table() {
    if (std::optional<std::string> bytes = read_program_file(kCacheName)) {
        BiasTable cached{std::move(*bytes)};
        if (cached.is_complete()) return cached;
    }

    const File file = open_text_table();
    if (!file) return std::nullopt;
    std::optional<BiasTable> table = parse_text_table(file.get());
    if (!table)
        debug_log("The catalogue bias table is damaged\n");
    else if (!replace_program_file(kCacheName, table->bytes))
        debug_log("The catalogue bias table could not be cached: %s\n", std::strerror(errno));
    return table;
}

const std::optional<BiasTable>& bias_table() {
    if (!bias_state.searched) {
        bias_state = {true, load_table()};
        // The 2018 table calls its last catalogue, UCAC-5, by the letter that later went to Gaia DR3.
        if (auto& table = bias_state.table; table && char_at(table->letters(), kCataloguesOf2018 - 1) == 'W')
            table->bytes[kCataloguesOf2018] = 'Y';
    }
    return bias_state.table;
}

}  // namespace

CatalogueBias get_bias(double ra, double dec, char catalogue, double jd) {
    const std::optional<BiasTable>& table = bias_table();
    if (!table) return {kBiasNoTable};
    const std::size_t column = table->letters().find(catalogue);
    if (column == std::string_view::npos) return {kBiasUnknownCatalogue};

    const std::size_t entry = table->entry_offset(healpix_pixel_index(healpix_plane_coords(ra, dec), kNside), column);
    const double years = (jd - kJ2000) / kDaysPerYear;
    const auto arcsec = [&](BiasValue bias, BiasValue rate) {
        return table->value(entry, bias) / 1e3 + years * table->value(entry, rate) / 1e5;
    };
    return {kBiasFound, arcsec(kRaBias, kRaRate), arcsec(kDecBias, kDecRate)};
}

int bias_model_year() {
    const std::optional<BiasTable>& table = bias_table();
    if (!table) return kBiasNoTable;
    return table->catalogue_count() == kCataloguesOf2018 ? 2018 : 2014;
}

void release_bias_table() {
    bias_state = {};
}

}  // namespace zelvanor
