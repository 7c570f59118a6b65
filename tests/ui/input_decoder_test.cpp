/*
 * Checks how raw terminal bytes become keys and mouse events, and how presses and releases become
 * clicks. The decoder takes one item at a time and tells how many bytes it used; zero means that
 * it waits for more. Its second argument says whether more bytes may follow, which is what
 * separates a lone Esc from the start of a sequence. Click recognition comes after decoding and
 * needs a memory that lasts from event to event.
 */
#include "ui/terminal/input_decoder.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace zelvanor {
namespace {

using testing::ElementsAre;

// Decodes as if the input had ended. Each call must then use at least one byte, even for input
// that gives no key, or the loop would never finish.
std::vector<int> keys_of(std::string_view bytes) {
    std::vector<int> keys;
    while (!bytes.empty()) {
        const DecodedInput decoded = decode_input(bytes, false);
        if (decoded.key != kKeyNone)
            keys.push_back(decoded.key);
        bytes.remove_prefix(decoded.bytes);
    }
    return keys;
}

// From the terminfo entries xterm, tmux, linux and rxvt.
const struct {
    std::string_view bytes;
    int key;
} kKeySequences[] = {
    {"\033[A", kKeyUp},
    {"\033OA", kKeyUp},
    {"\033[1;5A", kKeyCtrlUp},
    {"\033Ob", kKeyCtrlDown},
    {"\033[1;2B", kKeyShiftDown},
    {"\033[a", kKeyShiftUp},
    {"\033[1;3A", kKeyAltUp},
    {"\033\033[B", kKeyAltDown},
    {"\033[H", kKeyHome},
    {"\033[1~", kKeyHome},
    {"\033[8~", kKeyEnd},
    {"\033[6~", kKeyPageDown},
    {"\033[3~", kKeyDelete},
    {"\033[Z", kKeyBackTab},
    {"\033OP", function_key(1)},
    {"\033[[E", function_key(5)},
    {"\033[24~", function_key(12)},
    {"\033[1;2R", shift_function_key(3)},
    {"\033[19;2~", shift_function_key(8)},
    {"\033[34~", shift_function_key(8)},
    {"\033OM", kKeyEnter},
    {"\033Or", kKeyDown},
    {"\033x", alt_key('X')},
    {"\033X", alt_key('X')},
    {"\033-", alt_key('-')},
    {"\177", kKeyBackspace},
    {"ƙ", 0x199},
    {"\033[<0;10;5M", kKeyMouse},
    {"\033[M *%", kKeyMouse},
};

TEST(InputDecoder, KnowsTheKeysOfCommonTerminals) {
    // The added z shows that a sequence uses exactly its own bytes: one too few or too many would
    // change or swallow it. The message leaves out the escape byte, which would upset the
    // terminal.
    for (const auto& c : kKeySequences)
        EXPECT_THAT(keys_of(std::string(c.bytes) + "z"), ElementsAre(c.key, 'z')) << c.bytes.substr(1);
}

TEST(InputDecoder, WaitsForTheRestOfASequence) {
    for (const auto& c : kKeySequences)
        for (size_t length = 1; length < c.bytes.size(); ++length)
            EXPECT_EQ(decode_input(c.bytes.substr(0, length), true).bytes, 0u) << c.bytes.substr(1);
}

TEST(InputDecoder, OnlyALoneEscIsTheEscKey) {
    EXPECT_THAT(keys_of("\033"), ElementsAre(kKeyEscape));
    EXPECT_THAT(keys_of("\033\033"), ElementsAre(kKeyEscape, kKeyEscape));
    EXPECT_THAT(keys_of("\033O"), ElementsAre(alt_key('O')));
    // Unknown sequences must vanish whole. If just the escape byte were skipped, the rest would
    // arrive as typed letters and run commands.
    for (const std::string unknown :
         {"\033[1;7Q", "\033[200~", "\033[I", "\033[?62;22c", "\033é", "\xff", "\033[<66;1;1M"})
        EXPECT_THAT(keys_of(unknown + "z"), ElementsAre('z')) << unknown.substr(1);
    EXPECT_THAT(keys_of("\033[1;"), ElementsAre());
}

TEST(InputDecoder, ReadsMouseReports) {
    const struct {
        std::string_view bytes;
        MouseAction action;
        int button, line, column;
        bool ctrl, shift;
    } cases[] = {
        {"\033[<0;250;70M", MouseAction::kPress, 1, 69, 249, false, false},
        {"\033[<18;1;1m", MouseAction::kRelease, 3, 0, 0, true, false},
        {"\033[<8;1;1M", MouseAction::kPress, 1, 0, 0, false, true},
        {"\033[<35;3;2M", MouseAction::kMove, 0, 1, 2, false, false},
        {"\033[<64;3;2M", MouseAction::kWheelUp, 0, 1, 2, false, false},
        {"\033[<81;3;2M", MouseAction::kWheelDown, 0, 1, 2, true, false},
        {"\033[M#*%", MouseAction::kRelease, 0, 4, 9, false, false},
    };
    for (const auto& c : cases) {
        const MouseEvent event = decode_input(c.bytes, true).mouse;
        EXPECT_EQ(std::tie(event.action, event.button, event.line, event.column, event.ctrl, event.shift),
                  std::tie(c.action, c.button, c.line, c.column, c.ctrl, c.shift))
            << c.bytes.substr(1);
    }
}

TEST(Mouse, TellsClicksFromDragsAndCountsThem) {
    MouseButtonMemory memory;
    // The release carries button 0, as old mouse reports do not name it, so the button of a click
    // has to come from the remembered press.
    const auto press_and_release = [&memory](double time, int from_line, int to_line) {
        recognise_clicks({MouseAction::kPress, from_line, 5, 1}, time, memory);
        return recognise_clicks({MouseAction::kRelease, to_line, 5, 0}, time, memory);
    };
    EXPECT_EQ(recognise_clicks({MouseAction::kRelease, 9, 9, 3}, 0, memory).action, MouseAction::kClick);
    // The calls share one memory and their times go up, so their order matters. A release on
    // another line is a drag. The click at 2.2 counts as the second because it follows 0.2 later
    // in the same place; the one at 2.3 is on another line, and the one at 4 comes too late.
    EXPECT_EQ(press_and_release(1, 2, 4).action, MouseAction::kRelease);
    EXPECT_TRUE(is_left_click(press_and_release(2, 2, 2)));
    EXPECT_EQ(press_and_release(2.2, 2, 2).clicks, 2);
    EXPECT_EQ(press_and_release(2.3, 3, 3).clicks, 1);
    EXPECT_EQ(press_and_release(4, 3, 3).clicks, 1);
}

}  // namespace
}  // namespace zelvanor
