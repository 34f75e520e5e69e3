#pragma once
// The six bearing styles the selection wizard offers, and the pictures of the wizard's and the
// result screens named after the style.
#include <array>
#include <string>

namespace tmm {
struct State;
}

namespace tmm::selection {

struct StyleChoice {
    const char* title;        // styleTitle
    const char* family;       // styleFamily: "A", "C" or "X"
    const char* letter;       // styleLetter
    const char* description;  // shown on the style screen
    const char* pictureCode;  // names the style's pictures under "\bkground\"
};

// In the order of the style screen's areas Image1 to Image6.
inline constexpr std::array<StyleChoice, 6> kStyleChoices{{
    {"BACK-TO-BACK SET", "A", "B", "Angular Contact Bearings Duplexed Back-to-Back", "DB"},
    {"4-POINT CONTACT", "X", "X", "4-Point Contact Bearing", "X"},
    {"FACE-TO-FACE SET", "A", "F", "Angular Contact Bearings Duplexed Face-to-Face", "DF"},
    {"BACK-TO-BACK SET WITH SPACERS", "A", "B", "Angular Contact Bearings Duplexed Back-to-Back with Spacers",
     "DBWS"},
    {"RADIAL CONTACT", "C", "C", "Radial Contact Bearing", "C"},
    {"FACE-TO-FACE SET WITH SPACERS", "A", "F", "Angular Contact Bearings Duplexed Face-to-Face with Spacers",
     "DFWS"},
}};

// The picture code of a style title ("DBWS"), empty for any other text.
std::string PictureCodeOf(const std::string& styleTitle);

// The style of the current bearing in the wizard's words: the title the wizard's own search was
// made for where the bearing was chosen from its list (it alone tells a set with spacers, which a
// part number does not name), else the first title of the bearing's style letter (the set without
// spacers); empty for a style the wizard does not offer.
std::string BearingStyleTitle(const State& s);

}  // namespace tmm::selection
