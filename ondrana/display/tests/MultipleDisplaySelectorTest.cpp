// The display picker: unique names for displays of the same name, one slot
// per display, the chosen display made the selected one with the technology
// its combo box shows, the colorimeter's matrices filled in and cleared, and
// the warning for more displays than slots.
#include "display/MultipleDisplaySelectorWidget.h"

#include "settings/DisplaySelector.h"
#include "settings/MessagePresenter.h"
#include "TestPictures.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTest>
#include <QLabel>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

QList<DisplayInfo> displaysNamed(const QStringList& names) {
  QList<DisplayInfo> displays;
  for (int i = 0; i < names.size(); ++i) {
    DisplayInfo display;
    display.name = names[i];
    display.displayId = i;
    display.displayIndex = i;
    display.serialNumber = i == 0 ? "0" : QStringLiteral("SN%1").arg(i);
    displays << display;
  }
  return displays;
}

class DisplayPicker : public ::testing::Test {
 protected:
  void SetUp() override {
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) {
      warnings << text;
    });
  }
  void TearDown() override {
    MessagePresenter::setPresenter(nullptr);
    DisplaySelector::instance()->setDisplays({});
    DisplaySelector::instance()->setSelectedIndex(-1);
  }
  static void list(const QStringList& names) {
    QList<DisplayInfo> displays = displaysNamed(names);
    MultipleDisplaySelectorWidget::makeDisplayNamesUnique(displays);
    DisplaySelector::instance()->setDisplays(displays);
  }
  QStringList warnings;
};

