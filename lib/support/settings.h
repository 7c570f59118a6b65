#pragma once
/// The process-wide store of KEY=value settings. The first lookup loads "environ.dat", or else the shipped
/// "environ.def", from the configuration directory.

#include <string>
#include <string_view>

namespace zelvanor {

/// The value of a key; empty when the key is absent. It stays valid until the key is set again or the
/// store is released.
const std::string& get_setting(std::string_view key);

/// Inserts or replaces a setting; the value is cut at its first line end. It loads no file: called before
/// the first lookup, it starts a store that the standard files never fill.
void set_setting(std::string_view key, std::string_view value);

/// The number that a setting starts with; `fallback` when it is empty or starts with none.
double setting_as_double(std::string_view key, double fallback = 0);
int setting_as_int(std::string_view key, int fallback = 0);

/// Never 0, and changes whenever the store does: hot code keeps what it parsed until this moves on.
unsigned settings_revision();

/// Adds the settings of a file of KEY=value lines or of a JSON document; false when it cannot be opened.
/// Settings loaded before the first lookup serve alone. A store that holds any of them is never written back.
bool load_settings_file(std::string_view path);

/// Writes the store back to "environ.dat", keeping that file's comments and order, if it was filled from
/// the standard files. A failure is reported to the user and returns false.
bool save_settings_file();

/// Writes every setting to "env.txt" and returns their number; -1, after a message, on failure.
int dump_settings();

/// True unless the setting DAYTIME_OBS_OK1 lets this station observe in daylight.
bool daytime_obs_not_ok(std::string_view station_code);

/// Empties the store; the next lookup loads the standard files again.
void release_settings();

}  // namespace zelvanor
