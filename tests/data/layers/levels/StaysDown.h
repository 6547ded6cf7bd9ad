// Stays in its layer.
#include "levels/ReachesUp.h"
#include "platform/core/Log.h"
#include "profile/Record.h"
