// The documents shipped with the program give the maker's address the program's own forms print.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shared/maker_contact.h"
#include "support/files.h"

namespace tmm::testing {
namespace {

TEST(MakerAddress, TheShippedDocumentsGiveTheAddressTheFormsPrint) {
    for (const char* name : {"Distributor.rtf", "introduction.rtf", "warranty.rtf"}) {
        SCOPED_TRACE(name);
        const std::string text = ReadBytes(std::filesystem::path(TMM_CONTENT_DIR) / "help" / name);
        ASSERT_FALSE(text.empty());
        EXPECT_NE(text.find(std::string(kMakerStreet) + "\\line " + std::string(kMakerPostalAddress) + "\\line "),
                  std::string::npos);
        EXPECT_NE(text.find("Telephone " + std::string(kMakerTelephone)), std::string::npos);
        EXPECT_NE(text.find("Fax " + std::string(kMakerFax)), std::string::npos);
        EXPECT_EQ(text.find("Lakeview"), std::string::npos);  // the town the documents named before
    }
}

}  // namespace
}  // namespace tmm::testing
