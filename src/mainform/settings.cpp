// The sample texts and the heading font, kept in TYPARIUM.INI from one run to the next,
// and the Edit Sample Text tab that edits them.
#include <QCoreApplication>
#include <iterator>
#include <type_traits>

#include "mainform/settings.h"

#include <QFileInfo>

#include "mainform/mainform.h"
#include "platform/appdir.h"
#include "platform/memo.h"
#include "platform/connect.h"
#include "platform/dialogs.h"
#include "platform/layout.h"
#include "platform/profile.h"
#include "platform/scale.h"

using tp::place;

namespace {

const QString kSection = QStringLiteral("Typarium");
const QString kFileName = QStringLiteral("TYPARIUM.INI");

// Both strings are read with QString::fromLatin1, so an entry has to keep to Latin-1; a character
// stored as UTF-8 would come out as two or more.
struct SettingKey {
  const char* key;
  const char* defaultValue;
};

// The keys in the file's order; the first ones belong to the boxes of SettingEdits(), then
// ParaText (txtPara) and HeadingFont.
const SettingKey kKeys[] = {
    {"Def8", "This is 8-point type - not easy to read!"},
    {"Def9", "9-point type is about the smallest readable size."},
    {"Def10", "With 10-point type, we have a normal text size."},
    {"Def11", "11-point type is usually ideal for body text."},
    {"Def12", "With some fonts, 12-point type is easier to read."},
    {"Def14", "14-point type is good for subheadings."},
    {"Def16", "For larger subheadings, try 16-point type."},
    {"Def18", "18-point type makes nice small headlines."},
    {"Def24", "24-point type is for medium headlines."},
    {"Def36", "36-point is for larger ones."},
    {"Def48", "48-point almost shouts!"},
    {"Def60", "60-point is huge!"},
    {"DefSample", "The quick brown fox jumps over the lazy dog."},
    {"ParaText",
     "When Gutenberg printed his 42-line Bible in 1456, he had only one typeface to choose from: the "
     "formal, square-text Gothic letter that mimicked the lettering of scribes. Today, designers and "
     "desktop publishers have tens of thousands of typefaces to choose from, and new designs are added "
     "almost daily. Typefaces can be organized according to a simplified classification system which is "
     "based on the internationally recognized scheme that has been adopted by the Association "
     "Typeographique International."},
    {"HeadingFont", "Arial"},
};
// With 15 entries, kParaText is 13 and kHeadingFont 14. Both are counted from the end, so those
// two entries must stay last, and the 13 before them must match SampleTexts::Lines in number and
// order.
constexpr int kKeyCount = int(std::size(kKeys));
constexpr int kParaText = kKeyCount - 2;
constexpr int kHeadingFont = kKeyCount - 1;

// A freshly filled box shows the beginning of its text, however long.
void showText(QLineEdit* box, const QString& text) {
  box->setText(text);
  // setText() leaves the cursor at the end, and the box scrolls to keep the cursor in view;
  // without this move a long text would show its tail.
  box->setCursorPosition(0);
}

// The index is not checked: here and in defaultValue() it must lie between 0 and kKeyCount - 1.
QString key(int i) {
  return QString::fromLatin1(kKeys[i].key);
}
QString defaultValue(int i) {
  return QString::fromLatin1(kKeys[i].defaultValue);
}

}  // namespace

namespace settings {

// Folder and name are joined as they are, so the folder has to come back with its closing
// separator.
QString FileName(const QString& appDir) {
  return tp::settingsFolder(appDir, kFileName) + kFileName;
}

SampleTexts Defaults() {
  SampleTexts texts;
  // The index into Lines is also the index into kKeys: Lines[0] gets Def8 and Lines[12] gets
  // DefSample.
  for (size_t i = 0; i < texts.Lines.size(); ++i) texts.Lines[i] = defaultValue(int(i));
  texts.ParaText = defaultValue(kParaText);
  texts.HeadingFont = defaultValue(kHeadingFont);
  return texts;
}

// An exception from the write is passed on: ReadAtStart() catches it, while
// TfrmMain::WriteDefaultSettings() leaves it to its own caller.
void WriteDefaults(const QString& file) {
  // One whole file, made only when there is none: several copies of the program starting
  // at once each find either no file or all the keys.
  QList<QPair<QString, QString>> values;
  for (int i = 0; i < kKeyCount; ++i) values.append({key(i), defaultValue(i)});
  tp::TIniFile(file).CreateWithStrings(kSection, values);
}

// The fallback handed to ReadString is an empty string, not the entry in kKeys, so a key the file
// lacks does not bring its built-in text back here.
SampleTexts Load(const QString& file) {
  const tp::TIniFile ini(file);
  SampleTexts texts;
  for (size_t i = 0; i < texts.Lines.size(); ++i) texts.Lines[i] = ini.ReadString(kSection, key(int(i)), QString());
  texts.ParaText = ini.ReadString(kSection, key(kParaText), QString());
  texts.HeadingFont = ini.ReadString(kSection, key(kHeadingFont), QString());
  return texts;
}

SampleTexts ReadAtStart(const QString& file) {
  // True also covers a file that was there already; it turns false only where Load() must not be
  // tried.
  bool defaultsWritten = true;
  const QFileInfo settings(file);
  // exists() follows symbolic links, so a link that leads nowhere counts as no file and takes the
  // writing branch.
  if (!settings.exists()) {
    try {
      WriteDefaults(file);
    } catch (...) {
      // Nowhere to keep the texts: say so once and go on with the defaults.
      defaultsWritten = false;
      tp::showCurrentException();
    }
  } else if (!settings.isFile()) {
    // A folder, FIFO or device in the file's place is never opened (a FIFO would hold the
    // start for good) and can never be written: as for a file that cannot be written.
    defaultsWritten = false;
    tp::showErrorBox(QCoreApplication::translate("tp", "Unable to write to %1").arg(settings.absoluteFilePath()));
  }
  // Freshly written defaults are read back from the file too, so if another copy of the program
  // created it first, its contents are what this run shows.
  return defaultsWritten ? Load(file) : Defaults();
}

// Works on its own copy of the texts. truncate() leaves a shorter line alone, and HeadingFont
// passes through unchanged because no box holds it.
SampleTexts AsShown(SampleTexts texts) {
  for (QString& line : texts.Lines) line.truncate(kLineMaxLength);
  texts.ParaText = tp::TMemo::textAsShown(texts.ParaText, kParaMaxLength);
  return texts;
}

}  // namespace settings

