/*
 * Translates between catalogue letters and names in both directions from one table. A letter is
 * found by scanning the rows, a name through a map keyed by simplified spellings. The names
 * returned are views of string literals and stay good for the whole run.
 */
#include "obs/formats/star_catalogues.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "lib/support/text.h"

namespace zelvanor {
namespace {

struct StarCatalogue {
    char code;
    std::string_view name;
};

// The Minor Planet Center's letters. A second row for a letter is another spelling of its name.
constexpr StarCatalogue kStarCatalogues[] = {
    // clang-format off
    {'a', "USNO-A1"},   {'b', "USNO-SA1"},  {'c', "USNO-A2"},   {'d', "USNO-SA2"},  {'e', "UCAC-1"},
    {'f', "Tycho-1"},   {'g', "Tycho-2"},   {'h', "GSC-1.0"},   {'i', "GSC-1.1"},   {'j', "GSC-1.2"},
    {'k', "GSC-2.2"},   {'l', "ACT"},       {'m', "GSC-ACT"},   {'n', "SDSS-DR8"},  {'o', "USNO-B1"},
    {'p', "PPM"},       {'q', "UCAC-4"},    {'r', "UCAC-2"},    {'s', "USNO-B2"},   {'t', "PPMXL"},
    {'u', "UCAC-3"},    {'v', "NOMAD"},     {'w', "CMC-14"},    {'x', "HIP-2"},     {'y', "HIP-1"},
    {'z', "GSC-?"},     {'A', "AC"},        {'B', "SAO 1984"},  {'C', "SAO"},       {'D', "AGK 3"},
    {'E', "FK4"},       {'F', "ACRS"},      {'G', "Lick Gaspra Catalogue"},
    {'H', "Ida93 Catalogue"},               {'I', "Perth 70"},
    {'J', "COSMOS/UKST Southern Sky Catalogue"},                {'K', "Yale"},      {'L', "2MASS"},
    {'M', "GSC-2.3"},   {'N', "SDSS-DR7"},  {'O', "SST-RC1"},   {'P', "MPOSC3"},    {'Q', "CMC-15"},
    {'R', "SST-RC4"},   {'S', "URAT-1"},    {'T', "URAT-2"},    {'U', "Gaia-DR1"},  {'V', "Gaia-DR2"},
    {'W', "Gaia-DR3"},  {'X', "Gaia-EDR3"}, {'X', "Gaia-3E"},   {'Y', "UCAC-5"},    {'Z', "ATLAS-2"},
    // clang-format on
};

std::string normalised_name(std::string_view name) {
    std::string text(name);
    std::transform(text.begin(), text.end(), text.begin(), to_upper);
    // Upper case has to come first, or "dr" would not match. "Gaia-DR2" and "gaia dr 2" both end
    // as "GAIA2", and "GSC-1.0" as "GSC1".
    for (const std::string_view noise : {" ", "-", ".0", "DR"})
        replace_all_in_string(text, noise, "");
    return text;
}

std::unordered_map<std::string, char> codes_by_normalised_name() {
    std::unordered_map<std::string, char> codes;
    // If two names had the same simplified spelling, the later row would win. The two rows for 'X'
    // give different keys, "GAIAE3" and "GAIA3E".
    for (const StarCatalogue& catalogue : kStarCatalogues)
        codes[normalised_name(catalogue.name)] = catalogue.code;
    return codes;
}

}  // namespace

std::string_view catalogue_name_from_code(char code) {
    // The first row for a letter wins, so 'X' gives "Gaia-EDR3". Another spelling must be added
    // below the preferred one.
    for (const StarCatalogue& catalogue : kStarCatalogues)
        if (catalogue.code == code)
            return catalogue.name;
    return "";
}

char catalogue_code_from_name(std::string_view name) {
    // Built on the first call and only read afterwards.
    static const std::unordered_map<std::string, char> codes = codes_by_normalised_name();
    const auto found = codes.find(normalised_name(name));
    return found != codes.end() ? found->second : '?';
}

}  // namespace zelvanor
