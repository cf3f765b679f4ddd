// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Form1, the program's one window: built from the control table, it shows what
// the window logic holds and hands it every click, mouse press and move. The
// logic decides; this class only shows and forwards.

#include <QPointer>
#include <QRect>
#include <QSettings>
#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "qt/actions.h"
#include "qt/qt_platform.h"
#include "qt/shape_preview.h"
#include "qt/status_line.h"
#include "qt/zoom.h"
#include "window/main_window.h"

namespace zil::qt {

class CanvasView;
class CanvasViewport;
class ReadoutBox;

class Form1 : public QWidget {
    Q_OBJECT
  public:
    // Builds the controls and runs the logic's Load handler: the window is
    // ready to show.
    explicit Form1(QWidget* parent = nullptr);

    MainWindow& logic() { return logic_; }
    QtPlatform& platform() { return platform_; }
    // The widget of a control; nullptr for CommonDialog1.
    QWidget* control(Control control) const { return widgets_[indexOf(control)]; }
    // The action of every command, as the menus show them.
    const CommandActions& commandActions() const { return *actions_; }
    QAction* action(CommandId id) const { return actions_->action(id); }
    // A file given to the program: loaded as "Bild laden" does once its
    // dialog has chosen it. The bytes are the file system's, as the command
    // line gives them; the text form is for names Qt can hold.
    void openFile(const QByteArray& path);
    void openFile(const QString& path);

    // Datei -> Drucken (Strg+P): the print dialog, then the picture on the
    // printer it chose ("Print to file" gives a PDF).
    void printPicture();
    // What the printed caption says: the picture's name and date.
    QString printCaption() const;

    // The whole window drawn at one of kZoomSteps (Ansicht -> Fenstergröße);
    // other values are ignored. The window takes the layout's size at the
    // step (a maximised one stays so) and moves up and left as far as it
    // must to stay on the screen.
    void setZoomPercent(int percent);
    int zoomPercent() const { return zoom_.percent(); }
    // Starts at the remembered zoom, but never larger than fits the screen
    // (without one, at the largest that fits), centred on the screen, with
    // the remembered grid; from then on every change of zoom and grid is
    // remembered in `settings` (as are the options of the image import),
    // which must outlive the window.
    void startOnScreen(QSettings& settings);
    // The largest zoom step that fits the screen the window is on.
    int largestZoomHere() const;
    // Steps down where the zoom no longer fits the window's screen, and
    // brings the window back onto it.
    void fitScreen();
    // The canvas area: magnifier, scrolling, grid, the keyboard's pen.
    CanvasViewport* viewport() const { return viewport_; }
    // Where the export's scale is remembered.
    static constexpr QLatin1StringView kExportScaleSetting{"export/scale"};
    // The shape being dragged, drawn over the canvas until its release.
    ShapePreviewLayer* shapePreview() const { return preview_; }

    // A command from its action (a menu, a key, a button): also while its
    // control's panel group is folded. The view's own commands (printing,
    // zoom) run here; help and the about box go to whoever shows them.
    void runCommand(CommandId id);
    // Strg+Z and Strg+Y (or Strg+Umschalt+Z).
    void undo() { runCommand(CommandId::Undo); }
    void redo() { runCommand(CommandId::Redo); }
    // A file chosen outside the dialog (the recent files): "Bild laden"
    // with it, asking about unsaved changes first.
    void loadFile(const QByteArray& path);
    // What the credit line shows now: a command's status message for three
    // seconds, else the credit.
    QString statusText() const;

  signals:
    // The logic ended the program; the window closes next.
    void programEnded();
    // The widgets show the logic's state again (after any event).
    void viewSynced();
    void zoomChanged(int percent);
    // A command this form does not run itself (help, about, recent files).
    void viewCommand(zil::CommandId id);
    // A load completed, a save wrote the picture (the file system's bytes of
    // the absolute path).
    void pictureLoaded(const QByteArray& path);
    void pictureSaved(const QByteArray& path);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    QWidget* createControl(const ControlRow& entry);
    // Tooltips and the Tab chain in the panel's order (the table's).
    void addKeyboardHelp();
    // Every control at its place for the zoom and the window's size: the
    // panel at the right edge, the credit line at the bottom, the viewport
    // in the rest.
    void placeControls();
    // A point of Form1 as the window coordinate (at 100 %) the logic takes.
    QPointF windowPoint(QPointF at) const;
    // What the window adds around Form1: frame, title bar, menu bar.
    QSize frameExtra() const;
    void keepOnScreen();
    void connectViewport();
    // The selection: canvas keys, clipboard, overlay (form1_selection.cpp).
    void connectSelection();
    void syncSelection();
    void runViewCommand(CommandId id);
    void controlClicked(Control control);
    void applyZoom();
    void syncZoomActions();
    void showCaption(const QString& caption);
    // Brings every widget in line with the logic after an event.
    void syncView();
    void setPointer(QWidget* widget, Pointer shape, std::optional<Pointer>& shown);
    void releaseGrab();
    void endProgram();

    QtPlatform platform_;
    MainWindow logic_;
    std::array<QWidget*, kControlCount> widgets_{};
    CommandActions* actions_ = nullptr;
    StatusLine status_;
    CanvasView* canvas_ = nullptr;
    CanvasViewport* viewport_ = nullptr;
    ReadoutBox* readout_ = nullptr;
    ShapePreviewLayer* preview_ = nullptr;
    std::optional<Pointer> windowPointerShown_;
    std::optional<Pointer> portraitPointerShown_;
    std::optional<Pointer> landschaftPointerShown_;
    bool grabbing_ = false;
    Zoom zoom_;
    int baseFontPixels_ = 0;
    QPointer<QSettings> settings_;
    // The selection as last drawn, and the part of the canvas it took.
    std::string selectionDrawn_;
    QRect selectionBounds_;
};

}  // namespace zil::qt
