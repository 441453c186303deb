// The Variable Font sheet: for each variable face of the job, a grid of the sample text at
// every named instance (in the order of its weight axis, or its first axis) and a range of
// sizes, then a line per other axis from its minimum to its maximum. Each cell is drawn in
// a font of its own made at that place (instances.h), so the page holds each instance's own
// outlines. A face without axes gets no page; the progress says so.
#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "platform/faces.h"
#include "platform/instances.h"
#include "printing/sheets.h"

namespace {

constexpr double kLeft = 0.6, kRight = 7.5;   // inches from the printable area's left (the heading's rule)
constexpr double kTop = 0.75, kBottom = 10.2;  // below the page heading, above the foot
constexpr double kLabelWidth = 1.5;
constexpr int kGridSizes[] = {8, 12, 18, 28};  // points, one column each
constexpr int kAxisSteps = 5;                  // values from minimum to maximum
constexpr int kAxisPoints = 16;

QString valueText(double v) {
  return QString::number(v, 'g', 6);
}

// The file and face the face prints from: a file's, or the system's for an installed one.
tp::FaceFile fileOf(const TJobFace& face) {
  if (face.Own) return {face.Own->source, face.Own->sourceIndex};
  return tp::faceFile(face.Name);
}

}  // namespace

void PrintVariableFont(TPrintRun& run, tp::TCanvas& Canvas, const TPrintJob& job) {
  const TSheet sheet = TSheet::VariableFont;
  const char* progressFormat = SheetInfo(sheet).Progress;
  run.ShowProgress(TPrintRun::ProgressText(progressFormat, 0));
  QSet<QString> printed;  // a file's face once, however many of its instances the job has
  run.Faces([&](const TJobFace& face, int count) {
    const tp::FaceFile file = fileOf(face);
    const QString key = file.path + QLatin1Char('#') + QString::number(file.index & 0xFFFF);
    if (printed.contains(key)) {
      run.ShowProgress(TPrintRun::ProgressText(progressFormat, count));
      return;
    }
    printed.insert(key);
    QFile f(file.path);
    const tp::FaceVariations v =
        f.open(QIODevice::ReadOnly) ? tp::readVariations(f.readAll(), file.index) : tp::FaceVariations{};
    if (v.axes.empty()) {
      run.ShowProgress(QCoreApplication::translate("TPrintRun", "%1 has no axes: no Variable Font sheet for it")
                           .arg(face.Name));
      return;
    }
    if (!run.Printer.Printing()) run.Printer.BeginDoc();
    // Named by its family: the sheet is of the whole face, not of the instance listed.
    const QString name = v.family.isEmpty() ? face.Name : v.family;
    run.Printer.Title = TPrintRun::DocumentTitle(sheet, name);
    run.ShowProgress(TPrintRun::ProgressText(progressFormat, count));
    const QString heading = name + QStringLiteral(" - Variable Font");
    PrintPageHeading(run, Canvas, heading, job.HeadingFont);

    // A font of this program's own at each place drawn, held as long as the job is.
    // A named instance by its number, so that it keeps its own names (PostScript too).
    auto faceAt = [&](const tp::AxisLocation& at, const QString& label, int instance = -1) {
      const int index = (file.index & 0xFFFF) | (instance >= 0 ? (instance + 1) << 16 : 0);
      const auto made = tp::loadDerivedFace(file.path, index, at, job.Features, face.Name + QLatin1Char(' ') + label);
      if (!made) return QString(face.Name);
      job.Held.push_back(made);
      return made->family;
    };
    double y = kTop;
    auto room = [&](double step) {
      if (y + step <= kBottom) return;
      run.Printer.NewPage();
      PrintPageHeading(run, Canvas, heading + QStringLiteral(" (continued)"), job.HeadingFont);
      y = kTop;
    };
    auto label = [&](double x, double top, const QString& text, int points) {
      Canvas.Font().SetName(job.HeadingFont);
      Canvas.Font().SetStyle(0);
      Canvas.Font().SetSize(run.PointSize(Canvas, points));
      Canvas.TextOut(run.XInch(x), run.YInch(top), text);
    };
    // Text in a cell, cut at its right edge.
    auto cell = [&](double x, double top, double width, double height, const QString& family, int points) {
      Canvas.Font().SetName(family);
      Canvas.Font().SetStyle(0);
      Canvas.Font().SetSize(run.PointSize(Canvas, points));
      const QRect rect(run.XInch(x), run.YInch(top), run.XInch(x + width) - run.XInch(x),
                       run.YInch(top + height) - run.YInch(top));
      Canvas.DrawText(job.SampleLines[2], rect, 0);
    };

    // The grid: one row per named instance along the main axis, one column per size.
    const std::size_t main = [&] {
      for (std::size_t i = 0; i < v.axes.size(); ++i)
        if (v.axes[i].tag == QLatin1String("wght")) return i;
      return std::size_t(0);
    }();
    const tp::VariationAxis& mainAxis = v.axes[main];
    struct Row {
      QString name;
      tp::AxisLocation at;
      double key;
      int instance = -1;
    };
    std::vector<Row> rows;
    for (const tp::NamedInstance& n : v.instances) {
      Row r{n.subfamily, {}, 0, int(rows.size())};
      for (std::size_t i = 0; i < v.axes.size() && i < n.coordinates.size(); ++i)
        r.at.push_back({v.axes[i].tag, n.coordinates[i]});
      r.key = main < n.coordinates.size() ? n.coordinates[main] : mainAxis.defaultValue;
      rows.push_back(r);
    }
    if (rows.empty())  // no named instances: the main axis's ends and default
      for (double value : {mainAxis.minimum, mainAxis.defaultValue, mainAxis.maximum})
        rows.push_back({QStringLiteral("%1 %2").arg(mainAxis.tag, valueText(value)), {{mainAxis.tag, value}}, value});
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.key < b.key; });

    const double columnWidth = (kRight - kLeft - kLabelWidth) / std::size(kGridSizes);
    // The sheet's own texts stay English, as every sheet's do.
    label(kLeft, y,
          QStringLiteral("Named instances by %1 (%2), at %3 points")
              .arg(mainAxis.name, mainAxis.tag, QStringLiteral("8, 12, 18, 28")),
          9);
    y += 0.25;
    const double rowHeight = 0.5;
    for (const Row& r : rows) {
      room(rowHeight);
      QStringList place;
      for (const tp::AxisValue& a : r.at) place << QStringLiteral("%1 %2").arg(a.tag.trimmed(), valueText(a.value));
      label(kLeft, y, r.name, 8);
      label(kLeft, y + 0.14, place.join(QStringLiteral(", ")), 7);
      const QString family = faceAt(r.at, r.name, r.instance);
      for (std::size_t c = 0; c < std::size(kGridSizes); ++c)
        cell(kLeft + kLabelWidth + c * columnWidth, y, columnWidth - 0.05, rowHeight, family, kGridSizes[c]);
      y += rowHeight;
    }

    // A line per other axis: the values from its minimum to its maximum, the others at
    // their defaults.
    for (std::size_t i = 0; i < v.axes.size(); ++i) {
      if (i == main) continue;
      const tp::VariationAxis& a = v.axes[i];
      room(0.3 + 0.6);
      y += 0.15;
      label(kLeft, y,
            QStringLiteral("%1 (%2) from %3 to %4, at %5 points")
                .arg(a.name, a.tag, valueText(a.minimum), valueText(a.maximum))
                .arg(kAxisPoints),
            9);
      y += 0.25;
      const double width = (kRight - kLeft) / kAxisSteps;
      for (int s = 0; s < kAxisSteps; ++s) {
        const double value = a.minimum + (a.maximum - a.minimum) * s / (kAxisSteps - 1);
        const double x = kLeft + s * width;
        label(x, y, QStringLiteral("%1 %2").arg(a.tag.trimmed(), valueText(value)), 7);
        cell(x, y + 0.14, width - 0.05, 0.4, faceAt({{a.tag, value}}, a.tag.trimmed() + ' ' + valueText(value)),
             kAxisPoints);
      }
      y += 0.6;
    }
    run.Printer.EndDoc();
  });
}
