/*
 * Implements the tab control: it owns one TabInfo and one TabPage per tab, keeps only the selected
 * page visible, and lays every page out below the strip of tab rows. SetTab is the one place the
 * selection changes. It moves the focus off the leaving page, swaps page visibility, reports a
 * Value change and fires Click. SelectTab and StepTab queue the user's choice through
 * app().Dispatch, call SetTab, then focus the new page. The row and height setters and
 * GeometryChanged all end in LayOutPages, so pages follow the strip height. Each index-taking
 * accessor raises error 380 through CheckIndex.
 */
#include "ui/tab_control.h"

#include <algorithm>

#include "runtime/errors.h"
#include "ui/app.h"
#include "ui/form.h"

namespace tmm::ui {

namespace {
constexpr int kInvalidPropertyValue = 380;
}

TabPage::TabPage(TabControl& owner, int index, std::string name)
    : Control(owner, ControlKind::Frame, std::move(name)), owner_(owner), index_(index) {
    // The page itself takes no tab stop, so focus lands on the controls inside it.
    SetTabStop(false);
    // A move over the page where no control covers it is a move over the tab control.
    OnMouseMove = [this](int button, int shift, double x, double y) {
        // Page coordinates are shifted by the page's Left and Top into control coordinates;
        // nothing happens unless the tab control has a handler.
        if (owner_.OnMouseMove) owner_.OnMouseMove(button, shift, x + Left(), y + Top());
    };
}

TabControl::TabControl(Container where, std::string name, int tabs)
    : Control(where, ControlKind::Custom, std::move(name)) {
    // Raised before any page exists, so a control always has at least one tab, which the starting
    // tab_ of 0 relies on.
    if (tabs < 1) rt::Raise(kInvalidPropertyValue, "Invalid property value");
    tabs_.resize(static_cast<std::size_t>(tabs));
    for (int i = 0; i < tabs; ++i) {
        tabs_[static_cast<std::size_t>(i)].caption = "Tab " + std::to_string(i);
        pages_.push_back(std::make_unique<TabPage>(*this, i, Name() + ".Page" + std::to_string(i)));
        // Only page 0 starts visible, matching the initial tab_ of 0.
        pages_.back()->SetVisible(i == 0);
    }
    // Example: with 5 tabs and the defaults of 3 per row and 400 twips, Rows() is 2, so every page
    // starts 800 twips down.
    LayOutPages();
}

void TabControl::CheckIndex(int index) const {
    if (index < 0 || index >= Tabs()) rt::Raise(kInvalidPropertyValue, "Invalid property value");
}

void TabControl::SetTab(int index) {
    CheckIndex(index);
    // Choosing the current tab again leaves PreviousTab unchanged and fires no Click.
    if (index == tab_) return;
    previousTab_ = tab_;
    tab_ = index;
    // A control of the page going away loses the focus first (its LostFocus runs).
    TabPage& leaving = *pages_[static_cast<std::size_t>(previousTab_)];
    // Walking up the container chain also catches an active control nested in a frame inside the
    // leaving page.
    for (const Control* c = form().ActiveControl(); c; c = c->container()) {
        if (c == &leaving) {
            form().UserFocus(nullptr);
            break;
        }
    }
    // The new page is shown before the old one is hidden.
    pages_[static_cast<std::size_t>(tab_)]->SetVisible(true);
    pages_[static_cast<std::size_t>(previousTab_)]->SetVisible(false);
    Changed(Prop::Value);
    // The Value change is reported either way; Click needs Live() and a handler as well.
    if (Live() && OnClick) OnClick();
}

const std::string& TabControl::TabCaption(int index) const {
    CheckIndex(index);
    return tabs_[static_cast<std::size_t>(index)].caption;
}

void TabControl::SetTabCaption(int index, std::string_view caption) {
    CheckIndex(index);
    Update(tabs_[static_cast<std::size_t>(index)].caption, caption, Prop::Caption);
}

const Picture& TabControl::TabPicture(int index) const {
    CheckIndex(index);
    return tabs_[static_cast<std::size_t>(index)].picture;
}

void TabControl::SetTabPicture(int index, const Picture& picture) {
    CheckIndex(index);
    Update(tabs_[static_cast<std::size_t>(index)].picture, picture, Prop::Picture);
}

bool TabControl::TabEnabled(int index) const {
    CheckIndex(index);
    return tabs_[static_cast<std::size_t>(index)].enabled;
}

void TabControl::SetTabEnabled(int index, bool enabled) {
    CheckIndex(index);
    Update(tabs_[static_cast<std::size_t>(index)].enabled, enabled, Prop::Appearance);
}

void TabControl::SetTabsPerRow(int n) {
    if (n < 1) rt::Raise(kInvalidPropertyValue, "Invalid property value");
    // An unchanged value skips the relayout.
    if (!Update(tabsPerRow_, n, Prop::Geometry)) return;
    LayOutPages();
}

void TabControl::SetTabHeight(int twips) {
    // A height of zero is allowed: the strip then has no height and the pages fill the whole
    // control.
    if (twips < 0) rt::Raise(kInvalidPropertyValue, "Invalid property value");
    if (!Update(tabHeight_, twips, Prop::Geometry)) return;
    LayOutPages();
}

int TabControl::Rows() const {
    // Ceiling division, e.g. 7 tabs at 3 per row: (7 + 2) / 3 = 3 rows.
    return (Tabs() + tabsPerRow_ - 1) / tabsPerRow_;
}

TabControl::Rect TabControl::TabRect(int index) const {
    CheckIndex(index);
    const int row = index / tabsPerRow_;
    const int col = index % tabsPerRow_;
    // Each edge is computed from the full width, so the widths add up to Width() exactly: a width
    // of 1000 at 3 per row gives edges 0, 333, 666, 1000 and widths 333, 333, 334.
    const int left = Width() * col / tabsPerRow_;
    const int right = Width() * (col + 1) / tabsPerRow_;
    return Rect{left, row * tabHeight_, right - left, tabHeight_};
}

int TabControl::TabAt(double x, double y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= TabStripHeight()) return -1;
    for (int i = 0; i < Tabs(); ++i) {
        const Rect r = TabRect(i);
        // Half-open bounds give a shared edge to the tab on its right; a point in an empty slot of
        // a short last row matches no tab and yields -1.
        if (x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height) return i;
    }
    return -1;
}

