// SPDX-License-Identifier: GPL-3.0-or-later
// The whole load command on arbitrary file contents, for every extension it
// knows and one it does not, followed by the operations that read the grid.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "window/main_window.h"

namespace {

using namespace zil;

class FuzzPlatform final : public Platform {
  public:
    std::string path;
    Answer askYesNo(TextId, TextId, QuestionStyle) override { return Answer::No; }
    void showMessage(const Message&) override {}
    std::optional<std::string> fileDialog(DialogMode mode, TextId, std::string_view,
                                          int&) override {
        if (mode == DialogMode::Save) return std::nullopt;  // never write anything
        return path;
    }
    std::string todayDate() override { return "12-25-2016"; }
    void captionChanged(std::string_view) override {}
    void canvasTextPrinted(std::string_view) override {}
    void programEnded() override {}
};

const char* const kExtensions[] = {"zil", "mok", "vup",  "tib", "qel", "bmp",
                                   "ZIL", "png", "jpeg", "gif", "pgm"};

// In memory where the machine has it: rewriting a file on a disk's file
// system for every input costs more than the load itself. Removed when the
// run ends (a crash leaves it, beside the crash's own files).
class TempDir {
  public:
    TempDir() {
        for (const char* base : {"/dev/shm", "/tmp"}) {
            path_ = std::string(base) + "/zil_fuzz_load_XXXXXX";
            if (mkdtemp(path_.data()) != nullptr) return;
        }
        std::abort();
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

const std::string& tempDir() {
    static const TempDir dir;
    return dir.path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t selector = data[0];
    const std::uint8_t prior = data[1];
    data += 2;
    size -= 2;

    FuzzPlatform platform;
    platform.path = tempDir() + "/input." +
                    kExtensions[selector % (sizeof kExtensions / sizeof kExtensions[0])];
    if (std::FILE* f = std::fopen(platform.path.c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        std::abort();
    }

    // The pixels cost most of an input's time and no check here looks at them;
    // one input in 256 still draws them, so redraws of loaded pictures run too.
    MainWindow window(platform, prior == 0xFF ? Raster::Pixels::Drawn : Raster::Pixels::Skipped);
    window.form_load();
    if (selector & 0x80) window.click(Control::Landschaft);
    // Some earlier picture: the load never clears the grid first.
    if (prior & 1) window.state().cellGrid.fill(penUnset);
    if (prior & 2) window.state().cellGrid.fill(penWhite);
    if (prior & 4) window.state().cellGrid.fill(penBlack);
    window.click(Control::Command3);
    // Whatever came in, the operations must stay inside the grid. The groups
    // are opened first: a hidden control takes no click.
    window.click(Control::Command6);
    window.click(Control::Spiegeln);
    window.click(Control::Weitere);
    window.click(Control::Wertsetzen);
    window.click(Control::Landschaft);
    window.click(Control::Image1);
    window.click(Control::SpiegelHoriz);
    window.click(Control::SpiegelVert);
    window.click(Control::norm);
    window.click(Control::Größe);
    window.click(Control::Rückgängig);
    return 0;
}
