// Whatever a terminal sends, the decoder gets through it, and the line editor takes the keys that come out.

#include <cstdint>

#include "lib/support/fatal.h"
#include "ui/terminal/input_decoder.h"
#include "ui/widgets/line_editor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zelvanor;
    EditedLine line{8};
    MouseButtonMemory buttons;
    for (std::string_view bytes(reinterpret_cast<const char*>(data), size); !bytes.empty();) {
        const DecodedInput decoded = decode_input(bytes, false);
        ZELVANOR_ASSERT(decoded.bytes >= 1 && decoded.bytes <= bytes.size());
        if (decoded.key == kKeyMouse)
            mouse_state_word(recognise_clicks(decoded.mouse, 0, buttons));
        key_display_name(decoded.key);
        apply_edit_key(line, decoded.key);
        ZELVANOR_ASSERT(line.cursor <= line.text.size() && line.text.size() <= line.max_length);
        bytes.remove_prefix(decoded.bytes);
    }
    return 0;
}
