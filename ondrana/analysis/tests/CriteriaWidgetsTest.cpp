/*
 * Checks the two criteria widgets through their child controls, found by object name, and through
 * the signals they emit, with no page or model around them. The selector is tested for the formula
 * it starts on under given settings, for the signals its boxes send and for its enabling and
 * folding. The verdict widget is taken from its starting text through pass, fail and clear on one
 * instance.
 */
#include "analysis/CriteriaWidgets.h"
#include "settings/OndranaSettings.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Holds both settings for one scope. The destructor removes the keys instead of restoring earlier
// values, so a value stored beforehand is lost. Declare it before the selector, which picks its
// formula while being constructed.
struct JapanSetting {
  JapanSetting(bool on, const char* type) {
    OndranaSettings::instance()->setValue(QStringLiteral("Japan Color Certification"), on);
    OndranaSettings::instance()->setValue(QStringLiteral("DeltaE Type"), QString(type));
  }
  ~JapanSetting() {
    OndranaSettings::instance()->remove(QStringLiteral("Japan Color Certification"));
    OndranaSettings::instance()->remove(QStringLiteral("DeltaE Type"));
  }
};

QStringList texts(QComboBox* box) {
  QStringList list;
  for (int i = 0; i < box->count(); ++i)
    list << box->itemText(i);
  return list;
}

}  // namespace

TEST(CriteriaSelectorWidget, StartsOnTheConfiguredFormulaAndAnnouncesItWhenShown) {
  const QString d(QChar(0x2206));
  struct Case {
    bool japan;
    const char* type;
    // The eDeltaEType number. The stored type counts only with the switch on: "DeltaE 76" gives 1
    // then, but 5 with it off.
    int expected;
  } cases[] = {{false, "DeltaE 76", 5}, {true, "DeltaE 76", 1}, {true, "Japan Color", 5}, {true, "dE94", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    JapanSetting setting(c.japan, c.type);
    CriteriaSelectorWidget selector;
    auto* box = selector.findChild<QComboBox*>(QStringLiteral("_deltaECbx"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(texts(box), QStringList({d + "E 1976", d + "E CMC(1:1)", d + "E 1994(1:1:1)", d + "E 2000(1:1:1)"}));
    EXPECT_EQ(int(box->currentData().value<eDeltaEType>()), c.expected);
    // Attached after construction and before show(), so the single announcement counted comes from
    // showing the widget.
    QSignalSpy announced(&selector, &CriteriaSelectorWidget::sgSetDeltaEType);
    selector.show();
    ASSERT_EQ(announced.count(), 1);
    EXPECT_EQ(int(announced[0][0].value<eDeltaEType>()), c.expected);
    // The second argument is false for this announcement and true when the box's choice changes,
    // as the next test expects.
    EXPECT_FALSE(announced[0][1].toBool());
  }
}

TEST(CriteriaSelectorWidget, ChoicesAreSignalled) {
  CriteriaSelectorWidget selector;
  QSignalSpy formula(&selector, &CriteriaSelectorWidget::sgSetDeltaEType);
  QSignalSpy observer(&selector, &CriteriaSelectorWidget::sgSetObserverAngle);
  QSignalSpy illuminant(&selector, &CriteriaSelectorWidget::sgSetIlluminant);
  auto* box = selector.findChild<QComboBox*>(QStringLiteral("_deltaECbx"));
  auto* observers = selector.findChild<QComboBox*>(QStringLiteral("_observerComboBox"));
  auto* illuminants = selector.findChild<QComboBox*>(QStringLiteral("_illuminantComboBox"));
  EXPECT_EQ(texts(observers), QStringList({"2", "10"}));
  EXPECT_EQ(texts(illuminants), QStringList({"D50", "D65"}));
  // Index 1 must differ from the starting entry, since a combo box reports only real changes.
  box->setCurrentIndex(1);
  ASSERT_EQ(formula.count(), 1);
  EXPECT_EQ(int(formula[0][0].value<eDeltaEType>()), 3);
  EXPECT_TRUE(formula[0][1].toBool());
  observers->setCurrentIndex(1);
  ASSERT_EQ(observer.count(), 1);
  EXPECT_EQ(observer[0][0].toInt(), 10);
  illuminants->setCurrentIndex(1);
  ASSERT_EQ(illuminant.count(), 1);
  // The second entry, D65, arrives as 2, whereas the observer arrives as the angle itself, 10.
  EXPECT_EQ(illuminant[0][0].toInt(), 2);

  selector.on_set_comboboxes_enabled(false);
  EXPECT_FALSE(observers->isEnabled());
  EXPECT_FALSE(illuminants->isEnabled());
  EXPECT_TRUE(box->isEnabled());

  // isVisible() is true only once the parent is shown, so the fold checks need this first.
  selector.show();
  auto* fold = selector.findChild<QPushButton*>(QStringLiteral("_dataAnalysisButton"));
  auto* rows = selector.findChild<QWidget*>(QStringLiteral("_criteriaWidget"));
  EXPECT_TRUE(fold->isChecked());
  fold->click();
  EXPECT_FALSE(rows->isVisible());
  fold->click();
  EXPECT_TRUE(rows->isVisible());
}

TEST(CriteriaPassFailWidget, ShowsTheVerdictAndClearsIt) {
  CriteriaPassFailWidget verdict;
  EXPECT_EQ(verdict.objectName(), QStringLiteral("CriteriaPassFailForm"));
  auto* value = verdict.findChild<QLabel*>(QStringLiteral("_resultsPassFailValLabel"));
  auto* mark = verdict.findChild<QLabel*>(QStringLiteral("_resultsPassFailTestLbl"));
  auto* result = verdict.findChild<QLabel*>(QStringLiteral("_analysisPassFailButton"));
  ASSERT_TRUE(value && mark && result);
  EXPECT_EQ(result->text(), QStringLiteral("Result"));
  EXPECT_EQ(value->text(), QStringLiteral("N/A"));
  verdict.onSetCriteriaResult(true);
  EXPECT_EQ(value->text(), QStringLiteral("PASS"));
  ASSERT_NE(mark->pixmap(), nullptr);
  EXPECT_EQ(mark->pixmap()->size(), QSize(29, 29));
  verdict.onSetCriteriaResult(false);
  EXPECT_EQ(value->text(), QStringLiteral("FAIL"));
  ASSERT_NE(mark->pixmap(), nullptr);
  EXPECT_FALSE(mark->pixmap()->isNull());
  verdict.onClearCriteriaResult();
  EXPECT_EQ(value->text(), QStringLiteral("N/A"));
  // A cleared label may return no pixmap or a null one; both count as no mark.
  EXPECT_TRUE(!mark->pixmap() || mark->pixmap()->isNull());
}
