#pragma once
// The catalogue search: every bearing of the chosen style family that fits the size envelope,
// each run through the ball-load solver for its L10 life, with its speed limit under that load,
// an over-speed mark and its availability, in catalogue order (8, 13, then 20 mm cross section,
// each table in file order).
//
// Reads StyleSelection, SizeEnvelope, LoadCase and UnitSettings. Writes SearchResultList (rows 1
// to resultRowCount - 1 and its speed coefficients), hasLoadCase (set), LifeResults and the
// solver's records of the last candidate; when nothing fits, isNoBearingFound (set) and
// isSizeEntered (cleared). Each candidate is written into the current bearing record for its
// solver run, and the record is put back as it was when the search ends, so that it always
// matches the part number the main menu shows. The loads stay as the user typed them, whatever a
// candidate's solver run does to them. A search that lists nothing leaves no rows in use
// (resultRowCount 1), so nothing of an earlier search is saved, printed or sorted under its loads.
#include <functional>
#include <string>
#include <vector>

#include "shared/message_port.h"
#include "shared/state.h"

namespace tmm::selection {

enum class SearchStatus {
    Listed,        // rows found and listed
    NothingFound,  // no catalogue bearing fits: the caller shows the size screen
    Refused,       // the loads cannot be searched with (a message said why)
    TableError,    // a catalogue table is missing or damaged as a whole, or in a line every bearing
                   // of the search reads (a message named it); a damaged bearing row is named and
                   // skipped, and the search goes on
    NoneListed,    // bearings fit, but none could be listed (a message named each and why)
    Stopped,       // the user stopped the search
};

struct SearchOutcome {
    SearchStatus status = SearchStatus::Listed;
    // The list rows, one per table row from row 1.
    std::vector<std::string> listRows;
};

// The search. Messages (refusal, catalogue errors, damaged rows skipped, the cut at 300 rows,
// candidates left out) go to `messages`; the no-result message is shown here too. The solver's message boxes for a
// candidate (an unstable configuration, the question whether to keep trying, answered No) are not
// shown but collected, each candidate with its reason, into the one summary at the end; its data
// screen is not written. The bearing record, the solver's records and the life results end as they
// began: the current bearing's and its own last run's. `stopRequested`, when given, is asked
// before each candidate; true stops the search. The rows it writes are in catalogue order, and
// `search.basis` records what they were searched for.
// What a search is made for besides its entries: the load case, and the units its rows' sizes
// are written in; its entries are the style and the size envelope, as one text.
inline constexpr unsigned kSearchInputs = basis::kLoads | basis::kUnits;
std::string SearchEntries(const State& state);
// What a search of the inputs in force states beside its rows (kept in `search.conditions` by the
// search): a radial-contact search states its radial load alone, the load it is solved for.
SearchConditions SearchConditionsOf(const State& state);

SearchOutcome RunCatalogueSearch(State& state, MessagePort& messages,
                                 const std::function<bool()>& stopRequested = {});

// The list row of table row `row` (from 1): part number, life in revolutions and, with a speed
// (the search's own, kept in `search.conditions`), hours, then the availability and
// `overSpeedMark`.
std::string SearchListRow(const State& state, int row, const std::string& overSpeedMark = {});

// The list rows of the table as it stands (after a sort), each row whose speed limit lies below the
// speed with its over-speed mark.
std::vector<std::string> RelistSearchResults(const State& state);

// The sort of the result table by `sortColumn` and `sortDirection`: stable exchange passes on the
// cells read as numbers; availability sorts YES, CALL, NO upwards. Sets isRelistRequested and
// isResultListSorted.
void SortSearchResults(State& state);

// The speed derating factor at p percent of the dynamic capacity: 1 up to 20 %, then falling
// linearly (1.1 - 0.006 p) to 0.2 at 150 %, 0.2 beyond.
float SpeedFactorOf(double capacityPercent);

inline constexpr const char* kOverSpeedMark = "   Over Speed!";

}  // namespace tmm::selection
