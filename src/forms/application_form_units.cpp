#include "forms/application_form_units.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "shared/unit_settings.h"

namespace tmm::forms {

namespace {

enum class Quantity { Force, Moment, Length, Temperature, TemperatureDifference };

struct AnswerWithUnit {
    std::string ApplicationFormData::*field;
    Quantity quantity;
};

// In data-file order; the index is the answer's place in ApplicationFormData::convertedAnswers.
constexpr std::array<AnswerWithUnit, ApplicationFormData::kAnswersWithUnit> kAnswers = {{
    {&ApplicationFormData::appFormStaticRadialLoad, Quantity::Force},
    {&ApplicationFormData::appFormStaticThrustLoad, Quantity::Force},
    {&ApplicationFormData::appFormStaticMomentLoad, Quantity::Moment},
    {&ApplicationFormData::appFormDynamicRadialLoad, Quantity::Force},
    {&ApplicationFormData::appFormDynamicThrustLoad, Quantity::Force},
    {&ApplicationFormData::appFormDynamicMomentLoad, Quantity::Moment},
    {&ApplicationFormData::appFormRadialRunoutInner, Quantity::Length},
    {&ApplicationFormData::appFormRadialRunoutOuter, Quantity::Length},
    {&ApplicationFormData::appFormAxialRunoutInner, Quantity::Length},
    {&ApplicationFormData::appFormAxialRunoutOuter, Quantity::Length},
    {&ApplicationFormData::appFormRadialPlay, Quantity::Length},
    {&ApplicationFormData::appFormAxialPlay, Quantity::Length},
    {&ApplicationFormData::appFormOperatingTemp, Quantity::Temperature},
    {&ApplicationFormData::appFormMinTemp, Quantity::Temperature},
    {&ApplicationFormData::appFormMaxTemp, Quantity::Temperature},
    {&ApplicationFormData::appFormTempDifferential, Quantity::TemperatureDifference},
    {&ApplicationFormData::appFormPreferredBore, Quantity::Length},
    {&ApplicationFormData::appFormPreferredOd, Quantity::Length},
    {&ApplicationFormData::appFormPreferredWidth, Quantity::Length},
    {&ApplicationFormData::appFormEnvelopeMinBore, Quantity::Length},
    {&ApplicationFormData::appFormEnvelopeMaxOd, Quantity::Length},
    {&ApplicationFormData::appFormEnvelopeMaxWidth, Quantity::Length},
}};

// Both directions use the program's metric factors, as the wizard's boxes do: pounds per newton,
// inch-pounds per newton-metre, millimetres per inch.
double Convert(double v, Quantity q, bool toUs) {
    static const UnitSettings metric = [] {
        UnitSettings u;
        ApplyUnitSystem(u, "METRIC");
        return u;
    }();
    switch (q) {
        case Quantity::Force:
            return toUs ? v * static_cast<double>(metric.factorForce) : v / static_cast<double>(metric.factorForce);
        case Quantity::Moment:
            return toUs ? v * static_cast<double>(metric.factorMoment) : v / static_cast<double>(metric.factorMoment);
        case Quantity::Length:
            return toUs ? v / static_cast<double>(metric.factorLength) : v * static_cast<double>(metric.factorLength);
        case Quantity::Temperature:
            return toUs ? v * 9.0 / 5.0 + 32.0 : (v - 32.0) * 5.0 / 9.0;
        case Quantity::TemperatureDifference:
            break;
    }
    return toUs ? v * 9.0 / 5.0 : v * 5.0 / 9.0;
}

// The unit labels of a quantity, US then metric (the form's own labels).
std::array<std::string_view, 2> Labels(Quantity q) {
    switch (q) {
        case Quantity::Force:
            return {"pounds", "N"};
        case Quantity::Moment:
            return {"inch-lbs.", "N-m"};
        case Quantity::Length:
            return {"inches", "mm"};
        case Quantity::Temperature:
        case Quantity::TemperatureDifference:
            break;
    }
    return {"deg. F", "deg. C"};
}

// Five significant digits, no trailing zeros: 1779.3, 0.0508, -40; a value too large or too small
// for plain digits to show well in a box (at or above 1E+15, below 1E-04) in exponent form, never
// as forty digits or as 0: 4.4482E+39, 4.4482E-45.
std::string FiveDigits(double v) {
    if (v == 0) return "0";
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    if (magnitude >= 15 || magnitude < -4) {
        std::string text = rt::Format(v, "0.0000E+00");
        // No trailing zeros in the mantissa: 1.2E+20, not 1.2000E+20.
        const std::size_t e = text.find('E');
        std::size_t end = e;
        while (end > 0 && text[end - 1] == '0') --end;
        if (end > 0 && text[end - 1] == '.') --end;
        return text.substr(0, end) + text.substr(e);
    }
    const int decimals = std::clamp(4 - magnitude, 0, 15);
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    return text;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

void ConvertAnswer(std::string& text, std::optional<ApplicationFormData::ConvertedAnswer>& converted, Quantity q,
                   bool toUs) {
    // A text the user gave since the last change of units is the answer now.
    if (converted && converted->text != text) converted.reset();
    // Back in the units it was typed in, an answer the user has not touched since reads exactly
    // as typed, never as its value rounded there and back.
    if (converted && converted->typedInUs == toUs) {
        text = converted->typed;
        converted.reset();
        return;
    }
    if (text.find_first_of("0123456789") == std::string::npos) return;
    ApplicationFormData::ConvertedAnswer record =
        converted ? *converted : ApplicationFormData::ConvertedAnswer{{}, std::nullopt, text, !toUs};
    if (rt::IsNumeric(text)) {
        const double typed = record.exact ? *record.exact : rt::CDbl(text);
        const double value = Convert(typed, q, toUs);
        if (std::isfinite(value)) {
            // A sign typed with a positive number stays ("+" marks a shaft hotter than its housing).
            const bool plus = text.find_first_not_of(' ') != std::string::npos && text[text.find_first_not_of(' ')] == '+';
            text = (plus && value > 0 ? "+" : "") + FiveDigits(value);
            record.text = text;
            record.exact = value;
            converted = record;
            return;
        }
    }
    // Words with a number among them: the number is not relabelled but named in its own unit. An
    // answer that names a unit already (of its kind, or of another: "400 N" as a length) is left
    // as typed.
    if (AnswerNamesItsUnit(text)) return;
    const auto labels = Labels(q);
    std::string_view trimmed = text;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
    text = std::string(trimmed) + " " + std::string(labels[toUs ? 1 : 0]);
    record.text = text;
    record.exact.reset();
    converted = record;
}

}  // namespace

bool AnswerNamesItsUnit(std::string_view answer) {
    while (!answer.empty() && answer.back() == ' ') answer.remove_suffix(1);
    for (Quantity q : {Quantity::Force, Quantity::Moment, Quantity::Length, Quantity::Temperature}) {
        for (std::string_view label : Labels(q)) {
            if (!EndsWith(answer, label)) continue;
            // A unit is a word of its own after a number or a blank ("400N", "400 N"), not the
            // end of another word ("DESIGN").
            if (answer.size() == label.size()) return false;
            const char before = answer[answer.size() - label.size() - 1];
            if (before == ' ' || (before >= '0' && before <= '9') || before == '.') return true;
        }
    }
    return false;
}

std::string UnitAfterAnswer(std::string_view answer, const std::string& unit) {
    return AnswerNamesItsUnit(answer) ? std::string() : unit;
}

void ConvertApplicationFormUnits(ApplicationFormData& d, bool toUs) {
    for (std::size_t i = 0; i < kAnswers.size(); ++i)
        ConvertAnswer(d.*kAnswers[i].field, d.convertedAnswers[i], kAnswers[i].quantity, toUs);
}

void AnswerRetyped(ApplicationFormData& d, const std::string& answer) {
    for (std::size_t i = 0; i < kAnswers.size(); ++i)
        if (&(d.*kAnswers[i].field) == &answer) d.convertedAnswers[i].reset();
}

}  // namespace tmm::forms
