#include "selection/catalogue_search.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "solver/solver.h"

namespace tmm::selection {
namespace {

constexpr int kTableFile = 1;  // the file number the search reads its tables under

// A table that cannot be used: the message names the file and, for a damaged row, its line.
struct TableProblem {
    std::string file;
    std::string what;
    int line = 0;  // the line of the file the damage is on; 0 for the table as a whole
};

struct CrossSection {
    const char* name;
    float ballDiameterIn;
    float grooveRadiusIn;
};
constexpr std::array<CrossSection, 3> kCrossSections{{
    {"8", 0.15625f, 0.0828125f},
    {"13", 0.25f, 0.1325f},
    {"20", 0.375f, 0.19875f},
}};

// The comma-separated fields of a line, blanks around each removed.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        out.push_back(rt::Trim(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) return out;
        start = comma + 1;
    }
}

// The non-empty lines of a table under "\Data Tables\", each split into its fields; the number of
// each line in the file goes to `lineNumbers` when given.
std::vector<std::vector<std::string>> ReadTable(State& state, const std::string& name,
                                                std::vector<int>* lineNumbers = nullptr) {
    rt::Files& files = state.files;
    files.Close(kTableFile);
    try {
        files.Open(kTableFile, state.install.Resolve("\\Data Tables\\" + name), rt::OpenMode::Input);
    } catch (const rt::RuntimeError&) {
        throw TableProblem{name, "is missing"};
    }
    std::vector<std::vector<std::string>> rows;
    int number = 0;
    while (!files.Eof(kTableFile)) {
        std::string line = files.LineInput(kTableFile);
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (rt::Trim(line).empty()) continue;
        rows.push_back(Fields(line));
        if (lineNumbers) lineNumbers->push_back(number);
    }
    files.Close(kTableFile);
    return rows;
}

// A field read as a number (blank counts as 0); text that is no number, or a number too large
// for any, is a table problem at `line`.
double Number(const std::string& field, const std::string& file, int line = 0) {
    if (field.empty()) return 0.0;
    try {
        if (rt::IsNumeric(field)) {
            const double value = rt::CDbl(field);
            if (std::isfinite(value)) return value;
        }
    } catch (const rt::RuntimeError&) {
        // too large: said below
    }
    throw TableProblem{file, "holds \"" + field + "\" where a number belongs", line};
}

// ... held in single precision: a number beyond its range is no number either.
float Single(const std::string& field, const std::string& file, int line) {
    const double value = Number(field, file, line);
    if (!(std::fabs(value) <= FLT_MAX))
        throw TableProblem{file, "holds \"" + field + "\" where a number belongs", line};
    return static_cast<float>(value);
}

// Step 4: the speed coefficients of the family. A speed table is a sequence of records of two
// lines of 24 fields: the key line and the value line.
void ReadSpeedCoefficients(State& state, const std::string& family) {
    SearchResultList& r = state.search;
    const std::string file = family == "C" ? "SPEEDC.csv" : family == "A" ? "SPEEDA.csv" : "SPEEDX.csv";
    std::vector<int> at;
    const auto lines = ReadTable(state, file, &at);
    auto coefs = [&](std::size_t valueLine, std::array<float, 5>& into) {
        const auto& v = lines[valueLine];
        const int line = at[valueLine];
        if (v.size() < 4) throw TableProblem{file, "has a record of fewer than 4 speed coefficients", line};
        for (int i = 1; i <= 4; ++i) into[i] = Single(v[i - 1], file, line);
    };
    if (family == "X") {
        // Records in pairs: purely axial first, then any other load; the pair whose second
        // record is keyed "P" ends the reading.
        for (std::size_t k = 0; k + 3 < lines.size(); k += 4) {
            coefs(k + 1, r.searchSpeedCoefsXAxial);
            coefs(k + 3, r.searchSpeedCoefsXCombined);
            if (lines[k + 2][0] == "P") return;
        }
        throw TableProblem{file, "has no record pair keyed \"P\""};
    }
    const std::string key = family == "C" ? "P" : "R";
    for (std::size_t k = 0; k + 1 < lines.size(); k += 2) {
        coefs(k + 1, r.searchSpeedCoefs);
        if (lines[k][0] == key) return;
    }
    throw TableProblem{file, "has no record keyed \"" + key + "\""};
}