TEST(DisplayPickerNames, LaterDisplaysOfTheSameNameAreNumberedOnOneCounter) {
  struct Case {
    QStringList in;
    QStringList out;
  };
  const Case cases[] = {
      {{"Color LCD", "Color LCD"}, {"Color LCD", "Color LCD(2)"}},
      {{"A", "A", "B", "B"}, {"A", "A(2)", "B", "B(3)"}},
      {{"A", "A", "A"}, {"A", "A(2)", "A(3)"}},
      {{"A", "a", "B"}, {"A", "a", "B"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in.join(",").toStdString());
    QList<DisplayInfo> displays = displaysNamed(c.in);
    MultipleDisplaySelectorWidget::makeDisplayNamesUnique(displays);
    QStringList names;
    for (const DisplayInfo& d : displays)
      names << d.name;
    EXPECT_EQ(names, c.out);
  }
}

TEST_F(DisplayPicker, TwoDisplaysOfOneNameAreListedApartAndChosenByTheirButtons) {
  list({"Color LCD", "Color LCD"});
  MultipleDisplaySelectorWidget picker;
  const auto& ui = picker.form();
  EXPECT_EQ(picker.displayCount(), 2);
  EXPECT_EQ(ui.displayNameLabel[0]->text(), "Color LCD");
  EXPECT_EQ(ui.displayNameLabel[1]->text(), "Color LCD(2)");
  EXPECT_EQ(ui.displaySerialNumberLabel[0]->text(), "") << "a serial number of 0 is none";
  EXPECT_EQ(ui.displaySerialNumberLabel[1]->text(), "SN1");
  EXPECT_FALSE(ui.displayButton[2]->isVisibleTo(&picker));
  EXPECT_FALSE(ui.displayNameLabel[3]->isVisibleTo(&picker));
  EXPECT_FALSE(ui.calMatrix[0]->isVisibleTo(&picker));
  EXPECT_FALSE(ui.displayButton[0]->icon().isNull());

  QSignalSpy chosen(&picker, &MultipleDisplaySelectorWidget::displaySelected);
  ui.displayButton[1]->click();
  ASSERT_EQ(chosen.count(), 1);
  const DisplayInfo display = chosen.at(0).at(0).value<DisplayInfo>();
  EXPECT_EQ(display.name, "Color LCD(2)");
  EXPECT_EQ(display.technologyType, "") << "an empty combo box gives no technology";
  EXPECT_EQ(DisplaySelector::instance()->selectedIndex(), 1);
  EXPECT_EQ(picker.currentDisplayId(), 1);
  EXPECT_EQ(picker.selectedDisplayName(), "Color LCD(2)");

  // The header folds the row in and out.
  ui.selectDisplayButton->click();
  EXPECT_FALSE(ui.displaysWidget->isVisibleTo(&picker));
  ui.selectDisplayButton->click();
  EXPECT_TRUE(ui.displaysWidget->isVisibleTo(&picker));
  // An unknown name changes nothing.
  picker.onDisplaySelected("No Such Display");
  EXPECT_EQ(chosen.count(), 1);
  EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(DisplayPicker, TheSelectedIndexIsTheDisplaysPlaceNotTheEnginesIdentity) {
  // The engine names displays by identities that are no places in the list.
  QList<DisplayInfo> displays = displaysNamed({"Left", "Right"});
  displays[0].displayId = 48913537;
  displays[1].displayId = 20071;
  displays[1].technologyType = "Generic Type 3";
  DisplaySelector::instance()->setDisplays(displays);
  MultipleDisplaySelectorWidget picker;
  picker.deviceControllerDidReceiveCalibrations(nullptr, {"Generic Type 9", "Generic Type 3"});
  QSignalSpy chosen(&picker, &MultipleDisplaySelectorWidget::displaySelected);
  picker.form().displayButton[1]->click();
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(DisplaySelector::instance()->selectedIndex(), 1);
  EXPECT_EQ(picker.currentDisplayId(), 20071);
  // The technology comes from the display's own slot, and the selection
  // finds its matrix.
  EXPECT_EQ(chosen.at(0).at(0).value<DisplayInfo>().technologyType, "Generic Type 3");
  EXPECT_EQ(DisplaySelector::instance()->selectedTechnologyKey(), "Generic Type 3");
}

TEST_F(DisplayPicker, TheColorimetersMatricesAreOfferedAndTheChoiceIsKept) {
  list({"Color LCD", "Studio"});
  DisplaySelector::instance()->displays()[1].technologyType = "generic type 3";
  MultipleDisplaySelectorWidget picker;
  picker.resize(520, 160);
  const auto& ui = picker.form();
  picker.deviceControllerDidReceiveCalibrations(nullptr, {});
  EXPECT_EQ(ui.calMatrix[0]->count(), 0) << "an empty list changes nothing";
  picker.deviceControllerDidReceiveCalibrations(nullptr, {"Generic Type 9", "Generic Type 3", "WAC1057"});
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    ASSERT_EQ(ui.calMatrix[k]->count(), 3);
    EXPECT_TRUE(ui.calMatrix[k]->isEnabled());
    EXPECT_TRUE(ui.calMatrix[k]->isVisibleTo(&picker));
    EXPECT_FALSE(ui.calMatrix[k]->itemText(0).isEmpty());
  }
  // No technology matches the first; the second's is found whatever its case.
  EXPECT_EQ(ui.calMatrix[0]->currentIndex(), 0);
  EXPECT_EQ(ui.calMatrix[1]->currentIndex(), 1);
  picker.grab().save(vdt::test::picturePath(QStringLiteral("dr2-display-picker.png")));

  QSignalSpy chosen(&picker, &MultipleDisplaySelectorWidget::displaySelected);
  ui.calMatrix[0]->setCurrentIndex(2);
  emit ui.calMatrix[0]->activated(2);
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.at(0).at(0).value<DisplayInfo>().technologyType, "WAC1057");
  EXPECT_EQ(DisplaySelector::instance()->technologyKey(0), "WAC1057");
  // The button of a display hands on the technology its box shows.
  ui.displayButton[1]->click();
  ASSERT_EQ(chosen.count(), 2);
  EXPECT_EQ(chosen.at(1).at(0).value<DisplayInfo>().technologyType, "Generic Type 3");

  // The colorimeter gone: cleared and disabled.
  picker.deviceControllerStepChanged(nullptr, 0);
  EXPECT_EQ(ui.calMatrix[0]->count(), 0);
  EXPECT_FALSE(ui.calMatrix[0]->isEnabled());
  EXPECT_EQ(MultipleDisplaySelectorWidget::technologyEntry(ui.calMatrix[0], 0).calibrationMatrixKey(), "");
}

TEST_F(DisplayPicker, MoreDisplaysThanSlotsAreRefused) {
  list({"A", "B", "C", "D", "E"});
  MultipleDisplaySelectorWidget picker;
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_EQ(warnings[0], "5 displays not supported");
  EXPECT_EQ(picker.form().displayNameLabel[0]->text(), "TextLabel");
  QSignalSpy chosen(&picker, &MultipleDisplaySelectorWidget::displaySelected);
  picker.form().displayButton[0]->click();
  EXPECT_EQ(chosen.count(), 0) << "no button is connected";
}

