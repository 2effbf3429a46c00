#include "game/system/system_links.h"

#include "game/base/paths.h"
#include "game/system/system_messages.h"

void InstallSystemLinks() { SetPathsMessageSource(&GetSystemMessage); }