// The class-0 tolerances of one bore, as "cls0.csv" lists them (inches).
struct ClassZeroRow {
    float boreMm;
    std::array<float, 9> values;  // bore tol., OD tol., 4 runouts, clearance min and max, width tol.
};

std::vector<ClassZeroRow> ReadClassZeroTable(State& state) {
    const std::string file = "cls0.csv";
    std::vector<int> at;
    const auto lines = ReadTable(state, file, &at);
    std::vector<ClassZeroRow> rows;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].size() < 10) throw TableProblem{file, "has a row of fewer than 10 fields", at[i]};
        ClassZeroRow row{};
        row.boreMm = Single(lines[i][0], file, at[i]);
        for (int k = 0; k < 9; ++k) row.values[k] = Single(lines[i][k + 1], file, at[i]);
        rows.push_back(row);
    }
    return rows;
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

// The solver's view of the screens during a search: the data screen is written as on any run,
// but a candidate's message boxes are not shown: the first one is kept as the candidate's reason
// for the summary, a question is answered No (the candidate is given up), and the load screen's
// boxes are never rewritten (the search keeps the loads as typed).
class CandidateUi final : public SolverUi {
public:
    explicit CandidateUi(SolverUi& screens) : screens_(screens) {}

    int MsgBox(const std::string& prompt, int buttons, const std::string& title) override {
        const bool question = (buttons & 7) == msgbox::YesNo || (buttons & 7) == msgbox::YesNoCancel;
        if (reason.empty()) reason = question ? title : prompt;
        return question ? msgbox::No : msgbox::Ok;
    }
    void SetDataFormText(DataFormBox box, const std::string& text) override { screens_.SetDataFormText(box, text); }
    void SetDataFormVisible(DataFormControl control, bool visible) override {
        screens_.SetDataFormVisible(control, visible);
    }
    void FillSolverResultBoxes() override { screens_.FillSolverResultBoxes(); }
    void SetLoadInputText(LoadInputBox, const std::string&) override {}

    std::string reason;  // the first message of the current candidate's run

private:
    SolverUi& screens_;
};

// The search proper; table problems, the row limit and the user's stop end it.
class Search {
public:
    Search(State& state, SolverUi& solverUi, const std::function<bool()>& stopRequested)
        : s_(state), ui_(solverUi), stopRequested_(stopRequested) {}

    SearchOutcome Run();
    std::vector<std::string> leftOut;  // part numbers left out, with the reason
    bool cut = false;                  // more bearings fit than the table holds

private:
    void ScanTable(const CrossSection& cs);
    bool Fits(float boreIn, float odIn, float w) const;
    void Candidate(const std::vector<std::string>& f, const std::string& file, float w);

    State& s_;
    CandidateUi ui_;
    const std::function<bool()>& stopRequested_;
    std::vector<ClassZeroRow> classZero_;
    double capacityPercent_ = 0;  // kept from the previous candidate when a life is 0
    SearchOutcome out_;
};

