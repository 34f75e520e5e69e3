/*
 * Maps error numbers to their standard descriptions and builds the exception that carries both.
 * Raise throws it, so every run-time error reaches a handler as a RuntimeError whose what() reads
 * "number: description".
 */
#include "runtime/errors.h"

namespace tmm::rt {

std::string ErrorDescription(int number) {
    switch (number) {
        case err::InvalidCall: return "Invalid procedure call or argument";
        case err::Overflow: return "Overflow";
        case err::SubscriptOutOfRange: return "Subscript out of range";
        case err::DivisionByZero: return "Division by zero";
        case err::TypeMismatch: return "Type mismatch";
        case err::BadFileName: return "Bad file name or number";
        case err::FileNotFound: return "File not found";
        case err::BadFileMode: return "Bad file mode";
        case err::FileAlreadyOpen: return "File already open";
        case err::FileAlreadyExists: return "File already exists";
        case err::InputPastEnd: return "Input past end of file";
        case err::PermissionDenied: return "Permission denied";
        case err::PathFileAccess: return "Path/File access error";
        case err::PathNotFound: return "Path not found";
        case err::CannotCreateComponent: return "Component can't create object";
        case err::LinkFailure: return "Unable to open the linked document";
        case err::DialogCancelled: return "Cancel was selected.";
        // Any number without its own text, such as one passed to Raise but not listed here, gets
        // this generic description.
        default: return "Application-defined or object-defined error";
    }
}

// Delegates, so the one-argument form fills in the standard description.
RuntimeError::RuntimeError(int number) : RuntimeError(number, ErrorDescription(number)) {}

RuntimeError::RuntimeError(int number, std::string description)
    : std::runtime_error(std::to_string(number) + ": " + description),
      number_(number),
      description_(std::move(description)) {}

void Raise(int number) { throw RuntimeError(number); }
void Raise(int number, const std::string& description) { throw RuntimeError(number, description); }

}  // namespace tmm::rt
