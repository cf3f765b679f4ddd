// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/import_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "qt/logic_texts.h"

namespace zil::qt {
namespace {

// The keys under which remember() writes the options and remembered() reads them back; the format
// is stored as "H", "Q" or "auto" and the place as "centre" or "corner".
const QString kThresholdKey = QStringLiteral("import/threshold");
const QString kShareKey = QStringLiteral("import/share");
const QString kInvertKey = QStringLiteral("import/invert");
const QString kDitherKey = QStringLiteral("import/dither");
const QString kFormatKey = QStringLiteral("import/format");
const QString kPlaceKey = QStringLiteral("import/place");

// A slider and a number field that follow each other.
QWidget* sliderWithNumber(QSlider*& slider, QSpinBox*& box, int low, int high,
                          const QString& suffix, QWidget* parent) {
    // Both widgets are made children of the returned row and handed back through the reference
    // parameters, so the caller's member pointers are set before any signal is connected.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    slider = new QSlider(Qt::Horizontal, row);
    slider->setRange(low, high);
    box = new QSpinBox(row);
    box->setRange(low, high);
    box->setSuffix(suffix);
    layout->addWidget(slider, 1);
    layout->addWidget(box);
    // The two-way link does not loop: each widget emits valueChanged only when its value actually
    // changes, so the echo back to the first widget stops.
    QObject::connect(slider, &QSlider::valueChanged, box, &QSpinBox::setValue);
    QObject::connect(box, &QSpinBox::valueChanged, slider, &QSlider::setValue);
    return row;
}

}  // namespace

// The preview grows with the dialog but never shrinks below 240 by 240 pixels.
ImportPreviewView::ImportPreviewView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(240, 240);
}

void ImportPreviewView::setPicture(const ImportPicture& picture) {
    picture_ = picture;
    update();
}

QSize ImportPreviewView::sizeHint() const { return {480, 480}; }

void ImportPreviewView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // The geometry follows the picture's own format, so a portrait and a landscape result are
    // drawn at different aspects.
    const PageGeometry& g = geometryOf(picture_.format);
    // The page in cell units: columnLimit cells of cellWidth across, rowLimit of cellHeight down.
    const int pageWidth = g.columnLimit * g.cellWidth;
    const int pageHeight = g.rowLimit * g.cellHeight;
    // The smaller of the two ratios fits the whole page. For example, a 480 by 480 widget and a
    // page 800 wide and 600 tall give min(0.6, 0.8) = 0.6, so the page is drawn 480 by 360 with
    // top = (480 - 360) / 2 = 60.
    const double scale = std::min(static_cast<double>(width()) / pageWidth,
                                  static_cast<double>(height()) / pageHeight);
    const double left = (width() - scale * pageWidth) / 2;
    const double top = (height() - scale * pageHeight) / 2;
    painter.fillRect(QRectF(left, top, scale * pageWidth, scale * pageHeight), Qt::white);
    // The page's edge first: the cells at it stay whole.
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(QRectF(left, top, scale * pageWidth, scale * pageHeight));
    // Rows and columns count from 1, so cell (r, c) starts at (c - 1) cell widths and (r - 1) cell
    // heights from the page's corner.
    for (int r = 1; r <= g.rowLimit; ++r) {
        for (int c = 1; c <= g.columnLimit; ++c) {
            // Only cells holding penBlack are painted; every other value stays on the white page.
            if (picture_.grid(r, c) != penBlack) continue;
            painter.fillRect(
                QRectF(left + scale * (c - 1) * g.cellWidth, top + scale * (r - 1) * g.cellHeight,
                       scale * g.cellWidth, scale * g.cellHeight),
                Qt::black);
        }
    }
}

