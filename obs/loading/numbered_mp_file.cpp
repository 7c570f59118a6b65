#include "obs/loading/numbered_mp_file.h"

#include <cstdio>

#include "lib/support/files.h"
#include "lib/support/text.h"

namespace zelvanor {

namespace {

/// Bisection stops at a stretch of about this many bytes, which is then read line by line.
constexpr long kSearchWindow = 1024;

struct NumberedMpFile {
    File file;
    long size = 0;
};

std::optional<NumberedMpFile> numbered_mps;

NumberedMpFile open_numbered_mp_file() {
    NumberedMpFile opened{open_program_file("NumberedMPs.txt", "crb")};
    if (opened.file && std::fseek(opened.file.get(), 0, SEEK_END) == 0)
        opened.size = std::ftell(opened.file.get());
    return opened;
}

int number_of_line(std::string_view line) {
    const std::size_t parenthesis = slice(line, 0, 7).find('(');
    return text_to_int(slice(line, parenthesis == std::string_view::npos ? 8 : parenthesis + 1));
}

/// Goes to the start of the file, or else to the first line that begins after `position`.
void seek_line(std::FILE* file, long position) {
    std::fseek(file, position, SEEK_SET);
    if (std::string partial; position > 0)
        read_text_line(partial, file);
}

std::optional<std::string> search_file(std::FILE* file, long size, int number) {
    std::string line;
    long low = 0;
    for (long high = size; high - low > kSearchWindow;) {
        const long middle = low + (high - low) / 2;
        seek_line(file, middle);
        (read_text_line(line, file) && number_of_line(line) <= number ? low : high) = middle;
    }
    seek_line(file, low);
    while (read_text_line(line, file) && number_of_line(line) <= number)
        if (number_of_line(line) == number)
            return line;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> get_numbered_mp_line(int number) {
    if (!numbered_mps)
        numbered_mps = open_numbered_mp_file();
    std::FILE* file = numbered_mps->file.get();
    if (!file || number <= 0)
        return std::nullopt;
    // An object list asks for ascending numbers, often for the very next one.
    if (std::string next; read_text_line(next, file) && number_of_line(next) == number)
        return next;
    return search_file(file, numbered_mps->size, number);
}

void release_numbered_mp_file() {
    numbered_mps.reset();
}

}  // namespace zelvanor
