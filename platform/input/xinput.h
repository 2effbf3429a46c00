#pragma once
// The game-pad layer's global switch: while disabled, pads report neutral
// input (the platform's XInputEnable).

namespace input {
void XInputEnable(bool enable);
bool XInputEnabled();
}  // namespace input
