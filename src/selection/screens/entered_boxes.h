#pragma once
// What a screen's entry boxes hold beside their texts: each box's EnteredText, the one owner of
// its value. While a box shows the text a change of units wrote for it ("1.968504" for 50 mm), its
// value is the exact one behind that text, so that a change of units and back, or going on without
// an edit, does not move the value. Any change of the text, and any edit by the user (even one that
// gives the same text), makes the text the value again.
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "shared/entered_values.h"
#include "ui/controls.h"

namespace tmm::selection {

class EnteredBoxes {
public:
    // Follows `box`'s edits from now on; `then` runs after each change of its text.
    void Track(ui::TextBox& box, std::function<void()> then = {}) {
        box.OnChange = [this, &box, then = std::move(then)] {
            if (!writing_) entries_[&box].Edit(box.Text());
            if (then) then();
        };
    }
    // What `box` holds now.
    EnteredText Entry(const ui::TextBox& box) const {
        const auto it = entries_.find(&box);
        if (it == entries_.end() || it->second.Text() != box.Text()) return EnteredText(box.Text());
        return it->second;
    }
    // `box` shows `entry` (a change of units rewrote it).
    void Write(ui::TextBox& box, const EnteredText& entry) {
        writing_ = true;
        box.SetText(entry.Text());
        writing_ = false;
        entries_[&box] = entry;
    }
    // The value `box` holds (EnteredText::Value).
    double Value(const ui::TextBox& box, const std::function<double(const std::string&)>& read) const {
        return Entry(box).Value(read);
    }

private:
    std::map<const ui::TextBox*, EnteredText> entries_;
    bool writing_ = false;
};

}  // namespace tmm::selection
