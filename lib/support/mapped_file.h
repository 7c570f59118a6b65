#pragma once
/// Read-only access to a large binary file without reading it whole.

#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

namespace zelvanor {

struct Unmapper {
    size_t size = 0;
    void operator()(const char* bytes) const;
};

struct MappedFile {
    std::unique_ptr<const char, Unmapper> mapping{nullptr, Unmapper{}};

    /// They start on a page boundary.
    std::string_view bytes() const { return {mapping.get(), mapping.get_deleter().size}; }
};

/// Maps the file that `open_program_file` opens for this name and mode; nothing when it opens none.
std::optional<MappedFile> map_program_file(std::string_view name, std::string_view mode);

/// The plain value at a byte offset, in the machine's byte order; nothing past the end.
template <typename T>
std::optional<T> value_at_offset(std::string_view bytes, size_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T))
        return std::nullopt;
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

}  // namespace zelvanor
