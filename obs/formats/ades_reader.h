#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

// Every observation file is read through here. ADES records (XML or PSV) and 92-column lines come
// out as 80-column lines, preceded by "COM" lines for what 80 columns cannot hold; ADES header
// blocks come out as header lines; everything else passes through.

namespace zelvanor {

struct AdesReaderContext;

void ades_context_free(AdesReaderContext* context);

struct AdesContextDeleter {
    void operator()(AdesReaderContext* context) const { ades_context_free(context); }
};

using AdesReader = std::unique_ptr<AdesReaderContext, AdesContextDeleter>;

/// Starts reading at the file's present position. The reader reads ahead, so nothing else may use
/// the file meanwhile. Without a file the context serves `ades_process_line` only.
AdesReader ades_context_create(std::FILE* file = nullptr);

/// While set, a record's artSat does not serve as its designation.
void ades_set_option_flag(AdesReaderContext& context, bool ignore_art_sat);

/// The next line, without its end (LF, CR LF or CR) and trailing blanks, and of at most 1999
/// characters. False at the end of the file.
bool ades_read_line(AdesReaderContext& context, std::string& line);

/// Takes one raw line, without its end, and puts the first line that comes of it into `output`; false
/// when there is none yet. Collect the others with `ades_emit_pending_line` before giving the next.
bool ades_process_line(AdesReaderContext& context, std::string& output, std::string_view input);

inline bool ades_process_line_in_place(AdesReaderContext& context, std::string& line) {
    return ades_process_line(context, line, line);
}

/// The next line that waits to be handed out; false when none does.
bool ades_emit_pending_line(AdesReaderContext& context, std::string& output);

/// Serves "#ignore obs": skips raw lines up to and including one with "end ignore obs". Returns the
/// number of observation lines skipped.
int skip_ignored_observations(AdesReaderContext& context);

/// The byte position from which a new reader would deliver the last line again: the start of the
/// line, or of its XML block or record, and 0 for a PSV row, which needs its header.
std::int64_t ades_restart_offset(const AdesReaderContext& context);

/// The byte position up to which the file has been consumed.
std::int64_t ades_read_position(const AdesReaderContext& context);

}  // namespace zelvanor
