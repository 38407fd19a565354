#pragma once
// gtest shows a Variant with its type, as the call record writes it.
#include <ostream>

#include "fakes/excel.h"

namespace platform {

inline void PrintTo(const Variant& value, std::ostream* out) { *out << fakes::DescribeValue(value); }

}  // namespace platform
