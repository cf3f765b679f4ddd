#include "window/control_table.h"

namespace zil {

using K = ControlKind;

// clang-format off
const std::array<ControlSpec, kControlCount> kControls{{
    // Canvas and credit note
    {"Picture1",     K::DrawingSurface, "", Rgb{255, 255, 255}, 0, 0, 654, 651, true, false},
    {"Text2",        K::TextField,      "", Rgb{128, 255, 255}, 16, 656, 481, 25, true, false},
    // Pen area
    {"Shape3",       K::RoundedRect,    "", Rgb{255, 255, 192}, 664, 8, 113, 65, true, false},
    {"rot",          K::Circle,         "", Rgb{255, 0, 0},     670, 16, 17, 13, false, false},
    {"Picture2",     K::PictureBox,     "", std::nullopt,       696, 16, 57, 17, true, false},
    {"weiß",         K::Rect,           "", Rgb{255, 255, 255}, 672, 32, 12, 12, false, false},
    {"Command2",     K::Button, "löschen", Rgb{192, 255, 255},  688, 32, 81, 17, true, false},
    {"schwarz",      K::Rect,           "", Rgb{0, 0, 0},       672, 48, 13, 14, true, false},
    {"Command1",     K::Button, "setzen",  Rgb{192, 255, 255},  688, 48, 81, 17, true, false},
    // Editing area
    {"Shape1",       K::RoundedRect,    "", Rgb{192, 255, 192}, 664, 80, 113, 345, true, false},
    {"Command6",     K::Button, " Zeichnung verschieben", Rgb{0, 255, 0}, 672, 88, 97, 33, true, false},
    {"links",        K::Image,          "", std::nullopt,       664, 120, 32, 32, false, false},
    {"rechts",       K::Image,          "", std::nullopt,       744, 120, 32, 32, false, false},
    {"norm",         K::Image,          "", std::nullopt,       704, 144, 32, 32, false, false},
    {"oben",         K::Image,          "", std::nullopt,       664, 160, 32, 32, false, false},
    {"unten",        K::Image,          "", std::nullopt,       744, 160, 32, 32, false, false},
    {"Line2",        K::Line,           "", std::nullopt,       664, 194, 112, 0, true, false},
    {"Spiegeln",     K::Button, "Spiegeln", Rgb{0, 255, 0},     672, 200, 97, 17, true, false},
    {"SpiegelHoriz", K::Image,          "", std::nullopt,       672, 224, 36, 36, false, true},
    {"SpiegelVert",  K::Image,          "", std::nullopt,       728, 224, 36, 36, false, true},
    {"Line1",        K::Line,           "", std::nullopt,       664, 272, 112, 0, true, false},
    {"Weitere",      K::Button, "Weitere Änderungen", Rgb{0, 255, 0}, 672, 280, 97, 33, true, false},
    {"Image1",       K::Image,          "", std::nullopt,       704, 320, 36, 36, false, true},
    {"Wertsetzen",   K::Button, "Größenwert setzen", Rgb{255, 0, 0}, 672, 360, 97, 17, false, false},
    {"Größe",        K::Button, "Größe ändern", Rgb{255, 128, 0},    672, 376, 97, 17, false, false},
    {"Rückgängig",   K::Button, "Zurück nehmen", Rgb{255, 128, 255}, 672, 400, 97, 17, false, false},
    // Loading and page format
    {"Command3",     K::Button, "Bild laden", Rgb{0, 255, 0},   664, 432, 113, 17, true, false},
    {"portrait",     K::Image,          "", std::nullopt,       656, 456, 64, 64, true, true},
    {"Landschaft",   K::Image,          "", std::nullopt,       722, 456, 64, 64, true, true},
    // Saving
    {"Shape2",       K::RoundedRect,    "", Rgb{255, 192, 128}, 664, 528, 113, 73, true, false},
    {"Command4",     K::Button, "Bild Speichern", Rgb{255, 128, 128}, 672, 536, 97, 17, true, false},
    {"Command5",     K::Button, " Speichern  mit Namen geben", Rgb{255, 0, 0}, 672, 560, 97, 33, true, false},
    // Bottom of the panel
    {"Command7",     K::Button, "Bild neu", Rgb{128, 128, 255}, 664, 608, 113, 25, true, false},
    {"beenden",      K::Button, "Ende", Rgb{255, 0, 0},         664, 640, 113, 25, true, false},
    {"CommonDialog1", K::FileDialog,    "", std::nullopt,       0, 0, 0, 0, false, false},
}};
// clang-format on

int controlIndex(std::string_view name) {
    for (int i = 0; i < kControlCount; ++i) {
        if (kControls[static_cast<std::size_t>(i)].name == name) return i;
    }
    return -1;
}

}  // namespace zil
