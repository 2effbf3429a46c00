#pragma once
// The world uses the platform below it.
#include "platform/core/core_thing.h"
