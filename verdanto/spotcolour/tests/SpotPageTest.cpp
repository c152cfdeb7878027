// The spot-colour page: its layout at the design size and resized, which
// buttons each selection enables, the collection and colour actions with
// their questions, the colour entered through the picker, and the calibration
// page.
#include "SpotColourWidget.h"
#include "SkinFixture.h"
#include "SpotFixture.h"

#include "App.h"
#include "Localize.h"
#include "Vantor.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace spottest;

namespace {

class SpotPage : public SpotTest {
 protected:
  void SetUp() override {
    SpotTest::SetUp();
    skin = std::make_unique<skintest::TestSkin>();
    writeDisplayProfiles(skin->root());
    for (const char* name : {"Brand", "Pastels"})
      ColourCollection{QString::fromLatin1(name)};
    page = std::make_unique<SpotColourWidget>();
    page->confirm = [this](const QString& m) {
      asked << m;
      return answer;
    };
    page->showMessage = [this](const QString& m) { shown << m; };
    page->show();
  }
  void TearDown() override {
    page.reset();
    skin.reset();
    SpotTest::TearDown();
  }
  std::unique_ptr<skintest::TestSkin> skin;
  std::unique_ptr<SpotColourWidget> page;
  QStringList asked, shown;
  bool answer = true;
};

}  // namespace

TEST_F(SpotPage, ANewPageOffersOnlyWhatNeedsNoSelection) {
  EXPECT_EQ(page->spotPanel()->currentIndex(), 0);
  ASSERT_EQ(page->Collections()->RowCount(), 2);
  EXPECT_EQ(page->Collections()->CellText(0, 0), "Brand");
  EXPECT_TRUE(page->addCollection()->isEnabled());
  EXPECT_TRUE(page->ImportButton()->isEnabled());
  for (QWidget* off : std::initializer_list<QWidget*>{page->removeCollection(), page->addColourButton(),
                                                      page->removeColour(), page->PickerButton(), page->ExportButton(),
                                                      page->exportToLibrary()})
    EXPECT_FALSE(off->isEnabled());
  // No App with a colour-library folder: the convert button is gone.
  EXPECT_TRUE(page->exportToLibrary()->isHidden());
  EXPECT_FALSE(page->getColours());
  EXPECT_EQ(page->Colours()->columnCount(), 5);
  EXPECT_EQ(page->Colours()->horizontalHeaderItem(0)->text(), " ");
  EXPECT_EQ(page->Colours()->columnWidth(0), 30);
  EXPECT_EQ(page->Colours()->columnWidth(1), 220);
}

TEST_F(SpotPage, ControlsFollowTheEdgesTheyKeep) {
  page->resize(577, 420);
  EXPECT_EQ(page->Collections()->geometry(), QRect(0, 0, 156, 313));
  EXPECT_EQ(page->Colours()->geometry(), QRect(168, 0, 409, 313));
  for (QWidget* button : std::initializer_list<QWidget*>{page->addCollection(), page->removeCollection(),
                                                         page->ImportButton(), page->addColourButton(),
                                                         page->removeColour(), page->PickerButton(),
                                                         page->exportToLibrary(), page->ExportButton()})
    EXPECT_EQ(button->y(), 320);
  EXPECT_EQ(page->ExportButton()->x(), 451);
  EXPECT_EQ(page->theDevSelection()->geometry(), QRect(0, 358, 577, 62));
  EXPECT_EQ(page->QeCal()->geometry(), QRect(0, 0, 478, 291));
  EXPECT_EQ(page->Wallpaper1()->geometry(), QRect(477, 0, 93, 291));
}

TEST_F(SpotPage, ChoosingACollectionShowsItsColoursAndEnablesItsButtons) {
  page->Collections()->setListIndex(0);
  ASSERT_TRUE(page->getColours());
  EXPECT_EQ(page->getColours()->GetName(), "Brand");
  EXPECT_TRUE(page->removeCollection()->isEnabled());
  EXPECT_TRUE(page->addColourButton()->isEnabled());
  EXPECT_TRUE(page->PickerButton()->isEnabled());
  EXPECT_FALSE(page->ExportButton()->isEnabled());
  // A new colour: white, named by the engine, selected; export now possible.
  page->addColourButton_Action();
  ASSERT_EQ(page->Colours()->RowCount(), 1);
  EXPECT_EQ(page->Colours()->CellText(0, 2), "100");
  EXPECT_EQ(page->Colours()->ListIndex(), 0);
  EXPECT_TRUE(page->removeColour()->isEnabled());
  EXPECT_TRUE(page->ExportButton()->isEnabled());
  EXPECT_EQ(page->getColours()->Count(), 1);
  // Removing it asks once; Cancel keeps it.
  answer = false;
  page->removeColour_Action();
  EXPECT_EQ(asked, QStringList{Localize::ConfirmRemoveColor()});
  EXPECT_EQ(page->Colours()->RowCount(), 1);
  answer = true;
  page->removeColour_Action();
  EXPECT_EQ(page->Colours()->RowCount(), 0);
  EXPECT_EQ(page->getColours()->Count(), 0);
  EXPECT_FALSE(page->ExportButton()->isEnabled());
}

