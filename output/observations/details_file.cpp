/*
 * Splits a text file into blocks at its "COD " lines. File order is kept, since the search for a
 * station's block and its defaults depends on it.
 */
#include "output/observations/details_file.h"

#include "lib/support/files.h"

namespace zelvanor {

std::optional<std::vector<DetailsBlock>> read_details_file(std::string_view name) {
    const File file = open_program_file(name, "clrb");
    if (!file)
        return std::nullopt;
    std::vector<DetailsBlock> blocks;
    for (std::string line; read_text_line(line, file.get());) {
        if (line.starts_with("COD "))
            blocks.push_back({line.substr(kHeaderTagLength), {}});
        else if (!blocks.empty() && !line.empty())
            blocks.back().lines.push_back(line);
    }
    return blocks;
}

}  // namespace zelvanor