// The order must be that of kKeys and Lines, since callers use one index for all three. An array
// given too few boxes would still compile, with null pointers at its end. Usable once
// buildEditTab() has made the boxes.
std::array<QLineEdit*, 13> TfrmMain::SettingEdits() const {
  return {txt8Pt,  txt9Pt,  txt10Pt, txt11Pt, txt12Pt, txt14Pt,  txt16Pt,
          txt18pt, txt24Pt, txt36pt, txt48Pt, txt60pt, txtSample};
}

// An empty settingsFile_ means that no file is chosen yet. AppDir must be set before the first
// call; changing it later has no effect on the name.
QString TfrmMain::SettingsFileName() {
  // Chosen once, so that every operation of the run uses the same file.
  if (settingsFile_.isEmpty()) settingsFile_ = settings::FileName(AppDir);
  return settingsFile_;
}

void TfrmMain::WriteDefaultSettings() {
  settings::WriteDefaults(SettingsFileName());
}

void TfrmMain::ShowSampleTexts(const settings::SampleTexts& texts) {
  const auto edits = SettingEdits();
  for (size_t i = 0; i < edits.size(); ++i) showText(edits[i], texts.Lines[i]);
  txtPara->setPlainText(texts.ParaText);
  // The heading font has no box on the tab, so it goes straight into the member that
  // cmdHeadingFontClick() shows and changes.
  HeadingFontName = texts.HeadingFont;
}

void TfrmMain::ShowDefaultSampleTexts() {
  ShowSampleTexts(settings::Defaults());
}

void TfrmMain::LoadSampleTexts() {
  ShowSampleTexts(settings::Load(SettingsFileName()));
}

// Hands over 14 of the 15 keys: HeadingFont is left out, as cmdHeadingFontClick() writes it by
// itself.
void TfrmMain::SaveSampleTexts() {
  // All the texts with one replace of the file: a failure leaves the old file whole.
  QList<QPair<QString, QString>> values;
  const auto edits = SettingEdits();
  for (size_t i = 0; i < edits.size(); ++i) values.append({key(int(i)), edits[i]->text()});
  values.append({key(kParaText), txtPara->toPlainText()});
  tp::TIniFile(SettingsFileName()).WriteStrings(kSection, values);
}

// Saving has to come first, since loading overwrites the boxes. If the save throws, the reload is
// skipped and the user's edits stay in the boxes.
void TfrmMain::cmdSaveTextClick() {
  SaveSampleTexts();
  LoadSampleTexts();
}

void TfrmMain::cmdHeadingFontClick() {
  const int index = lstFonts->ItemIndex();
  if (index < 0) return;  // an empty list offers no font
  const QString name = lstFonts->Item(index);
  const QString question = tr("The current heading font is %1.").arg(HeadingFontName) + QStringLiteral("\r") +
                           tr("Change it to %1?").arg(name);
  // Any answer but Yes, closing the box included, leaves both the member and the file as they
  // were.
  if (tp::MessageDlg(question, tp::TMsgDlgType::mtConfirmation, tp::mbYes | tp::mbNo, 0) != tp::mrYes) return;
  tp::TIniFile ini(SettingsFileName());
  HeadingFontName = name;
  // Written at once, without waiting for the Save button; edits still pending in the boxes are not
  // written with it.
  ini.WriteString(kSection, key(kHeadingFont), HeadingFontName);
}

