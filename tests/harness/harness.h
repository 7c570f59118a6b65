#pragma once
/// What tests, benchmarks and fuzzers share: a scratch configuration directory and the way to data files.

#include <string>
#include <string_view>
#include <vector>

namespace zelvanor {

/// Lays out a fresh configuration directory (the shipped and the generated data files), makes it the
/// current directory and the program's configuration directory, and removes it when the process exits.
/// Also silences the message box: see `shown_messages`.
void enter_scratch_config_dir();

/// Makes the scratch directory the current one again, with the template's files as they were and no others.
void restore_scratch_config_dir();

/// Every message that the code under test has sent to the message box since the test began.
std::vector<std::string>& shown_messages();

/// Creates or replaces a file in the scratch directory.
void write_test_file(std::string_view name, std::string_view contents);

/// The whole of a file; empty when it cannot be read.
std::string read_test_file(std::string_view name);

/// Absolute path of a file of the repository, such as "examples/12893.txt".
std::string source_file(std::string_view relative_path);

/// Absolute path of a file among the optional reference data, such as "cases/cases.json" or
/// "reference/horizons/galilean.csv".
std::string reference_file(std::string_view relative_path);

/// The interpreter that has Debian's Python modules, for independent readers of our files.
std::string system_python();

bool have_reference_data();

/// Puts the reference cases' full observatory list into the scratch directory and names their Earth
/// orientation file in the setting EOP_FILE. The caller loads that file.
void use_reference_configuration();

/// The rows of a comma-separated file, the header row first. Lines that start with '#' are skipped.
std::vector<std::vector<std::string>> read_csv_rows(std::string_view path);

/// Gives a setting a value for the scope, and then the one it had.
class ScopedSetting {
public:
    ScopedSetting(std::string_view key, std::string_view value);
    ~ScopedSetting();

    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
    std::string key_;
    std::string kept_;
};

}  // namespace zelvanor

#define SKIP_WITHOUT_REFERENCE_DATA()     \
    if (!zelvanor::have_reference_data()) \
    GTEST_SKIP() << "no reference data"
