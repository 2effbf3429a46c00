#pragma once
// The built-in system messages: texts the game may have to show before its
// message files are loaded or when a device or a system file fails.

// UTF-16 text of built-in system message n (0..69) of the running language;
// English and numbers out of range give the empty text. Never null.
const char16_t* GetSystemMessage(int n);
