#include "selection/catalogue_search.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <utility>

#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "catalogue/table_reader.h"
#include "shared/entered_values.h"
#include "solver/solver.h"
#include "solver/solver_ui.h"

namespace tmm::selection {
namespace {

constexpr int kTableFile = 1;  // the file number the search reads its tables under

using catalogue::TableProblem;

struct CrossSection {
    const char* name;
    int sectionMm;
    float ballDiameterIn;
    float grooveRadiusIn;
};
constexpr std::array<CrossSection, 3> kCrossSections{{
    {"8", 8, 0.15625f, 0.0828125f},
    {"13", 13, 0.25f, 0.1325f},
    {"20", 20, 0.375f, 0.19875f},
}};

// Step 4: the speed coefficients of the family: of the first record keyed "P" ("R" for the
// angular-contact family); of the four-point family, the first pair whose second record is keyed
// "P". A damaged record of that key refuses every bearing the search would list (the typed number
// of each is refused with it), so it stops the search.
void ReadSpeedCoefficients(State& state, const std::string& family) {
    SearchResultList& r = state.search;
    const std::string file = family == "C" ? "SPEEDC.csv" : family == "A" ? "SPEEDA.csv" : "SPEEDX.csv";
    const bool pairs = family == "X";
    const catalogue::SpeedTable table = catalogue::ReadSpeedRecords(
        state, file, pairs ? catalogue::SpeedLayout::Pairs : catalogue::SpeedLayout::Records);
    const std::string key = family == "A" ? "R" : "P";
    const catalogue::SpeedRecord* record = catalogue::SpeedRecordOf(table, key);
    if (record == nullptr)
        throw TableProblem{table.file,
                           pairs ? "has no record pair keyed \"P\"" : "has no record keyed \"" + key + "\""};
    auto coefs = [](const std::array<double, 25>& values, std::array<float, 5>& into) {
        for (int i = 1; i <= 4; ++i) into[i] = static_cast<float>(values[i]);
    };
    if (pairs) {
        coefs(record->axialValues, r.searchSpeedCoefsXAxial);
        coefs(record->values, r.searchSpeedCoefsXCombined);
    } else {
        coefs(record->values, r.searchSpeedCoefs);
    }
}

// Every bearing the search lists is the table's plain bearing: separator "P" ("R" for the
// angular-contact family, whose sets also carry fit-up letter "A"). A typed number of it reads that
// separator's row, the drawing of that separator for its style, and that letter's row; where one
// is damaged or missing, each would be refused, so the search stops and says why.
void CheckStandardSeparatorAndFit(State& state, const std::string& family) {
    const std::string code = family == "A" ? "R" : "P";
    const catalogue::SeparatorTable separators =
        catalogue::ReadSeparatorRows(state, family == "A" ? "ASEPARATOR.CSV" : "XSEPARATOR.CSV");
    const catalogue::SeparatorRow* row = catalogue::SeparatorRowOf(separators, code);
    if (row == nullptr) throw TableProblem{separators.file, "has no separator \"" + code + "\""};
    // The angular-contact family lists back-to-back or face-to-face sets.
    const std::string style = family != "A" ? family : rt::Left(state.style.styleTitle, 4) == "BACK" ? "B" : "F";
    catalogue::CheckSeparatorDrawing(state, separators, *row, style);
    if (family != "A") return;
    const catalogue::FitTable fits = catalogue::ReadFitRows(state);
    if (catalogue::FitRowOf(fits, "A") == nullptr) throw TableProblem{fits.file, "has no fit-up \"A\""};
}

std::string AvailabilityText(std::int16_t code) {
    switch (code) {
        case 1:
            return "YES ";
        case 2:
            return "CALL";
        default:
            return "NO  ";
    }
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The user stopped the search between two candidates.
struct StopRequested {};
// A candidate's life in hours lies beyond the range of a number: the speed is too slow to search with.
struct SpeedTooLow {};

// Why the search lists nothing at the speed entered: it is too low to give lives in hours (also a
// speed above 0 that single precision holds as 0, which gives none at all).
std::string SpeedTooLowText(const LoadCase& l) {
    const std::string speed = l.speedRpm > 0 ? rt::PrintText(l.speedRpm) : rt::PrintText(EnteredSpeed(l));
    return "At a speed of " + rt::Trim(speed) +
           " RPM the L10 lives cannot be given in hours: the speed is too low. Please enter a higher speed.";
}

// The solver's view of the screens during a search: a candidate's message boxes are not shown:
// the first one is kept as the candidate's reason for the summary, a question is answered No (the
// candidate is given up). Neither the solver data screen nor the load screen's boxes are written:
// the data screen keeps the current bearing's own last run, and the search keeps the loads as
// typed.
class CandidateUi final : public SolverUi {
public:
    int MsgBox(const std::string& prompt, int buttons, const std::string& title) override {
        const bool question = (buttons & 7) == msgbox::YesNo || (buttons & 7) == msgbox::YesNoCancel;
        if (reason.empty()) reason = question ? title : prompt;
        return question ? msgbox::No : msgbox::Ok;
    }
    void SetDataFormText(DataFormBox, const std::string&) override {}
    void SetDataFormVisible(DataFormControl, bool) override {}
    void FillSolverResultBoxes() override {}
    void SetLoadInputText(LoadInputBox, const std::string&) override {}

    std::string reason;  // the first message of the current candidate's run
};

// The search proper; table problems, the row limit and the user's stop end it.
class Search {
public:
    Search(State& state, const std::function<bool()>& stopRequested) : s_(state), stopRequested_(stopRequested) {}

    SearchOutcome Run();
    std::vector<std::string> leftOut;  // part numbers left out, with the reason
    std::vector<TableProblem> damagedRows;  // catalogue rows skipped as no bearing
    bool cut = false;                  // more bearings fit than the table holds

private:
    void ScanTable(const CrossSection& cs);
    bool Fits(float boreIn, float odIn, float w) const;
    void Candidate(const std::string& catalogueNumber, float w);

    State& s_;
    CandidateUi ui_;
    const std::function<bool()>& stopRequested_;
    catalogue::PrecisionTable classZero_;
    double capacityPercent_ = 0;  // kept from the previous candidate when a life is 0
    SearchOutcome out_;
};

SearchOutcome Search::Run() {
    const std::string& family = s_.style.styleFamily;
    if (family == "X" || family == "A") s_.bearing.solverContactAngleDeg = 30.0f;
    ReadSpeedCoefficients(s_, family);
    CheckStandardSeparatorAndFit(s_, family);
    // The angular-contact family takes no clearance from it, but a typed number of its sets reads
    // it all the same: a bore it refuses is no bearing to list.
    classZero_ = catalogue::ReadPrecisionRows(s_, "cls0.csv");
    for (const catalogue::PrecisionRow& c : classZero_.rows)
        if (c.damage) damagedRows.push_back(*c.damage);
    for (const CrossSection& cs : kCrossSections) {
        if (cut) break;
        ScanTable(cs);
    }
    return std::move(out_);
}

// Half a unit in the last decimal place of the length format in force (0.0005 mm, 0.00005 in),
// in inches. A catalogue size and a typed limit that agree to the places the program shows are
// the same size: typed as 95 mm (95 / 25.4 in single precision, one unit in the last place above
// the catalogue's own 95 / 25.4) or as the 3.7402 in the program shows for it, the limit is the
// catalogue's 95 mm bore.
double SizeTolerance(const UnitSettings& u) {
    const std::string& format = u.formatLength;
    const std::size_t point = format.find('.');
    int places = 0;
    if (point != std::string::npos)
        for (std::size_t i = point + 1; i < format.size() && (format[i] == '0' || format[i] == '#'); ++i) ++places;
    const double factor = u.factorLength > 0 ? u.factorLength : 1.0;
    return 0.5 * std::pow(10.0, -places) / factor;
}

// A sound row's values, read into the record as the search uses them (sizes in inches).
void TakeRowValues(BearingRecord& b, const catalogue::DimensionRow& row) {
    b.availabilityCode = row.availability;
    b.nominalBoreMm = row.boreMm;
    b.speedSizeIndex = row.speedSizeIndex;
    b.boreIn = static_cast<float>(static_cast<double>(row.boreMm) / 25.4);
    b.outerDiameterIn = static_cast<float>(static_cast<double>(row.odMm) / 25.4);
    b.pitchDiameterIn = static_cast<float>((static_cast<double>(b.outerDiameterIn) + b.boreIn) / 2);
    b.ballCount = row.ballCount;
}

bool Search::Fits(float boreIn, float odIn, float w) const {
    const SizeEnvelope& e = s_.sizes;
    const double tol = SizeTolerance(s_.units);
    auto atLeast = [tol](double size, double limit) { return size >= limit - tol; };
    auto atMost = [tol](double size, double limit) { return size <= limit + tol; };
    if (!atLeast(boreIn, e.sizeMinBoreIn) || !atMost(odIn, e.sizeMaxOdIn)) return false;
    if (s_.style.styleFamily != "A") return atLeast(w, e.sizeMinHeightIn) && atMost(w, e.sizeMaxHeightIn);
    // A pair is 2 w high.
    const double pair = 2.0 * w;
    if (EndsWith(s_.style.styleTitle, "SET")) return atLeast(pair, e.sizeMinHeightIn) && atMost(pair, e.sizeMaxHeightIn);
    return atMost(pair, e.sizeMaxHeightIn);
}

void Search::ScanTable(const CrossSection& cs) {
    const std::string file = std::string(cs.name) + "-" + s_.style.styleFamily + ".CSV";
    // Every row is checked before its values reach the bearing record: a damaged one is named and
    // skipped instead of listing a bearing that is not there, and a damaged header stops the search.
    const catalogue::DimensionTable table =
        catalogue::ReadDimensionRows(s_, file, cs.sectionMm, s_.style.styleFamily);
    s_.bearing.ballDiameterIn = cs.ballDiameterIn;
    s_.bearing.grooveRadiusIn = cs.grooveRadiusIn;
    const float w = static_cast<float>(table.widthMm / 25.4);
    for (const catalogue::DimensionRow& row : table.rows) {
        if (row.damage) {
            damagedRows.push_back(*row.damage);
            continue;
        }
        BearingRecord& b = s_.bearing;
        TakeRowValues(b, row);
        // The bearing of a bore is the row a typed part number finds: listed once.
        if (catalogue::FindLine(table.rows, row.boreMm).sound != &row) continue;
        if (!Fits(b.boreIn, b.outerDiameterIn, w)) continue;
        if (s_.search.resultRowCount > SearchResultList::kRows) {
            cut = true;
            return;
        }
        if (stopRequested_ && stopRequested_()) throw StopRequested{};
        Candidate(row.part, w);
    }
}

void Search::Candidate(const std::string& catalogueNumber, float w) {
    State& s = s_;
    BearingRecord& b = s.bearing;
    const UnitSettings& u = s.units;
    const std::string& family = s.style.styleFamily;
    const std::string& title = s.style.styleTitle;
    const int r = s.search.resultRowCount;
    std::array<std::string, SearchResultList::kColumns + 1> row;

    // Part number, row spacing and height.
    float spacing = 0;
    std::string solverPart = catalogueNumber;
    if (family == "A") {
        const bool spacers = EndsWith(title, "SPACERS");
        const bool back = rt::Left(title, 4) == "BACK";
        std::string set = rt::Left(catalogueNumber, 6) + (back ? "BR0A" : "FR0A");
        if (spacers) {
            spacing = s.sizes.sizeMaxHeightIn - w;
            // A maximum height equal to the pair's (to the places shown) takes no spacers, even
            // where it lies a rounding below 2 w.
            if (spacing < w) spacing = w;
            const float spacerIn = spacing - w;
            set += " W/ " + rt::Format(spacerIn * u.factorLength, u.formatLength) + " spacers";
            row[7] = rt::Format(s.sizes.sizeMaxHeight, u.formatLength);
        } else {
            spacing = w;
            row[7] = rt::Format(2 * w * u.factorLength, u.formatLength);
        }
        row[1] = set;
        solverPart = rt::Left(set, 10);
        const float arm = static_cast<float>(spacing / 0.57735027);
        b.momentArmDiameterIn = back ? b.pitchDiameterIn + arm : std::fabs(b.pitchDiameterIn - arm);
    } else {
        row[1] = catalogueNumber;
        row[7] = rt::Format(w * u.factorLength, u.formatLength);
        b.momentArmDiameterIn = b.pitchDiameterIn;
    }
    row[5] = rt::Format(b.boreIn * u.factorLength, u.formatLength);
    row[6] = rt::Format(b.outerDiameterIn * u.factorLength, u.formatLength);
    row[8] = AvailabilityText(b.availabilityCode);

    // Clearance handed to the solver, from the row of the bore in cls0.csv that a typed number of
    // it reads; a bore the typed number is refused for is left out.
    const auto found = catalogue::FindLine(classZero_.rows, b.nominalBoreMm);
    const catalogue::PrecisionRow* match = found.sound;
    if (match == nullptr) {
        const std::string& file = classZero_.file;
        const std::string line = found.refusing ? std::to_string(found.refusing->damage->line) : "";
        leftOut.push_back(row[1] + (found.refusing == nullptr ? " (no class 0 tolerances for its bore in " + file + ")"
                                    : found.lost ? " (no class 0 tolerances for its bore in " + file + ", whose line " +
                                                       line + " is damaged)"
                                                 : " (its class 0 tolerances in " + file + ", line " + line +
                                                       ", are damaged)"));
        return;
    }
    if (family == "A") {
        b.solverClearanceIn = 0.0005f / 2;
    } else {
        b.boreToleranceIn = match->values[0];
        b.odToleranceIn = match->values[1];
        b.innerRadialRunoutIn = match->values[2];
        b.innerAxialRunoutIn = match->values[3];
        b.outerRadialRunoutIn = match->values[4];
        b.outerAxialRunoutIn = match->values[5];
        b.stdClearanceMinIn = match->values[6];
        b.stdClearanceMaxIn = match->values[7];
        b.widthToleranceIn = match->values[8];
        b.solverClearanceIn = (b.stdClearanceMaxIn + b.stdClearanceMinIn) / 2;
    }

    // The solver, on copies of the arguments (it may rewrite them). A run that does not solve
    // leaves the candidate out and never reaches the next one.
    LifeResults& life = s.life;
    LoadCase& l = s.loads;
    std::string part = solverPart;
    float pitch = b.pitchDiameterIn, ball = b.ballDiameterIn, groove = b.grooveRadiusIn;
    float clearance = b.solverClearanceIn, angle = b.solverContactAngleDeg;
    std::int16_t balls = b.ballCount;
    float fr = l.radialLoadLbf, fa = l.axialLoadLbf, m = l.momentLoadInLbf;
    // An unstable configuration sets zero loads to 1: the next candidates, and the user, keep
    // the loads as typed.
    const LoadCase typed = l;
    ui_.reason.clear();
    s.solverOut.isSolverAborted = 0;
    SolverStatus status;
    try {
        status = family == "C" ? SolveRadialBallLoads(s, ui_, part, pitch, ball, balls, groove, spacing, clearance,
                                                      fr, fa, m, life.staticSafetyFactor, life.l10LifeRevs,
                                                      life.startingTorqueInLbf)
                               : SolveCombinedBallLoads(s, ui_, part, pitch, ball, balls, groove, spacing,
                                                        clearance, angle, fr, fa, m, life.staticSafetyFactor,
                                                        life.l10LifeRevs, life.startingTorqueInLbf);
    } catch (const rt::RuntimeError& e) {
        status = {SolverOutcome::Failed, e.number()};
    }
    l = typed;
    s.solverOut.isSolverAborted = 0;
    if (!status.solved()) {
        // Each bearing left out with its own reason: an arithmetic failure is named as one.
        const std::string why = !ui_.reason.empty()                           ? ui_.reason
                                : status.outcome == SolverOutcome::Abandoned ? "solver run abandoned"
                                : status.reason.empty() && status.errorNumber == 0
                                    ? "no equilibrium under these loads"
                                    : FailureReason(status);
        leftOut.push_back(row[1] + " (" + why + ")");
        return;
    }

    // Life, speed factor and speed limit.
    if (life.l10LifeRevs != 0) capacityPercent_ = 100 / std::pow(life.l10LifeRevs / 1000000.0, 1.0 / 3.0);
    if (l.speedRpm > 0) {
        const double hours = life.l10LifeRevs / (l.speedRpm * 60.0);
        if (!(hours <= FLT_MAX)) throw SpeedTooLow{};
        life.l10LifeHours = static_cast<float>(hours);
    }
    b.speedFactor = SpeedFactorOf(capacityPercent_);
    const std::array<float, 5>* coefs = &s.search.searchSpeedCoefs;
    if (family == "X") {
        const bool purelyAxial = l.axialLoad != 0 && l.radialLoad == 0 && l.momentLoad == 0;
        coefs = purelyAxial ? &s.search.searchSpeedCoefsXAxial : &s.search.searchSpeedCoefsXCombined;
    }
    const float limit = static_cast<float>(
        rt::Int(static_cast<float>(static_cast<double>(b.speedFactor) * (*coefs)[b.speedSizeIndex] * 1000 / b.boreIn)));
    row[2] = rt::PrintText(limit);
    row[3] = rt::PrintText(static_cast<float>(rt::Int(life.l10LifeRevs)));
    // Whole hours; a life of less than an hour keeps its own figure, never 0.
    const auto wholeHours = static_cast<float>(rt::Int(life.l10LifeHours));
    const bool underAnHour = l.speedRpm > 0 && wholeHours == 0 && life.l10LifeHours > 0;
    row[4] = rt::PrintText(underAnHour ? life.l10LifeHours : wholeHours);

    s.search.searchResults[r] = row;
    const bool overSpeed = rt::Val(row[2]) < l.speedRpm;
    out_.listRows.push_back(SearchListRow(s, r, overSpeed ? kOverSpeedMark : ""));
    ++s.search.resultRowCount;
}

// Loads the solver would have to take a fractional power of, or a radial-contact search without
// any loaded ball: the load to name, or nothing.
std::optional<std::string> RefusedLoad(const State& s) {
    const std::string& family = s.style.styleFamily;
    // The loads as typed: one above 0 counts, also where single precision cannot hold it apart from 0.
    const double radial = EnteredLoad(s.loads, LoadInput::Radial);
    const double axial = EnteredLoad(s.loads, LoadInput::Axial);
    const double moment = EnteredLoad(s.loads, LoadInput::Moment);
    if (family == "C" && radial < 0) return "Radial Load must not be negative for radial contact bearings";
    if (family == "C" && radial == 0) return "Radial Load must be entered for radial contact bearings";
    if ((family == "X" || family == "A") && axial < 0)
        return "Axial Load must not be negative for " + s.style.styleTitle + " bearings";
    // A load whose pound or inch-pound value a single-precision number cannot hold.
    const UnitSettings& u = s.units;
    struct Internal {
        const char* name;
        double typed, factor, value;
    };
    const std::array<Internal, 3> internal{{
        {"Radial Load", radial, u.factorForce, static_cast<double>(u.factorForce) * radial},
        {"Axial Load", axial, u.factorForce, static_cast<double>(u.factorForce) * axial},
        {"Moment Load", moment, u.factorMoment, static_cast<double>(u.factorMoment) * moment},
    }};
    for (const Internal& load : internal)
        if (!(std::fabs(load.value) <= FLT_MAX))
            return std::string(load.name) + " is too large to be searched with";
    // A load typed but so small that its pound value is 0 in single precision: the radial load of a
    // radial-contact search, or every load of another style. The solver would see no load at all.
    const auto vanishes = [](const Internal& load) { return rt::SingleHoldsAsZero(load.typed, load.factor); };
    if (family == "C" && vanishes(internal[0])) return "Radial Load is too small to be searched with";
    const bool none = std::all_of(internal.begin(), internal.end(),
                                  [&](const Internal& load) { return load.typed == 0 || vanishes(load); });
    if (family != "C" && none) {
        for (const Internal& load : internal)
            if (vanishes(load)) return std::string(load.name) + " is too small to be searched with";
    }
    return std::nullopt;
}

// The summary's list of left-out bearings: the first rows, then how many more, so that the box
// fits the screen.
std::string LeftOutList(const std::vector<std::string>& leftOut) {
    constexpr std::size_t kShown = 12;
    std::string list;
    for (std::size_t i = 0; i < leftOut.size() && i < kShown; ++i) list += "\r\n" + leftOut[i];
    if (leftOut.size() > kShown) list += "\r\n... and " + std::to_string(leftOut.size() - kShown) + " more";
    return list;
}

// The damaged catalogue rows the search skipped, each named by its table and line.
std::string DamagedRowsText(const std::vector<TableProblem>& rows) {
    if (rows.size() == 1) return catalogue::TableProblemText(rows.front()) + ". The search skipped that row.";
    std::vector<std::string> sentences;
    for (const TableProblem& p : rows) sentences.push_back(catalogue::TableProblemText(p) + ".");
    return "The search skipped these damaged catalogue rows:" + LeftOutList(sentences);
}

}  // namespace

float SpeedFactorOf(double p) {
    return p <= 20 ? 1.0f : p <= 150 ? static_cast<float>(1.1 - 0.006 * p) : 0.2f;
}

std::string SearchListRow(const State& state, int row, const std::string& overSpeedMark) {
    const auto& cells = state.search.searchResults[row];
    auto sci = [](const std::string& cell) { return rt::Format(rt::CSngValue(rt::Val(cell)), "0.00E+00"); };
    const float speed = state.search.conditions.speedRpm;
    std::string text = cells[1] + "    " + sci(cells[3]) + " revs.    ";
    if (speed > 0) text += sci(cells[4]) + " hrs.    ";
    return text + "STOCK - " + cells[8] + (speed > 0 ? overSpeedMark : "");
}

std::vector<std::string> RelistSearchResults(const State& state) {
    std::vector<std::string> rows;
    // A row keeps its over-speed mark wherever the sort puts it, as the printout and the saved
    // report mark it.
    for (int r = 1; r < state.search.resultRowCount; ++r)
        rows.push_back(SearchListRow(
            state, r,
            rt::Val(state.search.searchResults[r][2]) < state.search.conditions.speedRpm ? kOverSpeedMark : ""));
    return rows;
}

std::string SearchEntries(const State& s) {
    char sizes[160];
    std::snprintf(sizes, sizeof sizes, "%a|%a|%a|%a", static_cast<double>(s.sizes.sizeMinBoreIn),
                  static_cast<double>(s.sizes.sizeMaxOdIn), static_cast<double>(s.sizes.sizeMinHeightIn),
                  static_cast<double>(s.sizes.sizeMaxHeightIn));
    return s.style.styleTitle + '|' + s.style.styleFamily + '|' + sizes;
}

SearchConditions SearchConditionsOf(const State& s) {
    SearchConditions c;
    c.styleTitle = s.style.styleTitle;
    c.styleFamily = s.style.styleFamily;
    c.sizeMinBore = s.sizes.sizeMinBore;
    c.sizeMaxOd = s.sizes.sizeMaxOd;
    c.sizeMinHeight = s.sizes.sizeMinHeight;
    c.sizeMaxHeight = s.sizes.sizeMaxHeight;
    c.radialLoad = s.loads.radialLoad;
    c.speedRpm = s.loads.speedRpm;
    c.statesAxialAndMoment = s.style.styleFamily != "C";
    if (c.statesAxialAndMoment) {
        c.axialLoad = s.loads.axialLoad;
        c.momentLoad = s.loads.momentLoad;
    }
    return c;
}

namespace {

SearchOutcome SearchAndList(State& state, MessagePort& messages, const std::function<bool()>& stopRequested);

}  // namespace

SearchOutcome RunCatalogueSearch(State& state, MessagePort& messages,
                                 const std::function<bool()>& stopRequested) {
    // Rows written afresh are in catalogue order, and until the search ends they answer to nothing.
    state.search.isResultListSorted = 0;
    state.search.basis = RecordBasis(state, kSearchInputs, false, SearchEntries(state));
    state.search.conditions = SearchConditionsOf(state);
    SearchOutcome out = SearchAndList(state, messages, stopRequested);
    state.search.basis = RecordBasis(state, kSearchInputs, out.status == SearchStatus::Listed, SearchEntries(state));
    return out;
}

namespace {

SearchOutcome SearchAndList(State& state, MessagePort& messages, const std::function<bool()>& stopRequested) {
    const std::string& family = state.style.styleFamily;
    // Whatever ends the search before its list leaves no rows in use.
    if (family != "C" && family != "X" && family != "A") {
        state.search.resultRowCount = 1;
        messages.MsgBox("Please choose a bearing style first", msgbox::OkOnly + msgbox::Critical, "Missing Style");
        return {SearchStatus::Refused, {}};
    }
    if (const auto refused = RefusedLoad(state)) {
        state.search.resultRowCount = 1;
        messages.MsgBox(*refused, msgbox::OkOnly + msgbox::Critical, "Please correct load");
        return {SearchStatus::Refused, {}};
    }
    if (rt::SingleHoldsAsZero(EnteredSpeed(state.loads))) {
        state.search.resultRowCount = 1;
        messages.MsgBox(SpeedTooLowText(state.loads), msgbox::OkOnly + msgbox::Critical, "Please correct Speed");
        return {SearchStatus::Refused, {}};
    }
    state.loads.hasLoadCase = -1;
    state.search.resultRowCount = 1;
    // The candidates are solved in the current bearing's records. Afterwards those records, the
    // solver's and the life results go back to the bearing the menu names and its own last run,
    // which the load-life windows (graph, film, contact view, data screen) and the reports read.
    const BearingRecord kept = state.bearing;
    const KeptRun keptRun = KeepLastRun(state);
    auto restore = [&] {
        state.bearing = kept;
        PutBackLastRun(state, keptRun);
    };
    Search search(state, stopRequested);
    SearchOutcome out;
    auto endEarly = [&] {
        restore();
        state.files.Close(kTableFile);
        state.search.resultRowCount = 1;
    };
    try {
        out = search.Run();
    } catch (const TableProblem& p) {
        endEarly();
        messages.MsgBox(catalogue::TableProblemText(p) + ". The search has stopped.",
            msgbox::OkOnly + msgbox::Critical, "Catalogue table error");
        return {SearchStatus::TableError, {}};
    } catch (const SpeedTooLow&) {
        endEarly();
        messages.MsgBox(SpeedTooLowText(state.loads), msgbox::OkOnly + msgbox::Critical, "Please correct Speed");
        return {SearchStatus::Refused, {}};
    } catch (const StopRequested&) {
        endEarly();
        messages.MsgBox("The search was stopped: no bearings are listed.", msgbox::OkOnly + msgbox::Information,
                        "Search stopped");
        return {SearchStatus::Stopped, {}};
    } catch (...) {
        // Whatever else ends the search, the record goes back to the bearing the menu names.
        endEarly();
        throw;
    }
    restore();
    if (!search.damagedRows.empty())
        messages.MsgBox(DamagedRowsText(search.damagedRows), msgbox::OkOnly + msgbox::Exclamation,
                        "Catalogue table error");
    if (search.cut)
        messages.MsgBox("More than " + std::to_string(SearchResultList::kRows) +
                            " bearings fit these sizes: the list shows the first " +
                            std::to_string(SearchResultList::kRows) + ". Narrow the sizes to see the rest.",
                        msgbox::OkOnly + msgbox::Information, "List cut");
    if (state.search.resultRowCount == 1 && !search.leftOut.empty()) {
        // Bearings fit: the sizes are not what went wrong.
        messages.MsgBox("These bearings fit the sizes, but none of them could be listed:" +
                            LeftOutList(search.leftOut) + "\r\n\r\nPlease try other loads or another bearing style.",
                        msgbox::OkOnly + msgbox::Information, "NO BEARINGS LISTED");
        return {SearchStatus::NoneListed, {}};
    }
    if (!search.leftOut.empty())
        messages.MsgBox("These bearings fit but are not listed:" + LeftOutList(search.leftOut),
                        msgbox::OkOnly + msgbox::Information, "Bearings left out");
    if (state.search.resultRowCount == 1) {
        messages.MsgBox("SORRY, NO BEARINGS WERE FOUND WHICH MET THE SIZE REQUIREMENTS", msgbox::OkOnly,
                        "SEARCH PARAMETERS OUTSIDE OF SIZE RANGE");
        state.search.isNoBearingFound = -1;
        state.sizes.isSizeEntered = 0;
        return {SearchStatus::NothingFound, {}};
    }
    out.status = SearchStatus::Listed;
    return out;
}

}  // namespace

void SortSearchResults(State& state) {
    SearchResultList& r = state.search;
    const int n = r.resultRowCount - 1;
    const int key = r.sortColumn;
    auto& rows = r.searchResults;
    if (key == 8)
        for (int i = 1; i <= n; ++i) {
            std::string& c = rows[i][8];
            if (rt::Left(c, 3) == "YES") c = "0";
            if (rt::Left(c, 2) == "NO") c = "2";
            if (rt::Left(c, 4) == "CALL") c = "1";
        }
    // A cell that is no number counts as 0.
    auto value = [&](int i) {
        const std::string& c = rows[i][key];
        return rt::IsNumeric(c) ? rt::CSngValue(rt::CDbl(c)) : 0.0f;
    };
    const bool up = r.sortDirection == "UP";
    bool exchanged = true;
    while (exchanged && (up || r.sortDirection == "DOWN")) {
        exchanged = false;
        for (int i = 1; i <= n - 1; ++i) {
            const float a = value(i), b = value(i + 1);
            if (up ? b < a : b > a) {
                std::swap(rows[i], rows[i + 1]);
                exchanged = true;
            }
        }
    }
    if (key == 8)
        for (int i = 1; i <= n; ++i) {
            std::string& c = rows[i][8];
            if (c == "0") c = "YES ";
            if (c == "2") c = "NO ";
            if (c == "1") c = "CALL ";
        }
    r.isRelistRequested = -1;
    r.isResultListSorted = 1;
    r.sortedColumn = r.sortColumn;
    r.sortedDirection = r.sortDirection;
}

}  // namespace tmm::selection
