#pragma once
// How the application form and the fax cover report a failed print: in the words of a failed
// save, the reason (with its error number) in the prompt and a short title.
#include <exception>
#include <string>

#include "ui/app.h"

namespace tmm::forms {

// Shows "<notDone>: <reason>." under `title`.
void ReportFailure(ui::App& app, const std::exception& e, const std::string& notDone, const std::string& title);

}  // namespace tmm::forms
