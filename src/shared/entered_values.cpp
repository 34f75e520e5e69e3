#include "shared/entered_values.h"

#include <array>
#include <cfloat>
#include <cmath>

#include "runtime/errors.h"
#include "runtime/numbers.h"

namespace tmm {
namespace {

std::array<float*, 3> LoadValues(LoadCase& l) { return {&l.radialLoad, &l.axialLoad, &l.momentLoad}; }
std::array<const float*, 3> LoadValues(const LoadCase& l) { return {&l.radialLoad, &l.axialLoad, &l.momentLoad}; }
std::array<float*, 3> PoundValues(LoadCase& l) { return {&l.radialLoadLbf, &l.axialLoadLbf, &l.momentLoadInLbf}; }
std::array<float*, 4> SizeValues(SizeEnvelope& s) {
    return {&s.sizeMinBore, &s.sizeMaxOd, &s.sizeMinHeight, &s.sizeMaxHeight};
}
std::array<const float*, 4> SizeValues(const SizeEnvelope& s) {
    return {&s.sizeMinBore, &s.sizeMaxOd, &s.sizeMinHeight, &s.sizeMaxHeight};
}
std::array<float*, 4> InchValues(SizeEnvelope& s) {
    return {&s.sizeMinBoreIn, &s.sizeMaxOdIn, &s.sizeMinHeightIn, &s.sizeMaxHeightIn};
}

// The exact number behind a display value; a display value written without one (a record filled
// field by field) is its own.
double Exact(double exact, float display) {
    return static_cast<float>(exact) == display ? exact : static_cast<double>(display);
}

float LoadFactor(const UnitSettings& u, std::size_t i) { return i == 2 ? u.factorMoment : u.factorForce; }

// A display value of the new units, or nothing where a single-precision number cannot hold it.
bool Converted(double& exact, float& display, double factor, bool divide) {
    const double v = divide ? exact / factor : exact * factor;
    if (!(std::fabs(v) <= static_cast<double>(FLT_MAX))) return false;
    exact = v;
    display = static_cast<float>(v);
    return true;
}

}  // namespace

void StoreLoad(LoadCase& l, const UnitSettings& u, LoadInput which, double value) {
    const auto i = static_cast<std::size_t>(which);
    // Pound values are 32-bit products: the double product of a float factor and a float value is
    // exact, so it rounds to the float product.
    const float display = rt::CSngValue(value);
    const float pounds = rt::CSngValue(static_cast<double>(LoadFactor(u, i)) * value);
    *LoadValues(l)[i] = display;
    *PoundValues(l)[i] = pounds;
    l.exact[i] = value;
}

void StoreLoads(LoadCase& l, const UnitSettings& u, double radial, double axial, double moment) {
    LoadCase next = l;
    StoreLoad(next, u, LoadInput::Radial, radial);
    StoreLoad(next, u, LoadInput::Axial, axial);
    StoreLoad(next, u, LoadInput::Moment, moment);
    l = next;
}

double EnteredLoad(const LoadCase& l, LoadInput which) {
    const auto i = static_cast<std::size_t>(which);
    return Exact(l.exact[i], *LoadValues(l)[i]);
}

void StoreSpeed(LoadCase& l, double typed) {
    l.speedRpm = rt::CSngValue(std::fabs(typed));
    l.exactSpeed = std::fabs(typed);
}

double EnteredSpeed(const LoadCase& l) { return Exact(l.exactSpeed, l.speedRpm); }

bool TakesSpeed(std::string_view pn) { return !(pn.size() >= 8 && pn[7] == 'F'); }

float RunSpeedRpm(const LoadCase& l, std::string_view pn) { return TakesSpeed(pn) ? l.speedRpm : 0.0f; }

double EnteredRunSpeed(const LoadCase& l, std::string_view pn) { return TakesSpeed(pn) ? EnteredSpeed(l) : 0.0; }

void StoreSizes(SizeEnvelope& s, const UnitSettings& u, const EnvelopeSizes& e) {
    const std::array<double, 4> values{e.minBore, e.maxOd, e.minHeight, e.maxHeight};
    std::array<float, 4> display{}, inches{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        display[i] = rt::CSngValue(values[i]);
        // (A size of 0 is 0 inches also before a unit system is in force.)
        inches[i] = values[i] == 0 ? 0.0f : rt::CSngValue(values[i] / static_cast<double>(u.factorLength));
    }
    const auto d = SizeValues(s);
    const auto in = InchValues(s);
    for (std::size_t i = 0; i < values.size(); ++i) {
        *d[i] = display[i];
        *in[i] = inches[i];
        s.exact[i] = values[i];
    }
}

EnvelopeSizes EnteredSizes(const SizeEnvelope& s) {
    const auto d = SizeValues(s);
    return {Exact(s.exact[0], *d[0]), Exact(s.exact[1], *d[1]), Exact(s.exact[2], *d[2]), Exact(s.exact[3], *d[3])};
}

void ConvertEnteredValues(LoadCase& l, SizeEnvelope& s, bool toUs) {
    UnitSettings metric;
    ApplyUnitSystem(metric, "METRIC");
    // To US units forces and moments are multiplied (newtons to pounds), lengths divided.
    const auto loads = LoadValues(l);
    for (std::size_t i = 0; i < loads.size(); ++i) {
        double exact = Exact(l.exact[i], *loads[i]);
        if (Converted(exact, *loads[i], LoadFactor(metric, i), !toUs)) l.exact[i] = exact;
    }
    const auto sizes = SizeValues(s);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        double exact = Exact(s.exact[i], *sizes[i]);
        if (Converted(exact, *sizes[i], metric.factorLength, toUs)) s.exact[i] = exact;
    }
}

void EnteredText::Edit(std::string text) {
    text_ = std::move(text);
    behind_.reset();
}

double EnteredText::Value(const std::function<double(const std::string&)>& read) const {
    return behind_ ? behind_->exact : read(text_);
}

bool EnteredText::ConvertUnits(float factor, bool divide, const std::string& from, const std::string& to,
                               const TextRoom& room) {
    if (factor == 0) return false;
    const double f = static_cast<double>(factor);
    return ConvertUnits(
        [f, divide](double value) {
            const double converted = divide ? value / f : value * f;
            rt::CSngValue(converted);  // the box can hold it
            return converted;
        },
        from, to, room, [](const std::string& text) { return static_cast<double>(rt::CSng(text)); });
}

bool EnteredText::ConvertUnits(const std::function<double(double)>& convert, const std::string& from,
                               const std::string& to, const TextRoom& room,
                               const std::function<double(const std::string&)>& read) {
    if (text_.empty()) return false;
    try {
        // The wizard's screens take any text until their own Next: a box that is not a number,
        // or whose converted value a box cannot hold, stays as the user left it.
        const double typed = behind_ ? behind_->exact : read(text_);
        const double converted = convert(typed);
        if (!std::isfinite(converted)) return false;
        const bool typedHere = behind_ && behind_->typedIn == to;
        std::string text = typedHere ? behind_->typedText : ConvertedText(converted, room);
        read(text);  // the box can hold it
        if (typedHere)
            behind_.reset();  // the text typed is the value again
        else if (behind_)
            behind_->exact = converted;
        else
            behind_ = ConvertedEntry{converted, text_, from};
        text_ = std::move(text);
        return true;
    } catch (const rt::RuntimeError& e) {
        if (e.number() != rt::err::TypeMismatch && e.number() != rt::err::Overflow) throw;
        return false;
    }
}

}  // namespace tmm
