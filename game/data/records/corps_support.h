#pragma once
// Whether a corps of the player's clan may support another corps of it,
// and whether a corps may be supported.

class gundan;

// C may support D: C is a corps of the player's clan that is free for it
// (not led by its clan's lord, not supporting already), D is another corps
// of C's clan that no corps of the clan supports yet, and a neighbour of a
// castle of C belongs to D.
bool CanSupport(const gundan* c, const gundan* d);
// The corps may be supported (record_stubs.cpp until its rule is built).
bool CanBeSupported(const gundan* corps);
