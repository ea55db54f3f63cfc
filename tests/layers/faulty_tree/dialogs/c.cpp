#include "shell/a.h"
