// The Large Sample's axes and features: a slider and a number box per axis of a variable
// face, a check box per feature, and the sample drawn shaped with them.
#include <fontconfig/fontconfig.h>

#include <QImage>
#include <QScrollArea>

#include "platform/faces.h"
#include "platform/fontschanged.h"
#include "views_fixture.h"

namespace {

const QString kFiles = QStringLiteral(TYPARIUM_FONT_FILES);

class LargeShapingTest : public ViewsTest {
protected:
  static void SetUpTestSuite() {
    // The variable fixture and a static one, known to fontconfig as installed fonts are.
    for (const char* file : {"vartt.ttf", "static.ttf"})
      FcConfigAppFontAddFile(FcConfigGetCurrent(),
                             reinterpret_cast<const FcChar8*>(QFile::encodeName(kFiles + file).constData()));
    tp::forgetFaces();
  }
  TfrmMain& startWith(const char* family) {
    auto fonts = standardFonts();
    fonts->add(family, {trueType("Regular")});
    fonts->add("DejaVu Sans", {trueType("Book")});
    fonts->add("Tpvar Static", {trueType("Regular")});
    TfrmMain& f = start(std::move(fonts));
    clickFont(family);
    enter(f.tabLargeSample);
    return f;
  }
  template <typename T>
  T* child(const char* name) {
    return form->findChild<T*>(QString::fromLatin1(name));
  }
  // The dark pixels of the sample as it is drawn now: the overlay's when it shows, else the memo's.
  int ink() {
    QWidget* shown = form->pbxLargeShaped && form->pbxLargeShaped->isVisible() ? form->pbxLargeShaped
                                                                                : form->memLargeSample->viewport();
    const QImage image = shown->grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    return dark;
  }
};

TEST_F(LargeShapingTest, AVariableFaceGetsASliderAndABoxPerAxisAndTheSampleFollows) {
  TfrmMain& f = startWith("Tpvar Sans");
  ASSERT_TRUE(f.pnlLargeShaping);
  auto* weight = child<QSlider>("sldAxis_wght");
  auto* weightBox = child<QDoubleSpinBox>("spnAxis_wght");
  auto* width = child<QDoubleSpinBox>("spnAxis_wdth");
  ASSERT_TRUE(weight && weightBox && width && child<QSlider>("sldAxis_wdth"));
  EXPECT_EQ(weightBox->minimum(), 100);
  EXPECT_EQ(weightBox->maximum(), 900);
  EXPECT_EQ(weightBox->value(), 400);  // the instance fontconfig gave: Regular
  EXPECT_EQ(width->value(), 100);
  EXPECT_EQ(weight->accessibleName(), "Weight axis");
  EXPECT_EQ(f.lblLargeInstance->text(), "Instance: Regular");
  // At the face's own place the memo shows it as it always did.
  EXPECT_FALSE(f.pbxLargeShaped->isVisible());
  EXPECT_FALSE(f.cmdLargeReset->isEnabled());
  // The column sits beside the memo, inside the memo's panel.
  EXPECT_LE(f.memLargeSample->geometry().right(), f.pnlLargeShaping->geometry().left());
  EXPECT_TRUE(f.Panel4->contentsRect().contains(f.pnlLargeShaping->geometry()));

  // The box moves the slider and the sample; the slider the box.
  weightBox->setValue(900);
  EXPECT_EQ(weight->value(), 1000);
  EXPECT_TRUE(f.pbxLargeShaped->isVisible());
  EXPECT_EQ(f.lblLargeInstance->text(), "Instance: Black");
  const int black = ink();
  weight->setValue(0);
  EXPECT_EQ(weightBox->value(), 100);
  EXPECT_EQ(f.lblLargeInstance->text(), "Instance: Thin");
  const int thin = ink();
  f.SetLargeAxis("wght", 650);
  f.SetLargeAxis("wdth", 80);
  EXPECT_EQ(f.lblLargeInstance->text(), "Instance: wght 650, wdth 80 (no named instance)");
  const int between = ink();
  EXPECT_LT(thin, between);
  EXPECT_LT(between, black);
  f.SetLargeAxis("wght", 700);
  f.SetLargeAxis("wdth", 75);
  EXPECT_EQ(f.lblLargeInstance->text(), "Instance: Condensed Bold");
  // Typing goes on into the memo, and the drawing follows it.
  const int before = ink();
  f.memLargeSample->setPlainText("I");
  EXPECT_LT(ink(), before / 4);

  f.cmdLargeReset->click();
  EXPECT_EQ(weightBox->value(), 400);
  EXPECT_EQ(width->value(), 100);
  EXPECT_FALSE(f.pbxLargeShaped->isVisible());
  EXPECT_EQ(f.lblLargeInstance->text(), "Instance: Regular");
}

TEST_F(LargeShapingTest, FeaturesOfTheFaceAreCheckBoxesAndShapeTheSample) {
  TfrmMain& f = startWith("DejaVu Sans");
  ASSERT_TRUE(f.pnlLargeShaping);
  EXPECT_FALSE(child<QSlider>("sldAxis_wght"));  // no axes
  auto* liga = child<QCheckBox>("chkFeature_liga");
  auto* kern = child<QCheckBox>("chkFeature_kern");
  ASSERT_TRUE(liga && kern);
  EXPECT_EQ(liga->text(), "liga  Standard Ligatures");
  EXPECT_TRUE(liga->isChecked());  // on unless switched off
  EXPECT_TRUE(kern->isChecked());
  EXPECT_FALSE(f.pbxLargeShaped->isVisible());
  // Kerning off: the sample is drawn shaped without it; "AV" moves apart.
  f.memLargeSample->setPlainText("AVAVAVAVAV");
  kern->setChecked(false);
  EXPECT_TRUE(f.pbxLargeShaped->isVisible());
  EXPECT_TRUE(f.cmdLargeReset->isEnabled());
  auto inkRight = [&] {
    const QImage image = f.pbxLargeShaped->grab().toImage();
    int right = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 128) right = std::max(right, x);
    return right;
  };
  const int unkerned = inkRight();
  child<QCheckBox>("chkFeature_liga")->setChecked(false);  // still active, kern stays off
  kern->setChecked(true);
  EXPECT_LT(inkRight(), unkerned);
  f.cmdLargeReset->click();
  EXPECT_TRUE(liga->isChecked());
  EXPECT_FALSE(f.pbxLargeShaped->isVisible());
}

TEST_F(LargeShapingTest, TheMainTabsSampleSaysWhichInstanceItShows) {
  TfrmMain& f = startWith("Tpvar Sans");
  enter(f.tabMain);
  EXPECT_EQ(f.lblSample->text(), "Sample: Tpvar Sans (instance Regular)");
  f.chkSampleBold->click();
  EXPECT_EQ(f.lblSample->text(), "Sample: Tpvar Sans (instance Bold)");
  clickFont("Tpvar Static");  // no axes: the name alone, as ever
  EXPECT_EQ(f.lblSample->text(), "Sample: Tpvar Static");
}

TEST_F(LargeShapingTest, AFaceWithoutAxesOrFeaturesKeepsTheWholePanel) {
  TfrmMain& f = startWith("Tpvar Sans");
  ASSERT_TRUE(f.pnlLargeShaping);
  enter(f.tabMain);
  clickFont("Tpvar Static");  // no axes, no layout tables
  enter(f.tabLargeSample);
  EXPECT_FALSE(f.pnlLargeShaping);
  EXPECT_EQ(f.memLargeSample->geometry(), f.Panel4->contentsRect());
}

}  // namespace
