#include "lib/support/mapped_file.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include "lib/support/files.h"

namespace zelvanor {

void Unmapper::operator()(const char* bytes) const {
    munmap(const_cast<char*>(bytes), size);
}

std::optional<MappedFile> map_program_file(std::string_view name, std::string_view mode) {
    const File file = open_program_file(name, mode);
    struct stat status = {};
    if (!file || fstat(fileno(file.get()), &status) != 0)
        return std::nullopt;
    const auto size = static_cast<size_t>(status.st_size);
    if (size == 0)
        return MappedFile{};
    const void* bytes = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fileno(file.get()), 0);
    if (bytes == MAP_FAILED)
        return std::nullopt;
    return MappedFile{{static_cast<const char*>(bytes), Unmapper{size}}};
}

}  // namespace zelvanor
