#include "catalogue/catalogue_tables.h"

#include "catalogue/rejection.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"

namespace tmm::catalogue {

TableFile::TableFile(State& state, const std::string& name, int number)
    : files_(state.files), number_(number) {
    files_.Open(number_, state.install.Resolve("\\Data Tables\\" + name), rt::OpenMode::Input);
}

TableFile::~TableFile() {
    Close();
}

void TableFile::Close() {
    files_.Close(number_);
}

std::string TableFile::Text() {
    return files_.InputField(number_);
}

double TableFile::Number() {
    std::string field = files_.InputField(number_);
    if (field.empty()) return 0.0;
    return rt::CDbl(field);
}

float TableFile::Single() {
    return rt::CSngValue(Number());
}

std::int16_t TableFile::Integer() {
    return rt::CInt(Number());
}

void TableFile::Skip(int fields) {
    for (int i = 0; i < fields; ++i) files_.InputField(number_);
}

bool TableFile::AtEnd() const {
    return files_.Eof(number_);
}

void ReadDimensionTable(State& state, const std::string& fileName) {
    BearingRecord& b = state.bearing;
    TableFile t(state, fileName);
    b.cornerFilletRadiusIn = t.Single();
    t.Skip(9);
    b.widthIn = t.Single();
    t.Skip(9);
    while (!t.AtEnd()) {
        t.Text();  // catalogue part number: listed by the search only
        b.availabilityCode = t.Integer();
        b.nominalBoreMm = t.Single();
        b.outerDiameterIn = t.Single();
        b.refDiameter1In = t.Single();
        b.refDiameter2In = t.Single();
        b.refDiameter3In = t.Single();
        b.weightLb = t.Single();
        b.speedSizeIndex = t.Integer();
        b.ballCount = t.Integer();
        if (b.nominalBoreMm == b.boreIn) return;
    }
    t.Close();
    throw PartNumberRejected("Bore size not found", "Retry Data Entry");
}

void ReadPrecisionTable(State& state, const std::string& fileName) {
    BearingRecord& b = state.bearing;
    TableFile t(state, fileName);
    t.Skip(10);
    while (!t.AtEnd()) {
        b.nominalBoreMm = t.Single();
        b.boreToleranceIn = t.Single();
        b.odToleranceIn = t.Single();
        b.innerRadialRunoutIn = t.Single();
        b.innerAxialRunoutIn = t.Single();
        b.outerRadialRunoutIn = t.Single();
        b.outerAxialRunoutIn = t.Single();
        b.stdClearanceMinIn = t.Single();
        b.stdClearanceMaxIn = t.Single();
        b.widthToleranceIn = t.Single();
        if (b.nominalBoreMm == b.boreIn) return;
    }
    t.Close();
    throw PartNumberRejected("Error in precision tables", "Bore data not found");
}

void ReadSeparatorTable(State& state) {
    BearingRecord& b = state.bearing;
    TableFile t(state, b.partStyleFamily == "A" ? "ASEPARATOR.CSV" : "XSEPARATOR.CSV");
    while (!t.AtEnd()) {
        std::string code = t.Text();
        b.separatorText = t.Text();
        b.separatorDrawingStem = t.Text();
        if (code == b.separatorCode) return;
    }
    t.Close();
    throw PartNumberRejected("SEPARATOR NOT PERMITTED FOR THIS BEARING", "WRONG SEPARATOR CODE");
}

void ReadFitTable(State& state) {
    BearingRecord& b = state.bearing;
    TableFile t(state, "Fitnumber.doc");
    while (!t.AtEnd()) {
        std::string letter = t.Text();
        b.fitupLowIn = t.Single();
        b.fitupHighIn = t.Single();
        b.fitupKind = t.Text();
        if (letter == b.fitupCode) return;
    }
    t.Close();
    throw PartNumberRejected("Unavailable fitup", "Please correct Part Number", msgbox::OkOnly | msgbox::Critical);
}

void ApplyCoatingTable(State& state) {
    BearingRecord& b = state.bearing;
    const std::string& p = b.precisionClass;
    std::string name = p == "4" ? "CLS4N.csv" : p == "6" ? "CLS6N.csv" : "CLS0N.csv";
    TableFile t(state, name);
    t.Skip(5);
    while (!t.AtEnd()) {
        b.nominalBoreMm = t.Single();
        float c2 = t.Single();
        float c3 = t.Single();
        float c4 = t.Single();
        float c5 = t.Single();
        if (b.nominalBoreMm == b.boreIn) {
            b.boreIn = rt::CSngValue(b.boreIn / 25.4 + c2);
            b.boreToleranceIn = c2 + c3;
            b.outerDiameterIn = rt::CSngValue(b.outerDiameterIn / 25.4 + c4);
            b.odToleranceIn = c5 - c4;
            return;
        }
    }
    // Not listed: the uncoated sizes and the precision table's tolerances stay.
    b.boreIn = rt::CSngValue(b.boreIn / 25.4);
    b.outerDiameterIn = rt::CSngValue(b.outerDiameterIn / 25.4);
}

}  // namespace tmm::catalogue
