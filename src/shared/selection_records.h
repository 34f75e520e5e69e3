#pragma once
// The selection wizard's shared records: style, size envelope, load case and search results.
namespace tmm {

struct StyleSelection {};
struct SizeEnvelope {};
struct LoadCase {};
struct SearchResultList {};

}  // namespace tmm
