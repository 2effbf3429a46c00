#pragma once
// The game's side of the application base's services: the object game/app
// hands down to lib/qwinsys at start-up.

#include "lib/qwinsys/game_services.h"

AppGameServices& GameServicesForTheBase();
