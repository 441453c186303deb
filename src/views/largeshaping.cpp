// The Large Sample's axes and features: for the face the memo shows, a column with a
// slider and a number box per axis of a variable face and a check box per OpenType
// feature of its layout tables, and the memo's text drawn shaped with them. Qt 6.4 can
// set neither, so while they differ from the face's own place and defaults the text is
// painted over the memo by tp::ShapedText (HarfBuzz's shaping and outlines); the memo
// below still takes the typing, and the drawing follows it.
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

#include "mainform/mainform.h"
#include "platform/connect.h"
#include "platform/faces.h"
#include "platform/scale.h"

namespace {

// QSlider holds whole numbers only, so each axis is mapped onto 0 to 1000 whatever its range: on
// an axis from 100 to 900 one step is 0.8.
constexpr int kSliderSteps = 1000;
constexpr int kColumnWidth = 270;  // design pixels

// Paints the memo's text shaped, over the memo's viewport; clicks and keys go through.
class ShapedOverlay : public QWidget {
public:
  // A child of the viewport, so it is deleted along with the memo. It takes a function rather than
  // a pointer because ShowLargeShaping replaces the ShapedText for another face while this overlay
  // stays.
  ShapedOverlay(QPlainTextEdit* memo, std::function<tp::ShapedText*()> shaped)
      : QWidget(memo->viewport()), memo_(memo), shaped_(std::move(shaped)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("pbxLargeShaped"));
    memo->viewport()->installEventFilter(this);
    QObject::connect(memo, &QPlainTextEdit::textChanged, this, [this] { update(); });
    QObject::connect(memo->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
  }

protected:
  // Keeps the overlay as large as the viewport. Returning false lets the viewport handle the
  // resize as well.
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == parent() && e->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return false;
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The memo still paints its own text underneath; without this fill both drawings would show.
    p.fillRect(rect(), memo_->palette().color(QPalette::Base));
    tp::ShapedText* shaped = shaped_();
    if (!shaped) return;
    // The size the memo shows, in pixels of this screen.
    const qreal pixels = memo_->font().pointSizeF() * logicalDpiY() / 72.0;
    const qreal margin = memo_->document()->documentMargin();
    const qreal width = width_ = rect().width() - 2 * margin;
    const QString text = memo_->toPlainText();
    const qreal total = shaped->height(text, width, pixels);
    // The memo's scroll position, as a share of what lies below the view.
    const QScrollBar* bar = memo_->verticalScrollBar();
    const qreal share = bar->maximum() > 0 ? qreal(bar->value()) / bar->maximum() : 0;
    // The memo's bar counts its own lines, which need not break where the shaped ones do, so only
    // its relative position is used. With 908 pixels of text and margins in a view 508 high, 400
    // lie outside; a bar at 5 of 10 shifts the drawing up by 200.
    const qreal offset = std::max<qreal>(0, total + 2 * margin - rect().height()) * share;
    p.setClipRect(rect());
    shaped->paint(&p, text, QPointF(margin, margin - offset), width, pixels, memo_->palette().color(QPalette::Text));
  }

private:
  QPlainTextEdit* memo_;
  std::function<tp::ShapedText*()> shaped_;
  mutable qreal width_ = 0;
};

QString valueText(double v) {
  return QString::number(v, 'g', 6);
}

}  // namespace

