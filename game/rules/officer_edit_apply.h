#pragma once
// Officers rebuilt from the officer editor's edit records, the previous
// title's edit records converted, and officer names formatted from name ids.

#include <cstdint>

class bushou;
struct OfficerEditRecord;
struct PreviousEditRecord;

// The officer rebuilt from the edit record (import: the record comes from an
// imported file). 1 when applied; 0 for a null record or officer, without
// play data, and for a record that is not whole (an index out of range or
// a text without its terminator), which changes nothing.
int32_t ApplyEditRecord(const OfficerEditRecord* record, bushou* officer, int32_t import);
// The previous title's record as a current edit record; its texts are cut
// to the current fields. 0 for a null record or without the editor's store.
int32_t ConvertPreviousEditRecord(const PreviousEditRecord* previous, OfficerEditRecord* record);
// Family and given name ("%s%s"; ids above 8923 read empty) into buffer of
// capacity characters, terminator included.
void FormatOfficerName(char16_t* buffer, int32_t capacity, int32_t family, int32_t given);
// The readings the same way into a 4,096-byte buffer, with a space between
// them when spaced.
void FormatOfficerNameReading(char16_t* buffer, int32_t unused, int32_t family, int32_t given, int32_t unused2,
                              int32_t spaced);
