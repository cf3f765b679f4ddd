// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/script_driver.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/import_options.h"
#include "platform/queued_platform.h"
#include "window/commands.h"
#include "window/control_table.h"
#include "window/main_window.h"

namespace zil {
namespace {

// A line that cannot be carried out; the script stops there.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A token as an error message quotes it: at most about 80 characters, so that
// a runaway line does not flood the terminal; cut at a character boundary.
std::string shown(std::string_view token) {
    // The limit is in bytes: a 200-byte token becomes its first 80 bytes or fewer, followed by
    // "... (200 bytes)".
    constexpr std::size_t kMost = 80;
    if (token.size() <= kMost) return std::string(token);
    std::size_t cut = kMost;
    while (cut > 0 && (static_cast<unsigned char>(token[cut]) & 0xC0) == 0x80) --cut;
    return std::string(token.substr(0, cut)) + "... (" + std::to_string(token.size()) + " bytes)";
}

// Two lowercase hex digits per byte, high nibble first, so n bytes give 2n characters; 0x2A gives
// "2a".
std::string hex(const std::uint8_t* bytes, std::size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        s.push_back(digits[bytes[i] >> 4]);
        s.push_back(digits[bytes[i] & 15]);
    }
    return s;
}

// One key=value line per field, in a fixed order that is the output's format.
void dumpState(const MainWindow& w, std::ostream& out) {
    const PictureState& s = w.state();
    const PageGeometry& g = s.geometry;
    out << "caption=" << w.caption() << "\n";
    out << "pageFormat=" << static_cast<char>(formatByte(s.header.pageFormat)) << "\n";
    out << "geometry=" << g.rowLimit << " " << g.columnLimit << " " << g.cellWidth << " "
        << g.cellHeight << " " << g.boxWidth << " " << g.boxHeight << "\n";
    // Fixed counts are read from the texts' byte storage: 16 bytes for the header text and 13 for
    // the name tag.
    out << "headerText=" << hex(s.header.headerText.bytes().data(), 16) << "\n";
    out << "nameTag="
        << (s.header.nameTag ? hex(s.header.nameTag->bytes().data(), 13) : std::string("unset"))
        << "\n";
    out << "fileName=" << s.fileName << "\n";
    out << "isModified=" << int{s.isModified} << "\n";
    out << "undoAvailable=" << int{w.undoAvailable()} << "\n";
    out << "rowBytes=" << s.rowBytes << "\n";
    out << "rowCount=" << s.rowCount << "\n";
    out << "pen=" << penCode(w.canvas().mode()) << "\n";
    out << "readout=\"" << w.readout() << "\"\n";
    out << "shown=";
    bool first = true;
    // The names of the visible controls in kControls' table order, one blank apart, and an empty
    // value when none is shown.
    for (const ControlRow& row : kControls) {
        if (!w.isShown(row.id)) continue;
        out << (first ? "" : " ") << row.name;
        first = false;
    }
    out << "\n";
    out << "pointer=" << pointerNumber(w.windowPointer()) << " "
        << pointerNumber(w.portraitPointer()) << " " << pointerNumber(w.landschaftPointer())
        << "\n";
    out << "dialogName=" << w.dialogName() << "\n";
    out << "redoAvailable=" << int{w.redoAvailable()} << "\n";
    out << "tool=" << toolName(w.tool()) << "\n";
    out << "selection=" << w.selection().stateText() << "\n";
}

// Prints rows 0 to kLastIndex, with each row's kLastIndex + 1 cells as decimal numbers one blank
// apart.
template <typename GridT>
void dumpGrid(const GridT& grid, std::ostream& out) {
    for (int r = 0; r <= kLastIndex; ++r) {
        for (int c = 0; c <= kLastIndex; ++c) out << (c ? " " : "") << int{grid(r, c)};
        out << "\n";
    }
}

// Writes a binary PPM (P6) with one RGB triple per pixel, taken from bits 16–23, 8–15 and 0–7 of
// the pixel value; any higher bits are dropped.
void dumpCanvas(const Raster& canvas, const std::string& path) {
    std::ofstream f(path, std::ios::binary);
    f << "P6\n" << kCanvasWidthPx << " " << kCanvasHeightPx << "\n255\n";
    std::vector<char> rgb;
    rgb.reserve(static_cast<std::size_t>(kCanvasWidthPx) * kCanvasHeightPx * 3);
    for (int y = 0; y < kCanvasHeightPx; ++y) {
        for (int x = 0; x < kCanvasWidthPx; ++x) {
            const std::uint32_t p = canvas.pixel(x, y);
            rgb.push_back(static_cast<char>((p >> 16) & 0xFF));
            rgb.push_back(static_cast<char>((p >> 8) & 0xFF));
            rgb.push_back(static_cast<char>(p & 0xFF));
        }
    }
    f.write(rgb.data(), static_cast<std::streamsize>(rgb.size()));
    // A failed open also leaves the stream failed, so this one check after the write reports both
    // an open and a write failure.
    if (!f) throw ScriptError("cannot write " + shown(path));
}

// std::stod parses only a prefix, so the used count must cover the whole word: "12x" is refused.
// "inf" and "nan" parse but fail the finiteness check, and an out-of-range value throws and is
// reported as a bad number.
double number(const std::string& word) {
    std::size_t used = 0;
    double v = 0;
    try {
        v = std::stod(word, &used);
    } catch (const std::exception&) {
        throw ScriptError("bad number: " + shown(word));
    }
    if (used != word.size() || !std::isfinite(v)) throw ScriptError("bad number: " + shown(word));
    return v;
}

// Accepts whatever number accepts, as long as it is integral and within [low, high], so "1e3" is
// 1000 and "4.0" is 4; the range check comes before the cast, which keeps the cast in range.
long wholeNumber(const std::string& word, long low, long high) {
    const double v = number(word);
    if (v != std::floor(v) || v < static_cast<double>(low) || v > static_cast<double>(high)) {
        throw ScriptError("bad number: " + shown(word) + " (" + std::to_string(low) + " to " +
                          std::to_string(high) + ")");
    }
    return static_cast<long>(v);
}

// Checks only the MM-DD-YYYY shape and digits, not the ranges: "99-99-0000" passes.
bool isDate(const std::string& s) {
    if (s.size() != 10 || s[2] != '-' || s[5] != '-') return false;
    for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u}) {
        if (s[i] < '0' || s[i] > '9') return false;
    }
    return true;
}

