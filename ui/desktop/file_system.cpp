/*
 * Answers questions about paths with POSIX calls: what a path is, its absolute form, its last
 * piece and the contents of a directory. Failures are not reported as errors but show as
 * `kMissing`, as the unchanged path or as an empty list.
 */
#include "ui/desktop/file_system.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

namespace zelvanor {
namespace {

// `unique_ptr` does not call its deleter on null, so a failed `opendir` never reaches `closedir`.
struct DirectoryCloser {
    void operator()(DIR* directory) const { closedir(directory); }
};

}  // namespace

PathKind path_kind(std::string_view path) {
    struct stat status {};
    if (stat(std::string(path).c_str(), &status) != 0)
        return PathKind::kMissing;
    if (S_ISDIR(status.st_mode))
        return PathKind::kDirectory;
    return S_ISREG(status.st_mode) ? PathKind::kFile : PathKind::kSpecial;
}

std::string full_path(std::string_view path) {
    const std::string given(path);
    char resolved[PATH_MAX];
    return realpath(given.c_str(), resolved) != nullptr ? resolved : given;
}

std::string_view name_without_directory(std::string_view path) {
    // Without a '/', `rfind` gives `npos`, and adding 1 wraps it to 0: the whole path comes back.
    // "a/b/" gives an empty name.
    return path.substr(path.rfind('/') + 1);
}

std::vector<std::string> list_directory(std::string_view path) {
    std::vector<std::string> directories, files;
    const std::unique_ptr<DIR, DirectoryCloser> directory(opendir(std::string(path).c_str()));
    while (const dirent* entry = directory ? readdir(directory.get()) : nullptr) {
        const std::string name = entry->d_name;
        const PathKind kind = path_kind(std::string(path) + "/" + name);
        // Leaving out only "." keeps "../" in the list as the way up.
        if (kind == PathKind::kDirectory && name != ".")
            directories.push_back(name + "/");
        else if (kind == PathKind::kFile)
            files.push_back(name);
    }
    std::sort(directories.begin(), directories.end());
    std::sort(files.begin(), files.end());
    directories.insert(directories.end(), files.begin(), files.end());
    return directories;
}

}  // namespace zelvanor