TEST_F(DisplayPicker, TheMainWindowKeepsItsOffsetOrMovesToTheCorner) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  QMainWindow window;
  window.setGeometry(area.left() + 100, area.top() + 120, 300, 200);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QPoint offset = window.frameGeometry().topLeft() - area.topLeft();
  MultipleDisplaySelectorWidget::moveMainWindowToScreen(&window, area);
  EXPECT_EQ(window.frameGeometry().topLeft() - area.topLeft(), offset) << "on the screen: the offset is kept";

  // Far off the screen and larger than the area: to the corner, cut to size.
  window.setGeometry(area.right() + 3 * area.width(), area.top(), area.width() + 200, 200);
  MultipleDisplaySelectorWidget::moveMainWindowToScreen(&window, area);
  EXPECT_EQ(window.frameGeometry().topLeft(), area.topLeft());
  EXPECT_LE(window.width(), area.width());

  // A plain widget is no main window: left where it is.
  QWidget plain;
  plain.move(7, 9);
  MultipleDisplaySelectorWidget::moveMainWindowToScreen(&plain, area);
  EXPECT_EQ(plain.pos(), QPoint(7, 9));
}

TEST_F(DisplayPicker, ADisplayWithoutAScreenFallsBackToThePrimaryWithAWarning) {
  QRect area;
  EXPECT_FALSE(MultipleDisplaySelectorWidget::findScreenOfDisplay(displaysNamed({"Color LCD"}), "Elsewhere", area));
  EXPECT_EQ(area, QGuiApplication::primaryScreen()->availableGeometry());
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_TRUE(warnings[0].startsWith("Could not find the selected display."));
}

}  // namespace

// The technology box shows its longest name whole: "White LED Type2" is not
// cut to the width the box had before it was filled.
TEST_F(DisplayPicker, TheTechnologyBoxShowsItsLongestNameWhole) {
  list({"Color LCD"});
  MultipleDisplaySelectorWidget picker;
  picker.resize(520, 160);
  const auto& ui = picker.form();
  picker.deviceControllerDidReceiveCalibrations(nullptr, {"Generic Type 3", "Generic Type 10"});
  QComboBox* box = ui.calMatrix[0];
  const int item = box->findText(QStringLiteral("White LED Type2"));
  ASSERT_GE(item, 0) << box->itemText(0).toStdString() << " | " << box->itemText(1).toStdString();
  box->setCurrentIndex(item);
  picker.show();
  QCoreApplication::processEvents();
  QStyleOptionComboBox option;
  option.initFrom(box);
  const QRect text = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
  EXPECT_GE(text.width(), box->fontMetrics().horizontalAdvance(box->currentText()))
      << "the box is " << box->width() << " wide";
}

// In a column as narrow as the Display Settings page's, the technology box
// lies whole inside the picker, its arrow with it.
TEST_F(DisplayPicker, TheTechnologyBoxLiesWholeInANarrowColumn) {
  list({"Color LCD"});
  QWidget column;
  column.setFixedWidth(450);
  auto* layout = new QVBoxLayout(&column);
  layout->setContentsMargins(10, 10, 5, 0);
  auto* picker = new MultipleDisplaySelectorWidget(&column);
  layout->addWidget(picker);
  // Every technology the colorimeter names, the longest among them.
  std::vector<std::string> keys;
  for (int n = 1; n <= 23; ++n) keys.push_back("Generic Type " + std::to_string(n));
  keys.insert(keys.end(), {"WAC1057", "IOD210A"});
  picker->deviceControllerDidReceiveCalibrations(nullptr, keys);
  QComboBox* box = picker->form().calMatrix[0];
  column.show();
  QCoreApplication::processEvents();
  const QRect inPicker(box->mapTo(picker, QPoint(0, 0)), box->size());
  EXPECT_TRUE(QRect(QPoint(0, 0), picker->size()).contains(inPicker)) << "the box is " << box->width() << " wide";
  EXPECT_TRUE(QRect(QPoint(0, 0), box->parentWidget()->size()).contains(box->geometry()))
      << "the box is " << box->width() << " wide in a slot " << box->parentWidget()->width() << " wide";
}
