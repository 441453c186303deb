#pragma once
// The main window with its view tabs, driven as a user drives it.
#include <QApplication>
#include <QListWidget>
#include <QTest>

#include "mainform_fixture.h"

inline void MainFormTest::clickFont(const QString& face, Qt::KeyboardModifiers mods) {
  const int i = indexOf(face);
  ASSERT_GE(i, 0) << face.toStdString();
  QListWidgetItem* item = form->lstFonts->item(i);
  form->lstFonts->scrollToItem(item);
  QTest::mouseClick(form->lstFonts->viewport(), Qt::LeftButton, mods,
                    form->lstFonts->visualItemRect(item).center());
}

class ViewsTest : public MainFormTest {
protected:
  // The user brings a tab to the front (as a click on it does).
  void enter(QWidget* page) { form->PageControl1->setCurrentIndex(form->PageControl1->indexOf(page)); }
  // The user changes a spin edit's text.
  void typeInto(tp::TSpinEdit* spin, const QString& text) { spin->setText(text); }
};
