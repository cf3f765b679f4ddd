// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Bild übernehmen": the options of an image import with a live preview of
// the cells they give, shown at the cells' true aspect.

#include <QDialog>
#include <QSettings>
#include <QWidget>

#include "platform/platform.h"

class QAbstractButton;
class QCheckBox;
class QRadioButton;
class QSlider;
class QSpinBox;

namespace zil::qt {

// The page of an ImportPicture, every cell at its aspect, scaled to fit.
class ImportPreviewView : public QWidget {
    Q_OBJECT
  public:
    explicit ImportPreviewView(QWidget* parent = nullptr);
    void setPicture(const ImportPicture& picture);
    const ImportPicture& picture() const { return picture_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ImportPicture picture_;
};

class ImportDialog : public QDialog {
    Q_OBJECT
  public:
    // preview must stay callable while the dialog lives.
    ImportDialog(ImportPreviewer preview, const ImportOptions& initial, QWidget* parent = nullptr);

    ImportOptions options() const;
    void setOptions(const ImportOptions& options);
    // What the preview shows now.
    const ImportPicture& shownPicture() const { return view_->picture(); }

    // The options last taken, from the settings (the defaults where none or
    // a value out of range is stored), and remembering them there.
    static ImportOptions remembered(QSettings& settings);
    static void remember(QSettings& settings, const ImportOptions& options);

  signals:
    void previewUpdated();

  private:
    void updatePreview();

    ImportPreviewer preview_;
    ImportPreviewView* view_ = nullptr;
    QSlider* thresholdSlider_ = nullptr;
    QSpinBox* thresholdBox_ = nullptr;
    QSlider* shareSlider_ = nullptr;
    QSpinBox* shareBox_ = nullptr;
    QCheckBox* invert_ = nullptr;
    QCheckBox* dither_ = nullptr;
    QRadioButton* formatAutomatic_ = nullptr;
    QRadioButton* formatPortrait_ = nullptr;
    QRadioButton* formatLandscape_ = nullptr;
    QRadioButton* placeCorner_ = nullptr;
    QRadioButton* placeCentre_ = nullptr;
    bool settingOptions_ = false;
};

}  // namespace zil::qt
