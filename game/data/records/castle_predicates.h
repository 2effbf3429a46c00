#pragma once
// Tests of a castle's standing in its clan.

class castle;

// A valid castle whose owner clan has it as its home castle.
bool IsHomeCastle(const castle* target);
// The leader of the castle's corps is his clan's lord and stays at this
// castle.
bool IsLordCorpsSeat(const castle* target);
