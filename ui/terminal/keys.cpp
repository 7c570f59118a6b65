/*
 * Translates between key codes and the names that "command.txt" and messages use. Both directions
 * search the cursor key names first; after that a name is read by its prefix, and a code is named
 * by the range it lies in. The order of the tests matters in both, since special names begin like
 * general ones and the high ranges are tested from the top down.
 */
#include "ui/terminal/keys.h"

#include <algorithm>
#include <cstdio>

#include "lib/support/escaping.h"
#include "lib/support/log.h"
#include "lib/support/utf8.h"

namespace zelvanor {
namespace {

struct NamedKey {
    std::string_view name;
    int key;
};

constexpr NamedKey kCommandFileKeys[] = {
    {"Lt", kKeyLeft},
    {"Rt", kKeyRight},
    {"Up", kKeyUp},
    {"Dn", kKeyDown},
    {"Alt-Up", kKeyAltUp},
    {"Alt-Dn", kKeyAltDown},
    {"Ctrl-Up", kKeyCtrlUp},
    {"Ctrl-Dn", kKeyCtrlDown},
    {"Shift-Up", kKeyShiftUp},
    {"Shift-Dn", kKeyShiftDown},
    {"Shift-Lf", kKeyShiftLeft},
    {"Shift-Rt", kKeyShiftRight},
};

// For display only: `key_name_to_code` does not search these, so it reads "Home" as the plain
// character 'H'.
constexpr NamedKey kOtherKeys[] = {
    {"Home", kKeyHome},     {"End", kKeyEnd},       {"PgUp", kKeyPageUp},       {"PgDn", kKeyPageDown},
    {"Insert", kKeyInsert}, {"Delete", kKeyDelete}, {"Shift-Tab", kKeyBackTab},
};

constexpr int kFunctionKeysPerRow = shift_function_key(0) - function_key(0);

// Gives 0 unless a digit follows the prefix. The limit keeps a large number inside its own range
// of codes: "U+" stops at 0x10FFFF, one below the first special key.
int number_after(std::string_view name, std::string_view prefix, int limit) {
    const std::string_view digits = slice(name, prefix.size());
    return is_digit(char_at(digits, 0)) ? std::min(text_to_int(digits), limit) : 0;
}

}  // namespace

int key_name_to_code(std::string_view name) {
    constexpr int kLargestFunctionNumber = 999;
    // A byte above 0x7F fails one of these tests whether `char` is signed or not.
    if (name.empty() || name[0] <= ' ' || name[0] > '~')
        return kKeyNone;
    // Must come before the "Alt-" test, or "Alt-Up" would be read as Alt-U.
    for (const NamedKey& named : kCommandFileKeys)
        if (name.starts_with(named.name))
            return named.key;
    if (name.starts_with("Alt-"))
        return alt_key(char_at(name, 4));
    if (name.starts_with("F"))
        return function_key(number_after(name, "F", kLargestFunctionNumber));
    if (name.starts_with("U+"))
        return number_after(name, "U+", kFirstSpecialKey - 1);
    if (name.starts_with("Ctrl-"))
        return ctrl_key(char_at(name, 5));
    if (name.starts_with("Shift-F"))
        return shift_function_key(number_after(name, "Shift-F", kLargestFunctionNumber));
    if (name.starts_with("Shift-")) {
        // The name is the rest of a line of "command.txt", which may hold any byte.
        std::fprintf(stderr, "Buff '%s'\n", printable_text(name).c_str());
        debug_log("Buff '%s'\n", std::string(name).c_str());
        return kKeyNone;
    }
    return name[0];
}

std::string key_display_name(int key) {
    for (const NamedKey& named : kCommandFileKeys)
        if (named.key == key)
            return std::string(named.name);
    for (const NamedKey& named : kOtherKeys)
        if (named.key == key)
            return std::string(named.name);
    // Codes 13 to 24 above the base are the shifted row: `function_key(14)` gives 14 - 12,
    // "Shift-F2".
    if (key > function_key(kFunctionKeysPerRow) && key <= shift_function_key(kFunctionKeysPerRow))
        return format_text("Shift-F%d", key - shift_function_key(0));
    if (key >= kFirstFunctionKey)
        return format_text("F%d", key - kFirstFunctionKey);
    if (key >= kFirstAltKey)
        return "Alt-" + key_display_name(key - kFirstAltKey);
    if (key >= 0 && key < ' ')
        return format_text("^%c", key + '@');
    // This code is also a printable code point, so the fallback below would show it as a
    // character.
    if (key == PSEUDO_KEY_HELP)
        return "Help";
    std::string name;
    append_utf8(name, is_printable_key(key) ? key : '?');
    return name;
}

}  // namespace zelvanor
