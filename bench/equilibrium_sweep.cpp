// Sweeps every bearing and set of the shipped catalogue through the solver under a grid of radial,
// axial and moment loads, and checks each answer against the loads it must carry: the force and
// moment balance is worked out here from the solved ball loads and contact angles alone, not from
// the solver's own sums. Two roads:
//   - the load-life calculation of a part number (radial, four-point, back-to-back and face-to-face,
//     with the fit-ups the processor accepts), as the results screen runs it;
//   - the catalogue search's sets with spacers: back-to-back and face-to-face pairs with row
//     spacings from one width (no spacer) up to a 40 mm height less one width.
// Prints, for each arrangement, the runs, those solved and balanced, those solved but NOT balanced
// (an answer shown or listed with a wrong life), and those refused; and the worst residual of any
// solved run. Exit status 1 when any solved run is not balanced.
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

// The largest residual of a solved run against the applied loads, relative to the larger of the
// loads and the largest ball load. rowOffset: the distance of a pair's rows' load lines (the
// clearance's half plus the spacing back to back, less it face to face); 0 for one bearing.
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
    const double worst =
        std::max({std::fabs(radial - fr), std::fabs(axial - fa), std::fabs(moment - m) / (dm / 2)});
    return scale > 0 ? worst / scale : worst;
}

struct Counts {
    long runs = 0, balanced = 0, unbalanced = 0, refused = 0;
    double worst = 0;
    std::string worstCase;
};

constexpr double kBalanced = 1e-6;

void Record(Counts& c, bool solved, double residual, const std::string& what) {
    ++c.runs;
    if (!solved) {
        ++c.refused;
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
        // Load fractions of the dynamic radial rating; the moment's over half the pitch diameter.
        const float fractions[] = {0, 0.02f, 0.3f};
        const float moments[] = {0, 0.02f, -0.3f};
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
                            for (float fr : fractions)
                                for (float fa : fractions)
                                    for (float mf : moments) {
                                        if (style == 'C' && (fa != 0 || mf != 0)) continue;
                                        if (fr == 0 && fa == 0 && mf == 0) continue;
                                        state.bearing = bearing;
                                        state.loads = LoadCase{};
                                        state.loads.radialLoadLbf = fr * rating;
                                        state.loads.axialLoadLbf = fa * rating;
                                        state.loads.momentLoadInLbf = mf * rating * lever;
                                        SilentSolverUi sui;
                                        const auto outcome = loadlife::RunLoadLifeCalculation(state, sui);
                                        const bool solved = outcome == loadlife::LoadLifeOutcome::Solved;
                                        const double pa = state.solverIn.pairAxialClearanceIn;
                                        const double s = state.bearing.widthIn / 2;
                                        const double offset = style == 'B' ? pa / 2 + s : style == 'F' ? pa / 2 - s : 0;
                                        const double residual =
                                            solved ? RelativeResidual(state, state.loads.radialLoadLbf,
                                                                      state.loads.axialLoadLbf,
                                                                      state.loads.momentLoadInLbf, offset)
                                                   : 0;
                                        Record(counts[std::string("part number ") + style], solved, residual,
                                               pn + " " + std::to_string(fr) + " " + std::to_string(fa) + " " +
                                                   std::to_string(mf));
                                    }
                            if (style == 'C' || style == 'X' || std::string(fitup) != "A") continue;
                            // The search's sets with spacers (fit-up A, as the search names them): one width is half the pair's.
                            const float width = bearing.widthIn / 2;
                            const float tallest = 40 / 25.4f;
                            for (int step = 0; step <= 8; ++step) {
                                const float spacing = width + (tallest - 2 * width) * static_cast<float>(step) / 8;
                                for (float fr : fractions)
                                    for (float fa : fractions)
                                        for (float mf : moments) {
                                            if (fr == 0 && fa == 0 && mf == 0) continue;
                                            state.bearing = bearing;
                                            state.solverOut.isSolverAborted = 0;
                                            std::string part = pn.substr(0, 10);
                                            float pitch = bearing.pitchDiameterIn, ball = bearing.ballDiameterIn;
                                            float groove = bearing.grooveRadiusIn, spacingArg = spacing;
                                            float clearance = 0.0005f / 2, angle = 30;
                                            float r = fr * rating, a = fa * rating, m = mf * rating * lever;
                                            float safety = 0, life = 0, torque = 0;
                                            std::int16_t z = bearing.ballCount;
                                            SilentSolverUi sui;
                                            const SolverStatus st =
                                                SolveCombinedBallLoads(state, sui, part, pitch, ball, z, groove,
                                                                       spacingArg, clearance, angle, r, a, m, safety,
                                                                       life, torque);
                                            const double offset = style == 'B' ? clearance / 2.0 + spacing
                                                                               : clearance / 2.0 - spacing;
                                            const double residual =
                                                st.solved() ? RelativeResidual(state, fr * rating, fa * rating,
                                                                               mf * rating * lever, offset)
                                                            : 0;
                                            Record(counts[std::string("search set with spacers ") + style],
                                                   st.solved(), residual,
                                                   pn + " s=" + std::to_string(spacing) + " " + std::to_string(fr) +
                                                       " " + std::to_string(fa) + " " + std::to_string(mf));
                                        }
                            }
                        }
                    }
                }
            }
        }
    }
    fs::remove_all(root);
    long unbalanced = 0;
    std::printf("%-28s %8s %9s %11s %8s  %s\n", "arrangement", "runs", "balanced", "UNBALANCED", "refused",
                "worst relative residual of a solved run");
    for (const auto& [name, c] : counts) {
        std::printf("%-28s %8ld %9ld %11ld %8ld  %.3g %s\n", name.c_str(), c.runs, c.balanced, c.unbalanced,
                    c.refused, c.worst, c.worstCase.c_str());
        unbalanced += c.unbalanced;
    }
    std::printf("solved but not balanced: %ld\n", unbalanced);
    return unbalanced == 0 ? 0 : 1;
}
