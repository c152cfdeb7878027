// The spot-colour page: its layout at the design size and resized, which
// buttons each selection enables, the collection and colour actions with
// their questions, the colour entered through the picker, and the calibration
// page.
#include "SpotColourWidget.h"
#include "SkinFixture.h"
#include "SpotFixture.h"

#include "App.h"
#include "Extensions.h"
#include "Localize.h"
#include "TestSupport.h"
#include "Vantor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <functional>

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

// A reading with no collection chosen is not kept: the page says so in one
// line over the empty list, no box; the line goes once a collection is
// chosen, and the next reading is kept.
TEST_F(SpotPage, AReadingWithNoCollectionShowsTheLineUntilACollectionIsChosen) {
  page->setMeasurementActive(true);
  const auto read = [this] {
    page->Colours()->ReceiveOculaMeasurement(
        std::make_shared<KvColorRef>(QVector<double>{50, 60, 0}, Vantor::kvColorSpaceLab));
  };
  QLabel* line = page->findChild<QLabel*>(QStringLiteral("noCollectionLine"));
  ASSERT_NE(line, nullptr);
  EXPECT_FALSE(line->isVisible());
  for (int reading = 0; reading < 3; ++reading)
    read();
  EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
  EXPECT_TRUE(line->isVisible());
  EXPECT_EQ(line->text(), ColourCollectionContents::noCollectionMessage());
  EXPECT_TRUE(page->Colours()->geometry().contains(line->geometry()));
  EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->width()) << "one line";
  EXPECT_EQ(page->Colours()->RowCount(), 0);
  page->Collections()->setListIndex(0);
  EXPECT_FALSE(line->isVisible());
  read();
  EXPECT_EQ(page->getColours()->Count(), 1);
  // Let go again: the line comes back with the next reading, not before.
  page->Collections()->setListIndex(-1);
  EXPECT_FALSE(line->isVisible());
  read();
  EXPECT_TRUE(line->isVisible());
}

// Every name the engine gives a colour is shown whole in the Name column, in
// the list's font at the program's size (DejaVu Sans 13): a long one in a
// smaller size, no smaller than two thirds.
TEST_F(SpotPage, EveryColourNameFitsTheNameColumn) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSize(13);
  const int width = page->Colours()->columnWidth(1) - 8;
  int names = 0;
  for (int32_t index = 1;; ++index) {
    const QString name = Vantor::LookupCentroidName(index);
    if (name.isEmpty())
      break;
    ++names;
    const QFont fitting = kvListBox::fittingFont(font, name, width);
    EXPECT_LE(QFontMetrics(fitting).horizontalAdvance(name), width) << name.toStdString();
    EXPECT_GE(fitting.pointSizeF(), 13.0 * 2 / 3) << name.toStdString();
  }
  EXPECT_GT(names, 100);
  // The widest value of the Lab columns.
  const int labWidth = page->Colours()->columnWidth(3) - 8;
  const QString widest = QStringLiteral("-128.00");
  EXPECT_LE(QFontMetrics(kvListBox::fittingFont(font, widest, labWidth)).horizontalAdvance(widest),
            labWidth);
  // A name that fits keeps the list's size.
  EXPECT_EQ(kvListBox::fittingFont(font, QStringLiteral("Grey"), width).pointSizeF(), 13.0);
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
  EXPECT_EQ(page->Colours()->CellText(0, 2), "100.00");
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

// Import and Export open their file dialogs in the documents folder the
// program keeps its other files in, the export with the collection's name.
TEST_F(SpotPage, ImportAndExportDialogsStartInTheDocumentsFolder) {
  QStringList seen;
  const auto answerDialog = [&seen] {
    QTimer::singleShot(0, [&seen] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) {
        ADD_FAILURE() << "no file dialog over the page";
        return;
      }
      seen << dialog->directory().absolutePath() + " " + dialog->selectedFiles().value(0);
      dialog->reject();
    });
  };
  const QString documents = Extensions::getDocumentsFolder();
  answerDialog();
  page->ImportButton_Action();
  page->Collections()->setListIndex(0);
  page->addColourButton_Action();
  answerDialog();
  page->ExportButton_Action();
  ASSERT_EQ(seen.size(), 2);
  EXPECT_TRUE(seen[0].startsWith(documents + " ")) << seen[0].toStdString();
  EXPECT_EQ(seen[1], documents + " " + documents + "/Brand.ASE");
  EXPECT_TRUE(shown.isEmpty());
}

