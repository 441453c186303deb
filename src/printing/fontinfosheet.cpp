// The Font Information printout: for each selected font, what the face it prints in says of
// itself (the Font Information window's sections: file, names, classes and licence,
// metrics, characters, OpenType features, variations, tables), read from its file. Labels
// on the left, their texts wrapped on the right; what does not fit on a page goes on on
// the next page of the same face, under its section's name and "(continued)". A face's
// pages are one document.
#include <QHash>
#include <algorithm>

#include "fontinfo/fontfacts.h"
#include "fontinfo/infotext.h"
#include "platform/faces.h"
#include "platform/ownfaces.h"
#include "platform/printer.h"
#include "printing/sheets.h"

namespace {

// Down the page and across, in inches.
constexpr double kTop = 0.8;      // the first line, under the page heading's rule
constexpr double kBottom = 10.4;  // no line reaches below this (Letter and A4 alike)
constexpr double kLeft = 0.6;
constexpr double kLabelRight = 2.75;
constexpr double kTextLeft = 2.85;
constexpr double kRight = 7.5;
constexpr double kLineStep = 0.15;     // a line of 8 points
constexpr double kSectionStep = 0.24;  // a section's title, 10 points
constexpr double kSectionGap = 0.08;
// A face whose texts would fill more pages than this gets a last line that says how much
// more there is: a naming table may hold megabytes of text.
constexpr int kMaxPages = 20;

// The lines of `text` within `width`: each line break kept, broken between words before
// the first that would pass the edge, and a word wider than the line (an address, a
// PostScript name) broken between characters, so nothing passes the edge. A line's width
// is the sum of its words' and blanks' widths, each word measured once (the sheet's texts
// repeat their words: tags, block names, "of").
QStringList wrapped(const QString& text, int width, const std::function<int(QStringView)>& measure,
                    QHash<QString, int>& widths) {
  auto wordWidth = [&](const QString& w) {
    auto it = widths.constFind(w);
    if (it == widths.constEnd()) it = widths.insert(w, measure(w));
    return *it;
  };
  const int blank = wordWidth(QStringLiteral(" "));
  QStringList out;
  for (const QString& paragraph : text.split(u'\n')) {
    QString line;
    int lineWidth = 0;
    for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
      const int w = wordWidth(word);
      // Near the edge the line is measured whole: widths summed word by word may differ
      // from it by the rounding of each.
      const int summed = lineWidth + blank + w;
      if (!line.isEmpty() && summed <= width &&
          (summed < width - width / 32 || measure(QString(line + u' ' + word)) <= width)) {
        line += u' ' + word;
        lineWidth += blank + w;
        continue;
      }
      if (!line.isEmpty()) out.append(line);
      if (w <= width) {
        line = word;
        lineWidth = w;
        continue;
      }
      // Too long for any line: as many characters a line as fit.
      QString part;
      for (qsizetype i = 0; i < word.size(); ++i) {
        const qsizetype n = word[i].isHighSurrogate() && i + 1 < word.size() ? 2 : 1;
        const QString next = part + word.mid(i, n);
        if (!part.isEmpty() && measure(next) > width) {
          out.append(part);
          part = word.mid(i, n);
        } else {
          part = next;
        }
        i += n - 1;
      }
      line = part;
      lineWidth = measure(part);
    }
    out.append(line);
  }
  return out;
}

}  // namespace

