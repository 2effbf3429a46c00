#pragma once
// Common UI parts' services the shell calls.

// Resets the field-battle part static.
void ResetFieldPartStatic();
// Reserves the common-part cache (5 entries).
void ReserveCommonPartCache();
