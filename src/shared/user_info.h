#pragma once
#include <string>

namespace tmm {

// The user's details, lines 1 to 8 of "SETTINGS.INI".
struct UserInfo {
    std::string userName;
    std::string userJobTitle;
    std::string userCompanyName;
    std::string userAddressLine1;
    std::string userAddressLine2;
    std::string userPhone;
    std::string userFax;
    std::string userEmailSubjectSuffix;
};

}  // namespace tmm
