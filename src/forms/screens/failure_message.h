#pragma once
// How the application form and the fax cover report a failed save or print: the error's number as
// the prompt, its description as the title.
#include <exception>

#include "ui/app.h"

namespace tmm::forms {

void ReportFailure(ui::App& app, const std::exception& e);

}  // namespace tmm::forms