// platform_ is declared before window_, so it is built first and the window is handed a finished
// platform; the platform's line callback writes to the same stream as the dumps.
class Driver {
  public:
    explicit Driver(std::ostream& out)
        : out_(out),
          platform_([&out](const std::string& line) { out << line << '\n'; }),
          window_(platform_) {
        // The window's Load step runs once, before any line of the script.
        window_.form_load();
    }

    // Splits the line into a command and blank-separated words, tries the command table with the
    // rejoined words, and then the commands that take arguments; any refusal is thrown as a
    // ScriptError.
    void run(const std::string& line) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        // Paths and texts: the rest of the line after the command and one blank.
        const std::string rest =
            line.size() > command.size() ? line.substr(command.size() + 1) : "";
        const auto expectWords = [&](std::size_t n) {
            if (words.size() != n)
                throw ScriptError("'" + shown(command) + "' takes " + std::to_string(n) +
                                  " arguments");
        };
        // Once the window has ended, every later command line fails here.
        if (window_.ended()) throw ScriptError("the program has ended");

        // The window's commands without arguments, by the words the command
        // table gives them; one that cannot act now is a no-op.
        std::string wordsOfLine = command;
        // The words are rejoined with single blanks, so extra spacing between words still matches
        // a table entry.
        for (const std::string& w : words) wordsOfLine += " " + w;
        if (const std::optional<CommandId> id = commandWithWord(wordsOfLine)) {
            window_.run(*id);
            return;
        }

