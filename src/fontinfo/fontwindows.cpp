/*
 * Drives two dialogs: one turns its controls into search criteria, counts the list entries that
 * meet them and selects those entries; the other shows the facts of one font face as text. The
 * first reads the list's names into an index on a worker thread: Refresh compares the names,
 * startReading starts the thread, and indexRead, back on the window's thread, takes the result
 * over and recounts. Until then index_ is null, the count is -1 and both select buttons are
 * disabled. A list that changes during a reading is parked and read next. The second keeps a copy
 * of its faces and reads a face's file when that face is picked.
 */
#include "fontinfo/fontwindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCollator>
#include <QComboBox>
#include <QCompleter>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelection>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include <malloc.h>

#include "fontinfo/fontfacts.h"
#include "fontinfo/infocli.h"
#include "fontinfo/infotext.h"
#include "platform/controls.h"
#include "platform/scale.h"

namespace sel = tp::selection;

namespace {

// CurrentCriteria reads back the data stored with an entry, not its text or row, so texts can be
// translated and rows moved. The first entry becomes the current one, so it has to be the one that
// asks for nothing.
QComboBox* choices(QWidget* parent, const QString& accessible, const std::vector<std::pair<QString, QVariant>>& items) {
  auto* box = new QComboBox(parent);
  for (const auto& [text, data] : items) box->addItem(text, data);
  box->setAccessibleName(accessible);
  return box;
}

// The language box's entries: every fontconfig language by its name in the user's
// language, then the scripts they are written in.
void fillLanguages(QComboBox* box) {
  struct Entry {
    QString text, data;
  };
  std::vector<Entry> langs, scripts;
  // The data is written in the syntax of parseCriteria, which CurrentCriteria later runs on it:
  // "vi" is stored as "lang=vi".
  for (const QString& tag : sel::fontconfigLanguageTags())
    langs.push_back({QStringLiteral("%1 (%2)").arg(sel::languageDisplayName(tag), tag), "lang=" + tag});
  for (const QString& code : sel::fontconfigScripts())
    scripts.push_back({TfrmSelectFonts::tr("%1 script (%2)").arg(sel::scriptDisplayName(code), code), "script=" + code});
  // Display names need the order of the user's locale; by code point, names with an accented first
  // letter would land after z.
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  auto byText = [&](const Entry& a, const Entry& b) { return collator.compare(a.text, b.text) < 0; };
  std::sort(langs.begin(), langs.end(), byText);
  std::sort(scripts.begin(), scripts.end(), byText);
  // The empty entry is the state without a restriction, and as the current entry it leaves the
  // edit blank so that the placeholder shows.
  box->addItem(QString(), QString());
  for (const Entry& e : langs) box->addItem(e.text, e.data);
  for (const Entry& e : scripts) box->addItem(e.text, e.data);
}

}  // namespace

