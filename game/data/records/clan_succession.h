#pragma once
// The two events that reshape a clan's family: an heir taking the clan
// over from the lord who leaves, and a marriage. Both place the officer
// in the right clan and castle, keep the clan's family list (its kept
// family members) consistent, recompute the loyalty factors that hang on
// the lord and raise the merit of the lord's kin to their floors.

#include <cstdint>

class bushou;

// The heir takes the clan over from the leaving lord: he serves at the
// lord's castle, takes over his corps, posts are ended, the family list
// keeps only the heir's bloodline, the clan's officers recompute their
// lord-dependent loyalty and the lord's kin get their merit floors. The
// last two arguments are the successor choice's and are not read.
// Nothing unless the lord's clan is valid and play data exists.
void Succeed(bushou* lord, bushou* heir, int32_t a, int32_t b);

// MarryOfficers (world_rules.h): the partner becomes the officer's wife
// (secondWife: one of his secondary spouses), leaves her old clan's family
// list and, as his wife from another clan, serves his corps at his castle.
