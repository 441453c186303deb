#pragma once
// The main window with its view tabs, driven as a user drives it.
#include <QApplication>

#include "mainform_fixture.h"

class ViewsTest : public MainFormTest {
protected:
  // The user brings a tab to the front (as a click on it does).
  void enter(QWidget* page) { form->PageControl1->setCurrentIndex(form->PageControl1->indexOf(page)); }
  // The user changes a spin edit's text.
  void typeInto(tp::TSpinEdit* spin, const QString& text) { spin->setText(text); }
};