// The list must exist when the window is made, since its model is connected below. Later uses test
// list_, a QPointer that turns null once the list is destroyed.
TfrmSelectFonts::TfrmSelectFonts(tp::TListBox* list, std::function<void()> selectionChanged, QWidget* parent)
    : QDialog(parent), list_(list), selectionChanged_(std::move(selectionChanged)) {
  // TfrmMain::SelectFonts1Click finds an open window by this name; with another name here it would
  // build a new dialog at each call.
  setObjectName(QStringLiteral("frmSelectFonts"));
  setWindowTitle(tr("Select Fonts"));
  setModal(false);
  setFont(tp::uiFont(13, false));
  auto* form = new QFormLayout;

  txtName = new QLineEdit(this);
  txtName->setAccessibleName(tr("Name contains"));
  form->addRow(tr("&Name contains:"), txtName);

  cboLanguage = new QComboBox(this);
  cboLanguage->setEditable(true);
  // By default, Enter in an editable box adds the typed text as a new entry, which would have no
  // data behind it.
  cboLanguage->setInsertPolicy(QComboBox::NoInsert);
  fillLanguages(cboLanguage);
  // The completer exists only once the box is editable. Matching anywhere in the text lets a tag
  // typed alone find its entry, although the tag stands at the end in brackets.
  cboLanguage->completer()->setFilterMode(Qt::MatchContains);
  cboLanguage->completer()->setCompletionMode(QCompleter::PopupCompletion);
  cboLanguage->setAccessibleName(tr("Supports the language or script"));
  cboLanguage->lineEdit()->setPlaceholderText(tr("any; type a name or a tag such as vi"));
  // The box's edit is what a screen reader meets first: it bears the box's name too.
  cboLanguage->lineEdit()->setAccessibleName(cboLanguage->accessibleName());
  form->addRow(tr("&Language or script:"), cboLanguage);

  txtCharacters = new QLineEdit(this);
  txtCharacters->setAccessibleName(tr("Holds every character of"));
  form->addRow(tr("&Holds every character of:"), txtCharacters);

  cboFormat = choices(this, tr("Format"),
                      {{tr("Any kind"), 0u},
                       {tr("TrueType"), unsigned(sel::TrueType)},
                       {tr("OpenType (CFF outlines)"), unsigned(sel::Cff)},
                       {tr("Type 1"), unsigned(sel::Type1)},
                       {tr("Bitmap"), unsigned(sel::Bitmap)}});
  chkCollection = new QCheckBox(tr("In a &collection"), this);
  chkVariable = new QCheckBox(tr("&Variable"), this);
  chkCollection->setAccessibleName(tr("In a collection"));
  chkVariable->setAccessibleName(tr("Variable"));
  auto* formatRow = new QHBoxLayout;
  formatRow->addWidget(cboFormat, 1);
  formatRow->addWidget(chkCollection);
  formatRow->addWidget(chkVariable);
  // A row whose field is a layout gets no buddy from QFormLayout, so the label's shortcut is tied
  // to the box by hand.
  auto* formatLabel = new QLabel(tr("&Format:"), this);
  formatLabel->setBuddy(cboFormat);
  form->addRow(formatLabel, formatRow);

  cboWidth = choices(this, tr("Width"), {{tr("Any width"), 0}, {tr("Monospaced"), 1}, {tr("Proportional"), 2}});
  form->addRow(tr("&Width:"), cboWidth);
  std::vector<std::pair<QString, QVariant>> weights = {{tr("Any weight"), 0}};
  // The data is the weight class itself, 100 to 900 in steps of 100, which leaves 0 free for any
  // weight.
  for (int w = 100; w <= 900; w += 100) weights.push_back({QStringLiteral("%1 (%2)").arg(tp::weightClassName(w)).arg(w), w});
  cboWeight = choices(this, tr("Weight"), weights);
  form->addRow(tr("Wei&ght:"), cboWeight);
  cboSlant = choices(this, tr("Slant"),
                     {{tr("Any slant"), int(sel::Slant::Any)},
                      {tr("Upright"), int(sel::Slant::Upright)},
                      {tr("Italic"), int(sel::Slant::Italic)},
                      {tr("Oblique"), int(sel::Slant::Oblique)}});
  form->addRow(tr("&Slant:"), cboSlant);
  cboEmbedding = choices(this, tr("Embedding"),
                         {{tr("Any licence"), 0}, {tr("Allows embedding"), 1}, {tr("Forbids embedding"), 2}});
  form->addRow(tr("&Embedding:"), cboEmbedding);

  lblMatches = new QLabel(this);
  lblMatches->setObjectName(QStringLiteral("lblMatches"));
  lblMatches->setAccessibleName(tr("Matching fonts"));

  cmdSelect = new QPushButton(tr("Se&lect"), this);
  cmdAdd = new QPushButton(tr("&Add to Selection"), this);
  cmdClose = new QPushButton(tr("Close"), this);
  cmdSelect->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(lblMatches, 1);
  buttons->addWidget(cmdSelect);
  buttons->addWidget(cmdAdd);
  buttons->addWidget(cmdClose);

  auto* all = new QVBoxLayout(this);
  all->addLayout(form);
  all->addLayout(buttons);

  auto changed = [this] { recount(); };
  connect(txtName, &QLineEdit::textChanged, this, changed);
  // This signal comes for typed text as well as for a chosen entry, so the count follows each
  // keystroke.
  connect(cboLanguage, &QComboBox::currentTextChanged, this, changed);
  connect(txtCharacters, &QLineEdit::textChanged, this, changed);
  for (QComboBox* box : {cboFormat, cboWidth, cboWeight, cboSlant, cboEmbedding})
    connect(box, &QComboBox::currentIndexChanged, this, changed);
  connect(chkCollection, &QCheckBox::toggled, this, changed);
  connect(chkVariable, &QCheckBox::toggled, this, changed);
  connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelectClick(false); });
  connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdSelectClick(true); });
  connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
  // Fonts installed or gone while the window is open: the list is read again, once the
  // change is over (a list being made again, or going with the window, says so row by
  // row, and is no list to read meanwhile).
  auto listChanged = [this] {
    // A hidden window can skip the change because showEvent refreshes anyway. The flag folds a
    // burst of row signals into one Refresh.
    if (!isVisible() || refreshQueued_) return;
    refreshQueued_ = true;
    QTimer::singleShot(0, this, [this] {
      refreshQueued_ = false;
      if (list_ && isVisible()) Refresh();
    });
  };
  QAbstractItemModel* model = list_->model();
  connect(model, &QAbstractItemModel::rowsInserted, this, listChanged);
  connect(model, &QAbstractItemModel::rowsRemoved, this, listChanged);
  connect(model, &QAbstractItemModel::modelReset, this, listChanged);
  // There is no index yet, so this only shows the reading text and disables the buttons; the first
  // show starts the reading.
  recount();
}

