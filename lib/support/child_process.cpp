/*
 * Runs a program with its standard streams redirected to files and waits for it to end. The input
 * is written in full before the start, and the output is read after the exit, so parent and child
 * never have to take turns. Any step that fails ends the run with an empty result.
 */
#include "lib/support/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "lib/support/files.h"

namespace zelvanor {
namespace {

constexpr int kSignalStatusBase = 128;

/// Input and output pass through files in memory. Unlike pipes they cannot fill up, raise SIGPIPE, or be
/// held open by a child that leaves a background process behind, as clipboard programs do.
File memory_file(std::string_view contents) {
    // Close-on-exec keeps this descriptor out of the child, which gets just the duplicates made in
    // `spawn`.
    const int descriptor = memfd_create("zelvanor", MFD_CLOEXEC);
    File file(descriptor < 0 ? nullptr : fdopen(descriptor, "w+"));
    if (file && !contents.empty()) {
        std::fwrite(contents.data(), 1, contents.size(), file.get());
        // Rewinding flushes the buffered text to the file and moves the offset back to the start.
        // The child shares that offset and would otherwise begin reading at the end.
        std::rewind(file.get());
    }
    return file;
}

std::optional<pid_t> spawn(const std::vector<std::string>& arguments, FILE* input, FILE* output) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // The array must end with a null pointer. Its other entries point into `arguments`, which has
    // to stay unchanged until the spawn returns.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fileno(input), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fileno(output), STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error == 0)
        return child;
    // `posix_spawnp` returns its error instead of setting `errno`. It is stored after the cleanup,
    // which could otherwise overwrite it.
    errno = error;
    return std::nullopt;
}

std::optional<int> wait_for_exit_status(pid_t child) {
    int status = 0;
    // A signal handled by this process can interrupt the wait, which is then repeated so that the
    // child is still reaped.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return std::nullopt;
    // An exit with 3 gives 3, and an end by signal 9 gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : kSignalStatusBase + WTERMSIG(status);
}

}  // namespace

std::optional<ChildResult> run_child_process(const std::vector<std::string>& arguments,
                                             const ChildOptions& options) {
    const File input = memory_file(options.input);
    const File output = options.capture_output ? memory_file("") : open_program_file("/dev/null", "wb");
    // An empty list has no program name to pass on.
    if (arguments.empty() || !input || !output)
        return std::nullopt;
    const std::optional<pid_t> child = spawn(arguments, input.get(), output.get());
    const std::optional<int> status = child ? wait_for_exit_status(*child) : std::nullopt;
    if (!status)
        return std::nullopt;
    if (!options.capture_output)
        return ChildResult{*status, ""};
    // The child's writes advanced the offset that both processes share, so reading must first go
    // back to the start.
    std::rewind(output.get());
    return ChildResult{*status, read_to_end(output.get())};
}

}  // namespace zelvanor
