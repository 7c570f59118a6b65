/*
 * Decodes one event from the front of a byte buffer: a character, a key's escape sequence or a
 * mouse report. It keeps no state; the result says how many bytes to remove, and 0 asks the caller
 * to try again with more. `decode_input` chooses the path by the first two bytes, and the sequence
 * paths end in table look-ups whose keys are then combined with modifiers. Unknown sequences are
 * consumed whole but yield no key, so that their tails do not show up as typed text.
 */
#include "ui/terminal/input_decoder.h"

#include <algorithm>
#include <array>

#include "lib/support/utf8.h"

namespace zelvanor {
namespace {

constexpr char kEscapeByte = '\x1b';
constexpr char kDeleteByte = '\x7f';
constexpr size_t kIntroducerBytes = 2;  // "ESC [" or "ESC O"
// Ends the search for a final byte, so an endless run of digits cannot hold the input back.
constexpr size_t kLongestSequence = 64;
constexpr DecodedInput kIncomplete;

/// A sequence's second parameter is one more than the sum of these.
enum KeyModifier : int { kShift = 1, kAlt = 2, kCtrl = 4 };

struct CodedKey {
    int code;
    int key;
};

/// "ESC [ x" and "ESC O x".
constexpr CodedKey kKeysByLetter[] = {
    {'A', kKeyUp},          {'B', kKeyDown},        {'C', kKeyRight},       {'D', kKeyLeft},
    {'H', kKeyHome},        {'F', kKeyEnd},         {'Z', kKeyBackTab},     {'P', function_key(1)},
    {'Q', function_key(2)}, {'R', function_key(3)}, {'S', function_key(4)},
};

/// "ESC O x" of a keypad in application mode.
constexpr CodedKey kKeypadKeys[] = {
    {'M', kKeyEnter}, {'j', '*'},        {'k', '+'},      {'m', '-'},      {'n', kKeyDelete},
    {'o', '/'},       {'p', kKeyInsert}, {'q', kKeyEnd},  {'r', kKeyDown}, {'s', kKeyPageDown},
    {'t', kKeyLeft},  {'v', kKeyRight},  {'w', kKeyHome}, {'x', kKeyUp},   {'y', kKeyPageUp},
};

/// "ESC [ n ~".
constexpr CodedKey kKeysByNumber[] = {
    {1, kKeyHome},          {2, kKeyInsert},        {3, kKeyDelete},        {4, kKeyEnd},
    {5, kKeyPageUp},        {6, kKeyPageDown},      {7, kKeyHome},          {8, kKeyEnd},
    {11, function_key(1)},  {12, function_key(2)},  {13, function_key(3)},  {14, function_key(4)},
    {15, function_key(5)},  {17, function_key(6)},  {18, function_key(7)},  {19, function_key(8)},
    {20, function_key(9)},  {21, function_key(10)}, {23, function_key(11)}, {24, function_key(12)},
    {25, function_key(13)}, {26, function_key(14)}, {28, function_key(15)}, {29, function_key(16)},
    {31, function_key(17)}, {32, function_key(18)}, {33, function_key(19)}, {34, function_key(20)},
};

struct ModifiedKey {
    int key;
    int modifiers;
    int result;
};

// Combinations must match a row exactly: Ctrl and Shift together with Up make 5, which has no row,
// and give no key.
constexpr ModifiedKey kModifiedKeys[] = {
    {kKeyUp, kShift, kKeyShiftUp},       {kKeyDown, kShift, kKeyShiftDown}, {kKeyLeft, kShift, kKeyShiftLeft},
    {kKeyRight, kShift, kKeyShiftRight}, {kKeyUp, kCtrl, kKeyCtrlUp},       {kKeyDown, kCtrl, kKeyCtrlDown},
    {kKeyUp, kAlt, kKeyAltUp},           {kKeyDown, kAlt, kKeyAltDown},
};

template <size_t Size>
int look_up(const CodedKey (&table)[Size], int code) {
    for (const CodedKey& row : table)
        if (row.code == code)
            return row.key;
    return kKeyNone;
}

int with_modifiers(int key, int modifiers) {
    // A missing parameter reads as 0 and arrives here as -1, which means unmodified.
    if (modifiers <= 0)
        return key;
    // Shift with F3 becomes `shift_function_key(3)`, as the codes of the function keys are
    // consecutive.
    if (modifiers == kShift && key >= function_key(1) && key <= function_key(12))
        return shift_function_key(key - function_key(0));
    for (const ModifiedKey& row : kModifiedKeys)
        if (row.key == key && row.modifiers == modifiers)
            return row.result;
    return kKeyNone;
}

// Fields that are missing stay 0 and those after the third are ignored: "1;5" gives 1, 5, 0. The
// clamp keeps the later subtractions in range.
std::array<int, 3> read_parameters(std::string_view text) {
    std::array<int, 3> parameters{};
    const std::vector<std::string_view> fields = split(text, ';');
    for (size_t i = 0; i < std::min(fields.size(), parameters.size()); ++i)
        parameters[i] = std::clamp(text_to_int(fields[i]), 0, 0xffff);
    return parameters;
}

/// `code` is the button byte that both of xterm's report formats share; `column` and `line` count from 1.
DecodedInput mouse_report(size_t bytes, int code, int column, int line, bool released) {
    enum : int {
        kButtonBits = 3,
        kShiftBit = 4,
        kAltBit = 8,
        kCtrlBit = 16,
        kMoveBit = 32,
        kWheelBit = 64,
        kExtraBit = 128
    };
    constexpr int kNoButton = 3;
    const int button = code & kButtonBits;
    // Positions are turned from counting from 1 to counting from 0. Alt is reported as Shift.
    MouseEvent event{.line = line - 1,
                     .column = column - 1,
                     .ctrl = (code & kCtrlBit) != 0,
                     .shift = (code & (kShiftBit | kAltBit)) != 0};
    const bool sideways_wheel = (code & kWheelBit) != 0 && button > 1;
    // The report is still consumed, though without an event. Wheel codes 66 and 67 are the
    // sideways ones.
    if (code < 0 || (code & kExtraBit) != 0 || sideways_wheel || column < 1 || line < 1)
        return {bytes};
    // Moves are tested first because their low bits still tell of a held button: 32 is a move with
    // the first button down, 35 one with none.
    if ((code & kMoveBit) != 0) {
        event.action = MouseAction::kMove;
    } else if ((code & kWheelBit) != 0) {
        event.action = button == 0 ? MouseAction::kWheelUp : MouseAction::kWheelDown;
    } else {
        event.action = released || button == kNoButton ? MouseAction::kRelease : MouseAction::kPress;
        event.button = button == kNoButton ? 0 : button + 1;
    }
    return {bytes, kKeyMouse, event};
}

/// "ESC [ M" and three bytes, each its value plus 32.
DecodedInput decode_old_mouse_report(std::string_view bytes) {
    constexpr size_t kLength = 6;
    if (bytes.size() < kLength)
        return kIncomplete;
    // The cast keeps bytes above 127 positive: 200 stands for 168.
    const auto value = [bytes](size_t i) { return static_cast<unsigned char>(bytes[i]) - ' '; };
    return mouse_report(kLength, value(3), value(4), value(5), false);
}

/// "ESC [ [ A" to "ESC [ [ E": F1 to F5 of the Linux console.
DecodedInput decode_console_function_key(std::string_view bytes) {
    constexpr size_t kLength = 4;
    if (bytes.size() < kLength)
        return kIncomplete;
    // 'C' gives 3 and so F3; other letters are swallowed with the sequence.
    const int number = bytes[3] - 'A' + 1;
    return {kLength, number >= 1 && number <= 5 ? function_key(number) : kKeyNone};
}

int key_of_sequence(char introducer, std::string_view parameter_text, char final) {
    const std::array<int, 3> parameters = read_parameters(parameter_text);
    const bool is_csi = introducer == '[';
    if (final == '~')
        return with_modifiers(look_up(kKeysByNumber, parameters[0]), parameters[1] - 1);
    if (final == '$')  // rxvt
        return with_modifiers(look_up(kKeysByNumber, parameters[0]), kShift);
    // "ESC [ a" is Shift with Up, "ESC O a" Ctrl with Up.
    if (final >= 'a' && final <= 'd' && parameter_text.empty())  // rxvt
        return with_modifiers(look_up(kKeysByLetter, to_upper(final)), is_csi ? kShift : kCtrl);
    // The modifier may be the second parameter or the sole one, and the larger of the two covers
    // both: "ESC [ 1 ; 5 A" and "ESC O 5 A" each give 5 - 1 = 4, Ctrl with Up.
    if (const int key = look_up(kKeysByLetter, final); key != kKeyNone)
        return with_modifiers(key, std::max(parameters[0], parameters[1]) - 1);
    return is_csi ? kKeyNone : look_up(kKeypadKeys, final);
}

DecodedInput decode_sequence(std::string_view bytes) {
    // These two forms go first, since the general scan would take their third byte for the final
    // one and leave the rest to be read as typed characters.
    if (bytes.starts_with("\x1b[M"))
        return decode_old_mouse_report(bytes);
    if (bytes.starts_with("\x1b[["))
        return decode_console_function_key(bytes);
    size_t end = kIntroducerBytes;
    // '0' to '?' spans the digits and the signs : ; < = > ? that make up parameters.
    while (char_at(bytes, end) >= '0' && char_at(bytes, end) <= '?' && end < kLongestSequence)
        ++end;
    if (end == bytes.size())
        return kIncomplete;
    const char final = bytes[end];
    // Another sequence begins before this one has ended. The broken part is dropped and the Esc
    // stays for the next call.
    if (final == kEscapeByte)
        return {end};
    const std::string_view parameter_text = slice(bytes, kIntroducerBytes, end - kIntroducerBytes);
    if (parameter_text.starts_with('<') && (final == 'M' || final == 'm')) {
        const std::array<int, 3> parameters = read_parameters(slice(parameter_text, 1));
        return mouse_report(end + 1, parameters[0], parameters[1], parameters[2], final == 'm');
    }
    return {end + 1, key_of_sequence(bytes[1], parameter_text, final)};
}

DecodedInput decode_character(std::string_view bytes, bool more_may_come) {
    constexpr size_t kLongestCharacter = 4;
    const Utf8Character character = decode_utf8(bytes);
    // Fewer than four bytes may be the start of a longer character, so it waits; otherwise one
    // byte is given up and decoding resumes at the next.
    if (!character.valid)
        return more_may_come && bytes.size() < kLongestCharacter ? kIncomplete : DecodedInput{1};
    const int key = static_cast<int>(character.code);
    return {character.bytes, key == kDeleteByte ? kKeyBackspace : key};
}

bool starts_sequence(std::string_view bytes) {
    return bytes.starts_with("\x1b[") || bytes.starts_with("\x1bO");
}

/// rxvt marks Alt with a second Esc in front of a key's sequence.
DecodedInput decode_doubled_escape(std::string_view bytes, bool more_may_come) {
    const std::string_view rest = slice(bytes, 1);
    const DecodedInput inner = starts_sequence(rest) ? decode_sequence(rest) : kIncomplete;
    // "ESC ESC [ A" decodes as Up with 3 bytes and becomes Alt with Up with 4. Before a mouse
    // report, the first Esc is a key press of its own, and the report is left for the next call.
    if (inner.bytes != 0 && inner.key != kKeyMouse)
        return {inner.bytes + 1, with_modifiers(inner.key, kAlt)};
    const bool undecided = rest.size() == 1 || (starts_sequence(rest) && inner.bytes == 0);
    return more_may_come && undecided ? kIncomplete : DecodedInput{1, kKeyEscape};
}

}  // namespace

// The buffer must not be empty. When `more_may_come` is false, the result uses at least one byte,
// on which the loop in `collect_events` relies.
DecodedInput decode_input(std::string_view bytes, bool more_may_come) {
    if (bytes[0] != kEscapeByte)
        return decode_character(bytes, more_may_come);
    // A lone Esc may be the key or the start of a sequence; only the lack of further bytes tells.
    if (bytes.size() == 1)
        return more_may_come ? kIncomplete : DecodedInput{1, kKeyEscape};
    if (bytes[1] == kEscapeByte)
        return decode_doubled_escape(bytes, more_may_come);
    if (starts_sequence(bytes)) {
        const DecodedInput sequence = decode_sequence(bytes);
        if (sequence.bytes != 0 || more_may_come)
            return sequence;
        // A sequence cut short is thrown away whole. Just "ESC [" falls through instead and counts
        // as Alt with '['.
        if (bytes.size() > kIntroducerBytes)
            return {bytes.size()};
    }
    const DecodedInput character = decode_character(slice(bytes, 1), more_may_come);
    if (character.bytes == 0)
        return kIncomplete;
    const char ascii = ascii_of_key(character.key);
    // A character without an ASCII equivalent is consumed along with its Esc but gives no key.
    return {character.bytes + 1, ascii != '\0' ? alt_key(ascii) : kKeyNone};
}

}  // namespace zelvanor