// Fits the column and overlay to the face now shown. It deletes the old column with its controls,
// so it must not be called from a signal of one of them.
void TfrmMain::ShowLargeShaping() {
  if (!memLargeSample) return;
  const QFont shown = memLargeSample->font();
  const tp::FaceFile file = tp::faceFile(CurrentFontName, shown.bold(), shown.italic());
  // For the same face the column stays, and with it what the user has set. A face with nothing to
  // set leaves largeShaped_ null and is looked at again on each call.
  if (file.path == largeShapedFile_ && file.index == largeShapedIndex_ && largeShaped_) return;
  largeShapedFile_ = file.path;
  largeShapedIndex_ = file.index;
  largeShaped_.reset();
  // Both lists point to widgets inside the column, so they are emptied before it is deleted.
  largeAxes_.clear();
  largeFeatures_.clear();
  if (pnlLargeShaping) {
    delete pnlLargeShaping;
    pnlLargeShaping = nullptr;
    lblLargeInstance = nullptr;
    cmdLargeReset = nullptr;
  }
  if (!file.path.isEmpty()) largeShaped_ = std::make_shared<tp::ShapedText>(file.path, file.index);
  const bool variable = largeShaped_ && !largeShaped_->variations().axes.empty();
  std::vector<tp::FontFeature> features;
  if (largeShaped_ && largeShaped_->isValid()) features = largeShaped_->features(memLargeSample->toPlainText());
  const QRect inside = Panel4->contentsRect();
  if (!variable && features.empty()) {
    // Without a ShapedText the other methods here treat the shaping as off; the memo gets the
    // whole panel back.
    largeShaped_.reset();
    memLargeSample->setGeometry(inside);
    if (pbxLargeShaped) pbxLargeShaped->hide();
    return;
  }

  // The column, at the right of the memo inside its panel.
  const int column = tp::S(kColumnWidth);
  memLargeSample->setGeometry(inside.x(), inside.y(), inside.width() - column, inside.height());
  auto* area = new QScrollArea(Panel4);
  area->setObjectName(QStringLiteral("pnlLargeShaping"));
  // QRect::right() is the last pixel inside, hence the 1. With x 2, width 765 and a column of 270,
  // the memo takes 2 to 496 and the column starts at 766 + 1 - 270 = 497.
  area->setGeometry(inside.right() + 1 - column, inside.y(), column, inside.height());
  area->setWidgetResizable(true);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget;
  auto* rows = new QVBoxLayout(body);
  rows->setContentsMargins(tp::S(6), tp::S(4), tp::S(6), tp::S(4));
  rows->setSpacing(tp::S(3));
  const QFont caption = tp::uiFont(13, true), plain = tp::uiFont(13, false);

  lblLargeInstance = new QLabel(body);
  lblLargeInstance->setObjectName(QStringLiteral("lblLargeInstance"));
  lblLargeInstance->setFont(caption);
  lblLargeInstance->setWordWrap(true);
  rows->addWidget(lblLargeInstance);

  if (variable) {
    auto* heading = new QLabel(tr("Axes"), body);
    heading->setFont(caption);
    rows->addWidget(heading);
    const std::vector<tp::VariationAxis>& axes = largeShaped_->variations().axes;
    const tp::AxisLocation& at = largeShaped_->location();
    for (std::size_t i = 0; i < axes.size(); ++i) {
      const tp::VariationAxis& a = axes[i];
      auto* name = new QLabel(tr("%1 (%2): %3 to %4, default %5")
                                  .arg(a.name, a.tag, valueText(a.minimum), valueText(a.maximum),
                                       valueText(a.defaultValue)),
                              body);
      name->setFont(plain);
      name->setWordWrap(true);
      rows->addWidget(name);
      auto* line = new QHBoxLayout;
      auto* slider = new QSlider(Qt::Horizontal, body);
      slider->setObjectName(QStringLiteral("sldAxis_") + a.tag.trimmed());
      slider->setRange(0, kSliderSteps);
      slider->setAccessibleName(tr("%1 axis").arg(a.name));
      auto* box = new QDoubleSpinBox(body);
      box->setObjectName(QStringLiteral("spnAxis_") + a.tag.trimmed());
      box->setRange(a.minimum, a.maximum);
      // Wide axes go in whole numbers, narrow ones in hundredths: 100 to 900 steps by 1, 0 to 1
      // steps by 0.1.
      box->setDecimals(a.maximum - a.minimum >= 20 ? 0 : 2);
      box->setSingleStep(a.maximum - a.minimum >= 20 ? 1 : 0.1);
      box->setFont(plain);
      box->setFixedWidth(tp::S(70));
      box->setAccessibleName(tr("%1 axis value").arg(a.name));
      line->addWidget(slider, 1);
      line->addWidget(box);
      rows->addLayout(line);
      // The handlers below capture this by value, so they do not depend on largeAxes_, which may
      // move its elements as it grows.
      LargeAxis axis{a.tag, slider, box, a.minimum, a.maximum};
      largeAxes_.push_back(axis);
      const double v = at[i].value;
      // Box and slider get their starting values before the handlers are connected; otherwise
      // LargeShapingChanged would run with largeAxes_ only partly filled.
      box->setValue(v);
      // A value of 400 on an axis from 100 to 900 gives 300 / 800 * 1000 = 375. An axis with no
      // extent would divide by zero and stays at 0.
      slider->setValue(a.maximum > a.minimum ? int(std::lround((v - a.minimum) / (a.maximum - a.minimum) * kSliderSteps))
                                             : 0);
      // The slider moves the box, the box the slider; both the sample.
      tp::onEvent(slider, &QSlider::valueChanged, area, [this, axis](int step) {
        const double v = axis.minimum + (axis.maximum - axis.minimum) * step / kSliderSteps;
        // Without the blocker the box would move the slider under the user's hand: on an axis from
        // 0 to 20, step 30 is 0.6, which the box rounds to 1, and that would push the slider to
        // 50.
        const QSignalBlocker quiet(axis.box);
        axis.box->setValue(v);
        LargeShapingChanged();
      });
      tp::onEvent(box, &QDoubleSpinBox::valueChanged, area, [this, axis](double v) {
        // The slider is coarser than the box on a long axis: 1001 on 0 to 4000 becomes step 250,
        // which unblocked would write 1000 back over the number typed.
        const QSignalBlocker quiet(axis.slider);
        if (axis.maximum > axis.minimum)
          axis.slider->setValue(int(std::lround((v - axis.minimum) / (axis.maximum - axis.minimum) * kSliderSteps)));
        LargeShapingChanged();
      });
    }
  }
  if (!features.empty()) {
    auto* heading = new QLabel(tr("Features"), body);
    heading->setFont(caption);
    rows->addWidget(heading);
    for (const tp::FontFeature& f : features) {
      auto* box = new QCheckBox(f.name.isEmpty() ? f.tag : QStringLiteral("%1  %2").arg(f.tag, f.name), body);
      box->setObjectName(QStringLiteral("chkFeature_") + f.tag.trimmed());
      box->setFont(plain);
      // Gives the whole text where the column cuts it.
      box->setToolTip(box->text());
      // A long name is cut at the column's edge rather than widening the column.
      box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
      box->setChecked(f.onByDefault);
      rows->addWidget(box);
      largeFeatures_.push_back({f, box});
      tp::onEvent(box, &QCheckBox::toggled, area, [this] { LargeShapingChanged(); });
    }
  }
  cmdLargeReset = new QPushButton(tr("&Reset"), body);
  cmdLargeReset->setObjectName(QStringLiteral("cmdLargeReset"));
  cmdLargeReset->setFont(caption);
  cmdLargeReset->setAccessibleName(tr("Reset the axes and features"));
  tp::onEvent(cmdLargeReset, &QPushButton::clicked, area, [this] { cmdLargeResetClick(); });
  rows->addWidget(cmdLargeReset, 0, Qt::AlignLeft);
  rows->addStretch(1);
  // The scroll area takes ownership of body here. The layout has to be in place by now for the
  // area to size it.
  area->setWidget(body);
  pnlLargeShaping = area;
  area->show();

  // Made once and kept for later faces. It must exist before LargeShapingChanged, which uses it
  // without a check.
  if (!pbxLargeShaped) {
    pbxLargeShaped = new ShapedOverlay(memLargeSample, [this] { return largeShaped_.get(); });
  }
  // The memo may have been resized above before the overlay's event filter was there to follow it.
  pbxLargeShaped->setGeometry(memLargeSample->viewport()->rect());
  LargeShapingChanged();
}

