#include "app/printcli.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTextStream>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "app/cmdline.h"
#include "install/namereader.h"
#include "mainform/catalogue.h"
#include "mainform/settings.h"
#include "platform/appdir.h"
#include "platform/application.h"
#include "platform/atomicfile.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/faces.h"
#include "platform/printer.h"
#include "platform/runfiles.h"
#include "platform/pathbytes.h"
#include "fontinfo/selection.h"
#include "printing/printengine.h"

namespace {

// The sheets, one for each of the print option boxes.
const QStringList kSheets = {QStringLiteral("sample"), QStringLiteral("chart"), QStringLiteral("full"),
                             QStringLiteral("paragraphs"), QStringLiteral("unicode"), QStringLiteral("info"),
                             QStringLiteral("variable")};

struct Options {
  QString output;
  QString images;
  QString printer;
  std::optional<std::pair<int, int>> resolution;
  QSet<QString> sheets{QStringLiteral("sample")};
  QString size = QStringLiteral("10");
  bool bold = false;
  bool italic = false;
  QString title;
  std::optional<QList<double>> paraSizes;
  QString trace;
  bool list = false;
  QStringList faces;
  tp::AxisLocation axes;
  tp::FeatureSettings features;
  std::optional<tp::selection::Criteria> select;  // --select: the entries meeting these too
  QString selectText;
};

struct UsageError {
  QString message;
};

std::pair<int, int> parseResolution(const QString& text) {
  const QStringList parts = text.split(u'x', Qt::KeepEmptyParts, Qt::CaseInsensitive);
  if (parts.size() > 2) throw UsageError{QStringLiteral("malformed resolution '%1'").arg(text)};
  int values[2] = {0, 0};
  for (int i = 0; i < parts.size(); ++i) {
    bool ok = false;
    values[i] = parts[i].toInt(&ok);
    if (!ok || parts[i].trimmed() != parts[i] || values[i] < tp::PdfSetup::kMinPpi ||
        values[i] > tp::PdfSetup::kMaxPpi)
      throw UsageError{
          QStringLiteral("malformed resolution '%1' (72 to 2400, or XxY such as 300x600)").arg(text)};
  }
  if (parts.size() == 1) values[1] = values[0];
  return {values[0], values[1]};
}

QList<double> parseParaSizes(const QString& text) {
  QList<double> sizes;
  for (const QString& part : text.split(u',')) {
    bool ok = false;
    const double v = part.trimmed().toDouble(&ok);
    bool known = false;
    for (float size : kParagraphPointSizes) known = known || (ok && double(size) == v);
    if (!known)
      throw UsageError{
          QStringLiteral("malformed paragraph size list '%1' (sizes among 7, 7.5, 8, 8.5, 9, 9.5, "
                         "10, 10.5, 11, 11.5, 12, 13, 14, separated by commas)")
              .arg(text)};
    sizes.append(v);
  }
  return sizes;
}

Options parseArguments(const QStringList& args) {
  Options o;
  bool optionsEnd = false;
  for (int i = 0; i < args.size(); ++i) {
    QString arg = args[i];
    if (optionsEnd || !arg.startsWith(QLatin1String("--")) || arg == QLatin1String("-")) {
      o.faces.append(arg);
      continue;
    }
    if (arg == QLatin1String("--")) {
      optionsEnd = true;
      continue;
    }
    QString value;
    bool hasValue = false;
    const qsizetype eq = arg.indexOf(u'=');
    if (eq > 0) {
      value = arg.mid(eq + 1);
      arg.truncate(eq);
      hasValue = true;
    }
    auto takeValue = [&]() -> QString {
      if (hasValue) return value;
      if (i + 1 >= args.size()) throw UsageError{QStringLiteral("option %1 needs a value").arg(arg)};
      return args[++i];
    };
    auto noValue = [&] {
      if (hasValue) throw UsageError{QStringLiteral("option %1 takes no value").arg(arg)};
    };
    if (arg == QLatin1String("--output")) {
      o.output = takeValue();
      if (o.output.isEmpty()) throw UsageError{QStringLiteral("--output needs a file name")};
    } else if (arg == QLatin1String("--images")) {
      o.images = takeValue();
      if (o.images.isEmpty()) throw UsageError{QStringLiteral("--images needs a folder name")};
    } else if (arg == QLatin1String("--printer")) {
      o.printer = takeValue();
    } else if (arg == QLatin1String("--resolution")) {
      o.resolution = parseResolution(takeValue());
    } else if (arg == QLatin1String("--sheets")) {
      const QString list = takeValue();
      o.sheets.clear();
      for (const QString& s : list.split(u',', Qt::SkipEmptyParts)) {
        const QString name = s.trimmed();
        if (!kSheets.contains(name)) throw UsageError{QStringLiteral("unknown sheet '%1'").arg(name)};
        o.sheets.insert(name);
      }
      if (o.sheets.isEmpty()) throw UsageError{QStringLiteral("no sheet chosen")};
    } else if (arg == QLatin1String("--size")) {
      o.size = takeValue();
    } else if (arg == QLatin1String("--bold")) {
      noValue();
      o.bold = true;
    } else if (arg == QLatin1String("--italic")) {
      noValue();
      o.italic = true;
    } else if (arg == QLatin1String("--title")) {
      o.title = tp::displayPath(takeValue());
    } else if (arg == QLatin1String("--para-sizes")) {
      o.paraSizes = parseParaSizes(takeValue());
    } else if (arg == QLatin1String("--trace")) {
      o.trace = takeValue();
      if (o.trace.isEmpty()) throw UsageError{QStringLiteral("--trace needs a file name")};
    } else if (arg == QLatin1String("--list")) {
      noValue();
      o.list = true;
    } else if (arg == QLatin1String("--axes")) {
      QString error;
      o.axes = tp::parseAxisLocation(takeValue(), &error);
      if (o.axes.empty()) throw UsageError{QStringLiteral("--axes: ") + error};
    } else if (arg == QLatin1String("--features")) {
      QString error;
      o.features = tp::parseFeatureSettings(takeValue(), &error);
      if (o.features.empty()) throw UsageError{QStringLiteral("--features: ") + error};
    } else if (arg == QLatin1String("--select")) {
      o.selectText = takeValue();
      QString why;
      o.select = tp::selection::parseCriteria(o.selectText, &why);
      if (!o.select) throw UsageError{QStringLiteral("--select: %1").arg(why)};
    } else {
      // In the words of the window's start and of the other modes.
      throw UsageError{QStringLiteral("unrecognized option '%1'").arg(arg)};
    }
  }
  if (!o.images.isEmpty() && !o.output.isEmpty())
    throw UsageError{QStringLiteral("--images writes pages as images, not with --output")};
  if (!o.images.isEmpty() && !o.printer.isEmpty())
    throw UsageError{QStringLiteral("--images writes pages as images, not with --printer")};
  if (!o.printer.isEmpty() && !o.output.isEmpty())
    throw UsageError{QStringLiteral("--output is for the PDF printer, not with --printer")};
  if (!o.printer.isEmpty() && o.resolution)
    throw UsageError{QStringLiteral("--resolution is for the PDF printer; a queue prints at its own")};
  if (o.output == QLatin1String("-") && o.trace == QLatin1String("-"))
    throw UsageError{QStringLiteral("--output - and --trace - cannot both be standard output")};
  if (!o.list && o.faces.isEmpty() && !o.select)
    throw UsageError{
        QStringLiteral("no font named: name one or more faces of the font list (see --list) or font files")};
  return o;
}

// An argument with a '/' in it, or one that names an existing file, is a font file.
bool isFileArgument(const QString& arg) {
  struct stat st {};
  return arg.contains(u'/') || (::stat(tp::pathBytes(arg).constData(), &st) == 0 && S_ISREG(st.st_mode));
}

// The absolute form of a path as the system names it (bytes kept), without resolving links.
QString absolutePath(const QString& path) {
  if (path.startsWith(u'/')) return QDir::cleanPath(path);
  char* cwd = ::getcwd(nullptr, 0);
  const QString folder = cwd ? tp::pathFromBytes(cwd) : QString();
  ::free(cwd);
  return QDir::cleanPath(folder + u'/' + path);
}

// The faces of a font file argument, in index order. A file that is missing or holds no
// readable face is a usage error naming it, in the words --install uses for a missing one.
std::vector<TFileFace> fileArgumentFaces(const QString& arg) {
  struct stat st {};
  if (::stat(tp::pathBytes(arg).constData(), &st) != 0)
    throw UsageError{escapedName(arg) + QStringLiteral(": no such file")};
  const auto faces = tp::readFontEntries(tp::pathBytes(arg).toStdString());
  if (faces.empty()) throw UsageError{QStringLiteral("'%1' is not a readable font file").arg(escapedName(arg))};
  std::vector<TFileFace> out;
  for (const tp::FontNames& n : faces)
    out.push_back({absolutePath(arg), n.faceIndex, QString::fromStdString(n.fullName).trimmed(),
                   QString::fromStdString(n.familyName)});
  return out;
}

// The rows of the font list's entries (names, in list order) that meet the criteria, read
// from fontconfig as Select Fonts reads them.
std::vector<int> selectedRows(const QStringList& names, const tp::selection::Criteria& criteria) {
  tp::selection::FontIndex index(names);
  if (criteria.needsEmbedding()) index.readEmbedding();
  const QStringList matching = index.matchingNames(criteria);
  const QSet<QString> wanted(matching.begin(), matching.end());
  std::vector<int> rows;
  for (int i = 0; i < names.size(); ++i)
    if (wanted.contains(names[i])) rows.push_back(i);
  return rows;
}

// The arguments as printing takes them: the rows of the named entries (byName: the list's
// entries case-folded), in argument order, and the faces of the font files. Throws a usage
// error naming the first argument that is neither.
void sortArguments(const QStringList& args, const QHash<QString, int>& byName, std::vector<int>& rows,
                   std::vector<TFileFace>& fileFaces) {
  for (const QString& arg : args) {
    if (isFileArgument(arg)) {
      for (TFileFace& f : fileArgumentFaces(arg)) fileFaces.push_back(std::move(f));
      continue;
    }
    auto it = byName.constFind(arg.toCaseFolded());
    if (it == byName.constEnd())
      throw UsageError{QStringLiteral("the font list holds no font named '%1'").arg(escapedName(arg))};
    rows.push_back(*it);
  }
}

// Messages of the job go to standard error, one line each, answered with OK.
class MessagesToStream {
public:
  explicit MessagesToStream(QTextStream& err) : previous_(tp::messageAnswerer()) {
    tp::setMessageAnswerer([&err](const tp::MessageRecord& r) {
      QString text = r.text;
      text.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
      err << "typarium: " << text << Qt::endl;
      if (r.buttons.testFlag(tp::mbOK)) return int(tp::mrOk);
      return r.buttons.testFlag(tp::mbNo) ? int(tp::mrNo) : int(tp::mrCancel);
    });
  }
  ~MessagesToStream() { tp::setMessageAnswerer(previous_); }

private:
  tp::MessageAnswerer previous_;
};

// Qt's note that it picked a runtime folder of its own is no news on a command line whose
// standard error carries the progress.
QtMessageHandler g_previousHandler = nullptr;
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
    return;
  if (g_previousHandler) g_previousHandler(type, context, message);
}

