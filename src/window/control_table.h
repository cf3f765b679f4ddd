#pragma once
// The window's 35 controls as data: the Qt window builds itself from this
// table and the driver's shown= reads the same visibility.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zil {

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

struct ControlSpec {
    std::string_view name;  // UTF-8, the object name
    ControlKind kind;
    std::string_view caption;   // buttons: exact caption
    std::optional<Rgb> colour;  // button background or shape fill
    int x, y, width, height;    // lines: from (x, y) to (x + width, y + height)
    bool shownAtStart;
    bool bordered;  // images with a thin border
};

inline constexpr int kControlCount = 35;
extern const std::array<ControlSpec, kControlCount> kControls;

// Index in kControls, or -1.
int controlIndex(std::string_view name);

inline constexpr int kClientWidth = 788;
inline constexpr int kClientHeight = 673;
inline constexpr Rgb kWindowBackground{128, 255, 255};
inline constexpr std::string_view kProgramCaption = "zil_punktla";

}  // namespace zil
