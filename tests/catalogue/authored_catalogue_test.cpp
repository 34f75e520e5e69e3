// Every bearing of the authored catalogue goes through the processor: its own catalogue number,
// and the variants a user may type (each permitted separator, each precision class, the fit-up
// letters of every kind).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "catalogue/test_support.h"

namespace tmm::testing {
using namespace ::tmm::catalogue;
namespace {

class AuthoredCatalogue : public ProcessorTest {
protected:
    void SetUp() override {
        tables_ = std::filesystem::path(TMM_CONTENT_DIR) / "Data Tables";
        if (!std::filesystem::exists(tables_ / "13-C.csv")) GTEST_SKIP() << "no authored catalogue yet";
        ProcessorTest::SetUp();
        std::filesystem::remove_all(root_ / "Data Tables");
        std::filesystem::copy(tables_, root_ / "Data Tables", std::filesystem::copy_options::recursive);
    }

    // Field 1 of every record of every dimension table; a table with no record fails the test.
    std::vector<std::string> CatalogueNumbers() {
        std::vector<std::string> numbers;
        for (const char* name : {"8-A.csv", "8-C.csv", "8-X.csv", "13-A.csv", "13-C.csv", "13-X.csv",
                                 "20-A.csv", "20-C.csv", "20-X.csv"}) {
            std::ifstream in(tables_ / name);
            std::string line;
            for (int header = 0; header < 2; ++header) std::getline(in, line);
            const std::size_t before = numbers.size();
            while (std::getline(in, line)) {
                if (line.find(',') != std::string::npos) numbers.push_back(line.substr(0, line.find(',')));
            }
            EXPECT_GT(numbers.size(), before) << name << " holds no bearing";
        }
        return numbers;
    }

    void ExpectAccepted(const std::string& pn, const std::string& zOption = "") {
        Process(pn, zOption);
        EXPECT_TRUE(ui.boxes.empty())
            << pn << ": " << ui.boxes.front().prompt << " / " << ui.boxes.front().title;
        EXPECT_EQ(dataSheets > 0 ? bearing().partNumber : "", pn) << pn;
        dataSheets = 0;
    }

    std::filesystem::path tables_;
};

TEST_F(AuthoredCatalogue, EveryCatalogueNumberIsAccepted) {
    auto numbers = CatalogueNumbers();
    ASSERT_FALSE(numbers.empty());
    for (const auto& pn : numbers) ExpectAccepted(pn);
}

TEST_F(AuthoredCatalogue, SeparatorsPrecisionClassesAndFitupLetters) {
    const auto numbers = CatalogueNumbers();
    ASSERT_FALSE(numbers.empty());
    for (std::string pn : numbers) {
        const char style = pn[6];
        for (const char* sep : {"P", "M", "W", "F", "S", "J", "N"}) {
            std::string v = pn;
            v[7] = sep[0];
            if (style == 'A' && sep[0] == 'P') v[7] = 'R';
            ExpectAccepted(v);
        }
        for (const char* z : {"P", "V", "S", "T"}) {
            std::string v = pn;
            v[7] = 'Z';
            ExpectAccepted(v, z);
        }
        for (char cls : std::string("01246")) {
            std::string v = pn;
            v[8] = cls;
            ExpectAccepted(v);
        }
        if (style == 'C' || style == 'X') {
            for (char fit : std::string("ADJKLPYZ")) ExpectAccepted(pn + fit);
        } else {
            // The angular family's numbers as back-to-back and face-to-face pairs with a fit-up.
            for (char pair : std::string("BF")) {
                for (char fit : std::string("AKMY")) {
                    std::string v = pn;
                    v[6] = pair;
                    ExpectAccepted(v + fit);
                }
            }
        }
    }
}

}  // namespace
}  // namespace tmm::testing
