// One mouse-move event that paints a cell, through the whole window logic.
#include <benchmark/benchmark.h>

#include <optional>

#include "window/main_window.h"

namespace {

using namespace zil;

class SilentPlatform final : public Platform {
  public:
    bool askYesNo(std::string_view, std::string_view) override { return false; }
    void showMessage(std::string_view, std::string_view) override {}
    std::optional<std::string> fileDialog(DialogMode, std::string_view, std::string_view,
                                          int&) override {
        return std::nullopt;
    }
    std::string todayDate() override { return "01-01-2020"; }
    void captionChanged(std::string_view) override {}
    void canvasTextPrinted(std::string_view) override {}
    void programEnded() override {}
};

void BM_PaintingMoveEvent(benchmark::State& state) {
    SilentPlatform platform;
    MainWindow window(platform);
    window.form_load();
    double x = 3;
    for (auto _ : state) {
        window.mouseMove(buttonLeft, x, 300.5);
        x = x >= 640 ? 3 : x + 4;
        benchmark::DoNotOptimize(window.state().cellGrid(50, 1));
    }
}
BENCHMARK(BM_PaintingMoveEvent);

void BM_ZeichnenAllBlackPortrait(benchmark::State& state) {
    SilentPlatform platform;
    MainWindow window(platform);
    window.form_load();
    window.state().cellGrid.fill(penBlack);
    for (auto _ : state) {
        window.Zeichnen();
        benchmark::DoNotOptimize(window.canvas().data());
    }
}
BENCHMARK(BM_ZeichnenAllBlackPortrait);

}  // namespace