TfrmSelectFonts::~TfrmSelectFonts() {
  // The thread writes to reading_ in this object, and deleting a running QThread aborts the
  // program, so closing down waits for the reading to end.
  if (worker_) {
    worker_->wait();
    delete worker_;
  }
}

sel::Criteria TfrmSelectFonts::CurrentCriteria() const {
  sel::Criteria c;
  c.name = sel::foldedKey(txtName->text().trimmed());
  // The language box: an entry chosen, or a tag, a script code or a name typed.
  const QString typed = cboLanguage->currentText().trimmed();
  if (!typed.isEmpty()) {
    // MatchFixedString compares the whole text, ignoring case. Without a hit the index is -1 and
    // term stays empty, so the typed text is tried as a tag, then as a script.
    const int at = cboLanguage->findText(typed, Qt::MatchFixedString);
    QString term = at > 0 ? cboLanguage->itemData(at).toString() : QString();
    if (term.isEmpty()) {
      // Brings a typed tag to fontconfig's spelling: "zh_TW" becomes "zh-tw" and then the term
      // "lang=zh-tw".
      const QString tag = typed.toLower().replace(u'_', u'-');
      if (sel::fontconfigLanguageTags().contains(tag))
        term = "lang=" + tag;
      else if (const QString code = sel::scriptCode(typed); !code.isEmpty() && !sel::languagesOfScript(code).isEmpty())
        term = "script=" + code;
    }
    // Text that names nothing, such as half a word, has to reach the else branch: with both lists
    // left empty it would count the same as an empty box, which is no restriction.
    if (const auto parsed = sel::parseCriteria(term); parsed && !term.isEmpty()) {
      c.languages = parsed->languages;
      c.scripts = parsed->scripts;
    } else {
      c.languages = {QStringLiteral("und-unknown")};  // a name no font supports
    }
  }
  // UTF-32 keeps a character beyond the BMP in one piece instead of two surrogates. Spaces and
  // control characters up to 0x20 and repeats are dropped, so "a b a" asks for a and b.
  for (char32_t ch : txtCharacters->text().toStdU32String())
    if (ch > 0x20 && std::find(c.characters.begin(), c.characters.end(), ch) == c.characters.end())
      c.characters.push_back(ch);
  c.outlines = cboFormat->currentData().toUInt();
  c.collection = chkCollection->isChecked();
  c.variable = chkVariable->isChecked();
  // Three states: 0 leaves the criterion untouched, 1 sets it to true, 2 to false. Embedding below
  // works the same way.
  if (const int w = cboWidth->currentData().toInt()) c.monospaced = w == 1;
  // One class serves as both ends of the range: 700 gives 700 to 700, and 0 for both means any
  // weight.
  c.weightMin = c.weightMax = cboWeight->currentData().toInt();
  c.slant = sel::Slant(cboSlant->currentData().toInt());
  if (const int e = cboEmbedding->currentData().toInt()) c.embeddable = e == 1;
  return c;
}

