// A world file that reaches up into the application: the one violation
// the layer check must report in this tree.
#include "game/app/application_thing.h"
#include "platform/core/core_thing.h"