SearchOutcome Search::Run() {
    const std::string& family = s_.style.styleFamily;
    if (family == "X" || family == "A") s_.bearing.solverContactAngleDeg = 30.0f;
    ReadSpeedCoefficients(s_, family);
    if (family != "A") classZero_ = ReadClassZeroTable(s_);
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
    std::vector<int> at;
    const auto lines = ReadTable(s_, file, &at);
    if (lines.size() < 2 || lines[1].empty()) throw TableProblem{file, "has no header rows"};
    // A table cut after its header rows would lose its bearings without a word.
    if (lines.size() == 2) throw TableProblem{file, "lists no bearings after its header rows"};
    s_.bearing.ballDiameterIn = cs.ballDiameterIn;
    s_.bearing.grooveRadiusIn = cs.grooveRadiusIn;
    const float widthMm = Single(lines[1][0], file, at[1]);
    if (!(widthMm > 0))
        throw TableProblem{file, "gives a bearing width of " + lines[1][0] + " mm, which is not above 0",
                           at[1]};
    const float w = static_cast<float>(widthMm / 25.4);
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const auto& f = lines[i];
        const int line = at[i];
        if (f.size() < 10) throw TableProblem{file, "has a row of fewer than 10 fields", line};
        // Every row is checked before its values reach the bearing record, so a damaged one stops
        // the search at its line instead of listing (or hiding) a bearing that is not there.
        auto damaged = [&](const std::string& what) {
            return TableProblem{file, "gives " + f[0] + " " + what, line};
        };
        // A whole-number field as the record holds it (halves to even); -1 when no 16-bit whole
        // number can hold it.
        auto whole = [&](const std::string& field) {
            const double v = Number(field, file, line);
            return std::fabs(v) < 32767.5 ? static_cast<int>(rt::CInt(v)) : -1;
        };
        const double availability = Number(f[1], file, line);
        if (!(std::fabs(availability) < 32767.5))
            throw damaged("an availability code of " + f[1] + ", which is out of range");
        const float boreMm = Single(f[2], file, line);
        const float odMm = Single(f[3], file, line);
        if (!(boreMm > 0)) throw damaged("a bore of " + f[2] + " mm, which is not above 0");
        if (!(odMm > boreMm))
            throw damaged("an outer diameter of " + f[3] + " mm, which is not above its bore");
        const int sizeIndex = whole(f[8]);
        if (sizeIndex < 1 || sizeIndex > 4) throw damaged("a speed size index outside 1 to 4");
        const float boreIn = static_cast<float>(static_cast<double>(boreMm) / 25.4);
        const float odIn = static_cast<float>(static_cast<double>(odMm) / 25.4);
        const float pitchIn = static_cast<float>((static_cast<double>(odIn) + boreIn) / 2);
        // No more balls than fit side by side around the pitch circle.
        const int balls = whole(f[9]);
        const double room = std::min(std::floor(std::numbers::pi * pitchIn / cs.ballDiameterIn), 32767.0);
        if (balls < 1 || balls > room)
            throw damaged("a ball count of " + f[9] + ", where 1 to " +
                          std::to_string(static_cast<int>(room)) + " balls fit");
        BearingRecord& b = s_.bearing;
        b.availabilityCode = rt::CInt(availability);
        b.nominalBoreMm = boreMm;
        b.speedSizeIndex = static_cast<std::int16_t>(sizeIndex);
        b.boreIn = boreIn;
        b.outerDiameterIn = odIn;
        b.pitchDiameterIn = pitchIn;
        b.ballCount = static_cast<std::int16_t>(balls);
        if (!Fits(b.boreIn, b.outerDiameterIn, w)) continue;
        if (s_.search.resultRowCount > SearchResultList::kRows) {
            cut = true;
            return;
        }
        if (stopRequested_ && stopRequested_()) throw StopRequested{};
        Candidate(f, file, w);
    }
}

