#pragma once
// The notice that an officer of the player's clan holds a trait: the
// trait's own message about the first holder in standing order.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class CWorldObject;

// The trait's message id (20193 for a trait outside 0-254).
int32_t GetTraitMessageId(int32_t trait);

// Over the objects of the list (a clan stands for its officers, an officer
// for himself): the valid holders of the trait whose post class is within
// the trait's limit; the first of them in standing order is named in the
// trait's message when he serves the player's clan. 1 when it was shown;
// 0 for a trait above 254, an empty list or a trait record not in use.
int32_t AnnounceTrait(const vlib::ptr_list<CWorldObject*>& objects, int32_t trait, int32_t flag);
// The same for the one object.
int32_t AnnounceTraitFor(CWorldObject* object, int32_t trait, int32_t flag);