// Tells whether a control differs from the face's own state. That is the named instance the face
// starts at, or the axis defaults if the index is negative: if it starts at an instance with
// weight 700 and the default is 400, a box at 700 counts as unchanged and one at 400 as changed.
bool TfrmMain::LargeShapingActive() const {
  if (!largeShaped_) return false;
  const tp::FaceVariations& v = largeShaped_->variations();
  const int initial = largeShaped_->initialInstance();
  for (std::size_t i = 0; i < largeAxes_.size(); ++i) {
    const double own = initial >= 0 ? v.instances[std::size_t(initial)].coordinates[i] : v.axes[i].defaultValue;
    if (std::abs(largeAxes_[i].box->value() - own) > 1e-9) return true;
  }
  for (const auto& [f, box] : largeFeatures_)
    if (box->isChecked() != f.onByDefault) return true;
  return false;
}

// Names the first instance whose coordinates all match the current location, or else lists the
// values, as in "wght 450, wdth 100". It reads the location from largeShaped_, not from the boxes,
// so setLocation has to come first.
QString TfrmMain::LargeInstanceText() const {
  if (!largeShaped_ || largeShaped_->variations().axes.empty()) return tr("Features of this face");
  const tp::FaceVariations& v = largeShaped_->variations();
  const tp::AxisLocation& at = largeShaped_->location();
  for (const tp::NamedInstance& n : v.instances) {
    // The size test also keeps the loop below from reading past a shorter coordinate list.
    bool same = n.coordinates.size() == at.size();
    for (std::size_t i = 0; same && i < at.size(); ++i) same = std::abs(n.coordinates[i] - at[i].value) < 1e-6;
    if (same) return tr("Instance: %1").arg(n.subfamily);
  }
  QStringList parts;
  for (const tp::AxisValue& a : at) parts << QStringLiteral("%1 %2").arg(a.tag.trimmed(), valueText(a.value));
  return tr("Instance: %1 (no named instance)").arg(parts.join(QStringLiteral(", ")));
}

