#pragma once
// The system services' side of the links the layers below reach them
// through: the system messages the path utilities show.

// Hands the system services' links down (start-up, once).
void InstallSystemLinks();