        if (command == "select") {
            expectWords(4);
            // Any whole number: the corners are clamped onto the page.
            double corner[4];
            for (std::size_t i = 0; i < 4; ++i)
                corner[i] = static_cast<double>(wholeNumber(words[i], -1000000000, 1000000000));
            window_.select(corner[0], corner[1], corner[2], corner[3]);
        } else if (command == "export") {
            // The path is the rest of the line after the scale and one blank.
            if (words.size() < 2) throw ScriptError("export takes a scale and a path");
            // The scale is the text before the first blank and the path is everything after it, so
            // "export 4 my pic.png" gives the scale "4" and the path "my pic.png".
            const std::size_t at = rest.find(' ');
            const std::string scale = rest.substr(0, at);
            const std::string path = rest.substr(at + 1);
            if (path.empty()) throw ScriptError("export takes a scale and a path");
            window_.exportPicture(static_cast<int>(wholeNumber(scale, -1000000, 1000000)), path);
        } else if (command == "tool") {
            // The known ones are the table's words ("tool line"), run above.
            throw ScriptError("unknown tool: " + shown(rest));
        } else if (command == "click") {
            expectWords(1);
            const std::optional<Control> control = controlNamed(words[0]);
            if (!control) throw ScriptError("unknown control: " + shown(words[0]));
            // The end was refused above: only a hidden control is left to refuse.
            if (!window_.click(*control))
                throw ScriptError("control is hidden: " + shown(words[0]));
        } else if (command == "press") {
            expectWords(3);
            const long button = wholeNumber(words[0], 1, 4);
            // Press and release accept only 1, 2 or 4, a single button, while move below accepts
            // any combination from 0 to 7.
            if (button == 3) throw ScriptError("bad button: " + shown(words[0]));
            window_.mousePress(static_cast<MouseButtons>(button), number(words[1]),
                               number(words[2]));
        } else if (command == "move") {
            expectWords(3);
            const long buttons = wholeNumber(words[0], 0, 7);
            window_.mouseMove(static_cast<MouseButtons>(buttons), number(words[1]),
                              number(words[2]));
        } else if (command == "release") {
            expectWords(3);
            const long button = wholeNumber(words[0], 1, 4);
            if (button == 3) throw ScriptError("bad button: " + shown(words[0]));
            window_.mouseRelease(static_cast<MouseButtons>(button), number(words[1]),
                                 number(words[2]));
        } else if (command == "answer") {
            expectWords(1);
            if (words[0] == "yes") {
                // Answers are queued in order for later dialogs; a dialog that finds none throws
                // NothingQueued, which runScript reports.
                platform_.answers.push_back(Answer::Yes);
            } else if (words[0] == "no") {
                platform_.answers.push_back(Answer::No);
            } else if (words[0] == "cancel") {
                platform_.answers.push_back(Answer::Cancel);
            } else {
                throw ScriptError("answer yes, no or cancel");
            }
        } else if (command == "file") {
            if (rest.empty()) throw ScriptError("file needs a path or cancel");
            if (rest == "cancel") {
                // "cancel" queues a cancelled file dialog as nullopt; any other rest, blanks
                // included, is queued as the path.
                platform_.files.emplace_back(std::nullopt);
            } else {
                platform_.files.emplace_back(rest);
            }
        } else if (command == "date") {
            expectWords(1);
            if (!isDate(words[0])) throw ScriptError("date takes MM-DD-YYYY");
            platform_.date = words[0];
        } else if (command == "importoptions") {
            // All or nothing: a bad setting leaves the options as they were.
            ImportOptions options = words.empty() ? ImportOptions{} : platform_.importOptions;
            for (const std::string& setting : words) {
                if (const auto reason = applyImportSetting(options, setting))
                    throw ScriptError(*reason);
            }
            platform_.importOptions = options;
        } else if (command == "set") {
            expectWords(3);
            const long r = wholeNumber(words[0], 0, kLastIndex);
            const long c = wholeNumber(words[1], 0, kLastIndex);
            const long v = wholeNumber(words[2], -32768, 32767);
            // Writes the cell straight into cellGrid, without a window command; the value is first
            // checked against the 16-bit signed range and then cast to Cell.
            window_.state().cellGrid(static_cast<int>(r), static_cast<int>(c)) =
                static_cast<Cell>(v);
        } else if (command == "dump") {
            if (words.empty()) throw ScriptError("dump what?");
            if (words[0] == "state" && words.size() == 1) {
                dumpState(window_, out_);
            } else if (words[0] == "grid" && words.size() == 1) {
                dumpGrid(window_.state().cellGrid, out_);
            } else if (words[0] == "backup" && words.size() == 1) {
                dumpGrid(window_.state().backupGrid, out_);
            } else if (words[0] == "canvas" && words.size() >= 2) {
                // The path is everything after the fixed "canvas " prefix, so it may contain
                // blanks.
                dumpCanvas(window_.canvas(), rest.substr(std::string("canvas ").size()));
            } else {
                throw ScriptError("unknown dump: " + shown(rest));
            }
        } else {
            throw ScriptError("unknown command: " + shown(command));
        }
    }

  private:
    std::ostream& out_;
    QueuedPlatform platform_;
    MainWindow window_;
};

}  // namespace

// Every line is counted, comments and blank lines included, so an error names the script's own
// line number.
int runScript(std::istream& script, std::ostream& out, std::ostream& err) {
    Driver driver(out);
    std::string line;
    int number = 0;
    const auto fail = [&](const std::string& reason) {
        // out is flushed first, so the error follows everything the script has already printed.
        out.flush();
        err << "error: " << reason << "\n";
        return 2;
    };
    while (std::getline(script, line)) {
        ++number;
        const std::string where = "line " + std::to_string(number) + ": ";
        // A NUL would cut the line short wherever it is taken as a C string.
        if (line.find('\0') != std::string::npos) return fail(where + "NUL byte in the line");
        // Drops a trailing CR, so scripts with CRLF line endings run the same as with LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        // Lines that are empty, all blanks and tabs, or start with # after leading blanks are
        // skipped.
        if (first == std::string::npos || line[first] == '#') continue;
        // The leading blanks are removed because Driver::run takes the command as starting at the
        // line's first character.
        line.erase(0, first);
        try {
            driver.run(line);
        } catch (const ScriptError& e) {
            return fail(where + e.what());
        } catch (const NothingQueued& e) {
            return fail(where + e.what());
        }
        // What is printed is the result: a script whose output is lost did not run.
        if (!out) return fail(where + "the output cannot be written");
    }
    // A normal end of input sets only eof and fail on the stream, so only a read error reaches
    // this failure.
    if (script.bad()) return fail("the script cannot be read after line " + std::to_string(number));
    // Output still buffered at the end is checked as well, and a lost write fails the run.
    if (!out.flush()) return fail("the output cannot be written");
    return 0;
}

}  // namespace zil
