/*
 * Looks up styles in kStyleChoices by title or by letter. Both lookups take the first match in
 * table order, so the order decides which title a shared letter returns.
 */
#include "selection/wizard_styles.h"

#include "shared/state.h"

namespace tmm::selection {

std::string PictureCodeOf(const std::string& styleTitle) {
    for (const StyleChoice& c : kStyleChoices)
        if (styleTitle == c.title) return c.pictureCode;
    return {};
}

std::string BearingStyleTitle(const State& s) {
    const BearingRecord& b = s.bearing;
    const SearchResultList::Choice& chosen = s.search.chosen;
    // Only a chosen part that matches the current bearing and has the same letter lets its title,
    // such as a set with spacers, win.
    if (!b.partNumber.empty() && chosen.partNumber == b.partNumber) {
        for (const StyleChoice& c : kStyleChoices)
            if (chosen.styleTitle == c.title && b.styleLetter == c.letter) return c.title;
    }
    for (const StyleChoice& c : kStyleChoices)
        if (b.styleLetter == c.letter) return c.title;
    return {};
}

}  // namespace tmm::selection