void TfrmSelectFonts::recount() {
  if (!index_) {
    matches_ = -1;
    lblMatches->setText(tr("Reading the font list\u2026"));
    cmdSelect->setEnabled(false);
    cmdAdd->setEnabled(false);
    return;
  }
  matches_ = index_->count(CurrentCriteria());
  lblMatches->setText(tr("Matching fonts: %1").arg(matches_));
  // Select stays enabled with no match, since it then clears the selection; adding no entries
  // would change nothing.
  cmdSelect->setEnabled(true);
  cmdAdd->setEnabled(matches_ > 0);
}

void TfrmSelectFonts::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Changes made to the list while the window was hidden were ignored, so they are caught up with
  // here.
  Refresh();
}

void TfrmSelectFonts::Refresh() {
  if (!list_) return;
  QStringList names;
  names.reserve(list_->Count());
  for (int i = 0; i < list_->Count(); ++i) names.append(list_->Item(i));
  // indexedNames_ is set when a reading starts, so it also stands for the list being read. The
  // second test matters before the first reading: an empty list equals the empty indexedNames_ but
  // still needs its index.
  if (names == indexedNames_ && (index_ || worker_)) return;
  startReading(names);
}

void TfrmSelectFonts::startReading(const QStringList& names) {
  if (worker_) {
    // One reading at a time: the newest list waits for the one under way.
    pending_ = true;
    pendingNames_ = names;
    return;
  }
  indexedNames_ = names;
  // The old index goes before recount, which then disables the buttons, so nothing is selected
  // from outdated names.
  index_.reset();
  recount();
  // fontconfig's walk and the files' embedding bits, beside the window.
  worker_ = QThread::create([this, names] {
    auto index = std::make_shared<sel::FontIndex>(names);
    index->readEmbedding();
    // No lock guards reading_: only one worker exists at a time, and indexRead joins it before
    // taking the pointer. The thread works on its own copy of the names and touches no widget.
    reading_ = std::move(index);
  });
  // Queued, so that indexRead runs on the window's thread; it deletes the worker and must not run
  // inside it.
  connect(worker_, &QThread::finished, this, [this] { indexRead(); }, Qt::QueuedConnection);
  worker_->start(QThread::LowPriority);
}

void TfrmSelectFonts::indexRead() {
  // The queued signal can arrive after WaitUntilRead has already done this work.
  if (!worker_) return;
  // QThread emits finished shortly before the thread has really ended, so it is joined before the
  // delete.
  worker_->wait();
  delete worker_;
  worker_ = nullptr;
  index_ = std::move(reading_);
  // What the reading thread's own heap holds no longer (its lists of files, the table of
  // the files read) goes back to the system, not kept for a thread that has ended.
  malloc_trim(0);
  // The index just taken is out of date, so it is replaced without showing its count. worker_ must
  // be null by now, or startReading would only park the names again.
  if (pending_) {
    pending_ = false;
    startReading(pendingNames_);
    return;
  }
  recount();
}

void TfrmSelectFonts::WaitUntilRead() {
  // While this blocks, the queued signal is not delivered, so indexRead is called directly. It may
  // start another reading for a parked list, hence the loop.
  while (worker_) {
    worker_->wait();
    indexRead();
  }
}

void TfrmSelectFonts::cmdSelectClick(bool addToSelection) {
  if (!index_ || !list_) return;
  const QStringList names = index_->matchingNames(CurrentCriteria());
  QSet<QString> wanted;
  wanted.reserve(names.size());
  for (const QString& n : names) wanted.insert(n.toCaseFolded());
  // One selection command of the runs of matching entries, so the list is drawn once.
  QItemSelection selection;
  int runStart = -1;
  const int count = list_->Count();
  // Runs one step past the last row, where match is false, to close a run that reaches the end.
  // Matches in rows 2, 3, 4 and 7 give the ranges 2-4 and 7-7.
  for (int i = 0; i <= count; ++i) {
    const bool match = i < count && wanted.contains(list_->Item(i).toCaseFolded());
    if (match && runStart < 0) runStart = i;
    if (!match && runStart >= 0) {
      selection.select(list_->model()->index(runStart, 0), list_->model()->index(i - 1, 0));
      runStart = -1;
    }
  }
  auto* model = list_->selectionModel();
  if (addToSelection)
    model->select(selection, QItemSelectionModel::Select);
  else
    model->select(selection, QItemSelectionModel::ClearAndSelect);
  // Called even when nothing matched, because the selection may just have been cleared.
  if (selectionChanged_) selectionChanged_();
}

