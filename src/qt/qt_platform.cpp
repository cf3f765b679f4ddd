#include "qt/qt_platform.h"

#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace zil::qt {
namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QStringList toQtNameFilters(std::string_view filter) {
    const QStringList parts = fromUtf8(filter).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts[i];
        QString patterns = i + 1 < parts.size() ? parts[i + 1].trimmed() : QString();
        if (description.isEmpty() && patterns.isEmpty()) continue;
        // Several patterns come separated by ";", Qt wants blanks.
        patterns.replace(u';', u' ');
        if (patterns.isEmpty()) patterns = QStringLiteral("*");
        filters << description + QStringLiteral(" (") + patterns + u')';
    }
    return filters;
}

Answer QtPlatform::askYesNo(std::string_view title, std::string_view text, QuestionStyle style) {
    QMessageBox box(QMessageBox::Question, fromUtf8(title), fromUtf8(text),
                    QMessageBox::Yes | QMessageBox::No, dialogParent_);
    // German whether or not Qt's translations are installed.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ja"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Nein"));
    if (style == QuestionStyle::Overwrite) {
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setDefaultButton(QMessageBox::Yes);
        // Escape and the title bar's close button "click" the escape button:
        // an invisible third one, so that they are neither Ja nor Nein.
        QAbstractButton* neither = box.addButton(QMessageBox::Cancel);
        neither->hide();
        box.setEscapeButton(neither);
    }
    box.exec();
    if (box.clickedButton() == box.button(QMessageBox::Yes)) return Answer::Yes;
    if (box.clickedButton() == box.button(QMessageBox::No)) return Answer::No;
    return Answer::Cancel;
}

void QtPlatform::showMessage(std::string_view title, std::string_view text) {
    QMessageBox::warning(dialogParent_, fromUtf8(title), fromUtf8(text));
}

std::optional<std::string> QtPlatform::fileDialog(DialogMode mode, std::string_view filter,
                                                  std::string_view proposedName, int& filterIndex) {
    QFileDialog dialog(dialogParent_);
    // Qt's own dialog: the same on every desktop, and reachable by tests.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    if (mode == DialogMode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The logic asks its own overwrite question.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    const QStringList nameFilters = toQtNameFilters(filter);
    dialog.setNameFilters(nameFilters);
    if (mode == DialogMode::Save) {
        // A name typed without an extension gets the one the filter saves
        // ("kreis" becomes kreis.zil), so that it loads back.
        const QStringList parts = fromUtf8(filter).split(u'|');
        const QString pattern = parts.size() > 1 ? parts[1].trimmed() : QString();
        if (pattern.startsWith(QStringLiteral("*.")) && !pattern.contains(u';')) {
            dialog.setDefaultSuffix(pattern.mid(2));
        }
    }
    if (filterIndex >= 1 && filterIndex <= nameFilters.size()) {
        dialog.selectNameFilter(nameFilters[filterIndex - 1]);
    }
    const QString proposed = fromUtf8(proposedName);
    if (!proposed.isEmpty()) {
        const QFileInfo info(proposed);
        if (info.isAbsolute() || proposed.contains(u'/')) dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The dialog reports the entry as shown, without its pattern part.
    const QString shown = dialog.selectedNameFilter();
    for (qsizetype i = 0; i < nameFilters.size(); ++i) {
        const QString& full = nameFilters[i];
        if (full == shown || full.left(full.lastIndexOf(QStringLiteral(" ("))) == shown) {
            filterIndex = static_cast<int>(i) + 1;
            break;
        }
    }
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
    return chosen.first().toStdString();
}

std::string QtPlatform::todayDate() {
    return QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy")).toStdString();
}

void QtPlatform::captionChanged(std::string_view caption) { emit captionSet(fromUtf8(caption)); }

void QtPlatform::canvasTextPrinted(std::string_view line) { emit canvasTextAdded(fromUtf8(line)); }

void QtPlatform::programEnded() { emit ended(); }

}  // namespace zil::qt
