// The two globals through which the handlers of the visible page agree.
#pragma once

#include <QString>
#include <cstdint>

namespace Module1 {

// The variant chosen on the visible page: 1 the first ("Independent"),
// 2 the second ("Related" or "Observed-Expected"), 3 "Sample/Population".
inline std::int64_t btn = 0;

// "y" while the results of the last Calculate are on show, "n" otherwise.
inline QString dirty;

}  // namespace Module1
