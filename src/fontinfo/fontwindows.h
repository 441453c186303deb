#pragma once
// The two windows of the Main tab's File menu that answer "which fonts" and "what is this
// font": Select Fonts, which selects every listed font that meets the criteria given (the
// count shown as they are typed), and Font Information, the facts of the current font's
// faces, selectable and copyable. Neither is modal: the main window goes on meanwhile.
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "fontinfo/selection.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QThread;
namespace tp {
class TListBox;
}

class TfrmSelectFonts : public QDialog {
  Q_OBJECT
public:
  // Selects among the entries of `list`; `selectionChanged` runs after it did (the main
  // window recounts its selection).
  TfrmSelectFonts(tp::TListBox* list, std::function<void()> selectionChanged, QWidget* parent = nullptr);
  ~TfrmSelectFonts() override;

  // The criteria the controls ask for now.
  tp::selection::Criteria CurrentCriteria() const;
  // The fonts that meet them, -1 while the font list is still being read.
  int MatchCount() const { return matches_; }
  // Reads the font list again when its entries changed (the window shows it then).
  void Refresh();
  // Waits until the font list has been read (tests, benchmarks).
  void WaitUntilRead();
  // Selects the matching entries: instead of the selection, or besides it.
  void cmdSelectClick(bool addToSelection);

  QLineEdit* txtName = nullptr;
  QComboBox* cboLanguage = nullptr;
  QLineEdit* txtCharacters = nullptr;
  QComboBox* cboFormat = nullptr;
  QCheckBox* chkCollection = nullptr;
  QCheckBox* chkVariable = nullptr;
  QComboBox* cboWidth = nullptr;
  QComboBox* cboWeight = nullptr;
  QComboBox* cboSlant = nullptr;
  QComboBox* cboEmbedding = nullptr;
  QLabel* lblMatches = nullptr;
  QPushButton* cmdSelect = nullptr;
  QPushButton* cmdAdd = nullptr;
  QPushButton* cmdClose = nullptr;

protected:
  void showEvent(QShowEvent* e) override;

private:
  void recount();
  void startReading(const QStringList& names);
  void indexRead();
  QPointer<tp::TListBox> list_;
  bool refreshQueued_ = false;
  std::function<void()> selectionChanged_;
  std::shared_ptr<tp::selection::FontIndex> index_;
  std::shared_ptr<tp::selection::FontIndex> reading_;
  QThread* worker_ = nullptr;
  QStringList indexedNames_, pendingNames_;
  bool pending_ = false;
  int matches_ = -1;
};

class TfrmFontInfo : public QDialog {
  Q_OBJECT
public:
  explicit TfrmFontInfo(QWidget* parent = nullptr);

  struct Face {
    QString path;
    int index = 0;
    QString label;  // as the face picker lists it
    // The face index of what is shown of it elsewhere (a variable face's instance, as
    // fontconfig numbers it), which the facts then name; -1: none.
    int shown = -1;
  };
  // Shows the facts of the first of these faces (the picker offers the others), under
  // the font's name.
  void ShowFaces(const QString& fontName, const std::vector<Face>& faces);
  // The faces of a family of the system, or of a font file.
  static std::vector<Face> FamilyFaces(const QString& family);
  static std::vector<Face> FileFaces(const QString& path);

  QLabel* lblFont = nullptr;
  QComboBox* cboFaces = nullptr;
  QPlainTextEdit* memInfo = nullptr;
  QPushButton* cmdCopy = nullptr;
  QPushButton* cmdClose = nullptr;

private:
  void showFace(int i);
  std::vector<Face> faces_;
};
