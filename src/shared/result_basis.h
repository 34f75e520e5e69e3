#pragma once
// What a result was computed from, kept beside the result, and the one test of whether it is still
// current. A computation records the inputs it read (RecordBasis) when it ends, solved or not; a
// window, printout or save asks WhyNotCurrent before it shows, prints or saves the result, and
// shows none of it when the answer is not Current, saying NotCurrentText in one message.
//
// The test compares the recorded values with the values in force, so it needs no help from the
// code that changes an input: another part number, the same part number processed into another
// record, a change of units (for a result held in display units), another load case or speed,
// other entries of the window's own, and a run that did not succeed all read as not current.
#include <string>
#include <string_view>

namespace tmm {

struct State;

// The inputs in force a result may depend on; a computation names those it read.
namespace basis {
inline constexpr unsigned kBearing = 1;  // the part number and the record it was processed into
inline constexpr unsigned kUnits = 2;    // the unit system (results held in display units)
inline constexpr unsigned kLoads = 4;    // the load case: radial, axial, moment load and speed
}  // namespace basis

struct ResultBasis {
    bool recorded = false;   // false until the computation has run once
    bool succeeded = false;  // the run gave a result
    std::string failure;     // why it gave none, in the words said to the user (empty when it did)
    // It gave none because the user stopped it: asked again, the same inputs run again. A failure
    // that the same inputs must repeat (a refusal, no balance) is kept and only said again.
    bool stopped = false;
    unsigned inputs = 0;     // basis::k... flags
    std::string partNumber;
    std::string bearingRecord;  // the processed record's values, as text
    std::string unitSystem;
    float radialLoadLbf = 0;
    float axialLoadLbf = 0;
    float momentLoadInLbf = 0;
    float speedRpm = 0;
    double enteredSpeed = 0;  // as entered: a speed single precision holds as 0 is not no speed
    std::string entries;  // the computing window's own entries, as text (empty when it has none)
};

// The basis of a computation made now: the named inputs as they stand in `state`, and `entries`.
ResultBasis RecordBasis(const State& state, unsigned inputs, bool succeeded, std::string entries = {});

enum class Currency {
    Current,
    NoResult,      // nothing was computed yet (or the result was cleared)
    NoBearing,     // the result was of a bearing and no part number is current now
    OtherBearing,  // another part number is current
    Reprocessed,   // the same part number, its record changed since (processed again, or edited)
    NotSucceeded,  // the last run of these inputs gave no result
    OtherUnits,    // the units have changed since
    OtherLoads,    // the load case or speed has changed since
    OtherEntries,  // the window's own entries have changed since
};

// The one test: whether `result` belongs to the inputs in force in `state` and to `entries` (the
// computing window's entries as they stand now, in the text it recorded them in).
Currency WhyNotCurrent(const ResultBasis& result, const State& state, std::string_view entries = {});
inline bool IsCurrent(const ResultBasis& result, const State& state, std::string_view entries = {}) {
    return WhyNotCurrent(result, state, entries) == Currency::Current;
}

// How a window names its result and tells the user what to do about it, for NotCurrentText.
struct ResultName {
    std::string what;    // "load-life calculation"
    std::string remedy;  // "please calculate its life first"
};

// The one message that says why nothing is shown (empty when the result is current), e.g.
// "This window showed the last load-life calculation, which was of K18513XP0. There is none of
// K12008FR0A yet: please calculate its life first." A run that gave no result is named with the
// words it gave why in, where it kept them.
std::string NotCurrentText(const ResultBasis& result, const State& state, const ResultName& name,
                           std::string_view entries = {});

}  // namespace tmm
