#include "forms/application_form_units.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "shared/converted_text.h"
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
            // An answer is a field of the document the form prints and saves, not a box's text:
            // all the digits a converted text has (seven), whatever box shows it.
            text = (plus && value > 0 ? "+" : "") + ConvertedText(value);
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
