#pragma once
// "SETTINGS.INI": nine lines, the user's details (lines 1 to 8) and the unit system (line 9, "US"
// or "METRIC"), each ended by CR LF, in code page 1252 (or in UTF-8 after a byte-order mark when a
// field holds a character that code page cannot). It is written to the program's settings folder
// (State::folders) and read from there, or from the installation folder until it has been written.
#include <string>

#include "shared/state.h"
#include "shared/message_port.h"

namespace tmm::shell {

inline constexpr const char* kSettingsFileName = "SETTINGS.INI";

// How a reading of the settings file went.
enum class SettingsRead {
    Complete,    // nine lines read, line 9 a unit system
    Missing,     // no settings file
    Incomplete,  // fewer than nine lines or unreadable: the lines read before keep their values
    BadUnits,    // nine lines read, but line 9 names no unit system
};

// Reads the settings file into `state.user` and `state.units.unitSystem`, each field taking its
// line as it is read, then applies the unit system. A missing file changes nothing once a unit
// system is set. Whenever the file leaves no known unit system in force (first run, a short or
// unreadable file, a line 9 that is neither "US" nor "METRIC"), metric units are used, so no
// conversion factor is ever zero. Never raises and shows nothing.
SettingsRead ReadSettingsFile(State& state);

// Writes the nine lines of the settings file. Line breaks inside a user field are removed and an
// empty field becomes one blank (in memory too), an empty unit system becomes "US". The file is
// written beside and renamed into place, so a failed save leaves the old file whole; a failure is
// shown through `messages` (OK with the exclamation icon) and keeps the in-memory values. Returns
// whether the file was saved.
bool SaveSettingsFile(State& state, MessagePort& messages);

}  // namespace tmm::shell
