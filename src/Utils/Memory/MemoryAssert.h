// QM_ASSERT behind one more macro level, so the message shows the checked
// expression after expansion: NULL reads as the compiler spells it (__null).
#pragma once

#include "Utils/Assert.h"

#include <cstddef>

#define QM_ASSERT_EXPANDED(expr, path) QM_ASSERT(expr, path)
