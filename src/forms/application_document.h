#pragma once
// The application form saved: the request for a bearing proposal as an RTF document, and beside
// it the data file, 66 lines of values that the maker's own tools read (this program never reads
// it back): in code page 1252, or in UTF-8 after a byte-order mark when a value holds a character
// that code page cannot.
//
//   SaveApplicationForm(state, "C:\\save\\Application Form.rtf");
//   // writes "Application Form.rtf" and "Application Form.VLM", sets lastSavedFileName
//
// Both files are written under scratch names and put in place together once complete, so a failed
// save leaves the earlier files of those names as they were, and two programs saving under one
// name leave a document and a data file of the same save. Failures are run-time errors (numbers
// of runtime/errors.h) for the caller to report.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shared/state.h"

namespace tmm::forms {

// The data file beside a document: the document's path with a final ".rtf" (any case) replaced
// by ".VLM", or ".VLM" added when the name does not end in ".rtf"; always in the document's
// folder.
std::filesystem::path ApplicationDataFileName(const std::filesystem::path& document);

// The 66 values of the data file, in order: version text, part number, unit system, the three
// loads in display units, the style of the bearing named, the sender's seven details, the 52
// fields of the form. A line break inside a value becomes a blank, so every value keeps its line.
std::vector<std::string> ApplicationDataLines(const State& s);

// The document's body lines, between the header and the footer.
std::vector<std::string> ApplicationDocumentBody(const State& s);

// Text from a box made safe for the document: "\", "{" and "}" escaped, characters of code page
// 1252 above 127 as \'hh, others as \uN?, a tab as \tab, a line break as \line; other control
// characters are left out. The sign of a number or of its exponent ("-40", "1E-07") is a hyphen
// that never breaks (\_), so a number stays whole on its line.
std::string DocumentText(std::string_view utf8);

// Writes the document (header, body, footer "Saved" with the state's clock) to `document` and
// the data file beside it, then sets lastSavedFileName. Uses numbered file 1.
void SaveApplicationForm(State& s, const std::filesystem::path& document);

}  // namespace tmm::forms
