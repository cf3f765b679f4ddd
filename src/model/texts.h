// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every text the core hands to a user, by id: the window's questions, titles
// and messages, the reasons a file failed, the lines a refused BMP prints on
// the canvas, and the system errors that occur. German is the program's
// language (its texts are the design's own, word for word); English is what
// the command-line programs print in another language. The Qt window shows
// the ids through its own translations.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zil {

enum class TextId {
    // Questions and their title
    QuestionTitle,
    AskSaveChanges,
    AskSaveBeforeNew,
    AskOverwrite,
    // File dialog filters ("Description|*.ext|...")
    SaveFilter,
    OpenFilter,
    // Messages and their titles
    SaveFailedTitle,
    SaveFailed,
    LoadTitle,
    LoadFailed,
    UnknownExtension,
    // Reasons
    SaveNameTooShort,
    FileMissing,
    IsAFolder,
    NoReadPermission,
    Unreadable,
    NotRegularFile,
    ScaledHeaderEmpty,
    ImageTooLarge,
    ImageRefused,
    ImageNoPixels,
    // An image cut inside its pixel data: imported all the same, and said so
    ImageIncomplete,
    RowsMissing,
    // Lines a refused BMP prints on the canvas
    BmpNotBmp,
    BmpNotMonochrome,
    BmpChangeElsewhere,
    // System errors, by what they mean
    ErrorNoSpace,
    ErrorFileTooLarge,
    ErrorReadOnly,
    ErrorNoPermission,
    ErrorMissing,
    ErrorNotAFolder,
    ErrorNameTooLong,
    ErrorLinkLoop,
    ErrorInputOutput,
    ErrorExists,
    ErrorQuota,
    ErrorNoMemory,
    ErrorBusy,
    // The window: button captions of the panel
    ButtonErase,
    ButtonDraw,
    ButtonShift,
    ButtonMirror,
    ButtonMore,
    ButtonMarkSize,
    ButtonResize,
    ButtonUndo,
    ButtonLoad,
    ButtonSave,
    ButtonSaveAs,
    ButtonNew,
    ButtonQuit,
    // Menus
    MenuFile,
    MenuEdit,
    MenuView,
    MenuTools,
    MenuHelp,
    MenuShift,
    MenuMirror,
    MenuPanel,
    MenuWindowSize,
    // Commands: menu texts
    CaptionPenBlack,
    CaptionPenWhite,
    CaptionPenMarker,
    CaptionShiftGroup,
    CaptionMirrorGroup,
    CaptionMoreGroup,
    CaptionShiftLeft,
    CaptionShiftRight,
    CaptionShiftUp,
    CaptionShiftDown,
    CaptionTrim,
    CaptionMirrorHorizontal,
    CaptionMirrorVertical,
    CaptionTranspose,
    CaptionResize,
    CaptionRotateRight,
    CaptionRotateLeft,
    CaptionUndo,
    CaptionRedo,
    CaptionPortrait,
    CaptionLandscape,
    CaptionToolLine,
    CaptionToolRectangle,
    CaptionToolFilledRectangle,
    CaptionToolEllipse,
    CaptionToolFilledEllipse,
    CaptionToolFill,
    CaptionNew,
    CaptionLoad,
    CaptionRecentFiles,
    CaptionSave,
    CaptionSaveAs,
    CaptionExport,
    CaptionPrint,
    CaptionQuit,
    CaptionMagnifyIn,
    CaptionMagnifyOut,
    CaptionMagnifyReset,
    CaptionGrid,
    CaptionWindowLarger,
    CaptionWindowSmaller,
    CaptionHelp,
    CaptionAbout,
    CaptionSelectAll,
    CaptionCut,
    CaptionCopy,
    CaptionPaste,
    CaptionDeleteSelection,
    CaptionAnchor,
    CaptionDeselect,
    CaptionToolPen,
    CaptionToolSelect,
    // Commands: tooltips
    TipPenBlack,
    TipPenWhite,
    TipPenMarker,
    TipShiftGroup,
    TipMirrorGroup,
    TipMoreGroup,
    TipShiftLeft,
    TipShiftRight,
    TipShiftUp,
    TipShiftDown,
    TipTrim,
    TipMirrorHorizontal,
    TipMirrorVertical,
    TipTranspose,
    TipResize,
    TipRotateRight,
    TipRotateLeft,
    TipUndo,
    TipRedo,
    TipPortrait,
    TipLandscape,
    TipToolLine,
    TipToolRectangle,
    TipToolFilledRectangle,
    TipToolEllipse,
    TipToolFilledEllipse,
    TipToolFill,
    TipNew,
    TipLoad,
    TipRecentFiles,
    TipSave,
    TipSaveAs,
    TipExport,
    TipPrint,
    TipQuit,
    TipMagnifyIn,
    TipMagnifyOut,
    TipMagnifyReset,
    TipGrid,
    TipWindowLarger,
    TipWindowSmaller,
    TipHelp,
    TipAbout,
    TipSelectAll,
    TipCut,
    TipCopy,
    TipPaste,
    TipDeleteSelection,
    TipAnchor,
    TipDeselect,
    TipToolPen,
    TipToolSelect,
    // The status line; %1 is a file's name or a step's
    CreditNote,
    StatusLoaded,
    StatusSaved,
    StatusUndone,
    StatusRedone,
    StatusClipboardTextOnly,
    StatusCellsDropped,
    // What an undo step did
    StepStroke,
    StepShift,
    StepTrim,
    StepMirror,
    StepTranspose,
    StepResize,
    StepPageFormat,
    StepSelectionMove,
    StepPaste,
    StepSelectionDelete,
    StepShape,
    StepFill,
    StepRotate,
    // Dialogs of the window
    DialogAllPictures,
    DialogMorePictures,
    AnswerYes,
    AnswerNo,
    HelpTitle,
    AboutText,
    // Reading an image, and printing
    ProgressReading,
    ProgressCancel,
    ProgressCancelling,
    PrintOutputFailed,
    PrinterRefused,
    PrintFailedTitle,
    PrintFailed,
    // "Bild übernehmen": the options of an image import
    ImportTitle,
    ImportThreshold,
    ImportShare,
    ImportInvert,
    ImportDither,
    ImportFormat,
    ImportFormatAutomatic,
    ImportFormatPortrait,
    ImportFormatLandscape,
    ImportPlace,
    ImportPlaceCorner,
    ImportPlaceCentre,
    ImportTake,
    ImportCancel,
    ImportReset,
    // zil_punktla's command line
    WindowUsage,
    WindowAbout,
    WindowOptions,
    WindowBadCommandLine,
    WindowUnknownOption,
    WindowOneFileOnly,
    // Exporting the picture
    ExportTitle,
    ExportFilter,
    ExportScale,
    ExportUnknownKind,
    ExportBadScale,
    ExportFailed,
    ExportNotEncoded,
    // zil_convert's and zil_thumbnailer's command lines
    ConvertUsage,
    ConvertAbout,
    ConvertHelp,
    ConvertUnknownOption,
    ConvertBadTarget,
    ConvertBadScale,
    ConvertBadJobs,
    ConvertBadDate,
    ConvertBadThreshold,
    ConvertBadShare,
    ConvertBadFormat,
    ConvertBadPlace,
    ConvertNullWithoutList,
    ConvertUnreadableList,
    ConvertEmptyOutput,
    ConvertBadValue,
    ConvertNoInput,
    ConvertBadCommandLine,
    ConvertUnknownKind,
    ConvertOutputExists,
    ConvertOutputIsInput,
    ConvertOutputIsFolder,
    ConvertOutputTwice,
    ConvertCannotWrite,
    ConvertEncodeFailed,
    ConvertCannotSync,
    ConvertNoPictures,
    ConvertDanglingOutput,
    ConvertFewerWorkers,
    ConvertFewerWorkersEnd,
    ConvertFiles,
    ConvertFailed,
    ConvertRemaining,
    ConvertDone,
    ThumbnailerUsage,
    ThumbnailerAbout,
    ThumbnailerHelp,
    ThumbnailerBadSize,
    ThumbnailerBadOption,
    ThumbnailerNoSize,
    ThumbnailerTwoFiles,
    ThumbnailerOutputIsInput,
    ThumbnailerNoPng,
    ThumbnailerCannotWrite,
    ThumbnailerNotOurKind,
    ThumbnailerDesktopShows,
    ThumbnailerNoHeader,
    OutputCannotBeWritten,
    Count
};