void Search::Candidate(const std::vector<std::string>& f, const std::string& /*file*/, float w) {
    State& s = s_;
    BearingRecord& b = s.bearing;
    const UnitSettings& u = s.units;
    const std::string& family = s.style.styleFamily;
    const std::string& title = s.style.styleTitle;
    const int r = s.search.resultRowCount;
    std::array<std::string, SearchResultList::kColumns + 1> row;

    // Part number, row spacing and height.
    float spacing = 0;
    std::string solverPart = f[0];
    if (family == "A") {
        const bool spacers = EndsWith(title, "SPACERS");
        const bool back = rt::Left(title, 4) == "BACK";
        std::string set = rt::Left(f[0], 6) + (back ? "BR0A" : "FR0A");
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
        row[1] = f[0];
        row[7] = rt::Format(w * u.factorLength, u.formatLength);
        b.momentArmDiameterIn = b.pitchDiameterIn;
    }
    row[5] = rt::Format(b.boreIn * u.factorLength, u.formatLength);
    row[6] = rt::Format(b.outerDiameterIn * u.factorLength, u.formatLength);
    row[8] = AvailabilityText(b.availabilityCode);

    // Clearance handed to the solver.
    if (family == "A") {
        b.solverClearanceIn = 0.0005f / 2;
    } else {
        const ClassZeroRow* match = nullptr;
        for (const ClassZeroRow& c : classZero_)
            if (static_cast<float>(c.boreMm / 25.4) == b.boreIn) {
                match = &c;
                break;
            }
        if (match == nullptr) {
            leftOut.push_back(f[0] + " (no class 0 tolerances for its bore in cls0.csv)");
            return;
        }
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
        const std::string why = !ui_.reason.empty()                           ? ui_.reason
                                : status.outcome == SolverOutcome::Abandoned ? "solver run abandoned"
                                                                              : "no equilibrium under these loads";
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
    row[4] = rt::PrintText(static_cast<float>(rt::Int(life.l10LifeHours)));

    s.search.searchResults[r] = row;
    const bool overSpeed = rt::Val(row[2]) < l.speedRpm;
    out_.listRows.push_back(SearchListRow(s, r, overSpeed ? kOverSpeedMark : ""));
    ++s.search.resultRowCount;
}

// Loads the solver would have to take a fractional power of, or a radial-contact search without
// any loaded ball: the load to name, or nothing.
std::optional<std::string> RefusedLoad(const State& s) {
    const std::string& family = s.style.styleFamily;
    if (family == "C" && s.loads.radialLoad < 0) return "Radial Load must not be negative for radial contact bearings";
    if (family == "C" && s.loads.radialLoad == 0) return "Radial Load must be entered for radial contact bearings";
    if ((family == "X" || family == "A") && s.loads.axialLoad < 0)
        return "Axial Load must not be negative for " + s.style.styleTitle + " bearings";
    // A load whose pound or inch-pound value a single-precision number cannot hold.
    const UnitSettings& u = s.units;
    const std::array<std::pair<const char*, double>, 3> internal{{
        {"Radial Load", static_cast<double>(u.factorForce) * s.loads.radialLoad},
        {"Axial Load", static_cast<double>(u.factorForce) * s.loads.axialLoad},
        {"Moment Load", static_cast<double>(u.factorMoment) * s.loads.momentLoad},
    }};
    for (const auto& [name, value] : internal)
        if (!(std::fabs(value) <= FLT_MAX)) return std::string(name) + " is too large to be searched with";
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

}  // namespace

float SpeedFactorOf(double p) {
    return p <= 20 ? 1.0f : p <= 150 ? static_cast<float>(1.1 - 0.006 * p) : 0.2f;
}

std::string SearchListRow(const State& state, int row, const std::string& overSpeedMark) {
    const auto& cells = state.search.searchResults[row];
    auto sci = [](const std::string& cell) { return rt::Format(rt::CSngValue(rt::Val(cell)), "0.00E+00"); };
    std::string text = cells[1] + "    " + sci(cells[3]) + " revs.    ";
    if (state.loads.speedRpm > 0) text += sci(cells[4]) + " hrs.    ";
    return text + "STOCK - " + cells[8] + (state.loads.speedRpm > 0 ? overSpeedMark : "");
}

std::vector<std::string> RelistSearchResults(const State& state) {
    std::vector<std::string> rows;
    // A row keeps its over-speed mark wherever the sort puts it, as the printout and the saved
    // report mark it.
    for (int r = 1; r < state.search.resultRowCount; ++r)
        rows.push_back(SearchListRow(
            state, r, rt::Val(state.search.searchResults[r][2]) < state.loads.speedRpm ? kOverSpeedMark : ""));
    return rows;
}

SearchOutcome RunCatalogueSearch(State& state, SolverUi& solverUi, MessagePort& messages,
                                 const std::function<bool()>& stopRequested) {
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
    state.loads.hasLoadCase = -1;
    state.search.resultRowCount = 1;
    const BearingRecord kept = state.bearing;
    Search search(state, solverUi, stopRequested);
    SearchOutcome out;
    auto endEarly = [&] {
        state.bearing = kept;
        state.files.Close(kTableFile);
        state.solverOut.isSolverAborted = 0;
        state.search.resultRowCount = 1;
    };
    try {
        out = search.Run();
    } catch (const TableProblem& p) {
        endEarly();
        const std::string where = p.line > 0 ? ", line " + std::to_string(p.line) + "," : "";
        messages.MsgBox(
            "The catalogue table \"" + p.file + "\"" + where + " " + p.what + ". The search has stopped.",
            msgbox::OkOnly + msgbox::Critical, "Catalogue table error");
        return {SearchStatus::TableError, {}};
    } catch (const SpeedTooLow&) {
        endEarly();
        messages.MsgBox("At a speed of " + rt::Trim(rt::PrintText(state.loads.speedRpm)) +
                            " RPM the L10 lives cannot be given in hours: the speed is too low. Please enter a "
                            "higher speed.",
                        msgbox::OkOnly + msgbox::Critical, "Please correct Speed");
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
    state.bearing = kept;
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
}

}  // namespace tmm::selection
