// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/control_table.h"

namespace zil {

// ControlRows holds the table as a constexpr static member so that rowsInControlOrder can check it
// at compile time. Its aliases keep each row on one line. Each row gives id, name, kind, caption,
// colour, x, y, width, height, shownAtStart and bordered. For a Line, width and height are
// offsets, so Line2 runs from (664, 194) to (776, 194). CommonDialog1 has a zero box and starts
// hidden.
struct ControlRows {
    using C = Control;
    using K = ControlKind;
    using T = TextId;
    // Rows without a caption use this; std::nullopt converts to the empty std::optional<TextId> in
    // the caption field.
    static constexpr std::nullopt_t none = std::nullopt;
    // clang-format off
    static constexpr std::array<ControlRow, kControlCount> rows{{
        // Canvas and credit note
        {C::Picture1,      "Picture1",     K::DrawingSurface, none, Rgb{255, 255, 255}, 0, 0, 654, 651, true, false},
        {C::Text2,         "Text2",        K::TextField,      none, Rgb{128, 255, 255}, 16, 656, 481, 25, true, false},
        // Pen area
        {C::Shape3,        "Shape3",       K::RoundedRect,    none, Rgb{255, 255, 192}, 664, 8, 113, 65, true, false},
        {C::rot,           "rot",          K::Circle,         none, Rgb{255, 0, 0},     670, 16, 17, 13, false, false},
        {C::Picture2,      "Picture2",     K::PictureBox,     none, std::nullopt,       696, 16, 57, 17, true, false},
        {C::weiß,          "weiß",         K::Rect,           none, Rgb{255, 255, 255}, 672, 32, 12, 12, false, false},
        {C::Command2,      "Command2",     K::Button, T::ButtonErase, Rgb{192, 255, 255},  688, 32, 81, 17, true, false},
        {C::schwarz,       "schwarz",      K::Rect,           none, Rgb{0, 0, 0},       672, 48, 13, 14, true, false},
        {C::Command1,      "Command1",     K::Button, T::ButtonDraw,  Rgb{192, 255, 255},  688, 48, 81, 17, true, false},
        // Editing area
        {C::Shape1,        "Shape1",       K::RoundedRect,    none, Rgb{192, 255, 192}, 664, 80, 113, 345, true, false},
        {C::Command6,      "Command6",     K::Button, T::ButtonShift, Rgb{0, 255, 0}, 672, 88, 97, 33, true, false},
        {C::links,         "links",        K::Image,          none, std::nullopt,       664, 120, 32, 32, false, false},
        {C::rechts,        "rechts",       K::Image,          none, std::nullopt,       744, 120, 32, 32, false, false},
        {C::norm,          "norm",         K::Image,          none, std::nullopt,       704, 144, 32, 32, false, false},
        {C::oben,          "oben",         K::Image,          none, std::nullopt,       664, 160, 32, 32, false, false},
        {C::unten,         "unten",        K::Image,          none, std::nullopt,       744, 160, 32, 32, false, false},
        {C::Line2,         "Line2",        K::Line,           none, std::nullopt,       664, 194, 112, 0, true, false},
        {C::Spiegeln,      "Spiegeln",     K::Button, T::ButtonMirror, Rgb{0, 255, 0},     672, 200, 97, 17, true, false},
        {C::SpiegelHoriz,  "SpiegelHoriz", K::Image,          none, std::nullopt,       672, 224, 36, 36, false, true},
        {C::SpiegelVert,   "SpiegelVert",  K::Image,          none, std::nullopt,       728, 224, 36, 36, false, true},
        {C::Line1,         "Line1",        K::Line,           none, std::nullopt,       664, 272, 112, 0, true, false},
        {C::Weitere,       "Weitere",      K::Button, T::ButtonMore, Rgb{0, 255, 0}, 672, 280, 97, 33, true, false},
        {C::Image1,        "Image1",       K::Image,          none, std::nullopt,       704, 320, 36, 36, false, true},
        {C::Wertsetzen,    "Wertsetzen",   K::Button, T::ButtonMarkSize, Rgb{255, 0, 0}, 672, 360, 97, 17, false, false},
        {C::Größe,         "Größe",        K::Button, T::ButtonResize, Rgb{255, 128, 0},    672, 376, 97, 17, false, false},
        {C::Rückgängig,    "Rückgängig",   K::Button, T::ButtonUndo, Rgb{255, 128, 255}, 672, 400, 97, 17, false, false},
        // Loading and page format
        {C::Command3,      "Command3",     K::Button, T::ButtonLoad, Rgb{0, 255, 0},   664, 432, 113, 17, true, false},
        {C::portrait,      "portrait",     K::Image,          none, std::nullopt,       656, 456, 64, 64, true, true},
        {C::Landschaft,    "Landschaft",   K::Image,          none, std::nullopt,       722, 456, 64, 64, true, true},
        // Saving
        {C::Shape2,        "Shape2",       K::RoundedRect,    none, Rgb{255, 192, 128}, 664, 528, 113, 73, true, false},
        {C::Command4,      "Command4",     K::Button, T::ButtonSave, Rgb{255, 128, 128}, 672, 536, 97, 17, true, false},
        {C::Command5,      "Command5",     K::Button, T::ButtonSaveAs, Rgb{255, 0, 0}, 672, 560, 97, 33, true, false},
        // Bottom of the panel
        {C::Command7,      "Command7",     K::Button, T::ButtonNew, Rgb{128, 128, 255}, 664, 608, 113, 25, true, false},
        {C::beenden,       "beenden",      K::Button, T::ButtonQuit, Rgb{255, 0, 0},         664, 640, 113, 25, true, false},
        {C::CommonDialog1, "CommonDialog1", K::FileDialog,    none, std::nullopt,       0, 0, 0, 0, false, false},
    }};
    // clang-format on
};

namespace {

// Checked by the static_assert below, because controlRow indexes kControls by indexOf(control) and
// trusts that the row found there is that control's own.
constexpr bool rowsInControlOrder() {
    for (std::size_t i = 0; i < ControlRows::rows.size(); ++i) {
        // For example, rows[3] must be rot, since rot is the fourth enumerator. If a row is
        // dropped from the list, the array's last element is value-initialised with id
        // Control::Picture1 (index 0), so the check fails at that index.
        if (indexOf(ControlRows::rows[i].id) != i) return false;
    }
    return true;
}
// A moved, swapped or missing row stops the build here instead of making controlRow return another
// control's row at run time.
static_assert(rowsInControlOrder(), "each row stands at the index of its Control value");

}  // namespace

// This is the non-constexpr object that other files see through the header's extern declaration.
// Its initialiser is a constant expression, so the array is filled by constant initialisation,
// before any dynamic initialisation could read it.
const std::array<ControlRow, kControlCount> kControls = ControlRows::rows;

// The lookup is a linear scan over all 35 rows, used only for names that come in as text.
std::optional<Control> controlNamed(std::string_view name) {
    for (const ControlRow& row : kControls) {
        // The comparison is exact and byte for byte, so case matters, and "weiß" matches only the
        // same UTF-8 bytes. The first row with an equal name wins.
        if (row.name == name) return row.id;
    }
    // Any text that names no row gives no control, and the caller decides what to do with that.
    return std::nullopt;
}

}  // namespace zil