inline constexpr int kTextCount = static_cast<int>(TextId::Count);

enum class Language { German, English };

std::string_view germanText(TextId id);
std::string_view englishText(TextId id);
std::string_view textIn(Language language, TextId id);

// The id of a system error number where the table has one.
std::optional<TextId> systemErrorText(int errorNumber);
// The system's own words for an error number (strerror).
std::string systemErrorWords(int errorNumber);

// Why something failed: a text of the program's, the system's error, or
// both ("the file cannot be read: ...").
struct Reason {
    std::optional<TextId> text;
    int systemError = 0;
    bool operator==(const Reason&) const = default;
};

// A message box: its title, its text, the file it names and why.
struct Message {
    TextId title = TextId::LoadTitle;
    TextId text = TextId::LoadFailed;
    std::string path;  // empty: none
    std::optional<Reason> reason;
    // What stands for %1, %2, ... in the text and the reason.
    std::vector<std::string> arguments{};
};

// In German, as the design words it: a system error in the system's words.
std::string germanReason(const Reason& reason);
// text with %1, %2, ... replaced by the arguments.
std::string withArguments(std::string text, const std::vector<std::string>& arguments);
// The same with numbers.
std::string withNumbers(std::string text, const std::vector<long long>& numbers);
// "TEXT PATH (REASON)", each part where there is one, the numbers in place.
std::string germanMessage(const Message& message);

// For the command-line programs: a system error from the table in the
// language, the system's words only where the table has none.
std::string reasonIn(Language language, const Reason& reason);

// German for a locale name beginning with "de", English otherwise; the
// variables in the order the C library reads them (LANGUAGE's first entry,
// then LC_ALL, LC_MESSAGES, LANG). Where none is set (the C locale): English,
// as the window shows it.
Language languageOfEnvironment();

}  // namespace zil
