#pragma once
// The Qt view of the UI layer's grid control (qt_flex_grid.cpp) is made from the table of views in
// qt_control_views.cpp, like every other control's view.
namespace tmm::qt {

// Nothing to do: the grid's view is in the table of views. Kept only for callers written when views
// were registered one by one; drop the call.
inline void RegisterFlexGridView() {}

}  // namespace tmm::qt
