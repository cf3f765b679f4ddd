// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/control_table.h"

#include "window/main_window.h"

namespace zil {

// The rows name the handlers, which MainWindow keeps private.
struct ControlRows {
    using C = Control;
    using K = ControlKind;
    using W = MainWindow;
    // clang-format off
    static constexpr std::array<ControlSpec, kControlCount> rows{{
        // Canvas and credit note
        {C::Picture1,      "Picture1",     K::DrawingSurface, "", Rgb{255, 255, 255}, 0, 0, 654, 651, true, false, nullptr},
        {C::Text2,         "Text2",        K::TextField,      "", Rgb{128, 255, 255}, 16, 656, 481, 25, true, false, nullptr},
        // Pen area
        {C::Shape3,        "Shape3",       K::RoundedRect,    "", Rgb{255, 255, 192}, 664, 8, 113, 65, true, false, nullptr},
        {C::rot,           "rot",          K::Circle,         "", Rgb{255, 0, 0},     670, 16, 17, 13, false, false, nullptr},
        {C::Picture2,      "Picture2",     K::PictureBox,     "", std::nullopt,       696, 16, 57, 17, true, false, nullptr},
        {C::weiß,          "weiß",         K::Rect,           "", Rgb{255, 255, 255}, 672, 32, 12, 12, false, false, nullptr},
        {C::Command2,      "Command2",     K::Button, "löschen", Rgb{192, 255, 255},  688, 32, 81, 17, true, false, &W::Command2_Click},
        {C::schwarz,       "schwarz",      K::Rect,           "", Rgb{0, 0, 0},       672, 48, 13, 14, true, false, nullptr},
        {C::Command1,      "Command1",     K::Button, "setzen",  Rgb{192, 255, 255},  688, 48, 81, 17, true, false, &W::Command1_Click},
        // Editing area
        {C::Shape1,        "Shape1",       K::RoundedRect,    "", Rgb{192, 255, 192}, 664, 80, 113, 345, true, false, nullptr},
        {C::Command6,      "Command6",     K::Button, " Zeichnung verschieben", Rgb{0, 255, 0}, 672, 88, 97, 33, true, false, &W::Command6_Click},
        {C::links,         "links",        K::Image,          "", std::nullopt,       664, 120, 32, 32, false, false, &W::links_Click},
        {C::rechts,        "rechts",       K::Image,          "", std::nullopt,       744, 120, 32, 32, false, false, &W::rechts_Click},
        {C::norm,          "norm",         K::Image,          "", std::nullopt,       704, 144, 32, 32, false, false, &W::norm_Click},
        {C::oben,          "oben",         K::Image,          "", std::nullopt,       664, 160, 32, 32, false, false, &W::oben_Click},
        {C::unten,         "unten",        K::Image,          "", std::nullopt,       744, 160, 32, 32, false, false, &W::unten_Click},
        {C::Line2,         "Line2",        K::Line,           "", std::nullopt,       664, 194, 112, 0, true, false, nullptr},
        {C::Spiegeln,      "Spiegeln",     K::Button, "Spiegeln", Rgb{0, 255, 0},     672, 200, 97, 17, true, false, &W::Spiegeln_Click},
        {C::SpiegelHoriz,  "SpiegelHoriz", K::Image,          "", std::nullopt,       672, 224, 36, 36, false, true, &W::SpiegelHoriz_Click},
        {C::SpiegelVert,   "SpiegelVert",  K::Image,          "", std::nullopt,       728, 224, 36, 36, false, true, &W::SpiegelVert_Click},
        {C::Line1,         "Line1",        K::Line,           "", std::nullopt,       664, 272, 112, 0, true, false, nullptr},
        {C::Weitere,       "Weitere",      K::Button, "Weitere Änderungen", Rgb{0, 255, 0}, 672, 280, 97, 33, true, false, &W::Weitere_Click},
        {C::Image1,        "Image1",       K::Image,          "", std::nullopt,       704, 320, 36, 36, false, true, &W::Image1_Click},
        {C::Wertsetzen,    "Wertsetzen",   K::Button, "Größenwert setzen", Rgb{255, 0, 0}, 672, 360, 97, 17, false, false, &W::Wertsetzen_Click},
        {C::Größe,         "Größe",        K::Button, "Größe ändern", Rgb{255, 128, 0},    672, 376, 97, 17, false, false, &W::Größe_Click},
        {C::Rückgängig,    "Rückgängig",   K::Button, "Zurück nehmen", Rgb{255, 128, 255}, 672, 400, 97, 17, false, false, &W::Rückgängig_Click},
        // Loading and page format
        {C::Command3,      "Command3",     K::Button, "Bild laden", Rgb{0, 255, 0},   664, 432, 113, 17, true, false, &W::Command3_Click},
        {C::portrait,      "portrait",     K::Image,          "", std::nullopt,       656, 456, 64, 64, true, true, &W::portrait_Click},
        {C::Landschaft,    "Landschaft",   K::Image,          "", std::nullopt,       722, 456, 64, 64, true, true, &W::Landschaft_Click},
        // Saving
        {C::Shape2,        "Shape2",       K::RoundedRect,    "", Rgb{255, 192, 128}, 664, 528, 113, 73, true, false, nullptr},
        {C::Command4,      "Command4",     K::Button, "Bild Speichern", Rgb{255, 128, 128}, 672, 536, 97, 17, true, false, &W::Command4_Click},
        {C::Command5,      "Command5",     K::Button, " Speichern  mit Namen geben", Rgb{255, 0, 0}, 672, 560, 97, 33, true, false, &W::Command5_Click},
        // Bottom of the panel
        {C::Command7,      "Command7",     K::Button, "Bild neu", Rgb{128, 128, 255}, 664, 608, 113, 25, true, false, &W::Command7_Click},
        {C::beenden,       "beenden",      K::Button, "Ende", Rgb{255, 0, 0},         664, 640, 113, 25, true, false, &W::beenden_Click},
        {C::CommonDialog1, "CommonDialog1", K::FileDialog,    "", std::nullopt,       0, 0, 0, 0, false, false, nullptr},
    }};
    // clang-format on
};

namespace {

constexpr bool rowsInControlOrder() {
    for (std::size_t i = 0; i < ControlRows::rows.size(); ++i) {
        if (indexOf(ControlRows::rows[i].id) != i) return false;
    }
    return true;
}
static_assert(rowsInControlOrder(), "each row stands at the index of its Control value");

}  // namespace

const std::array<ControlSpec, kControlCount> kControls = ControlRows::rows;

std::optional<Control> controlNamed(std::string_view name) {
    for (const ControlSpec& row : kControls) {
        if (row.name == name) return row.id;
    }
    return std::nullopt;
}

}  // namespace zil
