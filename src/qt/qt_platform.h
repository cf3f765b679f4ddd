#pragma once
// The window logic's outside world in Qt: German question boxes, the shared
// file dialog, message boxes, the date; notifications become signals.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "platform/platform.h"

namespace zil::qt {

// "Desc|*.ext|Desc|*.ext" as Qt name filters. Each entry reads "Desc (patterns)"
// so that, with QFileDialog::HideNameFilterDetails, the list shows exactly the
// description, even one like "(*.zil)" that looks like a pattern itself.
QStringList toQtNameFilters(std::string_view filter);

class QtPlatform : public QObject, public Platform {
    Q_OBJECT
  public:
    explicit QtPlatform(QObject* parent = nullptr) : QObject(parent) {}

    // The window the dialogs are modal to.
    void setDialogParent(QWidget* parent) { dialogParent_ = parent; }

    Answer askYesNo(std::string_view title, std::string_view text, QuestionStyle style) override;
    void showMessage(std::string_view title, std::string_view text) override;
    std::optional<std::string> fileDialog(DialogMode mode, std::string_view filter,
                                          std::string_view proposedName, int& filterIndex) override;
    std::string todayDate() override;

    void captionChanged(std::string_view caption) override;
    void canvasTextPrinted(std::string_view line) override;
    void programEnded() override;

  signals:
    void captionSet(const QString& caption);
    void canvasTextAdded(const QString& line);
    void ended();

  private:
    QPointer<QWidget> dialogParent_;
};

}  // namespace zil::qt
