#pragma once
// The versions of the save stream. A save file starts with the version it
// was written at (its header repeats it); the fixed-data files share the
// stream's record forms and are read at their own version. Each record's
// form reads a field only from the version that brought it, and skips or
// clears what a version dropped: every such version is named here once,
// with what it changed, and the forms compare the archive's version with
// these names. (A name marked "after this version" is compared with >.)
//
// The records' ObjectRef, the system options and the world's records all
// use the one archive version, so the names live with the archive.

#include <cstdint>

// The version the game writes, and the newest it reads.
inline constexpr int32_t kSaveVersion = 239;

namespace save_version {

// The version the fixed-data files are written at.
inline constexpr int32_t kFixedData = 239;
// The oldest save whose header the slot lists read (older files are
// listed as unusable).
inline constexpr int32_t kOldestListedSave = 92;
// The oldest save whose body the loader still follows.
inline constexpr int32_t kOldestReadableBody = 133;

// What each version changed, oldest first.

// The system options: option 96 (after this version).
inline constexpr int32_t kOption96 = 20;

// The save header: the crest as a full value (a byte before).
inline constexpr int32_t kHeaderWideCrest = 26;
// Kind 19: the holder first (after the previous holder before, saves only).
inline constexpr int32_t kKind19HolderFirst = 26;

// Units: value f.
inline constexpr int32_t kUnitValueF = 33;

// Type tables: sub-block values as int32 (int16 before).
inline constexpr int32_t kWideSubBlocks = 42;

// Tribes: value 2.
inline constexpr int32_t kTribeValue2 = 45;

// Treasure fixed data: its id (after this version).
inline constexpr int32_t kTreasureFixedId = 46;

// Treasures: the present form (the old one before).
inline constexpr int32_t kTreasureOldForm = 47;

// Units: castle list g.
inline constexpr int32_t kUnitCastleList = 48;

// Units: step flag 7 kept (none before).
inline constexpr int32_t kUnitStepFlag7 = 50;

// The system options: option 101 (after this version).
inline constexpr int32_t kOption101 = 56;

// Kind 17: its values (after this version).
inline constexpr int32_t kKind17Values = 58;

// The event engine's fired-event flags of each flow slot grew from 256 to
// 512 bits.
inline constexpr int32_t kEventFiredFlags512 = 58;

// Kind 18: two old bytes dropped.
inline constexpr int32_t kKind18BytesDropped = 59;

// Play data: the later form of the old 500 entries.
inline constexpr int32_t kPlayOldEntryForm = 62;

// Kind 17 in fixed data: reset before this version.
inline constexpr int32_t kKind17FixedReset = 64;

// Play fixed data: the triples.
inline constexpr int32_t kPlayFixedTriples = 70;

// Units: the counters.
inline constexpr int32_t kUnitCounters = 71;

// Kind 20: holder, granter and term.
inline constexpr int32_t kKind20Holder = 77;

// Fixed data: the officer section in its present form (the old section
// before).
inline constexpr int32_t kOfficerSectionForm = 78;

// Tactics: the flags.
inline constexpr int32_t kTacticFlags = 79;

// Status ranks: the flags.
inline constexpr int32_t kRankFlags = 82;

// Status ranks: the merit threshold.
inline constexpr int32_t kRankMeritThreshold = 83;

// Settlements: the state.
inline constexpr int32_t kSettlementState = 84;

// The system options: option 4 (after this version).
inline constexpr int32_t kOption4 = 88;

// Kind 29: value i.
inline constexpr int32_t kKind29I = 90;

// Districts: the returning soldiers (after this version).
inline constexpr int32_t kDistrictReturningSoldiers = 92;

// Castle fixed data: ten shorts carried after this version and before
// kCastleFixedShortsUntil.
inline constexpr int32_t kCastleFixedShortsFrom = 94;
// Kind 21: its second date.
inline constexpr int32_t kKind21SecondDate = 94;

// Districts: an old date dropped.
inline constexpr int32_t kDistrictOldDateDropped = 95;
// Play data: the announced categories.
inline constexpr int32_t kPlayAnnouncedCategories = 95;

// Relations: b2.
inline constexpr int32_t kRelationB2 = 98;

// Play data: the first words of bit set 1.
inline constexpr int32_t kPlayBitSetsFirst = 99;

// Districts: six old shorts dropped.
inline constexpr int32_t kDistrictShortsDropped = 101;

// Play data: the reading lists b and c in their present form.
inline constexpr int32_t kPlayReadings = 102;

// Tribes: value 3.
inline constexpr int32_t kTribeValue3 = 103;

// Castles: flags 4-7 kept.
inline constexpr int32_t kCastleFlags4To7 = 105;
// Corps: the castle group.
inline constexpr int32_t kCorpsCastleGroup = 105;

// Units: byte a.
inline constexpr int32_t kUnitByteA = 106;

// Units: the old corps reference dropped.
inline constexpr int32_t kUnitCorpsRefDropped = 107;

// Districts: the war footing (after this version).
inline constexpr int32_t kDistrictWarFooting = 108;

// Castle fixed data: value d4.
inline constexpr int32_t kCastleD4 = 110;

// Relations: date 5.
inline constexpr int32_t kRelationDate5 = 112;

// Officers: block entries 7 and 8 kept (cleared before).
inline constexpr int32_t kOfficerBlock7And8 = 113;

// Facilities: value f.
inline constexpr int32_t kFacilityValueF = 114;

// The system options: option 10 (a placeholder before; version 115 has
// neither).
inline constexpr int32_t kOption10 = 115;

// Officers: block entry 5 kept.
inline constexpr int32_t kOfficerBlock5 = 117;

// Units: flag 5 kept.
inline constexpr int32_t kUnitFlag5 = 119;

// Castles: the old duty list carried up to this version.
inline constexpr int32_t kCastleDutyListKept = 120;
// Officers: block entry 19 kept.
inline constexpr int32_t kOfficerBlock19 = 120;

// Officers: the old duty reference dropped.
inline constexpr int32_t kOfficerDutyRefDropped = 121;

// Clans, corps, duties, kinds 21 and 28: old fields dropped.
inline constexpr int32_t kLegacyFieldsDropped = 122;

// Duties: the destination of positioned duties (the old date and destination
// before).
inline constexpr int32_t kDutyDestination = 126;

// Duties: the position of positioned duties (the old position before).
inline constexpr int32_t kDutyPosition = 127;

// Clans: a short carried from this version to kClanShortUntil.
inline constexpr int32_t kClanShortFrom = 128;
// Play data: value g and its byte.
inline constexpr int32_t kPlayValueG = 128;

// Officers: the old officer pointer and date dropped.
inline constexpr int32_t kOfficerBlockRework = 129;
// Play data: old bytes and the 500 old entries dropped.
inline constexpr int32_t kPlayOldBytesDropped = 129;

// Officers: flag 28 and second flags 12-13 kept.
inline constexpr int32_t kOfficerFlags130 = 130;

// The kind-41 table section.
inline constexpr int32_t kKind41Section = 131;

// The scenario data header: its castle lists.
inline constexpr int32_t kScenarioHeaderCastles = 132;

// Play data: the scenario title.
inline constexpr int32_t kPlayScenarioTitle = 134;

// Tribes: the state.
inline constexpr int32_t kTribeState = 135;

// Officers: flags 26 and 27 kept.
inline constexpr int32_t kOfficerFlags26And27 = 136;

// Policies: their second byte.
inline constexpr int32_t kPolicySecondByte = 137;

// The save header: the language byte.
inline constexpr int32_t kHeaderLanguage = 138;
// Play data: the founding values.
inline constexpr int32_t kPlayFounding = 138;

// Play data: values h.
inline constexpr int32_t kPlayValuesH = 140;

// Officers: the old name text and byte dropped.
inline constexpr int32_t kOfficerTextDropped = 141;

// District actions: old fields dropped.
inline constexpr int32_t kDistrictActionOldFieldsDropped = 142;
// Districts, settlements, district actions: old fields dropped, task types and
// value a.
inline constexpr int32_t kDistrictRework = 142;
// Settlements: old fields dropped.
inline constexpr int32_t kSettlementOldFieldsDropped = 142;

// Play data: the guide flags and the policies to announce.
inline constexpr int32_t kPlayGuideFlags = 143;

// Kind 32 fixed data: its byte.
inline constexpr int32_t kKind32Byte = 144;

// Officers: an old short dropped.
inline constexpr int32_t kOfficerShortDropped = 145;

// Castles: value d3.
inline constexpr int32_t kCastleD3 = 146;
// Clans: an old byte dropped.
inline constexpr int32_t kClanOldByteDropped = 146;

// Officers: their traits.
inline constexpr int32_t kOfficerTraits = 147;
// The trait (tokusei) table section.
inline constexpr int32_t kTraitSection = 147;

// Units: an old reference list dropped.
inline constexpr int32_t kUnitRefListDropped = 149;

// Kind 29: value n.
inline constexpr int32_t kKind29N = 150;

// Districts: the selected slot (after this version).
inline constexpr int32_t kDistrictSelectedSlot = 151;

// Districts: four slot-level words (two from 142).
inline constexpr int32_t kDistrictSlotWords4 = 152;
// Play data: the name block.
inline constexpr int32_t kPlayNameBlock = 152;

// Districts: the event countdown (after this version).
inline constexpr int32_t kDistrictEventCountdown = 153;
// Play data: two old tables dropped.
inline constexpr int32_t kPlayOldTablesDropped = 153;
// Type tables: the nine extra sub-blocks dropped.
inline constexpr int32_t kSubBlocksDropped = 153;

// Districts: state flags 2-5, 7, 8 and 13 kept.
inline constexpr int32_t kDistrictStateFlags154 = 154;

// Kind 41: values b.
inline constexpr int32_t kKind41ValuesB = 155;
// Policies: an old short dropped.
inline constexpr int32_t kPolicyShortDropped = 155;

// Corps: the target castles.
inline constexpr int32_t kCorpsTargetCastles = 156;
// Kind 41: values c, narrow (from 184 whole).
inline constexpr int32_t kKind41NarrowValuesC = 156;
// Officers: the family and given name ids.
inline constexpr int32_t kOfficerNameIds = 156;
// Settlements: value c.
inline constexpr int32_t kSettlementValueC = 156;

// Settlements: value b.
inline constexpr int32_t kSettlementValueB = 157;

// Castle fixed data: the ten shorts end.
inline constexpr int32_t kCastleFixedShortsUntil = 158;
// Clans: their treasures.
inline constexpr int32_t kClanTreasures = 158;
// Facilities: old bytes dropped.
inline constexpr int32_t kFacilityOldBytesDropped = 158;

// Corps: a byte carried from this version to kCorpsByteUntil.
inline constexpr int32_t kCorpsByteFrom = 159;
// Districts: the ordered settlement (after this version).
inline constexpr int32_t kDistrictOrderedSettlement = 159;

// Corps: the target flag.
inline constexpr int32_t kCorpsTargetFlag = 160;
// Officers: the trait values.
inline constexpr int32_t kOfficerTraitValues = 160;
// Settlements: value f.
inline constexpr int32_t kSettlementValueF = 160;
// Traits: the officer.
inline constexpr int32_t kTraitOfficer = 160;

// Kind 41: its five bytes.
inline constexpr int32_t kKind41Five = 161;

// Corps: the last version with that byte.
inline constexpr int32_t kCorpsByteUntil = 162;

// Castles: the siege gauge.
inline constexpr int32_t kCastleSiegeGauge = 163;
// Corps: b3.
inline constexpr int32_t kCorpsB3 = 163;
// Play data: the tactic names and readings (skipped blocks from 163 to 182).
inline constexpr int32_t kPlayTacticNames = 163;
// Traits: four of their bytes and the level.
inline constexpr int32_t kTraitBytes = 163;

// District actions: bytes a.
inline constexpr int32_t kDistrictActionBytesA = 164;
// Districts: 20 slot bytes and the slot levels whole (30 bytes before).
inline constexpr int32_t kDistrictTwentySlots = 164;
// Traits: the text index.
inline constexpr int32_t kTraitTextIndex = 164;

// Districts: two old shorts dropped.
inline constexpr int32_t kDistrictTwoShortsDropped = 166;

// Kind 21: value e.
inline constexpr int32_t kKind21ValueE = 167;
// Kind 28: value f.
inline constexpr int32_t kKind28ValueF = 167;

// Traits: all their bytes (four from version 163).
inline constexpr int32_t kTraitBytesWhole = 168;

// Officers: block entries 7, 18 and 20 kept.
inline constexpr int32_t kOfficerBlock18 = 169;

// Officers: block entries 20, 21 and 23 and loyalty entry 7 kept.
inline constexpr int32_t kOfficerBlock21And23 = 170;

// Castles: the slot levels.
inline constexpr int32_t kCastleSlotLevels = 171;
// Facilities: their value blocks.
inline constexpr int32_t kFacilityValueBlocks = 171;
// The save header: option 96 kept (read and dropped before).
inline constexpr int32_t kHeaderOption96 = 171;

// Construction duties: the upgrade mark.
inline constexpr int32_t kDutyUpgrade = 173;

// Kind 32: eight clans (three before).
inline constexpr int32_t kKind32EightClans = 176;

// Castles: the paired castle.
inline constexpr int32_t kCastlePair = 177;
// Officers: second flag 16 kept.
inline constexpr int32_t kOfficerFlag2Bit16 = 177;

// Policy duties: the clan.
inline constexpr int32_t kDutyPolicyClan = 178;

// The kind-43 table section.
inline constexpr int32_t kKind43Section = 179;

// Corps: five old words dropped.
inline constexpr int32_t kCorpsWordsDropped = 180;

// Kind 43: the group keys.
inline constexpr int32_t kKind43GroupKeys = 182;

// Play data: the trait names and readings.
inline constexpr int32_t kPlayTraitNames = 183;

// Districts: the task settlement (after this version).
inline constexpr int32_t kDistrictTaskSettlement = 184;
// Facilities: values c (a short before).
inline constexpr int32_t kFacilityValuesC = 184;
// Kind 41: values c whole.
inline constexpr int32_t kKind41ValuesC = 184;

// Districts: state flag 9 kept.
inline constexpr int32_t kDistrictStateFlag9 = 185;

// Timed duties: the time remaining.
inline constexpr int32_t kDutyRemaining = 186;

// The scenario data header: its flags.
inline constexpr int32_t kScenarioHeaderFlags = 187;

// Kind 28: an old short dropped.
inline constexpr int32_t kKind28ShortDropped = 188;
// Kind 29: value k.
inline constexpr int32_t kKind29K = 188;
// Kinds 21, 28 and 29: value b wide and value k (a short before).
inline constexpr int32_t kWideValueB = 188;

// Tactics 190-239: their downloadable fixed data in saves.
inline constexpr int32_t kTacticDownloadableData = 189;
// Traits: their downloadable fixed data in saves.
inline constexpr int32_t kTraitDownloadableData = 189;

// Castles: durability and its base.
inline constexpr int32_t kCastleDurability = 190;

// Districts: the plot cool-down (after this version).
inline constexpr int32_t kDistrictPlotCooldown = 191;
// Tactics 150-163: flag 1 kept (set before).
inline constexpr int32_t kTacticFlag1 = 191;

// Kind 29: its three values.
inline constexpr int32_t kKind29Three = 193;
// The tendency table section.
inline constexpr int32_t kTendencySection = 193;

// Castles: values b4-b10.
inline constexpr int32_t kCastleB4ToB10 = 194;

// Facilities: the index.
inline constexpr int32_t kFacilityIndex = 195;

// Kind 29: its three bytes.
inline constexpr int32_t kKind29Bytes3 = 196;

// Kind 13: its halves (after this version).
inline constexpr int32_t kKind13Halves = 197;

// Officers: flag 33 kept.
inline constexpr int32_t kOfficerFlag33 = 198;

// Kind 32: value 2.
inline constexpr int32_t kKind32Value2 = 199;

// The HUD log state after marker 112.
inline constexpr int32_t kHudLogSection = 200;
// Treasures 180-199: their downloadable fixed data in saves (after this
// version).
inline constexpr int32_t kTreasureDownloadableData = 200;

// Play data: the treasure names and readings.
inline constexpr int32_t kPlayTreasureNames = 201;

// Kind 35: its flags.
inline constexpr int32_t kKind35Flags = 202;
// Units: flag 8 kept.
inline constexpr int32_t kUnitFlag8 = 202;

// Castles: the policy.
inline constexpr int32_t kCastlePolicy = 204;

// Units: the first of the two bytes.
inline constexpr int32_t kUnitFirstByte = 205;

// Castles: the lords' order slots.
inline constexpr int32_t kCastleLordsOrders = 206;
// Units: flag 9 kept and district list d.
inline constexpr int32_t kUnitListD = 206;

// Units: flags 10 and 11 kept.
inline constexpr int32_t kUnitFlags10And11 = 207;

// Lords' orders: a byte carried only in versions 208 and 209.
inline constexpr int32_t kLordsOrderOldByteFirst = 208;
// The lords' order table section.
inline constexpr int32_t kLordsOrderSection = 208;

// Kind 29: value p.
inline constexpr int32_t kKind29P = 209;
// Lords' orders: the second of the two versions with that byte.
inline constexpr int32_t kLordsOrderOldByteLast = 209;
// Play data: the byte block.
inline constexpr int32_t kPlayByteBlock = 209;

// Castles: flag 8 kept.
inline constexpr int32_t kCastleFlag8 = 210;
// Lords' orders: value h.
inline constexpr int32_t kLordsOrderValueH = 210;

// Kind 21: value b as stored and value c.
inline constexpr int32_t kKind21ValueC = 211;

// Play data: byte f.
inline constexpr int32_t kPlayByteF = 212;

// Treasures: state bit 5 kept.
inline constexpr int32_t kTreasureState5 = 213;

// Object references: the present form (the two-short form before).
inline constexpr int32_t kObjectRefWideForm = 214;
// The system options: option 113 (after this version).
inline constexpr int32_t kOption113 = 214;

// Play data: flag 11 kept.
inline constexpr int32_t kPlayFlag11 = 216;

// Lords' orders: value j.
inline constexpr int32_t kLordsOrderValueJ = 217;

// Kind 29: value q.
inline constexpr int32_t kKind29Q = 219;

// Relations: a byte of each side dropped.
inline constexpr int32_t kRelationSideByteDropped = 220;

// Play data: bit set 1 whole.
inline constexpr int32_t kPlayBitSetsWhole = 221;

// Play data: the campaign.
inline constexpr int32_t kPlayCampaign = 222;

// Play data: flag 0 kept.
inline constexpr int32_t kPlayFlag0 = 223;

// Officers: second flag 18 kept (officer 2355 gains it before).
inline constexpr int32_t kOfficerFlag2Bit18 = 224;

// The kind-46 table section.
inline constexpr int32_t kKind46Section = 226;

// Clans: the last version with that short.
inline constexpr int32_t kClanShortUntil = 227;
// Play data: flag 12 kept.
inline constexpr int32_t kPlayFlag12 = 227;

// Corps: w6.
inline constexpr int32_t kCorpsW6 = 228;

// Clans: date 9.
inline constexpr int32_t kClanDate9 = 230;

// Play data: campaign value 0.
inline constexpr int32_t kPlayCampaignValue0 = 231;

// Kind 46: its two values.
inline constexpr int32_t kKind46TwoValues = 232;

// Play data: campaign value 1.
inline constexpr int32_t kPlayCampaignValue1 = 233;

// Officers: second flags 19-21 kept (officer 2355 gains them before).
inline constexpr int32_t kOfficerFlag2Bits19To21 = 234;

// Kind 21: the small tail.
inline constexpr int32_t kKind21SmallTail = 235;

// The kind-47 table section.
inline constexpr int32_t kKind47Section = 236;
// Officers: flag 34 kept.
inline constexpr int32_t kOfficerFlag34 = 236;

// Clans: flag 13 kept; older clans are fixed up after the load.
inline constexpr int32_t kClanFlag13 = 238;

// Units: the second of the two bytes.
inline constexpr int32_t kUnitSecondByte = 239;

}  // namespace save_version
