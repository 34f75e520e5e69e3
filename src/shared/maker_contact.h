#pragma once
// The maker's contact data printed on documents. The numbers are placeholders from the range
// reserved for fiction (555-01xx); they are kept here alone so a real number changes in one place.
#include <string_view>

namespace tmm {

inline constexpr std::string_view kMakerName = "Velmar";
inline constexpr std::string_view kMakerTelephone = "(555) 010-4873";

}  // namespace tmm
