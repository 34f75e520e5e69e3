/*
 * Shows a failed print as an exclamation message box: what was not done, the reason from
 * report::FailureReason, and the title.
 */
#include "forms/screens/failure_message.h"

#include "report/screens/document_save.h"
#include "ui/constants.h"

namespace tmm::forms {

void ReportFailure(ui::App& app, const std::exception& e, const std::string& notDone, const std::string& title) {
    app.MsgBox(notDone + ": " + report::FailureReason(e) + ".", ui::OkOnly | ui::Exclamation, title);
}

}  // namespace tmm::forms
