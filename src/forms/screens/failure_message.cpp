#include "forms/screens/failure_message.h"

#include <string>

#include "runtime/errors.h"

namespace tmm::forms {

void ReportFailure(ui::App& app, const std::exception& e) {
    int number = rt::err::PathFileAccess;
    std::string description = e.what();
    if (const auto* r = dynamic_cast<const rt::RuntimeError*>(&e)) {
        number = r->number();
        description = r->description();
    }
    app.MsgBox(std::to_string(number), ui::OkOnly, description);
}

}  // namespace tmm::forms
