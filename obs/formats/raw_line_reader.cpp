#include "obs/formats/raw_line_reader.h"

#include <algorithm>

namespace zelvanor {

namespace {

constexpr std::size_t kChunkSize = 65536;
constexpr std::size_t kNotFound = std::string_view::npos;

/// Drops what has been handed out and reads on. Chunks grow with a line that does not fit.
void refill(RawLineReader& reader) {
    reader.buffer_offset = reader.position();
    reader.buffer.erase(0, reader.next);
    reader.next = 0;
    const std::size_t kept = reader.buffer.size();
    const std::size_t wanted = std::max(kChunkSize, kept);
    reader.buffer.resize(kept + wanted);
    const std::size_t received = std::fread(reader.buffer.data() + kept, 1, wanted, reader.file);
    reader.buffer.resize(kept + received);
    reader.at_end = received < wanted;
}

/// Two searches for one byte are far quicker than one for either of two.
std::size_t find_line_end(std::string_view text) {
    const std::size_t line_feed = text.find('\n');
    return std::min(text.substr(0, line_feed).find('\r'), line_feed);
}

}  // namespace

RawLineReader make_raw_line_reader(std::FILE* file) {
    RawLineReader reader;
    reader.file = file;
    reader.buffer_offset = std::max(std::ftell(file), 0L);
    return reader;
}

std::optional<std::string_view> read_raw_line(RawLineReader& reader) {
    for (;; refill(reader)) {
        const std::string_view rest = std::string_view(reader.buffer).substr(reader.next);
        const std::size_t end = find_line_end(rest);
        // A CR in the last place may be the first half of CR LF.
        if (end != kNotFound && (end + 1 < rest.size() || reader.at_end)) {
            reader.next += end + (rest.substr(end).starts_with("\r\n") ? 2 : 1);
            return rest.substr(0, end);
        }
        if (reader.at_end) {
            reader.next = reader.buffer.size();
            return rest.empty() ? std::nullopt : std::optional(rest);
        }
    }
}

}  // namespace zelvanor
