#pragma once
// The Qt view of the UI layer's grid control: a QTableWidget whose fixed rows and columns are
// drawn as header cells in the button-face colour.
namespace tmm::qt {

// Registers the grid's view with the backend; call once before the first form with a grid loads.
void RegisterFlexGridView();

}  // namespace tmm::qt
