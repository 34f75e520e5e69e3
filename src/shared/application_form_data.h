#pragma once
namespace tmm {

// The request-for-proposal form's fields and filled flags.
struct ApplicationFormData {};

}  // namespace tmm
