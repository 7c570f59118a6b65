#pragma once
/// "command.txt": the command menu, the colour pairs, the hover hints and the key aliases.

#include <string>
#include <string_view>
#include <vector>

namespace zelvanor {

inline constexpr std::string_view kCommandFileName = "command.txt";

struct MenuItem {
    int key = 0;
    std::string text;
};

struct ColorPairLine {
    bool for_eight_colors = false;
    int pair = 0;
    int foreground_rgb = 0;
    int background_rgb = 0;
};

struct HoverHint {
    int key = 0;
    std::string key_name;
    std::string text;
};

struct KeyRemap {
    int key_typed = 0;
    int key_meant = 0;
};
using KeyRemapTable = std::vector<KeyRemap>;

struct CommandFile {
    std::vector<MenuItem> menu;
    std::vector<ColorPairLine> colors;
    std::vector<HoverHint> hints;
    KeyRemapTable remaps;
};

CommandFile parse_command_file(std::string_view text);

/// The file of the configuration directory, read again when it has changed. It must exist at the first
/// call (fatal); should it vanish later, its last contents serve.
const CommandFile& command_file();

/// The hint for a hot spot with this key, naming the key when it can be typed; empty when there is none.
std::string hover_hint_for_key(const CommandFile& file, int key);

/// Applies the pairs in order, so that a later pair can remap the result of an earlier one.
int remap_key(const KeyRemapTable& table, int key);

}  // namespace zelvanor
