#pragma once
namespace tmm {

// Results of the load-life screen and the catalogue search.
struct LifeResults {};

}  // namespace tmm
