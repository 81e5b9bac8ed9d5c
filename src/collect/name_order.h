#pragma once
// The order a Chinese desktop's file manager lists names in: the keys of
// NameCollator, ties broken by the bytes so that the order is total and never
// depends on the order names came in.
#include <cstddef>
#include <string_view>
#include <vector>

#include "collect/name_collator.h"

namespace velkaro {

// -1, 0 or 1: a against b in the order above (disk names).
int CompareDiskNames(std::string_view a, std::string_view b);

// The positions 0..names.size()-1 in the order of their disk names; each
// name's key is computed once.
std::vector<size_t> DiskNameOrder(const std::vector<std::string_view>& names);

}  // namespace velkaro
