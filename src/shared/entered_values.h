#pragma once
// The one writer of the inputs kept twice: the load case's loads (display units and pounds or
// inch-pounds) and the size envelope (display units and inches). Every screen, the solver and
// File > New store them here, so the two copies never part; a change of units converts the
// display values and leaves the inch and pound values, which do not depend on the units.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "shared/converted_text.h"
#include "shared/selection_records.h"
#include "shared/unit_settings.h"

namespace tmm {

enum class LoadInput { Radial = 0, Axial = 1, Moment = 2 };

// Stores one load as entered in the display units in force: its display value and its pound
// (radial, axial) or inch-pound (moment) value, both from `value`. A value, or its pound value,
// beyond a single-precision number raises run-time error 6 and stores nothing.
void StoreLoad(LoadCase& loads, const UnitSettings& units, LoadInput which, double value);
// The three loads, all or none (error 6 as above).
void StoreLoads(LoadCase& loads, const UnitSettings& units, double radial, double axial, double moment);
// A load as entered: the exact number behind its display value.
double EnteredLoad(const LoadCase& loads, LoadInput which);

// Stores the speed as entered, in rpm: its size (a speed typed with a minus sign turns the same
// way), in speedRpm and exactly (error 6 beyond a single-precision number, storing nothing).
void StoreSpeed(LoadCase& loads, double typed);
// The speed as entered: the exact number behind speedRpm.
double EnteredSpeed(const LoadCase& loads);

// A full-complement bearing (separator "F", the eighth character of its part number) is run
// without a speed: its load screen takes none and its runs use none, while the load case keeps the
// speed the user gave for the next bearing.
bool TakesSpeed(std::string_view partNumber);
// The speed a run of the bearing `partNumber` is made at: the load case's, or 0 where the bearing
// takes none.
float RunSpeedRpm(const LoadCase& loads, std::string_view partNumber);
// The same as entered (exact).
double EnteredRunSpeed(const LoadCase& loads, std::string_view partNumber);

struct EnvelopeSizes {
    double minBore = 0;
    double maxOd = 0;
    double minHeight = 0;
    double maxHeight = 0;
};
// Stores the four sizes as entered in the display units in force with their inch values, all or
// none (error 6 as above).
void StoreSizes(SizeEnvelope& sizes, const UnitSettings& units, const EnvelopeSizes& entered);
// The sizes as entered: the exact numbers behind the display values.
EnvelopeSizes EnteredSizes(const SizeEnvelope& sizes);

// What stands behind a wizard box whose text a change of units wrote: the exact value, which the
// text shows to as many digits as the box shows, and the text the user typed with the unit system
// it was typed in, which the box shows again when that system is chosen again.
struct ConvertedEntry {
    double exact = 0;
    std::string typedText;
    std::string typedIn;
    friend bool operator==(const ConvertedEntry&, const ConvertedEntry&) = default;
};

// What a wizard size or load box holds, and the one owner of its value: the text the box shows
// and, where a change of units wrote that text, the exact value behind it. Reading the box, a
// change of units and an edit by the user all go through here.
class EnteredText {
public:
    EnteredText() = default;
    EnteredText(std::string text) : text_(std::move(text)) {}
    EnteredText(const char* text) : text_(text) {}
    // A text its screen writes with the exact value it stands for behind it.
    EnteredText(std::string text, ConvertedEntry behind)
        : text_(std::move(text)), behind_(std::move(behind)) {}

    const std::string& Text() const { return text_; }
    const std::optional<ConvertedEntry>& Behind() const { return behind_; }
    // The box now shows `text`, given by the user (typed, pasted, even the text it showed) or by
    // its screen: that text is the value, and nothing stands behind it.
    void Edit(std::string text);
    // The value the box holds: the exact value behind a text a change of units wrote, else the
    // number of the text as `read` reads it (raising its run-time error for a text that is none).
    double Value(const std::function<double(const std::string&)>& read) const;
    // A change of units from the system `from` into `to`: the value (the exact one behind the
    // text, else the text's number) times `factor` (or divided by it), written with
    // ConvertedText in what `room` shows whole; the converted value and the text typed stay
    // behind it. Where `to` is the system the text was typed in, the text is that text again and
    // nothing stands behind it. Returns false, changing nothing, when the text is empty, is no
    // number, or the result is beyond what a box can hold.
    bool ConvertUnits(float factor, bool divide, const std::string& from, const std::string& to,
                      const TextRoom& room = {});
    // The same for a conversion that is no plain factor (degrees): `convert` takes a value in
    // `from` units into `to` units, and `read` reads a text as the box's owner reads it (raising
    // its run-time error for a text that is none, or one beyond what it holds).
    bool ConvertUnits(const std::function<double(double)>& convert, const std::string& from,
                      const std::string& to, const TextRoom& room,
                      const std::function<double(const std::string&)>& read);

    friend bool operator==(const EnteredText&, const EnteredText&) = default;

private:
    std::string text_;
    std::optional<ConvertedEntry> behind_;
};

// A change of the display unit system (`toUs`: metric to US units, else US to metric; both with
// the metric factors): each display value becomes its exact value converted, the inch and pound
// values stay. A value the new units cannot hold stays as it is.
void ConvertEnteredValues(LoadCase& loads, SizeEnvelope& sizes, bool toUs);

}  // namespace tmm
