// The application's services that are not built yet: each gives its
// "none" answer and reports itself once.

#include "game/app/app_services.h"
#include "platform/core/not_built_yet.h"

void RunApplicationPostStart() { NOT_BUILT_YET("app/Application::PostStart"); }
