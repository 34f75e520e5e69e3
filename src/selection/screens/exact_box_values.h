#pragma once
// What stands behind a box's text where a change of units wrote that text, to seven digits, for
// the box ("1.968504" for 50 mm): the exact value and the text the user typed (ConvertedEntry).
// While the box still shows the text written, the screen reads the exact value, so that a change of
// units and back, or going on without an edit, does not move the value. An edit by the user ends
// it, even one that gives the same text.
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "shared/entered_values.h"
#include "ui/controls.h"

namespace tmm::selection {

class ExactBoxValues {
public:
    // Any change of `box`'s text, and any edit by the user, ends what stands behind it: a text
    // typed by the user is the value, even one that reads as a change of units once wrote it.
    // Set() after the text is written.
    void Track(ui::TextBox& box) {
        box.OnChange = [this, &box] { values_.erase(&box); };
    }
    // `box` shows the text just written for `entry`; nothing stands behind it without one.
    void Set(const ui::TextBox& box, const std::optional<ConvertedEntry>& entry) {
        if (entry)
            values_[&box] = {box.Text(), *entry};
        else
            values_.erase(&box);
    }
    // What stands behind `box` while it shows the text written for it.
    std::optional<ConvertedEntry> Behind(const ui::TextBox& box) const {
        const auto it = values_.find(&box);
        if (it == values_.end() || it->second.first != box.Text()) return std::nullopt;
        return it->second.second;
    }
    // The exact value while `box` shows the text written for it.
    std::optional<double> Of(const ui::TextBox& box) const {
        const std::optional<ConvertedEntry> behind = Behind(box);
        if (!behind) return std::nullopt;
        return behind->exact;
    }

private:
    std::map<const ui::TextBox*, std::pair<std::string, ConvertedEntry>> values_;
};

}  // namespace tmm::selection