void PrintFontInformation(TPrintRun& run, tp::TCanvas& Canvas, const TPrintJob& job) {
  tp::TPrinter& printer = run.Printer;
  PrintPagePerFont(run, Canvas, TSheet::FontInformation, [&](const TJobFace& font) {
    // The face the other sheets print in: a file's own face (from its file, not the copy
    // made for drawing), or the system's face of the family in the print options' style.
    const TStyledFace styled = StyledFace(font, job.Style & (tp::fsBold | tp::fsItalic));
    const tp::OwnFace* own = tp::ownFaceByFamily(styled.Font);
    QString path;
    int index = 0, shown = 0;
    if (own) {
      path = own->source;
      shown = own->sourceIndex;
    } else {
      const tp::FaceFile file = tp::faceFile(styled.Font, styled.Style & tp::fsBold, styled.Style & tp::fsItalic);
      path = file.path;
      shown = file.index;
    }
    index = shown & 0xFFFF;
    const QString heading = font.Name + job.StyleSuffix + styled.Note;
    const tp::FaceResult facts =
        path.isEmpty() ? tp::FaceResult{0, std::nullopt, QStringLiteral("the system has no font file for it")}
                       : tp::readFontFileFaceFacts(path, index);
    const std::vector<tp::InfoSection> sections = tp::infoSections(facts, path, shown);

    const int textSize = run.PointSize(Canvas, 8);
    const int titleSize = run.PointSize(Canvas, 10);
    auto textFont = [&](tp::TFontStyles style) {
      Canvas.Font().SetName(job.HeadingFont);
      Canvas.Font().SetStyle(style);
      Canvas.Font().SetSize(textSize);
    };
    auto titleFont = [&] {
      Canvas.Font().SetName(job.HeadingFont);
      Canvas.Font().SetStyle(tp::fsBold);
      Canvas.Font().SetSize(titleSize);
    };
    auto measure = [&](QStringView s) { return Canvas.TextWidth(s.toString()); };
    // Word widths in the two fonts of the rows.
    QHash<QString, int> boldWidths, plainWidths;
    const int labelWidth = run.XInch(kLabelRight) - run.XInch(kLeft);
    const int textWidth = run.XInch(kRight) - run.XInch(kTextLeft);

    double y = kTop;
    int pages = 1;
    bool full = false;  // the last page allowed is full: the rest is only counted
    int left = 0;       // lines not printed then
    // Room for `step` more: on this page, or on the next one under the section's title
    // (and "(continued)" when the section began before). Nothing when the face has had
    // its pages.
    enum class Room { None, Here, NextPage };
    auto room = [&](double step, const QString& section, bool continued) {
      if (full) return Room::None;
      if (y + step <= kBottom) return Room::Here;
      if (pages == kMaxPages) {
        full = true;
        return Room::None;
      }
      printer.NewPage();
      ++pages;
      PrintPageHeading(run, Canvas, heading, job.HeadingFont);
      y = kTop;
      titleFont();
      Canvas.TextOut(run.XInch(kLeft), run.YInch(y),
                     continued ? section + QStringLiteral(" (continued)") : section);
      y += kSectionStep;
      return Room::NextPage;
    };

    for (const tp::InfoSection& section : sections) {
      if (y > kTop) y += kSectionGap;
      // A title goes where at least one line fits under it.
      const Room title = room(kSectionStep + kLineStep, section.title, false);
      if (title == Room::None) {
        for (const tp::InfoRow& row : section.rows) left += int(std::max<qsizetype>(1, row.text.size() / 80));
        continue;
      }
      if (title == Room::Here) {
        titleFont();
        Canvas.TextOut(run.XInch(kLeft), run.YInch(y), section.title);
        y += kSectionStep;
      }
      for (const tp::InfoRow& row : section.rows) {
        if (full) {
          left += int(std::max<qsizetype>(1, row.text.size() / 80));
          continue;
        }
        textFont(tp::fsBold);
        const QStringList labels = wrapped(row.label, labelWidth, measure, boldWidths);
        textFont(0);
        const QStringList texts = wrapped(row.text, textWidth, measure, plainWidths);
        const qsizetype lines = std::max(labels.size(), texts.size());
        // A row that fits on a page is kept on one, and a long one begins with its
        // whole label where it begins.
        const double pageRoom = kBottom - kTop - kSectionStep;
        const double together = lines * kLineStep <= pageRoom ? lines * kLineStep : labels.size() * kLineStep;
        if (room(together, section.title, true) == Room::None) {
          left += int(lines);
          continue;
        }
        for (qsizetype k = 0; k < lines; ++k) {
          if (room(kLineStep, section.title, true) == Room::None) {
            left += int(lines - k);
            break;
          }
          if (k < labels.size() && !labels[k].isEmpty()) {
            textFont(tp::fsBold);
            Canvas.TextOut(run.XInch(kLeft), run.YInch(y), labels[k]);
          }
          if (k < texts.size() && !texts[k].isEmpty()) {
            textFont(0);
            Canvas.TextOut(run.XInch(kTextLeft), run.YInch(y), texts[k]);
          }
          y += kLineStep;
        }
      }
    }
    if (full) {
      // The last line of the last page says so, in the room kept below the others.
      textFont(tp::fsItalic);
      Canvas.TextOut(run.XInch(kLeft), run.YInch(kBottom),
                     QStringLiteral("About %1 more lines are not printed; typarium --info shows them all.").arg(left));
    }
  });
}