// --- Font Information ---

TfrmFontInfo::TfrmFontInfo(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmFontInfo"));
  setWindowTitle(tr("Font Information"));
  setModal(false);
  setFont(tp::uiFont(13, false));
  lblFont = new QLabel(this);
  lblFont->setTextInteractionFlags(Qt::TextSelectableByMouse);
  cboFaces = new QComboBox(this);
  cboFaces->setAccessibleName(tr("Face"));
  memInfo = new QPlainTextEdit(this);
  memInfo->setReadOnly(true);
  memInfo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  memInfo->setAccessibleName(tr("What the font says of itself"));
  memInfo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  cmdCopy = new QPushButton(tr("&Copy All"), this);
  cmdClose = new QPushButton(tr("Close"), this);
  auto* top = new QHBoxLayout;
  auto* faceLabel = new QLabel(tr("&Face:"), this);
  faceLabel->setBuddy(cboFaces);
  top->addWidget(lblFont, 1);
  top->addWidget(faceLabel);
  top->addWidget(cboFaces, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdCopy);
  buttons->addWidget(cmdClose);
  auto* all = new QVBoxLayout(this);
  all->addLayout(top);
  all->addWidget(memInfo, 1);
  all->addLayout(buttons);
  resize(tp::S(640), tp::S(560));
  // The index is -1 when the picker is emptied; showFace ignores it.
  connect(cboFaces, &QComboBox::currentIndexChanged, this, [this](int i) { showFace(i); });
  connect(cmdCopy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(memInfo->toPlainText()); });
  connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
}

void TfrmFontInfo::ShowFaces(const QString& fontName, const std::vector<Face>& faces) {
  // A row of the picker is an index into faces_, so the two are always replaced together.
  faces_ = faces;
  lblFont->setText(fontName);
  setWindowTitle(tr("Font Information: %1").arg(fontName));
  // Without the blocker, adding the first entry would already call showFace and the file would be
  // read twice; the call at the end does it once.
  const QSignalBlocker quiet(cboFaces);
  cboFaces->clear();
  for (const Face& f : faces_) cboFaces->addItem(f.label);
  cboFaces->setEnabled(faces_.size() > 1);
  // showFace would return early here and leave the previous font's facts standing, so the text is
  // replaced first.
  if (faces_.empty()) {
    memInfo->setPlainText(tr("The system has no font file for %1.").arg(fontName));
    return;
  }
  cboFaces->setCurrentIndex(0);
  showFace(0);
}

void TfrmFontInfo::showFace(int i) {
  if (i < 0 || size_t(i) >= faces_.size()) return;
  const Face& f = faces_[size_t(i)];
  // Read on the window's thread at each change of face. A failure is no special case: its error
  // travels in r to infoSections.
  const tp::FaceResult r = tp::readFontFileFaceFacts(f.path, f.index);
  memInfo->setPlainText(tp::infoText(tp::infoSections(r, f.path, f.shown)));
}

std::vector<TfrmFontInfo::Face> TfrmFontInfo::FamilyFaces(const QString& family) {
  // The label joins style and file name, as in "Bold — Example.ttf", which tells apart files of
  // the same style. shown stays -1 until the caller sets it.
  std::vector<Face> out;
  for (const FamilyFaceFile& f : familyFaceFiles(family))
    out.push_back({f.path, f.index, QStringLiteral("%1 \u2014 %2").arg(f.style, QFileInfo(f.path).fileName())});
  return out;
}

std::vector<TfrmFontInfo::Face> TfrmFontInfo::FileFaces(const QString& path) {
  // A file that cannot be read still yields one result, and so one entry, whose error the window
  // then shows. Only the titles and indexes are kept; showFace reads the facts again.
  std::vector<Face> out;
  for (const tp::FaceResult& r : tp::readFontFileFacts(path))
    out.push_back({path, r.faceIndex, QStringLiteral("%1 \u2014 %2").arg(tp::faceTitle(r, path)).arg(r.faceIndex)});
  return out;
}
