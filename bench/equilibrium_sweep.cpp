// Sweeps every bearing and set of the shipped catalogue through the solver under a grid of radial,
// axial and moment loads, and checks each answer against the loads it must carry: the force and
// moment balance is worked out here from the solved ball loads and contact angles alone, not from
// the solver's own sums. Two roads:
//   - the load-life calculation of a part number (radial, four-point, back-to-back and face-to-face,
//     with the fit-ups the processor accepts), as the results screen runs it;
//   - the catalogue search's sets with spacers: back-to-back and face-to-face pairs with row
//     spacings from one width (no spacer) up to a 40 mm height less one width.
// Beside loads in fractions of each bearing's rating, both roads take light loads of 1e-8 to 1
// lbf, and the search's sets take long spacers too (heights of 4, 10 and 40 in). Every load case
// has an equilibrium (none is all zero). A run of 1e-4 lbf or more should be solved; a lighter one
// may be refused, where its life lies beyond a number, but only with a reason in words.
// Prints, for each arrangement, the runs, those solved and balanced, those solved but NOT balanced
// (an answer shown or listed with a wrong life), and those refused; the worst residual of any
// solved run; and every refusal's reason with its count, by the lightest load of its case. Exit
// status 1 when any solved run is not balanced, any run of 1e-4 lbf or more is refused, or any
// refusal's reason is not in words (a run-time error by number, or a message of the solver's).
//   tmm_equilibrium_sweep [bore step] [light [lightest [heaviest]]] > counts.txt
// With "light", only the light loads from the lightest to the heaviest are run (1e-8 to 1e-4 lbf
// unless given).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "catalogue/part_number_processor.h"
#include "loadlife/load_life.h"
#include "shared/state.h"
#include "solver/solver.h"
#include "solver/solver_ui.h"
#include "sweep_support.h"

