#pragma once
/// Key codes. A character, printable or control, is its own Unicode code point; every other key lies above
/// Unicode's range, so that no typed character can be taken for one.

#include <string>
#include <string_view>

#include "lib/support/text.h"

namespace zelvanor {

enum : int {
    kKeyNone = 0,
    kKeyBackspace = 8,  ///< whichever of BS and DEL the terminal sends
    kKeyTab = 9,
    kKeyEnter = 13,  ///< on the keypad too; `is_enter_key` also takes LF
    kKeyEscape = 27,

    kFirstSpecialKey = 0x110000,
    // The keys of the numeric keypad arrive as the cursor keys that are printed on them.
    kKeyUp = kFirstSpecialKey,
    kKeyDown,
    kKeyLeft,
    kKeyRight,
    kKeyHome,
    kKeyEnd,
    kKeyPageUp,
    kKeyPageDown,
    kKeyInsert,
    kKeyDelete,
    kKeyBackTab,
    kKeyShiftUp,
    kKeyShiftDown,
    kKeyShiftLeft,
    kKeyShiftRight,
    kKeyCtrlUp,
    kKeyCtrlDown,
    kKeyAltUp,
    kKeyAltDown,
    kKeyMouse,   ///< `get_mouse_event` tells what happened
    kKeyResize,  ///< the screen already has its new size
    kKeyExit,    ///< the terminal hung up or the process was told to end; every later read gives it again
    kKeyRepeatedClick,  ///< from a box that asks for it: the click that opened it came again, as a double
                        ///< click

    kFirstAltKey = 0x120000,
    kFirstFunctionKey = 0x130000,
    kFunctionKeyLimit = 0x140000,
};

/// Keys that only clicks and the main loop produce. "command.txt" names them by these numbers.
enum PseudoKey : int {
    PSEUDO_KEY_AUTO_STEP = 31002,  ///< one more step of a ranging or Monte Carlo run
    PSEUDO_KEY_HELP,
    PSEUDO_KEY_MORE_MENU,
    PSEUDO_KEY_LESS_MENU,
    PSEUDO_KEY_RESID_NEXT,
    PSEUDO_KEY_RESID_PREV,
    PSEUDO_KEY_STATION_CLICK,
};

constexpr bool is_pseudo_key(int key) {
    return key >= PSEUDO_KEY_AUTO_STEP && key <= PSEUDO_KEY_STATION_CLICK;
}

constexpr int ctrl_key(char upper_case_letter) {
    return upper_case_letter - '@';
}

/// Alt with an ASCII character; a letter's case does not matter.
constexpr int alt_key(char character) {
    return kFirstAltKey + static_cast<unsigned char>(to_upper(character));
}

constexpr int function_key(int number) {
    return kFirstFunctionKey + number;
}

constexpr int shift_function_key(int number) {
    return function_key(12 + number);
}

constexpr bool is_enter_key(int key) {
    return key == kKeyEnter || key == '\n';
}

constexpr bool is_printable_key(int key) {
    return (key >= ' ' && key < 0x7f) || (key >= 0xa0 && key < kFirstSpecialKey);
}

/// The key as an ASCII character; NUL for any other key.
constexpr char ascii_of_key(int key) {
    return key > 0 && key < 0x80 ? static_cast<char>(key) : '\0';
}

/// 0 to 9 for Alt-0 to Alt-9, else -1.
constexpr int alt_digit_of_key(int key) {
    return key >= alt_key('0') && key <= alt_key('9') ? key - alt_key('0') : -1;
}

/// The key whose name starts the text: "Lt", "Alt-X", "Ctrl-Up", "F5", "Shift-F8", "U+955" (decimal) or a
/// plain character. `kKeyNone` when the text starts with no visible ASCII character or with a bad "Shift-".
int key_name_to_code(std::string_view name);

/// A name for messages, such as "a", "^E", "Alt-A" or "Shift-F2".
std::string key_display_name(int key);

}  // namespace zelvanor
