#pragma once
// The field battle's side of the links the lower layers reach it through:
// the world's battle link, the battle counter of keyed random draws, the
// object-reference kinds 7 (battle unit) and 8 (battle object) and the
// views the script-parameter built-ins read.

// Hands the field battle's links down (start-up, once).
void InstallBattleLinks();
