#pragma once
// A clan's crest and its colour when the clan gets a new lord: whether it
// keeps its name, which crest a clan without one of the fixed crests
// takes, and the crest's colour.

#include <cstdint>

class bushou;
class daimyou;

// Crests 0-1085 are the fixed crests; any other value means none yet.
inline constexpr int32_t kLastFixedCrest = 1085;

// The image index of a crest: 512 and 1073 have the indexes 255 and 256,
// every other crest its own number.
int32_t GetCrestImageIndex(int32_t crest);
// The colour 0-11 of a crest image index 0-256; -1 outside.
int32_t GetCrestTableColour(int32_t imageIndex);
// Whether some clan of the world's clan list has the crest.
bool IsCrestInUse(int32_t crest);
// Whether some clan of the world's clan list has the colour.
bool IsCrestColourInUse(int32_t colour);

// The new lord's clan: a lord of another house than the old one (or
// without an old lord) resets the clan's name id to -1; a clan without a
// fixed crest takes the first free crest of the lord crest table, else of
// the house crest table, else a spare crest keyed on the lord's house and
// the clan; then the crest's colour. Nothing without a valid new lord.
void ChooseCrest(const bushou* old_lord, const bushou* new_lord, daimyou* clan);
