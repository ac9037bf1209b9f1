#pragma once

// The window's way of working: free creation or one of the activity kinds.
#include "formats/ActivityMode.h"
