#include "shell/b.h"

#include "shell/a.h"
