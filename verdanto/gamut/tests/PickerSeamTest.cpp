// The viewer opening the real pickers: a picker opens modal over the viewer, is answered as a user would, and what it
// returns lands in the list and in "Colors.xml".
#include "GLWindow.h"
#include "GamutFixture.h"

#include "ColourCollection.h"
#include "Extensions.h"
#include "LabColorPickerWindow.h"
#include "MarluneColorPickerWindow.h"
#include "SelfValidating.h"
#include "kvListBox.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace gamuttest;

namespace {

// Opens the viewer with a small colour book of three colours in the library folder. A test first
// calls answer() and then the action that opens the picker, and checks the list and the file once
// that action has returned.
class PickerSeam : public GamutTest {
 protected:
  void SetUp() override {
    GamutTest::SetUp();
    spottest::useMarluneColor();
    // The skin may have moved the resources folder; the books go where the
    // program looks.
    const QString library = Extensions::GetResourceFolder() + "/library";
    QDir().mkpath(library);
    spottest::writeDeck(library + "/Seam.deck", "Seam Book",
                        {{"S 100", "Marlune", 60, 40, 20}, {"S 200", "Marlune", 30, -20, -40}, {"T 300", "Marlune", 80, 0, 90}});
    window = new GLWindow();
  }
  void TearDown() override {
    delete window.data();
    GamutTest::TearDown();
  }
  // Answers the next modal picker of type T with act, once it is up.
  template <typename T>
  void answer(std::function<void(T&)> act) {
    // The action blocks in the picker's own event loop, so the answer is queued beforehand and
    // runs from inside that loop. Called after the action, it would come too late.
    QTimer::singleShot(0, [this, act] {
      auto* picker = qobject_cast<T*>(QApplication::activeModalWidget());
      if (!picker) {
        ADD_FAILURE() << "no picker over the viewer";
        return;
      }
      EXPECT_EQ(picker->parentWidget(), window.data());
      EXPECT_EQ(picker->windowModality(), Qt::WindowModal);
      act(*picker);
      // A failed check inside act must not leave the picker up.
      if (picker->isVisible())
        picker->reject();
    });
  }
  QStringList stored() const {
    // Reads the file anew, so the result shows what was written and not what the window holds.
    ColourCollection read{window->colors->getLocation()};
    QStringList out;
    for (int64_t i = 0; i < read.Count(); ++i)
      out << GLWindow::rowText(read.GetItemAtIndex(i));
    return out;
  }
  QPointer<GLWindow> window;
};

}  // namespace

TEST_F(PickerSeam, BookColoursChosenInThePickerJoinTheViewerAndItsFile) {
  answer<MarluneColorPickerWindow>([](MarluneColorPickerWindow& p) {
    // The spaces and the small letter must not matter: "S 100" and "S 200" stay and "T 300" drops
    // out.
    p.searchField->setText(" s ");
    ASSERT_EQ(p.colorList->RowCount(), 2);
    p.colorList->selectAll();
    p.okButton->click();
  });
  window->addNamedColor_Action();
  EXPECT_EQ(stored(), (QStringList{"S 100", "S 200"}));
  ASSERT_EQ(window->colors->Count(), 2);
  // Item 1 is "S 200" with Lab 30, -20, -40, so its b at index 2 is -40. value() gives 0 instead
  // of reading past the end if there are fewer coordinates.
  const QVector<double> lab = window->colors->GetItemAtIndex(1)->getLab()->getCoordinates();
  EXPECT_NEAR(lab.value(2), -40, 1e-6);
}

TEST_F(PickerSeam, ACancelledBookPickerAddsNothing) {
  answer<MarluneColorPickerWindow>([](MarluneColorPickerWindow& p) {
    // Everything is selected before the cancel, so a picker that returned its selection regardless
    // would be noticed.
    p.colorList->selectAll();
    p.cancelButton->click();
  });
  window->addNamedColor_Action();
  EXPECT_EQ(window->colors->Count(), 0);
}

TEST_F(PickerSeam, TheLabPickerReplacesAnUnnamedColourHeldInRange) {
  window->addColorButton_Action();
  // The double click works on the first selected unnamed colour, so the new white row has to be
  // selected first.
  window->colorList()->setListIndex(0);
  answer<LabColorPickerWindow>([](LabColorPickerWindow& p) {
    EXPECT_EQ(p.lField->text(), "100");
    p.lField->setText("40");
    // Far below the range on purpose: the picker holds it at -128, while the lightness of 40
    // passes unchanged.
    p.aField->setText("-300");
    p.okButton->click();
  });
  window->colorList_DoubleClick();
  ASSERT_EQ(window->colors->Count(), 1);
  const QVector<double> lab = window->colors->GetItemAtIndex(0)->getLab()->getCoordinates();
  // The size is checked first because the lines below index the vector directly.
  ASSERT_EQ(lab.size(), 3);
  EXPECT_DOUBLE_EQ(lab[0], 40);
  EXPECT_DOUBLE_EQ(lab[1], -128);
  EXPECT_EQ(stored(), QStringList{GLWindow::rowText(window->colors->GetItemAtIndex(0))});
}

TEST_F(PickerSeam, ACancelledLabPickerKeepsTheColour) {
  window->addColorButton_Action();
  window->colorList()->setListIndex(0);
  // Keeps the object itself. The comparison at the end asks for the same one, so a replacement
  // with equal values would fail too.
  const kvNamedColourPtr before = window->colors->GetItemAtIndex(0);
  answer<LabColorPickerWindow>([](LabColorPickerWindow& p) {
    p.lField->setText("10");
    p.cancelButton->click();
  });
  window->colorList_DoubleClick();
  EXPECT_EQ(window->colors->GetItemAtIndex(0), before);
}
