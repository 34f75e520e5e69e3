// Sweeps the shipped catalogue: every n-th candidate part number (material, bore of every
// dimension table, style, separator, precision class, fit-up letter) through the part-number
// processor with its data sheet, then the solver driver of its style on the bearing found. Prints
// one line per part number: the outcome, a hash of each sheet file, the stored ratings' bits and
// a hash of every ball load's bits. Two builds agree on every result when their outputs are equal:
//   tmm_catalogue_sweep [step] [first] > sweep.txt
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/part_number_processor.h"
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

// Folds each byte into h by exclusive-or, then multiplication, wrapping modulo 2^64; passing a
// result back in as h continues over more data, so the order of the pieces changes the result, and
// zero bytes return h unchanged.
std::uint64_t Hash(std::uint64_t h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

std::uint64_t FileHash(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file hashes to 0; since the sheet files are removed before each candidate, 0 marks
    // a sheet that was not written.
    if (!in) return 0;
    // Read in binary, so every byte is hashed as stored, line endings included.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Hash(1469598103934665603ull, bytes.data(), bytes.size());
}

std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }

// Lists candidates by section, family, material, bore, style, separator, precision and fit-up; a C
// table with B bores gives 3×B×1×5×5×27 = 2025·B numbers.
std::vector<std::string> Candidates(const fs::path& tables) {
    std::vector<std::string> out;
    const std::string fitups = " ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (const char* section : {"08", "13", "20"}) {
        for (const char* family : {"C", "X", "A"}) {
            // Drops a leading zero for the table's file name: "08" with family C reads "8-C.csv",
            // and "13" reads "13-C.csv".
            const std::string sectionNumber = section[0] == '0' ? section + 1 : section;
            const auto bores = Bores(tables / (sectionNumber + "-" + family + ".csv"));
            // Family A takes five styles and its own separators; C and X use the family letter as
            // their only style.
            const std::string styles = family[0] == 'A' ? "ABFTU" : family;
            const std::string separators = family[0] == 'A' ? "RPMWF" : "PMWFS";
            for (char material : std::string("KSN"))
                for (const auto& bore : bores)
                    for (char style : styles)
                        for (char separator : separators)
                            for (char precision : std::string("01246"))
                                for (char fitup : fitups) {
                                    // Material K, bore "100", section "13", style C, separator P
                                    // and precision 0 give "K10013CP0".
                                    std::string pn = std::string(1, material) + bore + section + style +
                                                     separator + precision;
                                    // The blank fit-up leaves the stem bare, so each stem appears
                                    // once alone and once with each of the 26 letters.
                                    if (fitup != ' ') pn += fitup;
                                    out.push_back(pn);
                                }
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    // Every step-th candidate is taken, starting at index first; the defaults are 97 and 0.
    const long step = argc > 1 ? std::atol(argv[1]) : 97;
    const long first = argc > 2 ? std::atol(argv[2]) : 0;
    const fs::path root = fs::temp_directory_path() / ("tmm_sweep_" + std::to_string(std::random_device{}()));
    fs::create_directories(root);
    fs::copy(fs::path(TMM_CONTENT_DIR), root, fs::copy_options::recursive);
    const auto candidates = Candidates(root / "Data Tables");
    {
        // The sheet prints the date and time: a clock that stands still keeps the files comparable.
        const rt::FixedClock clock(rt::DateTime{2026, 1, 5, 13, 5, 9, 0});
        State state{rt::InstallFolder(root), &clock};
        ApplyUnitSystem(state.units, "US");
        for (std::size_t i = static_cast<std::size_t>(first); i < candidates.size();
             i += static_cast<std::size_t>(step)) {
            SilentProcessorUi ui;
            // Cleared so that no field of the previous candidate's bearing reaches this one.
            state.bearing = BearingRecord{};
            state.bearing.partNumber = candidates[i];
            // The processor gets a copy, so the printed candidate stays as listed.
            std::string pn = candidates[i];
            // Removed first, so a candidate that writes no sheet hashes to 0 rather than to the
            // previous candidate's files.
            fs::remove(root / "DATA.RTF");
            fs::remove(root / "CONDENSED.DAT");
            std::ostringstream line;
            line << candidates[i] << ' ';
            try {
                // A run-time error still yields a line: its number is printed, followed by the
                // same fields as for any other outcome.
                catalogue::ProcessPartNumber(state, ui, pn);
            } catch (const rt::RuntimeError& e) {
                line << "error" << e.number() << ' ';
            }
            const auto& b = state.bearing;
            // Hashes and bits go out in hex, and decimal is restored for the counts that follow.
            line << ui.boxes << ' ' << std::hex << FileHash(root / "DATA.RTF") << ' '
                 << FileHash(root / "CONDENSED.DAT") << ' ' << Bits(b.dynRadialRatingLbf) << ' '
                 << Bits(b.dynAxialRatingLbf) << ' ' << Bits(b.dynMomentRatingInLbf) << ' '
                 << Bits(b.staticRadialRatingLbf) << ' ' << Bits(b.pitchDiameterIn) << std::dec;
            // The solver runs only on a bearing accepted without a box and with balls.
            if (ui.boxes == 0 && b.ballCount > 0) {
                // The solver on the bearing found: a load in proportion to its rating, and one
                // far beyond it with the moment reversed (unloaded balls, failures).
                for (const float scale : {0.1f, -3.0f}) {
                    SilentSolverUi sui;
                    std::string part = pn;
                    float pitch = b.pitchDiameterIn, ball = b.ballDiameterIn, groove = b.grooveRadiusIn;
                    // Styles B and F get the ball diameter as their spacing; all other styles get
                    // none.
                    float spacing = b.styleLetter == "B" || b.styleLetter == "F" ? ball : 0;
                    // C and X take a small positive clearance, and the other styles a negative
                    // one.
                    float clearance = b.styleLetter == "C" || b.styleLetter == "X" ? 0.0005f : -0.0002f;
                    // With a rating of 1000 lbf and a pitch of 4 in, scale 0.1 gives fr 100, fa 50
                    // and m 100; scale -3 gives 3000, 1500 and -3000.
                    float angle = 30, fr = b.dynRadialRatingLbf * std::fabs(scale), fa = fr / 2,
                          m = fr * pitch / 4 * (scale < 0 ? -1.0f : 1.0f);
                    float safety = 0, life = 0, torque = 0;
                    std::int16_t z = b.ballCount;
                    SolverStatus st{};
                    // Reset so that an abort left by the previous run does not carry into this
                    // one.
                    state.solverOut.isSolverAborted = 0;
                    // Other styles run no solver, and st keeps its value-initialised fields.
                    if (b.styleLetter == "C") {
                        st = SolveRadialBallLoads(state, sui, part, pitch, ball, z, groove, spacing, clearance, fr,
                                                  fa, m, safety, life, torque);
                    } else if (b.styleLetter == "X" || b.styleLetter == "B" || b.styleLetter == "F") {
                        st = SolveCombinedBallLoads(state, sui, part, pitch, ball, z, groove, spacing, clearance,
                                                    angle, fr, fa, m, safety, life, torque);
                    }
                    std::uint64_t h = 1469598103934665603ull;
                    const auto& out = state.solverOut;
                    // Indices are 1-based; both rows of every ball up to the array size go into
                    // one running hash, with loads and deformations as doubles, followed by the
                    // contact-angle text.
                    for (int j = 1; j <= out.perBallArraySize; ++j)
                        for (int k = 1; k <= 2; ++k) {
                            const double q = out.ballLoadsLbf(k, j), d = out.ballDeformationsIn(k, j);
                            h = Hash(h, &q, sizeof q);
                            h = Hash(h, &d, sizeof d);
                            h = Hash(h, out.ballContactAngleTexts(k, j).data(), out.ballContactAngleTexts(k, j).size());
                        }
                    const auto& c = state.contact;
                    // The contact constants follow in the same hash, in this fixed order.
                    for (float v : {c.innerContactConstant, c.outerContactConstant, c.innerEllipticE,
                                    c.outerEllipticE, c.innerEllipticityRatio, c.outerEllipticityRatio})
                        h = Hash(h, &v, sizeof v);
                    // Outcome, error number and iteration count print in decimal; the life, safety
                    // and torque bits and the hash print in hex.
                    line << " solver " << static_cast<int>(st.outcome) << ' ' << st.errorNumber << ' '
                         << out.iterationCount << ' ' << std::hex << Bits(life) << ' ' << Bits(safety) << ' '
                         << Bits(torque) << ' ' << h << std::dec;
                }
            }
            std::puts(line.str().c_str());
        }
    }
    fs::remove_all(root);
    // The count goes to stderr, so the output compared between builds holds only result lines.
    std::fprintf(stderr, "%zu candidates\n", candidates.size());
}
