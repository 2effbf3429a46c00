#pragma once
// Services of the siege rules that the army orders call.

#include "game/rules/district_siege.h"