ImportDialog::ImportDialog(ImportPreviewer preview, const ImportOptions& initial, QWidget* parent)
    : QDialog(parent), preview_(std::move(preview)) {
    setWindowTitle(translatedText(TextId::ImportTitle));
    auto* layout = new QHBoxLayout(this);
    view_ = new ImportPreviewView(this);
    layout->addWidget(view_, 1);

    auto* side = new QVBoxLayout;
    layout->addLayout(side);
    auto* form = new QFormLayout;
    side->addLayout(form);
    // The threshold row has no suffix; its slider and number field share the range
    // kLowestThreshold to kHighestThreshold.
    form->addRow(translatedText(TextId::ImportThreshold),
                 sliderWithNumber(thresholdSlider_, thresholdBox_, kLowestThreshold,
                                  kHighestThreshold, {}, this));
    form->addRow(translatedText(TextId::ImportShare),
                 sliderWithNumber(shareSlider_, shareBox_, kLowestShare, kHighestShare,
                                  QStringLiteral(" %"), this));
    invert_ = new QCheckBox(translatedText(TextId::ImportInvert), this);
    dither_ = new QCheckBox(translatedText(TextId::ImportDither), this);
    side->addWidget(invert_);
    side->addWidget(dither_);

    auto* formatBox = new QGroupBox(translatedText(TextId::ImportFormat), this);
    auto* formatLayout = new QVBoxLayout(formatBox);
    formatAutomatic_ = new QRadioButton(translatedText(TextId::ImportFormatAutomatic), formatBox);
    formatPortrait_ = new QRadioButton(translatedText(TextId::ImportFormatPortrait), formatBox);
    formatLandscape_ = new QRadioButton(translatedText(TextId::ImportFormatLandscape), formatBox);
    for (auto* b : {formatAutomatic_, formatPortrait_, formatLandscape_})
        formatLayout->addWidget(b);
    side->addWidget(formatBox);

    auto* placeBox = new QGroupBox(translatedText(TextId::ImportPlace), this);
    auto* placeLayout = new QVBoxLayout(placeBox);
    placeCorner_ = new QRadioButton(translatedText(TextId::ImportPlaceCorner), placeBox);
    placeCentre_ = new QRadioButton(translatedText(TextId::ImportPlaceCentre), placeBox);
    placeLayout->addWidget(placeCorner_);
    placeLayout->addWidget(placeCentre_);
    side->addWidget(placeBox);
    side->addStretch(1);

    auto* buttons = new QDialogButtonBox(this);
    auto* take =
        buttons->addButton(translatedText(TextId::ImportTake), QDialogButtonBox::AcceptRole);
    auto* cancel =
        buttons->addButton(translatedText(TextId::ImportCancel), QDialogButtonBox::RejectRole);
    auto* reset =
        buttons->addButton(translatedText(TextId::ImportReset), QDialogButtonBox::ResetRole);
    // Fixed object names let each control be found with findChild whatever language its label is
    // in.
    take->setObjectName(QStringLiteral("take"));
    cancel->setObjectName(QStringLiteral("cancel"));
    reset->setObjectName(QStringLiteral("reset"));
    // Enter in the dialog accepts it with the current options.
    take->setDefault(true);
    side->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Reset goes through setOptions, so it refreshes the preview once with the default-constructed
    // options.
    connect(reset, &QPushButton::clicked, this, [this] { setOptions(ImportOptions{}); });

    thresholdSlider_->setObjectName(QStringLiteral("threshold"));
    thresholdBox_->setObjectName(QStringLiteral("thresholdNumber"));
    shareSlider_->setObjectName(QStringLiteral("share"));
    shareBox_->setObjectName(QStringLiteral("shareNumber"));
    invert_->setObjectName(QStringLiteral("invert"));
    dither_->setObjectName(QStringLiteral("dither"));
    formatAutomatic_->setObjectName(QStringLiteral("formatAutomatic"));
    formatPortrait_->setObjectName(QStringLiteral("formatPortrait"));
    formatLandscape_->setObjectName(QStringLiteral("formatLandscape"));
    placeCorner_->setObjectName(QStringLiteral("placeCorner"));
    placeCentre_->setObjectName(QStringLiteral("placeCentre"));

    // The initial options are set before the change handlers are connected, so setOptions' own
    // updatePreview makes the first preview.
    setOptions(initial);
    // Live: every move of a slider, every switch.
    const auto changed = [this] {
        if (!settingOptions_) updatePreview();
    };
    // Only the sliders are watched: a change in a number field reaches its slider through the link
    // made in sliderWithNumber, and the slider then emits.
    connect(thresholdSlider_, &QSlider::valueChanged, this, changed);
    connect(shareSlider_, &QSlider::valueChanged, this, changed);
    // Switching between radio buttons toggles two of them, one off and one on, so a single switch
    // can render the preview twice.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             invert_, dither_, formatAutomatic_, formatPortrait_, formatLandscape_, placeCorner_,
             placeCentre_}) {
        connect(b, &QAbstractButton::toggled, this, changed);
    }
    // Anteil counts only without Rastern.
    connect(dither_, &QCheckBox::toggled, this, [this](bool on) {
        shareSlider_->setEnabled(!on);
        shareBox_->setEnabled(!on);
    });
    // The handler above was connected after setOptions had already set dither_, so the initial
    // enabled state is set here by hand.
    shareSlider_->setEnabled(!dither_->isChecked());
    shareBox_->setEnabled(!dither_->isChecked());
}

