#pragma once
// A tab control: a row (or rows) of captioned tabs, each with an optional picture, over a page per
// tab. The controls of a tab are made inside its page (`ui::TextBox Text1{SSTab1.Page(0), "Text1"}`);
// only the page of the selected tab is shown, so a control on another tab is hidden with its page.
//
//   SSTab1.SetTab(3);              // selects the fourth tab: its page shows, Click fires
//   SSTab1.SetTabPicture(3, pic);  // the picture beside the fourth tab's caption
//
// Tabs are laid out TabsPerRow to a row, rows from the top, each tab as wide as the control's
// width divided by TabsPerRow and TabHeight high; the pages fill the rest of the control. Mouse
// moves over the tab rows and over the uncovered parts of the selected page are the control's
// MouseMove (page coordinates are given relative to the control).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls.h"

namespace tmm::ui {

class TabControl;

// The page of one tab: a container for the tab's controls, placed and shown by its tab control.
class TabPage : public Control {
public:
    TabPage(TabControl& owner, int index, std::string name);
    TabControl& owner() const { return owner_; }
    int Index() const { return index_; }

private:
    TabControl& owner_;
    int index_;
};

class TabControl : public Control {
public:
    // `tabs` tabs (at least 1), the first selected.
    TabControl(Container where, std::string name, int tabs);

    int Tabs() const { return static_cast<int>(tabs_.size()); }
    // The selected tab, 0 .. Tabs() - 1. Selecting another tab shows its page and fires Click;
    // an index outside the tabs raises run-time error 380 (invalid property value).
    int Tab() const { return tab_; }
    void SetTab(int index);
    // The tab that was selected before the last change.
    int PreviousTab() const { return previousTab_; }

    const std::string& TabCaption(int index) const;
    void SetTabCaption(int index, std::string_view caption);
    const Picture& TabPicture(int index) const;
    void SetTabPicture(int index, const Picture& picture);
    bool TabEnabled(int index) const;
    void SetTabEnabled(int index, bool enabled);

    int TabsPerRow() const { return tabsPerRow_; }
    void SetTabsPerRow(int n);
    // Height of one row of tabs, in twips.
    int TabHeight() const { return tabHeight_; }
    void SetTabHeight(int twips);
    int Rows() const;
    // The height of all rows of tabs: the top of the pages.
    int TabStripHeight() const { return Rows() * tabHeight_; }

    struct Rect {
        int left = 0, top = 0, width = 0, height = 0;
    };
    // Where a tab is drawn, relative to the control, in twips.
    Rect TabRect(int index) const;
    // The tab under a point of the control (twips), or -1.
    int TabAt(double x, double y) const;

    TabPage& Page(int index) const;

    // The user picks a tab (a click on it): ignored for a disabled tab or when the control takes
    // no input.
    void SelectTab(int index);
    // The user steps through the tabs from the keyboard (Ctrl+Tab, Ctrl+Page Down: +1; Ctrl+Shift+Tab,
    // Ctrl+Page Up: -1), going round and passing over disabled tabs.
    void StepTab(int step);
    // A click on the control's surface is not a choice of tab: Click fires only on a change of tab.
    void FireClick() override {}

protected:
    void GeometryChanged() override;

private:
    struct TabInfo {
        std::string caption;
        Picture picture;
        bool enabled = true;
    };
    void CheckIndex(int index) const;
    void LayOutPages();
    // After the user chose a tab: the focus goes to the first control of its page.
    void FocusPage();

    std::vector<TabInfo> tabs_;
    std::vector<std::unique_ptr<TabPage>> pages_;
    int tab_ = 0;
    int previousTab_ = 0;
    int tabsPerRow_ = 3;
    int tabHeight_ = 400;
};

}  // namespace tmm::ui