void TfrmMain::buildEditTab() {
  QWidget* p = tabEdit;
  p->setFont(tp::uiFont(13, false));
  const QFont bold = tp::uiFont(13, true);
  const char* captions[] = {QT_TR_NOOP("8 point"),     QT_TR_NOOP("9 point"),     QT_TR_NOOP("10 point"),
                            QT_TR_NOOP("11 point"),    QT_TR_NOOP("12 point"),    QT_TR_NOOP("14 point"),
                            QT_TR_NOOP("16 point"),    QT_TR_NOOP("18 point"),    QT_TR_NOOP("24 point"),
                            QT_TR_NOOP("36 point"),    QT_TR_NOOP("48 point"),    QT_TR_NOOP("60 point"),
                            QT_TR_NOOP("Sample Text"), QT_TR_NOOP("Sample Title")};
  // Pointers to the members, so that the loop can store each box it makes. The order is that of
  // the captions. The last, txtTitle, is not in SettingEdits(), so its text is neither loaded nor
  // saved.
  QLineEdit** boxes[] = {&txt8Pt,  &txt9Pt,  &txt10Pt, &txt11Pt, &txt12Pt, &txt14Pt,   &txt16Pt,
                         &txt18pt, &txt24Pt, &txt36pt, &txt48Pt, &txt60pt, &txtSample, &txtTitle};
  QWidget* previous = nullptr;
  static_assert(std::extent_v<decltype(captions)> == std::extent_v<decltype(boxes)>);
  for (int i = 0; i < int(std::size(boxes)); ++i) {
    // The last row, i = 13, has top 358 and its box spans 354 to 378, just above Memo1 at 388; a
    // fifteenth row would run into it.
    const int top = 20 + 26 * i;
    auto* lbl = new QLabel(tr(captions[i]), p);
    lbl->setFont(bold);
    lbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(lbl, 0, top - 1, 107, 18);
    auto* edit = new QLineEdit(p);
    // The same limit that AsShown() cuts to; the two must agree for its result to match the boxes.
    edit->setMaxLength(settings::kLineMaxLength);
    place(edit, 116, top - 4, 390, 24);
    *boxes[i] = edit;
    lbl->setBuddy(edit);  // the box's name for a screen reader
    if (previous) setTabOrder(previous, edit);
    previous = edit;
  }

  Label23 = new QLabel(tr("Paragraph Text"), p);
  Label23->setFont(bold);
  Label23->move(tp::S(524), tp::S(16));
  // Sized from the caption, so a translation of another length still fits; the font must be set
  // before this, as the size depends on it.
  Label23->adjustSize();
  // The 600 is typed out here and in the accessible description below, so both have to change
  // along with settings::kParaMaxLength.
  Label25 = new QLabel(tr("(Maximum of 600 characters)"), p);
  Label25->setFont(bold);
  Label25->move(tp::S(524), tp::S(35));
  Label25->adjustSize();
  txtPara = new tp::TMemo(p);
  place(txtPara, 520, 64, 241, 313);
  txtPara->setMaxLength(settings::kParaMaxLength);
  tp::tabLeavesBox(txtPara);
  Label23->setBuddy(txtPara);
  txtPara->setAccessibleDescription(tr("At most 600 characters"));
  // Here previous is txtTitle, the last box of the loop, so Tab goes from the title to the
  // paragraph and then to Save.
  setTabOrder(previous, txtPara);

  Memo1 = new QPlainTextEdit(p);
  place(Memo1, 20, 388, 553, 85);
  Memo1->setFrameShape(QFrame::NoFrame);
  // With no scroll bar and no focus, the text has to fit in the 553 by 85 box.
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setEnabled(false);
  Memo1->setFocusPolicy(Qt::NoFocus);
  Memo1->setAccessibleName(tr("What the texts are for"));
  Memo1->setPlainText(
      tr("The lines specified for the different point sizes are used on the Full Page Sample printout.  ") + '\n' +
      tr("The line labeled 'Sample Text' is used in the screen display and on the Sample Text printout.  ") + '\n' +
      tr("The line labeled 'Sample Title' is used as the page heading on the Sample Text printout.") + '\n' +
      tr("The text in the 'Paragraph Text' box is used on the Text Paragraphs printout.") + '\n' +
      tr("Changes will take effect when the Save button is clicked."));
  {
    QPalette pal = Memo1->palette();
    // The box is disabled, so it is drawn with the Disabled colours, which would normally grey the
    // text; setting all three groups keeps it black on silver.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      pal.setColor(group, QPalette::Base, tp::clSilver);
      pal.setColor(group, QPalette::Text, Qt::black);
    }
    Memo1->setPalette(pal);
  }

  cmdSaveText = new QPushButton(tr("&Save"), p);
  cmdSaveText->setFont(bold);
  place(cmdSaveText, 673, 449, 89, 33);
  setTabOrder(txtPara, cmdSaveText);
  tp::onEvent(cmdSaveText, &QPushButton::clicked, this, [this] { cmdSaveTextClick(); });
}
