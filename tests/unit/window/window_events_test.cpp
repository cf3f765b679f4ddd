// SPDX-License-Identifier: GPL-3.0-or-later
// The logic tells its window what happened (a load, a save, the history, the
// modified flag), so the window never compares state before and after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/files/files_test_util.h"
#include "window/main_window.h"

namespace zil {
namespace {

const std::string kFixtures = ZIL_TEST_DATA_DIR "/../scripts/fixtures/";

// Answers every question with "Nein", returns the queued save path, and
// keeps the events in order.
class TellingPlatform final : public Platform {
  public:
    std::vector<std::string> events;
    std::string saveTo;

    Answer askYesNo(TextId, TextId, QuestionStyle) override { return Answer::No; }
    void showMessage(const Message&) override { events.emplace_back("message"); }
    std::optional<std::string> fileDialog(DialogMode, TextId, std::string_view, int&) override {
        if (saveTo.empty()) return std::nullopt;
        return saveTo;
    }
    std::string todayDate() override { return "12-25-2016"; }
    void pictureLoaded(const std::string& path) override { events.push_back("loaded " + path); }
    void pictureSaved(const std::string& path) override { events.push_back("saved " + path); }
    void historyChanged() override { events.emplace_back("history"); }
    void modifiedChanged() override { events.emplace_back("modified"); }
    void captionChanged(std::string_view) override {}
    void canvasTextPrinted(std::string_view) override {}
    void programEnded() override {}
};

TEST(WindowEvents, EachChangeIsToldOnceAsItHappens) {
    TellingPlatform platform;
    MainWindow window(platform);
    window.form_load();
    const std::string haus = kFixtures + "Haus.zil";
    window.loadFile(haus);
    EXPECT_EQ(platform.events, (std::vector<std::string>{"history", "loaded " + haus}));

    platform.events.clear();
    window.mousePress(MouseButtons::Left, 30, 40);
    window.mouseMove(MouseButtons::Left, 40, 40);
    window.mouseRelease(MouseButtons::Left, 40, 40);
    // The stroke's first cell marks the picture and records the step; its
    // later cells tell nothing new.
    EXPECT_EQ(platform.events, (std::vector<std::string>{"modified", "history"}));
    EXPECT_TRUE(window.hasUnsavedChanges());

    platform.events.clear();
    window.undo();
    EXPECT_EQ(platform.events, (std::vector<std::string>{"history"}));
    // Back at the loaded picture: no unsaved changes, though isModified stays.
    EXPECT_TRUE(window.state().isModified);
    EXPECT_FALSE(window.hasUnsavedChanges());

    test::ScratchDir dir;
    platform.saveTo = dir.file("Kopie.zil");
    platform.events.clear();
    window.run(CommandId::SaveAs);
    EXPECT_EQ(platform.events, (std::vector<std::string>{"modified", "saved " + platform.saveTo}));

    platform.events.clear();
    window.run(CommandId::New);
    EXPECT_EQ(platform.events, (std::vector<std::string>{"history"}));
    EXPECT_FALSE(window.state().isModified);
}

TEST(WindowEvents, AFailedLoadOrSaveTellsNothingButItsMessage) {
    TellingPlatform platform;
    MainWindow window(platform);
    window.form_load();
    window.loadFile(kFixtures + "gibt-es-nicht.zil");
    EXPECT_EQ(platform.events, (std::vector<std::string>{"message"}));
    platform.events.clear();
    platform.saveTo = "/gibt/es/nicht/Bild.zil";
    window.run(CommandId::SaveAs);
    EXPECT_EQ(platform.events, (std::vector<std::string>{"message"}));
}

}  // namespace
}  // namespace zil
