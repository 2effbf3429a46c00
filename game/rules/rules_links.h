#pragma once
// The rules' side of the links the layers below reach them through: the
// object-reference kinds of the world and the world's rules link.

// Hands the rules' links down (start-up, once).
void InstallRulesLinks();
