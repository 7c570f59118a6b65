#pragma once
/// The menu that asks where the observations are.

#include <string>

namespace zelvanor {

struct FileChoice {
    enum Kind { kNothing, kFile, kFetch, kClipboard, kLeave };
    Kind kind = kNothing;
    std::string name = {};  ///< of the file, or of the object to fetch
};

/// The last line of the menu reads "Cancel" when there is something to go back to, else "Quit".
FileChoice run_file_menu(bool can_go_back);

}  // namespace zelvanor
