// Usage: make_geopotential_table MODEL.gfc OUTPUT.cpp
//
// Writes the source of the Earth's gravity-field table, engine/dynamics/geopotential_table.cpp, from a model
// in the .gfc layout: a header of "keyword value" lines up to "end_of_head", then one line
// "gfc n m C S sigma_C sigma_S" for each degree n and order m, fully normalised. A model that leaves out a
// row to the table's degree, other than those of degree 1, is refused and no table is written. Every row
// comes from the model except the program's own rows below and degree 1, which is zero about the centre of
// mass. The committed table was made from
// ../shared/reference/egm2008_to_degree_50.gfc.

#include <charconv>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dynamics/geopotential_table.h"
#include "lib/support/files.h"
#include "lib/support/text.h"

namespace zelvanor {
namespace {

struct KeptRow {
    int n, m;
    HarmonicPair pair;
};

/// Degree 2 and the first two orders of degree 3, which the program had before the model and keeps. Their
/// C20 includes the permanent tide, where the model's is tide-free.
constexpr KeptRow kKeptRows[] = {{2, 0, {-4.841693259705e-4, 0}},
                                 {2, 1, {-2.189810040712e-10, 1.467451636117e-9}},
                                 {2, 2, {2.439349093502e-6, -1.400284857733e-6}},
                                 {3, 0, {9.57214152046e-7, 0}},
                                 {3, 1, {2.030465664514e-6, 2.482058936058e-7}}};

/// Named above the table.
constexpr struct {
    std::string_view model, publication;
} kPublications[] = {{"EGM2008", "Pavlis et al. 2012, J. Geophys. Res. 117, B04406"}};

constexpr size_t kRowCount = std::tuple_size_v<GeopotentialTable>;
/// Zero about the centre of mass, where the field is expanded, whatever the model's origin.
constexpr int kCentreOfMassDegree = 1;
constexpr int kPairsPerLine = 2;

struct Model {
    std::string name, tide_system, norm;
    int max_degree = -1;
    GeopotentialTable table{};
    std::vector<bool> given = std::vector<bool>(kRowCount);
};

/// Nothing, with a message, when a line cannot be read or the model stops short of the table's degree.
std::optional<Model> read_model(std::string_view text) {
    Model model;
    bool in_header = true;
    int line_number = 0;
    for (const std::string& line : split_lines(text)) {
        ++line_number;
        const std::vector<std::string_view> words = split_words(line);
        if (words.empty())
            continue;
        if (in_header) {
            const std::string value = words.size() > 1 ? std::string(words[1]) : "";
            if (words[0] == "modelname")
                model.name = value;
            else if (words[0] == "tide_system")
                model.tide_system = value;
            else if (words[0] == "norm")
                model.norm = value;
            else if (words[0] == "max_degree")
                model.max_degree = text_to_int(value);
            in_header = words[0] != "end_of_head";
            continue;
        }
        if (words[0] != "gfc")
            continue;
        std::string_view fields = std::string_view(line).substr(line.find("gfc") + 3);
        const std::optional<int> n = take_int(fields), m = take_int(fields);
        const std::optional<double> c = take_double(fields), s = take_double(fields);
        if (!n || !m || !c || !s || *m < 0 || *m > *n) {
            std::fprintf(stderr, "line %d cannot be read: %s\n", line_number, line.c_str());
            return std::nullopt;
        }
        if (*n <= kGeopotentialDegree) {
            model.table[harmonic_index(*n, *m)] = {*c, *s};
            model.given[harmonic_index(*n, *m)] = true;
        }
    }
    if (model.norm != "fully_normalized" || model.max_degree < kGeopotentialDegree) {
        std::fprintf(stderr, "The model must be fully normalised and reach degree %d.\n",
                     kGeopotentialDegree);
        return std::nullopt;
    }
    return model;
}

/// The shortest text that reads back as the same double, with no zeros before the exponent.
std::string number_text(double value) {
    char buffer[32];
    const char* end =
        std::to_chars(std::begin(buffer), std::end(buffer), value, std::chars_format::scientific).ptr;
    const std::string_view text(buffer, end);
    const size_t mark = text.find('e');
    const std::string mantissa(text.substr(0, mark));
    const int exponent = text_to_int(text.substr(mark + 1));
    return exponent == 0 ? mantissa : format_text("%se%d", mantissa.c_str(), exponent);
}

std::string model_title(const std::string& name) {
    for (const auto& entry : kPublications)
        if (entry.model == name)
            return format_text("%s (%s)", name.c_str(), std::string(entry.publication).c_str());
    return name;
}

std::string table_source(const Model& model, std::string_view model_file) {
    std::string tide_system = model.tide_system;
    replace_all_in_string(tide_system, "_", "-");
    std::string text = format_text(
        "// %s to degree and order %d, fully\n"
        "// normalised, %s. Degree 2 and the first two orders of degree 3 keep the program's own values,\n"
        "// whose C20 includes the permanent tide. Written by tools/make_geopotential_table from\n"
        "// %s; do not edit.\n\n",
        model_title(model.name).c_str(), kGeopotentialDegree, tide_system.c_str(),
        std::string(model_file).c_str());
    text +=
        "#include \"engine/dynamics/geopotential_table.h\"\n\nnamespace zelvanor {\n\n// clang-format off\n";
    text += "const GeopotentialTable kGeopotentialTable = {{\n";
    for (int n = 0; n <= kGeopotentialDegree; ++n) {
        append_format(text, "    // degree %d\n", n);
        for (int m = 0; m <= n; ++m) {
            const HarmonicPair& pair = model.table[harmonic_index(n, m)];
            append_format(text, "%s{%s, %s},", m % kPairsPerLine == 0 ? "    " : " ",
                          number_text(pair.c).c_str(), number_text(pair.s).c_str());
            if (m % kPairsPerLine == kPairsPerLine - 1 || m == n)
                text += "\n";
        }
    }
    return text + "}};\n// clang-format on\n\n}  // namespace zelvanor\n";
}

/// False, with a message, when the model does not give a row. Degree 1 may be left out.
bool has_every_row(const Model& model) {
    for (int n = 0; n <= kGeopotentialDegree; ++n) {
        if (n == kCentreOfMassDegree)
            continue;
        for (int m = 0; m <= n; ++m)
            if (!model.given[harmonic_index(n, m)]) {
                std::fprintf(stderr, "The model has no row for degree %d, order %d.\n", n, m);
                return false;
            }
    }
    return true;
}

}  // namespace
}  // namespace zelvanor

int main(int argc, char** argv) {
    using namespace zelvanor;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s MODEL.gfc OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    const std::optional<std::string> text = read_program_file(argv[1], "rb");
    if (!text) {
        std::perror(argv[1]);
        return 1;
    }
    std::optional<Model> model = read_model(*text);
    if (!model || !has_every_row(*model))
        return 1;
    for (const KeptRow& row : kKeptRows)
        model->table[harmonic_index(row.n, row.m)] = row.pair;
    for (int m = 0; m <= kCentreOfMassDegree; ++m)
        model->table[harmonic_index(kCentreOfMassDegree, m)] = {};

    const std::string_view path = argv[1];
    const std::string_view file_name = path.substr(path.find_last_of('/') + 1);  // no folder of this machine
    if (write_program_file(argv[2], "wb", table_source(*model, file_name)))
        return 0;
    std::perror(argv[2]);
    return 1;
}