// Reads every control afresh rather than just the one that changed, hands the result to
// largeShaped_ and then brings label, button and overlay into line.
void TfrmMain::LargeShapingChanged() {
  if (!largeShaped_) return;
  tp::AxisLocation at;
  for (const LargeAxis& a : largeAxes_) at.push_back({a.tag, a.box->value()});
  largeShaped_->setLocation(at);
  // Only departures from the defaults are passed on: a feature that is on by default and now
  // unticked goes in as off, an untouched one not at all.
  tp::FeatureSettings features;
  for (const auto& [f, box] : largeFeatures_)
    if (box->isChecked() != f.onByDefault) features.push_back({f.tag, box->isChecked()});
  largeShaped_->setFeatures(features);
  if (lblLargeInstance) lblLargeInstance->setText(LargeInstanceText());
  const bool active = LargeShapingActive();
  if (cmdLargeReset) cmdLargeReset->setEnabled(active);
  // With nothing changed the overlay hides and the memo's own text shows again.
  pbxLargeShaped->setVisible(active);
  if (active) {
    pbxLargeShaped->raise();
    pbxLargeShaped->update();
  }
}

// Goes back to the values LargeShapingActive compares with. Each box that changes runs its
// handler, which moves its slider too; the call at the end settles the final state even if no box
// changed.
void TfrmMain::cmdLargeResetClick() {
  if (!largeShaped_) return;
  const tp::FaceVariations& v = largeShaped_->variations();
  const int initial = largeShaped_->initialInstance();
  for (std::size_t i = 0; i < largeAxes_.size(); ++i)
    largeAxes_[i].box->setValue(initial >= 0 ? v.instances[std::size_t(initial)].coordinates[i]
                                             : v.axes[i].defaultValue);
  for (const auto& [f, box] : largeFeatures_) box->setChecked(f.onByDefault);
  LargeShapingChanged();
}

// Works through the box, so the value is held to the axis's range and slider and sample follow:
// 1000 on an axis from 100 to 900 becomes 900. A tag the face does not have changes nothing.
void TfrmMain::SetLargeAxis(const QString& tag, double value) {
  for (const LargeAxis& a : largeAxes_)
    if (a.tag == tag) a.box->setValue(value);
}
