#pragma once
// The exact value behind a box's text where a change of units wrote that text rounded for the box
// ("1.969" for 50 mm): while the box still shows that text, the screen reads the exact value, so
// that a change of units and back, or going on without an edit, does not move the value. An edit
// ends it.
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "ui/controls.h"

namespace tmm::selection {

class ExactBoxValues {
public:
    // Any change of `box`'s text ends its exact value: a text typed by the user is the value, even
    // one that reads as a change of units once wrote it. Set() after the text is written.
    void Track(ui::TextBox& box) {
        box.OnChange = [this, &box] { values_.erase(&box); };
    }
    // `box` shows the text just written for `value`.
    void Set(const ui::TextBox& box, double value) { values_[&box] = {box.Text(), value}; }
    // The exact value while `box` shows the text written for it.
    std::optional<double> Of(const ui::TextBox& box) const {
        const auto it = values_.find(&box);
        if (it == values_.end() || it->second.first != box.Text()) return std::nullopt;
        return it->second.second;
    }

private:
    std::map<const ui::TextBox*, std::pair<std::string, double>> values_;
};

}  // namespace tmm::selection
