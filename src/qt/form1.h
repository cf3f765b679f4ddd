#pragma once
// Form1, the program's one window: built from the control table, it shows what
// the window logic holds and hands it every click, mouse press and move. The
// logic decides; this class only shows and forwards.

#include <QKeySequence>
#include <QList>
#include <QWidget>
#include <array>
#include <string_view>

#include "qt/qt_platform.h"
#include "window/main_window.h"

namespace zil::qt {

class CanvasView;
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
    // The keys that click a control while it is shown; empty for most.
    static QList<QKeySequence> shortcutKeys(Control control);
    // A file given to the program: loaded as "Bild laden" does once its
    // dialog has chosen it.
    void openFile(const QString& path);

  signals:
    // The logic ended the program; the window closes next.
    void programEnded();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    QWidget* createControl(const ControlSpec& entry);
    void addKeyboardHelp();
    void controlClicked(Control control);
    void showCaption(const QString& caption);
    // Brings every widget in line with the logic after an event.
    void syncView();
    void setPointer(QWidget* widget, int shape, int& shown);
    void releaseGrab();
    void endProgram();

    QtPlatform platform_;
    MainWindow logic_;
    std::array<QWidget*, kControlCount> widgets_{};
    CanvasView* canvas_ = nullptr;
    ReadoutBox* readout_ = nullptr;
    int windowPointerShown_ = -1;
    int portraitPointerShown_ = -1;
    int landschaftPointerShown_ = -1;
    bool grabbing_ = false;
};

}  // namespace zil::qt
