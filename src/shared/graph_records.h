#pragma once
namespace tmm {

// Point arrays of the current curves and the graph windows' axes.
struct GraphSeries {};
struct GraphAxes {};

}  // namespace tmm
