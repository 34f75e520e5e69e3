// Sweeps every bearing and set of the shipped catalogue through the solver under a grid of radial,
// axial and moment loads, and checks each answer against the loads it must carry: the force and
// moment balance is worked out here from the solved ball loads and contact angles alone, not from
// the solver's own sums. Two roads:
//   - the load-life calculation of a part number (radial, four-point, back-to-back and face-to-face,
//     with the fit-ups the processor accepts), as the results screen runs it;
//   - the catalogue search's sets with spacers: back-to-back and face-to-face pairs with row
//     spacings from one width (no spacer) up to a 40 mm height less one width.
// Beside loads in fractions of each bearing's rating, both roads take light loads of 0.001 to 1
// lbf, and the search's sets take long spacers too (heights of 4, 10 and 40 in). Every load case
// has an equilibrium (none is all zero), so every run should be solved.
// Prints, for each arrangement, the runs, those solved and balanced, those solved but NOT balanced
// (an answer shown or listed with a wrong life), and those refused; and the worst residual of any
// solved run. Exit status 1 when any solved run is not balanced or any run is refused.
//   tmm_equilibrium_sweep [bore step] > counts.txt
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
using bench::SilentSolverUi;
namespace fs = std::filesystem;

constexpr double kBalanced = 1e-6;

// The largest residual of a solved run against the applied loads, relative to the larger of the
// loads and the largest ball load (the moment's in-lbf against that times half the pitch diameter)
// or, where that is less, to the solver's own absolute bound over a millionth: 1e-8 lbf and in-lbf
// for the combined-load solver, 1e-6 lbf for the radial one. A run balances its loads when this is
// within a millionth. rowOffset: the distance of a pair's rows' load lines (the clearance's half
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
    const double floor = (rows == 1 ? 1e-6 : 1e-8) / kBalanced;
    const double scale = std::max({std::fabs(fr), std::fabs(fa), std::fabs(m) / (dm / 2), largest});
    const double force = std::max(floor, scale), torque = std::max(floor, scale * dm / 2);
    return std::max({std::fabs(radial - fr) / force, std::fabs(axial - fa) / force, std::fabs(moment - m) / torque});
}

// A load case in pounds and inch-pounds.
struct Loads {
    float fr, fa, m;
    std::string what;
};

// The load cases of one bearing: fractions of its dynamic radial rating (the moment's over half
// the pitch diameter), then light loads of 0.001 to 1 lbf alone and together (the moment's again
// over half the pitch diameter). Radial contact takes radial loads only.
std::vector<Loads> LoadCases(float rating, float lever, bool radialOnly) {
    std::vector<Loads> cases;
    const float fractions[] = {0, 0.02f, 0.3f};
    const float moments[] = {0, 0.02f, -0.3f};
    for (float fr : fractions)
        for (float fa : fractions)
            for (float mf : moments) {
                if (radialOnly && (fa != 0 || mf != 0)) continue;
                if (fr == 0 && fa == 0 && mf == 0) continue;
                cases.push_back({fr * rating, fa * rating, mf * rating * lever,
                                 std::to_string(fr) + " " + std::to_string(fa) + " " + std::to_string(mf)});
            }
    for (float light : {0.001f, 0.01f, 0.1f, 1.0f}) {
        const float r[] = {light, 0, light, 0, light};
        const float a[] = {0, light, light, 0, light};
        const float m[] = {0, 0, 0, -light * lever, light * lever};
        for (int i = 0; i < 5; ++i) {
            if (radialOnly && (a[i] != 0 || m[i] != 0)) continue;
            cases.push_back({r[i], a[i], m[i],
                             "light " + std::to_string(r[i]) + " lbf " + std::to_string(a[i]) + " lbf " +
                                 std::to_string(m[i]) + " in-lbf"});
        }
    }
    return cases;
}

// Shows nothing, answers No, and keeps the last message: a refused run's reason.
struct NotingSolverUi final : SolverUi {
    std::string said;
    int MsgBox(const std::string& prompt, int, const std::string&) override {
        said = prompt;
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

void Record(Counts& c, bool solved, double residual, const std::string& what) {
    ++c.runs;
    if (!solved) {
        if (c.refused++ == 0) c.firstRefused = what;
        if (std::getenv("TMM_SWEEP_REFUSED") != nullptr) std::fprintf(stderr, "refused %s\n", what.c_str());
        return;
    }
    if (residual <= kBalanced) {
        ++c.balanced;
    } else {
        ++c.unbalanced;
    }
    if (residual > c.worst) {
        c.worst = residual;
        c.worstCase = what;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const long boreStep = argc > 1 ? std::max(1L, std::atol(argv[1])) : 1;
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
                            for (const Loads& l : LoadCases(rating, lever, style == 'C')) {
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
                                Record(counts[std::string("part number ") + style], solved, residual,
                                       pn + " " + l.what + (solved ? "" : ": " + sui.said));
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
                                for (const Loads& l : LoadCases(rating, lever, false)) {
                                    state.bearing = bearing;
                                    state.solverOut.isSolverAborted = 0;
                                    std::string part = pn.substr(0, 10);
                                    float pitch = bearing.pitchDiameterIn, ball = bearing.ballDiameterIn;
                                    float groove = bearing.grooveRadiusIn, spacingArg = spacing;
                                    float clearance = 0.0005f / 2, angle = 30;
                                    float r = l.fr, a = l.fa, m = l.m;
                                    float safety = 0, life = 0, torque = 0;
                                    std::int16_t z = bearing.ballCount;
                                    SilentSolverUi sui;
                                    const SolverStatus st = SolveCombinedBallLoads(state, sui, part, pitch, ball, z, groove,
                                                                                   spacingArg, clearance, angle, r, a, m,
                                                                                   safety, life, torque);
                                    const double offset =
                                        style == 'B' ? clearance / 2.0 + spacing : clearance / 2.0 - spacing;
                                    const double residual =
                                        st.solved() ? RelativeResidual(state, l.fr, l.fa, l.m, offset) : 0;
                                    Record(counts[std::string("search set with spacers ") + style], st.solved(),
                                           residual,
                                           pn + " s=" + std::to_string(spacing) + " " + l.what +
                                               (st.solved() ? "" : ": " + FailureReason(st)));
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
    return unbalanced == 0 && refused == 0 ? 0 : 1;
}