TEST_F(SpotPage, CollectionsAddedAndRemoved) {
  page->addCollection_Action();
  ASSERT_EQ(page->Collections()->RowCount(), 3);
  EXPECT_EQ(page->Collections()->CellText(2, 0), "Untitled");
  EXPECT_EQ(page->Collections()->ListIndex(), 2);
  EXPECT_EQ(page->getColours()->GetName(), "Untitled");
  const QString file = page->getColours()->getLocation().filePath();
  EXPECT_TRUE(QFileInfo::exists(file));
  answer = false;
  page->removeCollection_Action();
  EXPECT_TRUE(QFileInfo::exists(file));
  answer = true;
  page->removeCollection_Action();
  EXPECT_EQ(asked.last(), Localize::klConfirmRemoveCollection());
  EXPECT_FALSE(QFileInfo::exists(file));
  EXPECT_EQ(page->Collections()->RowCount(), 2);
  EXPECT_EQ(page->Collections()->ListIndex(), -1);
  EXPECT_FALSE(page->removeCollection()->isEnabled());
  EXPECT_EQ(page->Colours()->RowCount(), 0);
}

TEST_F(SpotPage, TheCalibrationPageComesAndGoes) {
  bool hostActive = true;
  EXPECT_FALSE(page->QeCal_getIsActive());
  page->Colours_DeviceMessage(KvDeviceHelper::kvScanFailed);
  EXPECT_EQ(page->spotPanel()->currentIndex(), 0);
  page->Colours_DeviceMessage(KvDeviceHelper::kvNeedsCalibration);
  EXPECT_EQ(page->spotPanel()->currentIndex(), 1);
  // Without a host answer the page is not active.
  EXPECT_FALSE(page->QeCal_getIsActive());
  page->myWorkflowActive = [&] { return hostActive; };
  EXPECT_TRUE(page->QeCal_getIsActive());
  hostActive = false;
  EXPECT_FALSE(page->QeCal_getIsActive());
  page->QeCal_Result(false);
  EXPECT_EQ(page->spotPanel()->currentIndex(), 1);
  EXPECT_EQ(shown, QStringList{Localize::klErrorCalibratingZaDav() + "\n" + Localize::klErrorPleaseTryAgain()});
  page->QeCal_Result(true);
  EXPECT_EQ(page->spotPanel()->currentIndex(), 0);
  page->theDevSelection_QeCalibrationCalled();
  EXPECT_EQ(page->spotPanel()->currentIndex(), 1);
  page->QeCal_cancelled();
  EXPECT_EQ(page->spotPanel()->currentIndex(), 0);
}

TEST_F(SpotPage, PickerAddsTheEnteredColourNamedOrAutomaticallyNamed) {
  page->Collections()->setListIndex(0);
  struct Case {
    bool ok;
    const char* name;  // as typed; the placeholder when null
    double L, a, b;
  };
  const Case cases[] = {{true, " Ocean ", 40, 20, -30}, {true, nullptr, 70, -10, 45}, {false, "Kept out", 10, 0, 0}};
  int shownDialogs = 0;
  const Case* current = nullptr;
  page->runAddColour = [&](AddColour& dialog) {
    ++shownDialogs;
    dialog.LABL->setText(QString::number(current->L));
    dialog.LABA->setText(QString::number(current->a));
    dialog.LABB->setText(QString::number(current->b));
    if (current->name)
      dialog.ColName->setText(QString::fromUtf8(current->name));
    if (current->ok)
      dialog.OKButton_Action();
    else
      dialog.CancelButton_Action();
  };
  current = &cases[0];
  QTest::mouseClick(page->PickerButton(), Qt::LeftButton);
  ASSERT_EQ(shownDialogs, 1);
  // A named colour: its row is not selected.
  ASSERT_EQ(page->Colours()->RowCount(), 1);
  EXPECT_EQ(page->Colours()->CellText(0, 1), " Ocean ");
  EXPECT_EQ(page->Colours()->ListIndex(), -1);
  EXPECT_TRUE(page->ExportButton()->isEnabled());
  current = &cases[1];
  page->PickerButton_Action();
  ASSERT_EQ(page->Colours()->RowCount(), 2);
  EXPECT_EQ(page->Colours()->ListIndex(), 1);
  current = &cases[2];
  page->PickerButton_Action();
  EXPECT_EQ(page->Colours()->RowCount(), 2);

  // Both reached the file at once.
  ColourCollection reread(page->getColours()->getLocation());
  ASSERT_EQ(reread.Count(), 2);
  const kvNamedColourPtr named = reread.GetItemAtIndex(0);
  EXPECT_EQ(named->getName(), " Ocean ");
  EXPECT_FALSE(named->isAutoNamed());
  const kvNamedColourPtr automatic = reread.GetItemAtIndex(1);
  EXPECT_TRUE(automatic->isAutoNamed());
  EXPECT_EQ(automatic->getName(), Vantor::LookupCentroidNameFromLab(lab(70, -10, 45)));
  for (int i = 0; i < 2; ++i) {
    const QVector<double> got = reread.GetItemAtIndex(i)->getLab()->getCoordinates();
    ASSERT_EQ(got.size(), 3);
    EXPECT_NEAR(got[0], cases[i].L, 1e-6);
    EXPECT_NEAR(got[1], cases[i].a, 1e-6);
    EXPECT_NEAR(got[2], cases[i].b, 1e-6);
  }
}
