#include "window_base/f.h"
