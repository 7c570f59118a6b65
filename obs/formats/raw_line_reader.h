#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace zelvanor {

/// Splits a file into lines of any length that end in LF, CR LF or a lone CR, without copying them.
struct RawLineReader {
    std::FILE* file = nullptr;
    std::string buffer;
    std::size_t next = 0;            ///< the first byte of `buffer` not yet handed out
    std::int64_t buffer_offset = 0;  ///< where `buffer` begins in the file
    bool at_end = false;

    std::int64_t position() const { return buffer_offset + static_cast<std::int64_t>(next); }
};

/// Starts at the file's present position.
RawLineReader make_raw_line_reader(std::FILE* file);

/// The next line without its end, good until the next call; nothing at the end of the file.
std::optional<std::string_view> read_raw_line(RawLineReader& reader);

}  // namespace zelvanor