// Values come from the sliders, which the number fields mirror; if neither portrait nor landscape
// is checked, the format is Automatic.
ImportOptions ImportDialog::options() const {
    ImportOptions o;
    o.threshold = thresholdSlider_->value();
    o.share = shareSlider_->value();
    o.invert = invert_->isChecked();
    o.dither = dither_->isChecked();
    o.format = formatPortrait_->isChecked()    ? ImportFormat::Portrait
               : formatLandscape_->isChecked() ? ImportFormat::Landscape
                                               : ImportFormat::Automatic;
    o.place = placeCentre_->isChecked() ? ImportPlace::Centre : ImportPlace::Corner;
    return o;
}

void ImportDialog::setOptions(const ImportOptions& o) {
    // Set for the whole call so that the changed handler skips updatePreview until every control
    // holds the new value.
    settingOptions_ = true;
    thresholdSlider_->setValue(o.threshold);
    shareSlider_->setValue(o.share);
    invert_->setChecked(o.invert);
    dither_->setChecked(o.dither);
    // The option that is set to true unchecks the others in its group; unchecking the currently
    // checked auto-exclusive button on its own would be ignored.
    formatAutomatic_->setChecked(o.format == ImportFormat::Automatic);
    formatPortrait_->setChecked(o.format == ImportFormat::Portrait);
    formatLandscape_->setChecked(o.format == ImportFormat::Landscape);
    placeCorner_->setChecked(o.place == ImportPlace::Corner);
    placeCentre_->setChecked(o.place == ImportPlace::Centre);
    settingOptions_ = false;
    updatePreview();
}

void ImportDialog::updatePreview() {
    // The previewer runs synchronously, and the signal is emitted only once the view holds the new
    // picture, so shownPicture() already reflects it.
    view_->setPicture(preview_(options()));
    emit previewUpdated();
}

ImportOptions ImportDialog::remembered(QSettings& settings) {
    ImportOptions o;
    // The lambda returns the fallback when the key is missing, is not an integer, or lies outside
    // [low, high]; for example, a stored threshold above kHighestThreshold yields the default
    // threshold.
    const auto number = [&](const QString& key, int low, int high, int fallback) {
        bool ok = false;
        const int v = settings.value(key).toInt(&ok);
        return ok && v >= low && v <= high ? v : fallback;
    };
    o.threshold = number(kThresholdKey, kLowestThreshold, kHighestThreshold, o.threshold);
    o.share = number(kShareKey, kLowestShare, kHighestShare, o.share);
    o.invert = settings.value(kInvertKey, false).toBool();
    o.dither = settings.value(kDitherKey, false).toBool();
    // Any stored string other than "H" or "Q", including the "auto" written by remember(), reads
    // back as Automatic.
    const QString format = settings.value(kFormatKey).toString();
    o.format = format == QStringLiteral("H")   ? ImportFormat::Portrait
               : format == QStringLiteral("Q") ? ImportFormat::Landscape
                                               : ImportFormat::Automatic;
    // Anything other than "centre", including a missing key, reads back as Corner.
    o.place = settings.value(kPlaceKey).toString() == QStringLiteral("centre")
                  ? ImportPlace::Centre
                  : ImportPlace::Corner;
    return o;
}

// Each field is written so that remembered() returns the same options, with format and place
// stored as the strings it recognises.
void ImportDialog::remember(QSettings& settings, const ImportOptions& o) {
    settings.setValue(kThresholdKey, o.threshold);
    settings.setValue(kShareKey, o.share);
    settings.setValue(kInvertKey, o.invert);
    settings.setValue(kDitherKey, o.dither);
    settings.setValue(kFormatKey, o.format == ImportFormat::Portrait    ? QStringLiteral("H")
                                  : o.format == ImportFormat::Landscape ? QStringLiteral("Q")
                                                                        : QStringLiteral("auto"));
    settings.setValue(kPlaceKey, o.place == ImportPlace::Centre ? QStringLiteral("centre")
                                                                : QStringLiteral("corner"));
}

}  // namespace zil::qt
