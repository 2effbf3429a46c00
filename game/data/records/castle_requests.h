#pragma once
// Castle requests between allied clans (ask the other clan to march on a
// castle of a common enemy, mode 0, or to come to the aid of one of the
// asking clan's castles, mode 1) and the claims of a clan to a post the
// designated clan hands out.

#include <cstdint>
#include <map>

class castle;
class daimyou;
class kind20;

// A castle is requestable from this score up.
inline constexpr int32_t kRequestableScore = 1000;

// The score of asking b, on behalf of a, to act at the castle; the AI's
// estimate (0, never requestable, until it exists).
int32_t EvaluateCastleRequest(daimyou* a, daimyou* b, castle* target, int32_t deep);

// Searches the given castle (else every castle of the world) for those a
// may name in a request to b. 1 when one is requestable: without a map the
// search stops at the first; with one every requestable castle goes in
// with its score. found is set when any castle was scored; reason holds
// the code of the last candidate examined (-1 once one is requestable).
int32_t FindRequestableCastles(daimyou* a, daimyou* b, castle* target, int32_t mode, int32_t* found,
                               std::map<castle*, int32_t>* result, int32_t* reason, int32_t deep);
// The check of the request actions: -2 invalid clans or the same clan, 0/1
// a foreign overlord of a/b, 2 no alliance or vassalage, 3 a request open,
// 6 a's side not ready, 7 too little trust (attack requests), 4/8 no
// castle, 5/9 none scored high enough; -1 allowed.
int32_t CheckCastleRequest(daimyou* a, daimyou* b, castle* target, int32_t mode, int32_t* reason, int32_t* score,
                           int32_t deep);

// The highest post the clan holds: the lowest type level among the posts
// it holds; null for none.
kind20* GetRankRecord(const daimyou* clan);
// The treasury a clan needs to claim a post of the type level 0-7.
int32_t GetPostCost(int32_t level);
// Whether clan b may be granted the post: -2 invalid post, 5 the first
// post outside its bloodline, 6 a post never granted, 0 held, 3 its home
// castles not held, 2 out of rank order, 4 too little of its region group,
// 7 too poor; -1 allowed. relaxed asks one home castle instead of all and
// lets any higher post follow; look_up_rank takes b's highest post as the
// rank record.
int32_t CheckPostClaim(const kind20* post, const daimyou* b, int32_t relaxed, int32_t* reason, int32_t look_up_rank,
                       const kind20* rank);