// Standard output as a device for the text stream, every write checked.
class StandardOutput : public QIODevice {
protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    return writeStandardOutput(QByteArray::fromRawData(data, size)) ? size : -1;
  }
};

}  // namespace

bool isPrintCommand(int argc, char** argv) {
  return argc > 1 && std::strcmp(argv[1], "--print") == 0;
}

int printCommandMain(int argc, char** argv) {
  // Read before the application object exists, and kept from it: Qt would take its own
  // options (--title, --display, --name ...) out of the arguments, and this mode's
  // --title is the Sample Title.
  QStringList args;
  // Every byte kept: a file name that is not UTF-8 is a file all the same.
  for (int i = 2; i < argc; ++i) args.append(tp::pathFromBytes(argv[i]));
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  // Without a display the windows are made offscreen; none of them is shown.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  g_previousHandler = qInstallMessageHandler(quietHandler);
  // The font list needs no windows and no fonts of Qt's, whose set-up alone would cost
  // more with thousands of fonts than the whole list.
  bool listOnly = false;
  try {
    listOnly = parseArguments(args).list;
  } catch (const UsageError&) {
  }
  std::unique_ptr<QCoreApplication> app;
  if (listOnly) {
    app = std::make_unique<QCoreApplication>(qtArgc, qtArgv);
  } else {
    tp::keepDesignInterfaceSize();  // no control is ever seen
    app = std::make_unique<tp::TApplication>(qtArgc, qtArgv);
  }
  StandardOutput device;
  device.open(QIODevice::WriteOnly);
  QTextStream out(&device);
  QTextStream err(stderr);
  int rc = runPrintCommand(args, out, err);
  out.flush();
  tp::destroyPrinter();
  return finishStandardOutput(rc);
}

int runPrintCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
  auto usage = [&](const QString& message) {
    err << usageErrorText(message) << Qt::flush;
    return 2;
  };

  Options o;
  try {
    o = parseArguments(args);
  } catch (const UsageError& e) {
    return usage(e.message);
  }

  // "-" is standard output, as for GNU tools: the PDF for a pipe (typarium --print --output -
  // FONT | lp), or the trace. A PDF is no text for a terminal.
  const bool pdfToStandardOutput = !o.list && o.output == QLatin1String("-");
  const bool traceToStandardOutput = !o.list && o.trace == QLatin1String("-");
  if (pdfToStandardOutput && ::isatty(STDOUT_FILENO))
    return usage(QStringLiteral("standard output is a terminal: no PDF is written to it (use --output FILE, "
                                "or send it to a file or a pipe)"));

  // The printer first: the main window's catalogue is filled from it.
  tp::TPrinter& printer = tp::Printer();
  int printerIndex = -1;
  for (size_t i = 0; i < printer.Printers().size(); ++i) {
    const tp::PrinterInfo& p = printer.Printers()[i];
    if (o.printer.isEmpty() ? p.isPdf : (!p.isPdf && p.name == o.printer)) printerIndex = int(i);
  }
  if (printerIndex < 0 && !printer.ServerAnswered()) {
    // Not the user's mistake: the queue may well exist.
    err << "typarium: the queue " << o.printer << " cannot be looked up: print server not reachable ("
        << tp::TPrinter::serverName() << ")" << Qt::endl;
    return 1;
  }
  if (printerIndex < 0) return usage(QStringLiteral("no printer named '%1'").arg(escapedName(o.printer)));
  printer.SetPrinterIndex(printerIndex);
  // The PDF printer's file and resolution are this job's alone; its setup stays.
  tp::PrintTarget target = printer.CurrentTarget();
  // A PDF for standard output is made in a private folder and sent when the job has run.
  std::unique_ptr<tp::RunFolder> pdfFolder;
  if (pdfToStandardOutput) {
    // A run's folder: gone with the run, also when it is ended by a signal, and cleared by
    // a later run when it was killed.
    static const QByteArray kStart = QByteArrayLiteral(".typarium-stdout-");
    tp::removeLeftoversOfGoneRuns(QDir::tempPath(), kStart, QByteArray());
    pdfFolder = std::make_unique<tp::RunFolder>(QDir::tempPath(), kStart);
    if (!pdfFolder->isValid()) {
      err << "typarium: no temporary folder for the PDF: " << pdfFolder->errorString() << Qt::endl;
      return 1;
    }
    target.pdf.file = pdfFolder->filePath(QStringLiteral("typarium.pdf"));
  } else if (!o.output.isEmpty()) {
    target.pdf.file = o.output;
  }
  target.imagesFolder = o.images;
  if (o.resolution) {
    target.pdf.ppiX = o.resolution->first;
    target.pdf.ppiY = o.resolution->second;
  } else if (!o.images.isEmpty()) {
    target.pdf.ppiX = target.pdf.ppiY = 150;
  } else if (o.printer.isEmpty()) {
    target.pdf.ppiX = target.pdf.ppiY = 600;
  }

  if (o.list) {
    // What a click on each entry of the catalogue shows, by the catalogue's own rules,
    // without a window (and without the font files' character maps, which it does not
    // show): a list of thousands of fonts takes about as long as fontconfig's own.
    // A font file's faces follow, as printing orders them, each as the list would show
    // it once installed.
    const QStringList names = catalogue::SortedFontList(catalogue::PrinterFonts(printer));
    std::vector<int> rows;
    std::vector<TFileFace> fileFaces;
    if (!o.faces.isEmpty()) {
      QHash<QString, int> byName;
      for (int i = 0; i < names.size(); ++i) byName.insert(names[i].toCaseFolded(), i);
      try {
        sortArguments(o.faces, byName, rows, fileFaces);
      } catch (const UsageError& e) {
        return usage(e.message);
      }
    }
    if (o.select) {
      // The selection's entries join the named ones, each once, in list order.
      const std::vector<int> chosen = selectedRows(names, *o.select);
      rows.insert(rows.end(), chosen.begin(), chosen.end());
      std::sort(rows.begin(), rows.end());
      rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    }
    const bool only = !o.faces.isEmpty() || o.select;
    std::vector<catalogue::ListedFont> listed;
    if (!only || !rows.empty()) listed = catalogue::ListFonts(names, tp::ScreenFonts(), only ? &rows : nullptr);
    // A face that fontconfig cannot read (and so Qt cannot print) has no type to tell.
    for (const TFileFace& f : fileFaces) {
      const std::optional<tp::FamilyFont> style = tp::fontFileFaceStyle(f.Path, f.Index);
      listed.push_back(style ? catalogue::ListFileFace(f.FullName, *style)
                             : catalogue::ListedFont{f.FullName, {}, {}});
    }
    // One line per face whatever its names hold: fields as every mode writes a name.
    for (const catalogue::ListedFont& f : listed)
      out << escapedName(f.name) << '\t' << escapedName(f.type) << '\t' << escapedName(f.styles) << '\n';
    out.flush();
    return 0;
  }

  MessagesToStream messages(err);
  // The font list as the window's catalogue holds it.
  const QStringList names = catalogue::SortedFontList(catalogue::PrinterFonts(printer));

  // A whole number within what the Sample Text size box allows: a size of 0 or below would
  // print every name on top of the next. The box reads a text that is no number as its
  // least while it is being typed; a command's text is what the user meant, so "abc" or
  // "12.5" is refused rather than printed at 4 points.
  bool whole = false;
  const int size = o.size.toInt(&whole);
  if (!whole || size < kSampleSizeMin || size > kSampleSizeMax)
    return usage(QStringLiteral("sample size '%1' %2 (%3 to %4 points)")
                     .arg(o.size, whole ? QStringLiteral("out of range") : QStringLiteral("is not a whole number"))
                     .arg(kSampleSizeMin)
                     .arg(kSampleSizeMax));
  // The job's size as the size box reads the text.
  int sampleSize = kSampleSizeMin;
  if (!tp::TSpinEdit::parseWhole(o.size.left(settings::kLineMaxLength), &sampleSize)) sampleSize = kSampleSizeMin;

  // The named entries, in list order; then the font files, in argument order. An argument
  // with a '/' in it, or one that names an existing file, is a file.
  QHash<QString, int> byName;
  for (int i = 0; i < names.size(); ++i) byName.insert(names[i].toCaseFolded(), i);
  std::vector<int> rows;
  std::vector<TFileFace> fileFaces;
  try {
    sortArguments(o.faces, byName, rows, fileFaces);
  } catch (const UsageError& e) {
    return usage(e.message);
  }
  if (o.select) {
    const std::vector<int> selected = selectedRows(names, *o.select);
    if (selected.empty() && rows.empty() && fileFaces.empty()) {
      err << "typarium: no font of the font list meets --select " << o.selectText << Qt::endl;
      return 1;
    }
    rows.insert(rows.end(), selected.begin(), selected.end());
  }
  const QSet<int> chosen(rows.begin(), rows.end());
  // The settings file, as at a normal start, its texts as the window's boxes would hold them.
  const settings::SampleTexts texts =
      settings::AsShown(settings::ReadAtStart(settings::FileName(tp::programFolder())));

  // The job the window's boxes would give: the sheets in the print options' order, the
  // chosen entries in list order, the texts of the settings file.
  TPrintJob job;
  const std::pair<const char*, TSheet> sheets[] = {{"sample", TSheet::SampleText},
                                                   {"chart", TSheet::CharacterChart},
                                                   {"full", TSheet::FullPage},
                                                   {"paragraphs", TSheet::Paragraphs},
                                                   {"unicode", TSheet::UnicodeChart},
                                                   {"info", TSheet::FontInformation},
                                                   {"variable", TSheet::VariableFont}};
  for (const auto& [name, sheet] : sheets)
    if (o.sheets.contains(QString::fromLatin1(name))) job.Sheets.push_back(sheet);
  job.Entries = int(names.size());
  for (int i = 0; i < int(names.size()); ++i)
    if (chosen.contains(i)) {
      TJobFace face;
      face.Name = names[i];
      face.Entry = i;
      job.Faces.push_back(std::move(face));
    }
  job.SelectedCount = int(chosen.size());
  job.Style = (o.bold ? tp::fsBold : 0) | (o.italic ? tp::fsItalic : 0);
  job.StyleSuffix = TPrintJob::StyleSuffixOf(job.Style);
  job.SampleSize = sampleSize;
  job.Title = o.title.left(settings::kLineMaxLength);
  job.SampleLines = {QString::fromLatin1(kSampleAlphabets[0]), QString::fromLatin1(kSampleAlphabets[1]),
                     texts.Lines[12]};
  std::copy_n(texts.Lines.begin(), job.SizeLines.size(), job.SizeLines.begin());
  job.ParaText = texts.ParaText;
  for (size_t i = 0; i < job.ParaSizes.size(); ++i)
    job.ParaSizes[i] = o.paraSizes ? o.paraSizes->contains(double(kParagraphPointSizes[i])) : kParagraphSizesAtStart[i];
  job.HeadingFont = texts.HeadingFont;
  job.Axes = o.axes;
  job.Features = o.features;
  job.Target = target;

  // The trace replaces its file only when the job ran, as the PDF does, so a job that
  // fails leaves the old trace as it was. A device or pipe (/dev/stdout) is written as the
  // job goes.
  std::unique_ptr<tp::PendingFile> pendingTrace;
  std::unique_ptr<QFile> traceFile;
  std::unique_ptr<tp::TraceWriter> trace;
  if (traceToStandardOutput) {
    // Written as the job goes, as to any device.
    traceFile = std::make_unique<QFile>();
    if (!traceFile->open(STDOUT_FILENO, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
      err << "typarium: the trace cannot be written to standard output: " << traceFile->errorString() << Qt::endl;
      return 1;
    }
    QFile* f = traceFile.get();
    trace =
        std::make_unique<tp::TraceWriter>([f](const QString& line) { f->write((line + u'\n').toUtf8()); });
    printer.setTrace(trace.get());
  } else if (!o.trace.isEmpty()) {
    const QFileInfo traceTarget(o.trace);
    QString path = o.trace;
    if (!traceTarget.exists() || traceTarget.isFile()) {
      tp::removeRunLeftovers(o.trace);
      errno = 0;
      pendingTrace = std::make_unique<tp::PendingFile>(o.trace, tp::TempPlace::ofRun());
      if (!pendingTrace->isOpen()) {
        err << "typarium: the trace file " << o.trace
            << " cannot be written: " << (errno ? qt_error_string(errno) : QStringLiteral("no temporary file"))
            << Qt::endl;
        return 1;
      }
      path = pendingTrace->tempPath();
    }
    traceFile = std::make_unique<QFile>(path);
    if (!traceFile->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      err << "typarium: the trace file " << o.trace << " cannot be written: " << traceFile->errorString()
          << Qt::endl;
      return 1;
    }
    QFile* f = traceFile.get();
    trace =
        std::make_unique<tp::TraceWriter>([f](const QString& line) { f->write((line + u'\n').toUtf8()); });
    printer.setTrace(trace.get());
  }
  struct DetachTrace {
    tp::TPrinter& printer;
    bool attached;
    ~DetachTrace() {
      if (attached) printer.setTrace(nullptr);
    }
  } detachTrace{printer, trace != nullptr};

  // A face that cannot be loaded is named with its file; the others print. When none is
  // left, nothing is printed, as for a file that is no font.
  std::vector<TFaceFailure> failed;
  AddFileFacesThatLoad(job, fileFaces, failed);
  for (const TFaceFailure& f : failed) err << "typarium: " << escapedName(faceFailureText(f)) << Qt::endl;
  if (!failed.empty() && job.SelectedCount == 0)
    return usage(failed.size() == 1 ? QStringLiteral("the face named above cannot be printed")
                                    : QStringLiteral("none of the faces named above can be printed"));
  if (!ApplyAxesAndFeatures(job)) {
    err << "typarium: a face cannot be made at the axes or with the features asked for" << Qt::endl;
    return 1;
  }
  // Progress is output, as the results of the other modes are; messages go to err, and an
  // error that ends the job is one message, as the window shows it. When standard output
  // carries the PDF or the trace, progress goes to err too.
  QTextStream& progress = pdfToStandardOutput || traceToStandardOutput ? err : out;
  TPrintCallbacks callbacks;
  callbacks.Progress = [&progress](const QString& text) { progress << text << Qt::endl; };
  int rc = 0;
  try {
    runPrintJob(printer, job, TCancelToken(), callbacks);
  } catch (...) {
    const QString message = tp::currentErrorMessage();
    printer.AbortJob();
    tp::MessageDlg(message, tp::TMsgDlgType::mtError, tp::mbOK, 0);
    rc = 1;
  }
  if (traceFile) {
    printer.setTrace(nullptr);
    traceFile->flush();
    QString failure = traceFile->error() == QFileDevice::NoError ? QString() : traceFile->errorString();
    traceFile->close();
    if (failure.isEmpty() && traceFile->error() != QFileDevice::NoError) failure = traceFile->errorString();
    errno = 0;
    if (failure.isEmpty() && rc == 0 && pendingTrace && !pendingTrace->commit())
      failure = errno ? qt_error_string(errno) : QStringLiteral("it could not be replaced");
    if (!failure.isEmpty()) {
      err << writeErrorText(o.trace + QStringLiteral(": ") + failure) << Qt::flush;
      rc = 1;
    }
  }
  if (pdfToStandardOutput && rc == 0) {
    QFile pdf(target.pdf.file);
    if (pdf.open(QIODevice::ReadOnly)) {
      // In pieces: a long job's PDF need not be in memory at once. A failed write (a
      // closed pipe) is told by the mode's end.
      while (!pdf.atEnd()) {
        const QByteArray piece = pdf.read(1 << 20);
        if (piece.isEmpty() || !writeStandardOutput(piece)) break;
      }
    }
  }
  // The job ran, but not for every face asked for.
  return rc == 0 && !failed.empty() ? 1 : rc;
}
