// Reaches above its layer.
#include "hud/Panel.h"