namespace {

using namespace tmm;
using bench::Bores;
using bench::SilentProcessorUi;
namespace fs = std::filesystem;

constexpr double kBalanced = 1e-6;

// The largest residual of a solved run against the applied loads, relative to the load scale: the
// largest of the loads and of the ball loads (the moment's in-lbf against that times half the pitch
// diameter), with no absolute floor. A run balances its loads when this is within a millionth.
// rowOffset: the distance of a pair's rows' load lines (the clearance's half
// plus the spacing back to back, less it face to face); 0 for one bearing.
double RelativeResidual(const State& s, double fr, double fa, double m, double rowOffset) {
    const auto& o = s.solverOut;
    const int z = s.solverIn.ballCountRow1;
    const double dm = s.solverIn.solverPitchDiameterIn;
    const int rows = o.contactRowCount;
    double radial = 0, axial = 0, moment = 0, largest = 0;
    for (int j = 1; j <= z; ++j) {
        const double c = std::cos((j - 1) * 6.28318530718 / z);
        if (rows == 1) {
            radial += c * o.ballLoadsLbf(1, j);
            largest = std::max(largest, o.ballLoadsLbf(1, j));
            continue;
        }
        double a[2], r[2];
        for (int k = 0; k < 2; ++k) {
            a[k] = o.ballLoadsLbf(k + 1, j) * o.ballContactAngleSines(k + 1, j);
            r[k] = o.ballLoadsLbf(k + 1, j) * o.ballContactAngleCosines(k + 1, j);
            largest = std::max(largest, o.ballLoadsLbf(k + 1, j));
        }
        axial += a[0] - a[1];
        radial += c * (r[0] + r[1]);
        moment += c * ((a[0] - a[1]) * dm / 2 + (r[0] - r[1]) * rowOffset / 2);
    }
    const double scale = std::max({std::fabs(fr), std::fabs(fa), std::fabs(m) / (dm / 2), largest});
    if (!(scale > 0)) return INFINITY;  // nothing carried: no life can be shown
    const double force = scale, torque = scale * dm / 2;
    return std::max({std::fabs(radial - fr) / force, std::fabs(axial - fa) / force, std::fabs(moment - m) / torque});
}

// A load case in pounds and inch-pounds.
struct Loads {
    float fr, fa, m;
    std::string what;
    float light = 0;  // the light load of the case in lbf; 0 for a fraction of the rating
};

// The load cases of one bearing: fractions of its dynamic radial rating (the moment's over half
// the pitch diameter), then light loads of 1e-8 to 1 lbf alone and together (the moment's again
// over half the pitch diameter). Radial contact takes radial loads only. lightOnly: the light loads
// from `lightest` to `heaviest` alone.
float lightest = 1e-8f, heaviest = 1e-4f;
std::vector<Loads> LoadCases(float rating, float lever, bool radialOnly, bool lightOnly) {
    std::vector<Loads> cases;
    const float fractions[] = {0, 0.02f, 0.3f};
    const float moments[] = {0, 0.02f, -0.3f};
    for (float fr : lightOnly ? std::vector<float>{} : std::vector<float>(std::begin(fractions), std::end(fractions)))
        for (float fa : fractions)
            for (float mf : moments) {
                if (radialOnly && (fa != 0 || mf != 0)) continue;
                if (fr == 0 && fa == 0 && mf == 0) continue;
                cases.push_back({fr * rating, fa * rating, mf * rating * lever,
                                 std::to_string(fr) + " " + std::to_string(fa) + " " + std::to_string(mf)});
            }
    for (float light : {1e-8f, 1e-6f, 1e-4f, 0.001f, 0.01f, 0.1f, 1.0f}) {
        if (lightOnly && (light < lightest || light > heaviest)) continue;
        const float r[] = {light, 0, light, 0, light, light, 0, 0};
        const float a[] = {0, light, light, 0, light, 0, light, 0};
        const float m[] = {0, 0, 0, -light * lever, light * lever, -light * lever, light * lever, light * lever};
        for (int i = 0; i < 8; ++i) {
            if (radialOnly && (a[i] != 0 || m[i] != 0)) continue;
            char text[80];
            std::snprintf(text, sizeof text, "light %g lbf %g lbf %g in-lbf", r[i], a[i], m[i]);
            cases.push_back({r[i], a[i], m[i], text, light});
        }
    }
    return cases;
}

// Shows nothing, answers No, and keeps the first message (a question's title, as the search
// does): a refused run's reason.
struct NotingSolverUi final : SolverUi {
    std::string said;
    int MsgBox(const std::string& prompt, int buttons, const std::string& title) override {
        const bool question = (buttons & 7) == msgbox::YesNo || (buttons & 7) == msgbox::YesNoCancel;
        if (said.empty()) said = question ? title : prompt;
        return msgbox::No;
    }
    void SetDataFormText(DataFormBox, const std::string&) override {}
    void SetDataFormVisible(DataFormControl, bool) override {}
    void FillSolverResultBoxes() override {}
    void SetLoadInputText(LoadInputBox, const std::string&) override {}
};

struct Counts {
    long runs = 0, balanced = 0, unbalanced = 0, refused = 0;
    double worst = 0;
    std::string worstCase, firstRefused;
};

// A refusal's reason is in words unless it names a run-time error by number, or is a message of
// the solver's that is no reason (the unstable-configuration box, the question's title).
bool InWords(const std::string& reason) {
    return !reason.empty() && reason.find("run-time error") == std::string::npos &&
           reason.find("Unstable Bearing Configuration") == std::string::npos &&
           reason.find("Difficulty in solving") == std::string::npos;
}

// The refusals: by the case's light load ("rating" for a fraction of the rating) and reason.
std::map<std::string, std::map<std::string, long>> reasons;
long refusedAtAgreeingLoads = 0, refusedNotInWords = 0;

void Record(Counts& c, const Loads& l, bool solved, double residual, const std::string& what,
            const std::string& reason) {
    ++c.runs;
    if (!solved) {
        if (c.refused++ == 0) c.firstRefused = what + ": " + reason;
        if (std::getenv("TMM_SWEEP_REFUSED") != nullptr)
            std::fprintf(stderr, "refused %s: %s\n", what.c_str(), reason.c_str());
        char load[32];
        std::snprintf(load, sizeof load, "%g lbf", l.light);
        ++reasons[l.light == 0 ? std::string("rating") : std::string(load)][reason];
        if (l.light == 0 || l.light >= 1e-4f) ++refusedAtAgreeingLoads;
        if (!InWords(reason)) ++refusedNotInWords;
        return;
    }
    if (residual <= kBalanced) {
        ++c.balanced;
    } else {
        ++c.unbalanced;
        if (std::getenv("TMM_SWEEP_UNBALANCED") != nullptr)
            std::fprintf(stderr, "unbalanced %s: %.3g\n", what.c_str(), residual);
    }
    if (residual > c.worst) {
        c.worst = residual;
        c.worstCase = what;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const long boreStep = argc > 1 ? std::max(1L, std::atol(argv[1])) : 1;
    const bool lightOnly = argc > 2 && std::string(argv[2]) == "light";
    if (lightOnly && argc > 3) lightest = std::strtof(argv[3], nullptr);
    if (lightOnly && argc > 4) heaviest = std::strtof(argv[4], nullptr);
    const fs::path root = fs::temp_directory_path() / ("tmm_eqsweep_" + std::to_string(std::random_device{}()));
    fs::create_directories(root);
    fs::copy(fs::path(TMM_CONTENT_DIR), root, fs::copy_options::recursive);
    std::map<std::string, Counts> counts;
    {
        const rt::FixedClock clock(rt::DateTime{2026, 1, 5, 13, 5, 9, 0});
        State state{rt::InstallFolder(root), &clock};
        ApplyUnitSystem(state.units, "US");
        for (const char* section : {"08", "13", "20"}) {
            for (const char* family : {"C", "X", "A"}) {
                const std::string sectionNumber = section[0] == '0' ? section + 1 : section;
                const auto bores = Bores(root / "Data Tables" / (sectionNumber + "-" + family + ".csv"));
                const std::string styles = family[0] == 'A' ? "BF" : family;
                for (std::size_t i = 0; i < bores.size(); i += static_cast<std::size_t>(boreStep)) {
                    for (char style : styles) {
                        const std::string separator = family[0] == 'A' ? "R" : "P";
                        for (const char* fitup : {"", "A", "D", "G", "J", "M", "P", "S", "V", "Y", "Z"}) {
                            std::string pn = "K" + bores[i] + section + style + separator + "0" + fitup;
                            SilentProcessorUi pui;
                            state.bearing = BearingRecord{};
                            state.bearing.partNumber = pn;
                            try {
                                catalogue::ProcessPartNumber(state, pui, pn);
                            } catch (const rt::RuntimeError&) {
                                continue;
                            }
                            if (pui.boxes != 0 || state.bearing.ballCount <= 0) continue;
                            const BearingRecord bearing = state.bearing;
                            const float rating = bearing.dynRadialRatingLbf;
                            const float lever = bearing.pitchDiameterIn / 2;
                            // The part-number road: the load-life calculation as the results screen runs it.
                            for (const Loads& l : LoadCases(rating, lever, style == 'C', lightOnly)) {
                                state.bearing = bearing;
                                state.loads = LoadCase{};
                                state.loads.radialLoadLbf = l.fr;
                                state.loads.axialLoadLbf = l.fa;
                                state.loads.momentLoadInLbf = l.m;
                                NotingSolverUi sui;
                                const auto outcome = loadlife::RunLoadLifeCalculation(state, sui);
                                const bool solved = outcome == loadlife::LoadLifeOutcome::Solved;
                                const double pa = state.solverIn.pairAxialClearanceIn;
                                const double s = state.bearing.widthIn / 2;
                                const double offset = style == 'B' ? pa / 2 + s : style == 'F' ? pa / 2 - s : 0;
                                const double residual = solved ? RelativeResidual(state, l.fr, l.fa, l.m, offset) : 0;
                                Record(counts[std::string("part number ") + style], l, solved, residual,
                                       pn + " " + l.what, sui.said);
                            }
                            if (style == 'C' || style == 'X' || std::string(fitup) != "A") continue;
                            // The search's sets with spacers (fit-up A, as the search names them): one width is half the pair's.
                            const float width = bearing.widthIn / 2;
                            const float tallest = 40 / 25.4f;
                            std::vector<float> spacings;
                            for (int step = 0; step <= 8; ++step)
                                spacings.push_back(width + (tallest - 2 * width) * static_cast<float>(step) / 8);
                            // Long spacers: sets 4, 10 and 40 in high.
                            for (float height : {4.0f, 10.0f, 40.0f}) spacings.push_back(height - width);
                            for (const float spacing : spacings) {
                                for (const Loads& l : LoadCases(rating, lever, false, lightOnly)) {
                                    state.bearing = bearing;
                                    state.solverOut.isSolverAborted = 0;
                                    std::string part = pn.substr(0, 10);
                                    float pitch = bearing.pitchDiameterIn, ball = bearing.ballDiameterIn;
                                    float groove = bearing.grooveRadiusIn, spacingArg = spacing;
                                    float clearance = 0.0005f / 2, angle = 30;
                                    float r = l.fr, a = l.fa, m = l.m;
                                    float safety = 0, life = 0, torque = 0;
                                    std::int16_t z = bearing.ballCount;
                                    NotingSolverUi sui;
                                    const SolverStatus st = SolveCombinedBallLoads(state, sui, part, pitch, ball, z, groove,
                                                                                   spacingArg, clearance, angle, r, a, m,
                                                                                   safety, life, torque);
                                    const double offset =
                                        style == 'B' ? clearance / 2.0 + spacing : clearance / 2.0 - spacing;
                                    const double residual =
                                        st.solved() ? RelativeResidual(state, l.fr, l.fa, l.m, offset) : 0;
                                    // The reason as the search gives it: the solver's message, else the status's.
                                    const std::string why = !sui.said.empty() ? sui.said
                                                            : st.outcome == SolverOutcome::Abandoned
                                                                ? "solver run abandoned"
                                                                : FailureReason(st);
                                    Record(counts[std::string("search set with spacers ") + style], l, st.solved(),
                                           residual, pn + " s=" + std::to_string(spacing) + " " + l.what, why);
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    fs::remove_all(root);
    long unbalanced = 0, refused = 0;
    std::printf("%-28s %8s %9s %11s %8s  %s\n", "arrangement", "runs", "balanced", "UNBALANCED", "refused",
                "worst relative residual of a solved run");
    for (const auto& [name, c] : counts) {
        std::printf("%-28s %8ld %9ld %11ld %8ld  %.3g %s\n", name.c_str(), c.runs, c.balanced, c.unbalanced,
                    c.refused, c.worst, c.worstCase.c_str());
        unbalanced += c.unbalanced;
        refused += c.refused;
        if (!c.firstRefused.empty()) std::printf("%-28s first refused: %s\n", "", c.firstRefused.c_str());
    }
    std::printf("solved but not balanced: %ld\nrefused: %ld\n", unbalanced, refused);
    std::printf("refusals by load and reason:\n");
    for (const auto& [load, byReason] : reasons)
        for (const auto& [reason, n] : byReason)
            std::printf("  %-10s %8ld  %s%s\n", load.c_str(), n, reason.c_str(), InWords(reason) ? "" : "  (NOT IN WORDS)");
    std::printf("refused at 1e-4 lbf or more: %ld\nrefused without a reason in words: %ld\n", refusedAtAgreeingLoads,
                refusedNotInWords);
    return unbalanced == 0 && refusedAtAgreeingLoads == 0 && refusedNotInWords == 0 ? 0 : 1;
}
