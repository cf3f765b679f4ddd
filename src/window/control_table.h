// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's 35 controls as data: the Qt window builds itself from this
// table, and the driver's shown= reads the same visibility. What a click on
// a control runs is its command's row (window/commands.h). Code names a control by
// its Control value; only text that comes in (a script) is looked up by name.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "model/texts.h"

namespace zil {

// One value per row of the table, in its order, named as the control. Qt's
// moc reads this header through the window's and cannot parse the names with
// umlauts; it needs none of them.
enum class Control {
#ifndef Q_MOC_RUN
    Picture1,
    Text2,
    Shape3,
    rot,
    Picture2,
    weiß,
    Command2,
    schwarz,
    Command1,
    Shape1,
    Command6,
    links,
    rechts,
    norm,
    oben,
    unten,
    Line2,
    Spiegeln,
    SpiegelHoriz,
    SpiegelVert,
    Line1,
    Weitere,
    Image1,
    Wertsetzen,
    Größe,
    Rückgängig,
    Command3,
    portrait,
    Landschaft,
    Shape2,
    Command4,
    Command5,
    Command7,
    beenden,
    CommonDialog1,
#endif
};

enum class ControlKind {
    DrawingSurface,  // Picture1
    TextField,       // Text2
    RoundedRect,
    Circle,
    Rect,
    PictureBox,  // Picture2
    Button,
    Image,
    Line,
    FileDialog,  // CommonDialog1, not on screen
};

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

struct ControlRow {
    Control id;
    std::string_view name;  // UTF-8, the object name
    ControlKind kind;
    std::optional<TextId> caption;  // buttons
    std::optional<Rgb> colour;      // button background or shape fill
    int x, y, width, height;        // lines: from (x, y) to (x + width, y + height)
    bool shownAtStart;
    bool bordered;  // images with a thin border
};

inline constexpr int kControlCount = 35;
extern const std::array<ControlRow, kControlCount> kControls;

constexpr std::size_t indexOf(Control control) { return static_cast<std::size_t>(control); }
inline const ControlRow& controlRow(Control control) { return kControls[indexOf(control)]; }

// The control of that object name, if there is one.
std::optional<Control> controlNamed(std::string_view name);

inline constexpr int kClientWidth = 788;
inline constexpr int kClientHeight = 673;
inline constexpr Rgb kWindowBackground{128, 255, 255};
inline constexpr std::string_view kProgramCaption = "zil_punktla";

}  // namespace zil
