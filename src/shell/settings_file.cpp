#include "shell/settings_file.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "runtime/errors.h"
#include "runtime/staged_files.h"
#include "runtime/text.h"

namespace tmm::shell {
namespace {

// The user fields in the order of their lines.
std::array<std::string*, 8> UserLines(UserInfo& u) {
    return {&u.userName,         &u.userJobTitle, &u.userCompanyName, &u.userAddressLine1,
            &u.userAddressLine2, &u.userPhone,    &u.userFax,         &u.userEmailSubjectSuffix};
}

bool IsUnitSystem(const std::string& name) {
    return name == "US" || name == "METRIC";
}

// A field with CR or LF inside would split its line and shift every later line.
std::string WithoutLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

// The file as written by this program: in its settings folder (the installation folder where that
// can be written, else the user's configuration folder).
std::filesystem::path WrittenSettingsFile(const State& state) {
    return rt::FindIgnoringCase(state.folders.settings, kSettingsFileName);
}

// The file to read: the one written, or until there is one, the installation's own.
std::filesystem::path SettingsFileToRead(const State& state) {
    const std::filesystem::path written = WrittenSettingsFile(state);
    std::error_code ec;
    if (std::filesystem::exists(written, ec)) return written;
    return state.install.Resolve(kSettingsFileName);
}

}  // namespace

SettingsRead ReadSettingsFile(State& state) {
    SettingsRead result = SettingsRead::Complete;
    const int file = state.files.FreeFile();
    try {
        state.files.OpenInput(file, SettingsFileToRead(state));
        for (std::string* field : UserLines(state.user)) {
            *field = state.files.LineInput(file);
            // A line holding one blank is how the file writes an empty field.
            if (*field == " ") field->clear();
        }
        state.units.unitSystem = state.files.LineInput(file);
        if (!IsUnitSystem(state.units.unitSystem)) result = SettingsRead::BadUnits;
    } catch (const rt::RuntimeError& e) {
        result = e.number() == rt::err::FileNotFound ? SettingsRead::Missing : SettingsRead::Incomplete;
    }
    state.files.Close(file);
    // Without a known system every factor would stay zero and later conversions divide by it.
    if (!IsUnitSystem(state.units.unitSystem)) state.units.unitSystem = "METRIC";
    ApplyUnitSystem(state.units, state.units.unitSystem);
    return result;
}

bool SaveSettingsFile(State& state, MessagePort& messages) {
    for (std::string* field : UserLines(state.user)) *field = WithoutLineBreaks(*field);
    if (state.units.unitSystem.empty()) state.units.unitSystem = "US";

    // No line of the file is empty: an empty field is written as one blank, and stays empty in
    // use (a blank would count as filled in and lead whatever is typed after it).
    std::string text;
    for (std::string* field : UserLines(state.user)) text += (field->empty() ? std::string(" ") : *field) + "\r\n";
    text += WithoutLineBreaks(state.units.unitSystem) + "\r\n";
    // Code page 1252 as always; a name that code page cannot hold makes the file UTF-8, marked so
    // at its start, so that every character is kept.
    const std::string bytes = rt::FitsCp1252(text) ? rt::Utf8ToCp1252(text) : std::string(rt::kUtf8ByteOrderMark) + text;
    try {
        rt::WriteFileAtomically(WrittenSettingsFile(state), bytes);
    } catch (const rt::RuntimeError& e) {
        messages.MsgBox("Your settings could not be saved to " + std::string(kSettingsFileName) + " (" +
                            e.description() + "). They stay in use until the program ends.",
                        msgbox::OkOnly + msgbox::Exclamation, "Settings not saved");
        return false;
    }
    return true;
}

}  // namespace tmm::shell
