// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mouse as the window logic sees it: the buttons of a press, a move or a
// release, and the pointer shapes it shows.

namespace zil {

// The buttons of an event; several held at once combine (Left | Middle).
// Values outside these (a driver's other bits) are kept as they come.
enum class MouseButtons : int { None = 0, Left = 1, Right = 2, Middle = 4 };

constexpr MouseButtons operator|(MouseButtons a, MouseButtons b) {
    return static_cast<MouseButtons>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr MouseButtons& operator|=(MouseButtons& a, MouseButtons b) { return a = a | b; }

// The pointer shapes, by the numbers the driver prints.
enum class Pointer : int { Default = 0, Icon = 4, UpArrow = 10, NoDrop = 12 };

constexpr int pointerNumber(Pointer pointer) { return static_cast<int>(pointer); }

}  // namespace zil