namespace {

// Collections written by other programs, beside the page's own: eight
// colours, the second with a decimal comma ("-6,5"), and the same eight
// with a number there that is none ("-6;5").
class SpotPageForeignFiles : public SpotPage {
 protected:
  void SetUp() override {
    SpotPage::SetUp();
    for (const char* name : {"Brand Colours.xml", "Brand Colours Damaged.xml"})
      ASSERT_TRUE(QFile::copy(QStringLiteral(VDT_TEST_DATA_DIR "/tests/fixtures/") + name,
                              ColourCollection::spotFolder() + "/" + name));
    // The list as the page fills it when it opens with these files there.
    page->Collections()->DeleteAllRows();
    page->Collections()->Load();
  }
  int rowOf(const QString& name) const { return rowNamed(*page->Collections(), name); }
};

}  // namespace

TEST_F(SpotPageForeignFiles, ADecimalCommaReadsAsTheNumberItIs) {
  page->Collections()->setListIndex(rowOf("Brand Colours"));
  EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
  ASSERT_EQ(page->Colours()->RowCount(), 8);
  EXPECT_EQ(page->Colours()->CellText(1, 1), "Harbour Blue");
  EXPECT_EQ(page->Colours()->CellText(1, 3), "-6.50");
  // A colour added is kept, the comma's colour with it, written as a point.
  page->addColourButton_Action();
  const ColourCollection reread{QFileInfo(spotFile("Brand Colours"))};
  ASSERT_EQ(reread.Count(), 9);
  EXPECT_DOUBLE_EQ(reread.GetItemAtIndex(1)->getLab()->getCoordinates().value(1), -6.5);
}

// A collection read only in part says so when it is chosen, and refuses
// every change with that message: nothing is shown as kept that is not, and
// the file stays as it was.
TEST_F(SpotPageForeignFiles, ACollectionReadInPartSaysSoAndRefusesEveryChange) {
  const QString file = spotFile("Brand Colours Damaged");
  const QByteArray before = vdt::test::readFile(file);
  page->Collections()->setListIndex(rowOf("Brand Colours Damaged"));
  ASSERT_EQ(shown.size(), 1);
  const QString told = shown[0];
  EXPECT_TRUE(told.startsWith("Only 1 of the 8 colours of the collection \"Brand Colours Damaged\" could be read: "
                              "colour 2 (\"Harbour Blue\") of \"Brand Colours Damaged.xml\" could not be read ("))
      << told.toStdString();
  EXPECT_TRUE(told.contains("\"-6;5\"")) << told.toStdString();
  EXPECT_TRUE(told.contains("cannot be changed")) << told.toStdString();
  ASSERT_EQ(page->Colours()->RowCount(), 1);
  EXPECT_EQ(page->Colours()->CellText(0, 1), "Warm Red");
  // Shown, not edited.
  for (int column = 1; column <= 4; ++column)
    EXPECT_EQ(page->Colours()->CellType(0, column), int(kvListBox::TypeDefault)) << column;

  // The add button, the picker (before its dialog opens) and a removal: each
  // is refused with the message.
  int dialogs = 0;
  page->runAddColour = [&](AddColour& dialog) {
    ++dialogs;
    dialog.OKButton_Action();
  };
  page->Colours()->setMeasurementActive(true);
  const std::vector<std::function<void()>> changes = {
      [&] { page->addColourButton_Action(); },
      [&] { page->PickerButton_Action(); },
      [&] {
        page->Colours()->setListIndex(0);
        page->removeColour_Action();
      },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    shown.clear();
    changes[i]();
    EXPECT_EQ(shown, QStringList{told}) << i;
    EXPECT_EQ(page->Colours()->RowCount(), 1) << i;
    EXPECT_EQ(page->getColours()->Count(), 1) << i;
  }
  EXPECT_EQ(dialogs, 0);
  // Readings are not kept either, and the page says why in its line, with
  // no box however many come.
  QLabel* line = page->findChild<QLabel*>(QStringLiteral("noCollectionLine"));
  ASSERT_NE(line, nullptr);
  EXPECT_FALSE(line->isVisible());
  shown.clear();
  for (int reading = 0; reading < 3; ++reading)
    page->Colours()->ReceiveOculaMeasurement(lab(50, 10, 10));
  EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
  EXPECT_TRUE(line->isVisible());
  EXPECT_EQ(line->text(), told);
  EXPECT_TRUE(page->Colours()->geometry().contains(line->geometry()));
  EXPECT_EQ(page->Colours()->RowCount(), 1);
  EXPECT_EQ(vdt::test::readFile(file), before);

  // A new collection takes new colours as ever.
  page->addCollection_Action();
  shown.clear();
  page->addColourButton_Action();
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_EQ(page->getColours()->Count(), 1);
}
