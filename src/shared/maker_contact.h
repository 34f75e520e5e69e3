#pragma once
// The maker's contact data printed on documents. The numbers are placeholders from the range
// reserved for fiction (555-01xx) and the town is invented; they are kept here alone so real data
// change in one place.
#include <string_view>

namespace tmm {

inline constexpr std::string_view kMakerName = "Velmar";
inline constexpr std::string_view kMakerTelephone = "(555) 010-4873";
inline constexpr std::string_view kMakerFax = "(555) 010-4874";
// The maker's street, and the postal address as the request-for-proposal form gives it: town,
// state, postal code. The shipped documents (tools/make_documents.py) read both from here.
inline constexpr std::string_view kMakerStreet = "4873 Example Avenue";
inline constexpr std::string_view kMakerPostalAddress = "Brackenford, OH 45999";

}  // namespace tmm
