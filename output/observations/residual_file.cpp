/*
 * Builds the whole text in memory, first the table of residual lines and then the station
 * paragraphs, and writes it in one call whose result tells the caller whether it worked.
 */
#include "output/observations/residual_file.h"

#include <string>

#include "lib/support/files.h"
#include "lib/support/log.h"
#include "lib/support/text.h"
#include "output/observations/residual_line.h"
#include "output/observations/station_details.h"

namespace zelvanor {
namespace {

constexpr size_t kColumns = 3;

/// A reference that starts with "!!" asks that not even the date or the station be published.
std::string cell_text(const ObservationRecord& obs, int residual_format) {
    std::string cell = format_residual_line(obs, residual_format);
    // The mask is laid out for the short line without a century letter, which
    // `residual_file_format` chooses; it covers the date, the station and both residuals.
    if (std::string_view(obs.reference).starts_with("!!"))
        overwrite_at(cell, 0, "------ --- ----- -----");
    return cell;
}

std::string residual_table(std::span<const ObservationRecord> observations, int residual_format) {
    // Rounds up: 7 observations take 3 rows, and row 0 holds numbers 0, 3 and 6. Row 1 would need
    // number 7, so its last cell stays empty.
    const size_t rows = (observations.size() + kColumns - 1) / kColumns;
    std::string table;
    for (size_t row = 0; row < rows; ++row) {
        for (size_t column = 0; column < kColumns; ++column) {
            if (const size_t index = row + column * rows; index < observations.size())
                table += cell_text(observations[index], residual_format);
            table += column + 1 < kColumns ? "   " : "\n";
        }
    }
    return table;
}

}  // namespace

bool write_residual_file(std::string_view file_name, std::span<const ObservationRecord> observations,
                         int residual_format) {
    std::string text = residual_table(observations, residual_format) + "\nStation data:\n";
    write_station_details(text, observations);
    return write_or_report(file_name, "tcw", text);
}

}  // namespace zelvanor
