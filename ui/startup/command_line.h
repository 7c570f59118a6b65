#pragma once
/// The words of the command line: single-letter options, KEY=value settings and the input file. The first
/// word, the program's name, is passed over everywhere.

#include <optional>
#include <string>
#include <vector>

#include "ui/session.h"

namespace zelvanor {

using Arguments = std::vector<std::string>;

/// The options that have no variable of their own, or must wait until the configuration directory is known.
struct CommandLineOptions {
    std::string error;  ///< the message that ends the run; empty when all is well
    bool check_sanity = false;
    bool has_last_observation_date = false;
    std::optional<std::string> locale;
};

/// Sets what the options stand for. An option's value is the rest of its word, or else the next word unless
/// that starts with '-'. That next word is only looked at: it may also be taken for the input file.
CommandLineOptions apply_options(const Arguments& arguments, Session& session);

/// Stores the words KEY=value.
void apply_setting_words(const Arguments& arguments);

/// The first word that is neither an option nor a setting; empty when there is none.
std::string input_file_word(const Arguments& arguments);

}  // namespace zelvanor