TabPage& TabControl::Page(int index) const {
    CheckIndex(index);
    return *pages_[static_cast<std::size_t>(index)];
}

void TabControl::SelectTab(int index) {
    app().Dispatch([this, index] {
        // The checks run inside the dispatched call because state may change before it runs; a bad
        // index is ignored here rather than raising 380.
        if (!CanReceiveUserInput() || index < 0 || index >= Tabs()) return;
        if (!tabs_[static_cast<std::size_t>(index)].enabled) return;
        SetTab(index);
        FocusPage();
    });
}

void TabControl::StepTab(int step) {
    app().Dispatch([this, step] {
        if (!CanReceiveUserInput()) return;
        for (int i = 1; i < Tabs(); ++i) {
            // The second modulo keeps the result non-negative for a negative step, e.g. tab 0,
            // step -1, 4 tabs: (-1 % 4 + 4) % 4 = 3. The loop starts at 1 and stops before Tabs(),
            // so the current tab is never picked; if every other tab is disabled, nothing changes.
            const int index = ((tab_ + step * i) % Tabs() + Tabs()) % Tabs();
            if (!tabs_[static_cast<std::size_t>(index)].enabled) continue;
            SetTab(index);
            FocusPage();
            return;
        }
    });
}

void TabControl::FocusPage() {
    if (!Live()) return;
    // If the page has no tab stop, the focus stays where it is.
    if (Control* first = form().FirstTabStopIn(*pages_[static_cast<std::size_t>(tab_)])) first->SetFocus();
}

void TabControl::GeometryChanged() {
    LayOutPages();
}

void TabControl::LayOutPages() {
    const int top = TabStripHeight();
    // The page height is clamped at 0 when the strip is taller than the control.
    for (auto& page : pages_) page->Move(0, top, Width(), std::max(0, Height() - top));
}

}  // namespace tmm::ui
