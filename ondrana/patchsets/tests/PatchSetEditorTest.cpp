// The patch-set editor: its model's loads and saves through the program's
// own readers and writers, and its page as the user drives it: typed
// values, Tab, the editing buttons, the printer kind and the extra inks.
#include "patchsets/PatchSetEditorModel.h"
#include "patchsets/PatchSetEditorView.h"
#include "patchsets/PatchSetForm.h"

#include "formats/cgats/CGATSFile.h"
#include "widgets/ChartFileDialog.h"
#include "app/Customization.h"
#include "formats/cxf3/CxfWrapper.h"
#include "core/DeviceColorValues.h"
#include "widgets/KvGlossyButton.h"
#include "widgets/KvShrinkWidget.h"
#include "settings/MessagePresenter.h"
#include "patchsets/tests/PatchSetTestSupport.h"
#include "formats/cgats/tests/TessvaneCharts.h"
#include "core/Settings.h"
#include "core/TestChartInfo.h"
#include "TestSupport.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "workflow/WorkflowModel.h"
#include "settings/SettingsRegistration.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QProgressDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace patchseteditortest {

using namespace patchsettest;

// Every pixel of the area is the colour, give or take the screen's rounding.
::testing::AssertionResult paintedIn(const QImage& image, const QRect& area, const QColor& colour) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor shown = image.pixelColor(x, y);
      if (std::abs(shown.red() - colour.red()) > 2 || std::abs(shown.green() - colour.green()) > 2 ||
          std::abs(shown.blue() - colour.blue()) > 2)
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") shows " << qPrintable(shown.name())
                                             << " for " << qPrintable(colour.name());
    }
  return ::testing::AssertionSuccess();
}

class PatchSetEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
      boxes << title + QStringLiteral("|") + text;
    });
    MessagePresenter::setAsker([this](QWidget*, const QString&, const QString& text) {
      questions << text;
      return answer;
    });
    folder = vdt::test::makeTempFolder(QStringLiteral("patchseteditor"));
    WorkflowModel::setWorkflowType(WorkflowKind::PatchSetEditor, 0);
    model = std::make_unique<PatchSetEditorModel>(CxfWrapper::instance());
    view = std::make_unique<PatchSetEditorView>(model.get());
    view->resize(1091, 688);
    view->show();
  }
  void TearDown() override {
    view.reset();
    model.reset();
    ChartFileDialog::setChooser({});
    MessagePresenter::setPresenter({});
    MessagePresenter::setAsker({});
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }
  QString file(const QString& name) const { return folder + QLatin1Char('/') + name; }
  QTableWidget* table() { return view->form().tableWidget; }
  // Switches the editor to a printer kind as the user does, through the box.
  void choosePrinterKind(int cs) {
    QComboBox* box = view->form().cbColorSpace;
    const int index = box->findText(Settings::printerTypeNames().value(cs));
    ASSERT_GE(index, 0);
    QMetaObject::invokeMethod(view.get(), "on_cbColorSpace_activated", Q_ARG(int, index));
  }
  void add(int count) {
    for (int i = 0; i < count; ++i) view->form()._btnAddPatch->click();
  }
  std::vector<double> values(int row) {
    KvCT::ColorValue* target = nullptr;
    return model->corePatches()[row].targetColor(target) ? target->coordinates() : std::vector<double>{};
  }

  std::unique_ptr<PatchSetEditorModel> model;
  std::unique_ptr<PatchSetEditorView> view;
  QString folder;
  QStringList boxes, questions;
  bool answer = true;
};

// What a typed value does: in range it is stored, out of range or not a
// number the cell shows the stored value again.
TEST_F(PatchSetEditor, TypedValuesOutsideTheChannelRangeRevert) {
  const struct {
    int cs;
    const char* typed;
    double stored;
  } cases[] = {{0, "300", 255}, {0, "255", 255}, {0, "12.5", 12.5}, {0, "-1", 255}, {0, "abc", 255},
               {1, "100.5", 0},  {1, "100", 100}, {1, "37", 37},    {1, "", 0},     {3, "101", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " in colour space " + std::to_string(c.cs));
    choosePrinterKind(c.cs);
    add(1);
    const int column = Settings::deviceChannelCount(c.cs);
    table()->item(0, column)->setText(QLatin1String(c.typed));
    EXPECT_DOUBLE_EQ(values(0)[column - 1], c.stored);
    EXPECT_DOUBLE_EQ(table()->item(0, column)->data(Qt::DisplayRole).toDouble(), c.stored);
  }
  // A change reported for the swatch column has no channel: nothing moves.
  const std::vector<double> before = values(0);
  QMetaObject::invokeMethod(view.get(), "onCellChanged", Q_ARG(int, 0), Q_ARG(int, 0));
  EXPECT_EQ(values(0), before);
}

// Tab from the last channel goes to the next row's first channel; Tab past
// the table's last cell appends a patch of the kind's start values.
TEST_F(PatchSetEditor, TabMovesRowByRowAndAppendsAtTheEnd) {
  const struct {
    int cs;
    double start;
  } cases[] = {{0, 255}, {1, 0}, {2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cs);
    choosePrinterKind(c.cs);
    add(2);
    const int n = Settings::deviceChannelCount(c.cs);
    table()->setFocus();
    table()->setCurrentCell(0, n);
    QTest::keyClick(table(), Qt::Key_Tab);
    EXPECT_EQ(table()->currentRow(), 1);
    EXPECT_EQ(table()->currentColumn(), 1);
    table()->setCurrentCell(1, n);
    QTest::keyClick(table(), Qt::Key_Tab);
    ASSERT_EQ(model->corePatches().size(), 3);
    EXPECT_EQ(table()->rowCount(), 3);
    EXPECT_EQ(values(2), std::vector<double>(size_t(n), c.start));
    EXPECT_EQ(table()->currentRow(), 2);
    EXPECT_EQ(table()->currentColumn(), 1);
  }
}

TEST_F(PatchSetEditor, EditingButtonsKeepTheListAndTheSaveButtonInStep) {
  choosePrinterKind(1);
  QSignalSpy save(view.get(), &PatchSetEditorView::sgEnableSaveButton);
  QSignalSpy meta(view.get(), &PatchSetEditorView::sgUpdateMetaInfo);
  add(1);
  EXPECT_EQ(save.takeLast().at(0).toBool(), true);
  EXPECT_FALSE(view->form()._btnMoveUp->isEnabled()) << "one patch moves nowhere";
  EXPECT_FALSE(view->form()._btnMoveDown->isEnabled());
  add(1);
  table()->item(1, 1)->setText(QStringLiteral("40"));
  table()->setCurrentCell(1, 1);
  view->form()._btnMoveUp->click();
  EXPECT_EQ(values(0)[0], 40.0);
  EXPECT_EQ(table()->item(0, 1)->text(), QStringLiteral("40"));
  EXPECT_FALSE(view->form()._btnMoveUp->isEnabled());
  view->form()._btnMoveDown->click();
  EXPECT_EQ(values(1)[0], 40.0);
  EXPECT_FALSE(view->form()._btnMoveDown->isEnabled());

  table()->setCurrentCell(0, 1);
  view->form()._btnDeletePatch->click();
  table()->setCurrentCell(0, 1);
  view->form()._btnDeletePatch->click();
  EXPECT_TRUE(model->corePatches().isEmpty());
  EXPECT_EQ(save.takeLast().at(0).toBool(), false);
  EXPECT_EQ(meta.takeLast().at(0).toString(), QStringLiteral("0"));

  add(3);
  answer = false;
  view->form()._btnClearPatches->click();
  EXPECT_EQ(model->corePatches().size(), 3) << "cancelled";
  answer = true;
  view->form()._btnClearPatches->click();
  EXPECT_EQ(questions.size(), 2);
  EXPECT_TRUE(model->corePatches().isEmpty());
  EXPECT_EQ(table()->rowCount(), 0);
  EXPECT_EQ(meta.takeLast().at(0).toString(), QStringLiteral("0"));
  EXPECT_EQ(save.takeLast().at(0).toBool(), false);
}

// Each printer kind gives its columns, and CMYK with extra inks its ink
// buttons.
TEST_F(PatchSetEditor, PrinterKindSetsColumnsAndInkButtons) {
  const struct {
    int cs;
    QStringList headers;
    int inkButtons;
  } cases[] = {
      {0, {" ", "Red", "Green", "Blue"}, 0},
      {1, {" ", "Cyan", "Magenta", "Yellow", "Black"}, 0},
      {0, {" ", "Red", "Green", "Blue"}, 0},
      {3, {" ", "Cyan", "Magenta", "Yellow", "Black"}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cs);
    add(2);
    choosePrinterKind(c.cs);
    EXPECT_EQ(WorkflowModel::testChartColorSpace(), c.cs);
    EXPECT_EQ(WorkflowModel::workflowKind(), WorkflowKind::PatchSetEditor);
    EXPECT_EQ(table()->rowCount(), 0) << "a new kind starts empty";
    EXPECT_TRUE(model->corePatches().isEmpty());
    QStringList headers;
    for (int i = 0; i < table()->columnCount(); ++i) headers << table()->horizontalHeaderItem(i)->text();
    QStringList expected = c.headers;
    for (int ink = 1; ink <= c.inkButtons; ++ink) expected << model->getPlusNColor(ink).getName();
    EXPECT_EQ(headers, expected);
    // Only the last channel column stretches, whatever kind came before.
    for (int i = 0; i < table()->columnCount(); ++i)
      EXPECT_EQ(table()->horizontalHeader()->sectionResizeMode(i) == QHeaderView::Stretch,
                i == table()->columnCount() - 1)
          << i;
    KvGlossyButton* buttons[] = {view->form()._5Button, view->form()._6Button, view->form()._7Button,
                                 view->form()._8Button};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(buttons[i]->isVisibleTo(view.get()), i < c.inkButtons && c.cs > 1) << i;
      if (i < c.inkButtons) EXPECT_EQ(buttons[i]->text(), QString::number(i + 1));
    }
  }
}

// An extra ink edited in the panel: Apply stores name and L*a*b* and names
// the column; opening another ink first stores the open one.
TEST_F(PatchSetEditor, ExtraInkPanelStoresTheInk) {
  choosePrinterKind(3);
  add(2);
  view->form()._5Button->click();
  EXPECT_EQ(view->editedExtraInk(), 1);
  view->form()._plusNColorNameLineEdit->setText(QStringLiteral("Orange"));
  view->form()._LSlider->setData(60);
  view->form()._ASlider->setData(50);
  view->form()._BSlider->setData(70);
  view->form()._6Button->click();
  EXPECT_EQ(view->editedExtraInk(), 2);
  EXPECT_EQ(model->getPlusNColor(1).getName(), QStringLiteral("Orange"));
  EXPECT_NEAR(model->getPlusNColor(1).lab.a(), 50, 0.05);
  EXPECT_EQ(table()->rowCount(), 2) << "rows stay while switching inks";
  view->form()._plusNColorNameLineEdit->setText(QStringLiteral("Green"));
  view->form()._applyButton->click();
  EXPECT_EQ(view->editedExtraInk(), 0);
  EXPECT_EQ(model->getPlusNColor(2).getName(), QStringLiteral("Green"));
  EXPECT_EQ(table()->horizontalHeaderItem(5)->text(), QStringLiteral("Orange"));
  EXPECT_EQ(table()->horizontalHeaderItem(6)->text(), QStringLiteral("Green"));
  EXPECT_EQ(table()->rowCount(), 2);
  view->form()._5Button->click();
  view->form()._plusNColorNameLineEdit->setText(QStringLiteral("Lost"));
  view->form()._cancelButton->click();
  EXPECT_EQ(model->getPlusNColor(1).getName(), QStringLiteral("Orange"));
}

// Saved and read back in every kind the editor writes; a load into another
// colour space announces it before the patches arrive.
TEST_F(PatchSetEditor, EveryFileKindReadsBackAndAnotherKindSwitchesFirst) {
  const struct {
    int cs;
    const char* filter;
    const char* name;
    double tolerance;
  } cases[] = {{0, "Patch set files (*.pxf)", "Rgb.pxf", 1e-6},
               {0, "Tab Delimited Text files (TDT) (*.txt)", "Rgb.txt", 1e-3},
               {0, "Ondrana CGATS(*.txt)", "RgbC.TXT", 0.01},
               {1, "Cxf files (*.cxf)", "Cmyk.cxf", 1e-6},
               {1, "Ondrana CGATS(*.txt)", "Cmyk.txt", 0.01},
               {3, "Patch set files (*.pxf)", "Six.pxf", 1e-6},
               {3, "Tab Delimited Text files (TDT) (*.txt)", "Six.txt", 1e-3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    choosePrinterKind(c.cs);
    add(3);
    const int n = Settings::deviceChannelCount(c.cs);
    for (int row = 0; row < 3; ++row)
      for (int k = 1; k <= n; ++k) table()->item(row, k)->setText(QString::number(row * 10 + k * 3 + 0.5));
    const Targets written = targetsOf(model->corePatches(), KvCT::KvColorSpace(colorSpaceForDeviceColorSpace(c.cs)));
    ASSERT_TRUE(model->savePatchSet(file(QLatin1String(c.name)), QLatin1String(c.filter)));
    // Read back while another kind is shown: the kind switches first.
    choosePrinterKind(c.cs == 0 ? 1 : 0);
    QStringList order;
    auto probe = std::make_unique<QObject>();
    QObject::connect(model.get(), &PatchSetEditorModel::sgColorSpaceChanged, probe.get(),
                     [&](int cs) { order << QString::number(cs); });
    QObject::connect(model.get(), &PatchSetEditorModel::sgUpdateView, probe.get(),
                     [&] { order << QStringLiteral("view"); });
    const bool tdt = QByteArray(c.filter).contains("(TDT)");
    // Tab-delimited text carries no colour space, and a CxF3 file's targets
    // are taken in the shown one.
    const bool shownKind = tdt || QByteArray(c.name).endsWith(".cxf");
    if (shownKind) choosePrinterKind(c.cs);
    ASSERT_TRUE(model->loadPatchSet(file(QLatin1String(c.name)), tdt ? QLatin1String(c.filter) : QString()));
    EXPECT_EQ(order.last(), QStringLiteral("view"));
    if (!shownKind) EXPECT_EQ(order.first(), QString::number(c.cs));
    probe.reset();
    EXPECT_EQ(WorkflowModel::testChartColorSpace(), c.cs);
    EXPECT_EQ(table()->rowCount(), 3);
    EXPECT_TRUE(sameTargets(
        targetsOf(model->corePatches(), KvCT::KvColorSpace(colorSpaceForDeviceColorSpace(c.cs))), written,
        c.tolerance));
  }
}

TEST_F(PatchSetEditor, BadFilesLeaveTheSetAsItWas) {
  choosePrinterKind(1);
  add(2);
  table()->item(1, 2)->setText(QStringLiteral("42"));
  const Targets before = targetsOf(model->corePatches(), KvCT::KvCS_CMYK);
  const QByteArray inkOf150 =
      "<?xml version=\"1.0\"?>\n<root colorSpace=\"CMYK\" targetName=\"Shop\">\n"
      "<patchSpec patchHeight=\"7\" patchWidth=\"7\" intendedInstrument=\"Qe\"/>\n<pages>\n"
      "<targetPage totalPatches=\"2\" Priority=\"Row\" Rows=\"1\" Columns=\"2\" index=\"1\">\n"
      "<patchSpec Patch_ID=\"1\" deviceValues=\"1 2 3 4\"/>\n<patchSpec Patch_ID=\"2\" deviceValues=\"150 6 7 8\"/>\n"
      "</targetPage>\n</pages>\n</root>\n";
  // A Tessvane chart's box gives its reader's reason after the page's words.
  const struct {
    const char* name;
    QByteArray text;
    const char* filter;
    const char* reason;
  } cases[] = {{"Cut.txt", "CGATS.17\nNUMBER_OF_FIELDS 5\nBEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C CMYK_M", "", ""},
               {"Foreign.txt", "nothing of the kind\n", "", ""},
               {"Wrong.txt", "1\t2\t3\n", "Tab Delimited Text files (TDT) (*.txt)", ""},
               {"Foreign.pxf", "<xml>", "", ""},
               {"Foreign.xml", "<chart/>", "", "The document is no Tessvane chart (its root element is \"chart\")."},
               {"Ink.xml", inkOf150, "",
                "Patch 2 refused: the device value 150 lies outside 0 to 100; the Tessvane XML file is not read."},
               {"Foreign.cxf", "not xml", "", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile f(file(QLatin1String(c.name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.text);
    f.close();
    QSignalSpy updates(model.get(), &PatchSetEditorModel::sgUpdateView);
    boxes.clear();
    view->onPatchSetDropped(file(QLatin1String(c.name)), QLatin1String(c.filter));
    const QString reason = QString::fromUtf8(c.reason);
    EXPECT_EQ(boxes, QStringList{Customization::instance()->applicationName() +
                                 QStringLiteral("|Cannot load patch set file") +
                                 (reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason)});
    EXPECT_EQ(updates.count(), 0);
    EXPECT_TRUE(sameTargets(targetsOf(model->corePatches(), KvCT::KvCS_CMYK), before, 0));
    EXPECT_EQ(model->testChartInfo().colorSpace, 1);
  }
  EXPECT_FALSE(model->loadPatchSet(file(QStringLiteral("Missing.pxf")), QString()));
  EXPECT_FALSE(model->savePatchSet(QString(), QStringLiteral("Patch set files (*.pxf)")));
  EXPECT_FALSE(model->savePatchSet(file(QStringLiteral("Odd.bmp")), QStringLiteral("Pictures (*.bmp)")));
  EXPECT_FALSE(QFile::exists(file(QStringLiteral("Odd.bmp"))));
}

// A CGATS file with carriage-return line ends reads from a normalised copy,
// which goes afterwards; a ".TXT" suffix reads as ".txt".
TEST_F(PatchSetEditor, CarriageReturnCgatsReadsThroughACopy) {
  choosePrinterKind(1);
  add(4);
  table()->item(2, 3)->setText(QStringLiteral("64"));
  const Targets written = targetsOf(model->corePatches(), KvCT::KvCS_CMYK);
  ASSERT_TRUE(model->savePatchSet(file(QStringLiteral("Lf.txt")), QStringLiteral("Ondrana CGATS(*.txt)")));
  QFile lf(file(QStringLiteral("Lf.txt")));
  ASSERT_TRUE(lf.open(QIODevice::ReadOnly));
  QByteArray text = lf.readAll();
  text.replace('\n', '\r');
  QFile cr(file(QStringLiteral("Cr.TXT")));
  ASSERT_TRUE(cr.open(QIODevice::WriteOnly));
  cr.write(text);
  cr.close();
  const QStringList before = QDir(folder).entryList(QDir::Files);
  model->corePatches().clear();
  ASSERT_TRUE(model->loadPatchSet(file(QStringLiteral("Cr.TXT")), QString()));
  EXPECT_TRUE(sameTargets(targetsOf(model->corePatches(), KvCT::KvCS_CMYK), written, 0.01));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), before) << "the copy is removed";
}

// A measured sheet whose spectra lie on no grid of the program's, and that
// holds no other colour, is refused as measurements; as a patch set it gives
// its targets, which are all the editor takes.
TEST_F(PatchSetEditor, ASheetWhoseReadingsCannotBeReadGivesItsTargets) {
  choosePrinterKind(1);
  QFile sheet(file(QStringLiteral("Measured.txt")));
  ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
  sheet.write("CGATS.17\nNUMBER_OF_FIELDS 7\nBEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K SPECTRAL_NM740 "
              "SPECTRAL_NM750\nEND_DATA_FORMAT\nNUMBER_OF_SETS 2\nBEGIN_DATA\n1 10 20 30 40 0.5 0.5\n"
              "2 50 60 70 80 0.4 0.4\nEND_DATA\n");
  sheet.close();
  ASSERT_TRUE(model->loadPatchSet(file(QStringLiteral("Measured.txt")), QString()));
  EXPECT_TRUE(sameTargets(targetsOf(model->corePatches(), KvCT::KvCS_CMYK),
                          Targets{{10, 20, 30, 40}, {50, 60, 70, 80}}, 1e-9));
}

// Titles: a profile's set carries the profile's file name with its
// extension, a patch-set file its base name; the save dialog proposes the
// title until one is loaded.
TEST_F(PatchSetEditor, TitlesAndProposedNames) {
  // The profile checks warn through the box the program's settings give them.
  registerSettingsServices();
  choosePrinterKind(1);
  QString proposed;
  ChartFileDialog::setChooser([&](ChartFileDialog::Mode mode, QWidget*, const QString&, const QString& path,
                                  const QString&, QString* filter) {
    if (mode == ChartFileDialog::Mode::Save) proposed = path;
    if (filter) *filter = QStringLiteral("Patch set files (*.pxf)");
    return mode == ChartFileDialog::Mode::Save ? file(QStringLiteral("Mine.pxf")) : file(QStringLiteral("Mine.pxf"));
  });
  add(2);
  view->onSaveButtonPressed(Step::PatchSet);
  EXPECT_TRUE(proposed.isEmpty()) << "only the editor's step";
  view->onSaveButtonPressed(Step::PatchSetEditor);
  EXPECT_TRUE(proposed.endsWith(QStringLiteral("/Patch Set Editor.pxf"))) << proposed.toStdString();
  EXPECT_EQ(view->form()._titleLabel->text(), QStringLiteral("Mine"));
  view->onSaveButtonPressed(Step::PatchSetEditor);
  EXPECT_TRUE(proposed.endsWith(QStringLiteral("/Mine.pxf")));

  const QString profile = cmykProfileWithCxf(file(QStringLiteral("Press.ICC")), anchorCxf(12));
  ASSERT_FALSE(profile.isEmpty());
  ASSERT_TRUE(model->loadPatchSetFromProfile(profile));
  EXPECT_EQ(model->corePatches().size(), 12);
  EXPECT_EQ(model->testChartInfo().getName(), QStringLiteral("Press.ICC"));
  // Chosen in the asset tree, ".ICC" goes the profile's way: the workflow
  // check refuses this one with its own warning, and nothing changes.
  boxes.clear();
  view->onLoadInPatchSetEditorPage(profile);
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes.first().contains(QStringLiteral("profile"))) << boxes.first().toStdString();
  EXPECT_EQ(model->corePatches().size(), 12);
  view->onImportButtonPressed(Step::PatchSetEditor);
  EXPECT_EQ(model->corePatches().size(), 2);
  EXPECT_EQ(model->getTitle(), QStringLiteral("Mine"));

  // Another workflow: a dropped set is not the editor's.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  model->corePatches().clear();
  view->onPatchSetDropped(file(QStringLiteral("Mine.pxf")));
  EXPECT_TRUE(model->corePatches().isEmpty());
}

// As the user sees it: each row's swatch is painted in its patch's display
// colour (a grab of the page, saved where PATCHSET_EDITOR_RENDER names).
TEST_F(PatchSetEditor, SwatchesShowThePatchColours) {
  choosePrinterKind(3);
  add(3);
  table()->item(0, 1)->setText(QStringLiteral("100"));
  table()->item(1, 2)->setText(QStringLiteral("100"));
  table()->item(2, 4)->setText(QStringLiteral("100"));
  view->form()._5Button->click();
  const QImage page = view->grab().toImage();
  ASSERT_FALSE(page.isNull());
  if (!qEnvironmentVariableIsEmpty("PATCHSET_EDITOR_RENDER")) page.save(qEnvironmentVariable("PATCHSET_EDITOR_RENDER"));
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    const QRect cell = table()->visualRect(table()->model()->index(row, 0));
    ASSERT_FALSE(cell.isEmpty());
    const QRect swatch(table()->viewport()->mapTo(view.get(), cell.topLeft()), cell.size());
    ASSERT_TRUE(page.rect().contains(swatch));
    KvCT::ColorValue* target = nullptr;
    ASSERT_TRUE(model->corePatches()[row].targetColor(target));
    EXPECT_TRUE(paintedIn(page, swatch, target->displayRGB(0)));
  }
}

// A loaded set fills the table; the table paints the swatches itself, so a
// refill of many rows leaves no widget per row behind, neither shown nor
// waiting to be deleted, and every row's swatch is its patch's colour over
// the whole cell, selected or not, as the opaque label it replaces showed.
TEST_F(PatchSetEditor, ARefillLeavesNoWidgetPerRowAndPaintsEverySwatch) {
  choosePrinterKind(1);
  const int widgets = view->findChildren<QWidget*>().size();
  const QString set = file(QStringLiteral("Many.pxf"));
  {
    QFile f(set);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(anchorCxf(120));
  }
  for (int load = 0; load < 2; ++load) {
    SCOPED_TRACE(load);
    view->onPatchSetDropped(set);
    ASSERT_EQ(table()->rowCount(), 120);
    EXPECT_EQ(view->findChildren<QWidget*>().size(), widgets);
  }
  const QList<KvCT::Patch>& patches = model->corePatches();
  ASSERT_EQ(patches.size(), 120);
  for (int row = 0; row < patches.size(); ++row) {
    SCOPED_TRACE(row);
    const QModelIndex index = table()->model()->index(row, 0);
    QStyleOptionViewItem option;
    option.initFrom(table()->viewport());
    option.rect = QRect(QPoint(), table()->visualRect(index).size());
    option.state |= QStyle::State_Selected | QStyle::State_HasFocus;
    QImage cell(option.rect.size(), QImage::Format_RGB32);
    cell.fill(Qt::magenta);
    {
      QPainter painter(&cell);
      table()->itemDelegate(index)->paint(&painter, option, index);
    }
    KvCT::ColorValue* target = nullptr;
    ASSERT_TRUE(patches[row].targetColor(target));
    EXPECT_TRUE(paintedIn(cell, cell.rect(), target->displayRGB(0)));
  }
}

// The editor carries the page's colour setup block object for object: the
// same names, classes, sizes, help keys and style classes, with only the
// first separator left out and the swatches' help key, focus and tracking
// its own. Both show the one set of extra-ink pictures.
TEST(PatchSetEditorForm, CarriesThePagesColourSetupBlock) {
  QWidget pageWidget, editorWidget;
  Ui::patchSetForm page;
  page.setupUi(&pageWidget);
  Ui::PatchSetEditorForm editor;
  editor.setupUi(&editorWidget);

  const QList<QWidget*> pageBlock = page._colorSpaceIndicatorWidget->findChildren<QWidget*>();
  ASSERT_NE(page.line, nullptr);
  EXPECT_EQ(editor.line, nullptr);
  EXPECT_EQ(editor._colorSpaceIndicatorWidget->findChild<QFrame*>(QStringLiteral("line")), nullptr);
  const QStringList swatches = {"lblR", "lblG", "lblB", "lblC", "lblM", "lblY", "lblK"};
  int compared = 0;
  for (QWidget* mine : pageBlock) {
    const QString name = mine->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || name == QLatin1String("line")) continue;
    // A slider's own parts are the slider's, not the form's.
    if (qobject_cast<TobrenStyleSliderWidget*>(mine->parentWidget())) continue;
    SCOPED_TRACE(name.toStdString());
    auto* theirs = editor._colorSpaceIndicatorWidget->findChild<QWidget*>(name);
    ASSERT_NE(theirs, nullptr);
    ++compared;
    EXPECT_STREQ(theirs->metaObject()->className(), mine->metaObject()->className());
    EXPECT_EQ(theirs->parentWidget()->objectName(), mine->parentWidget()->objectName());
    EXPECT_EQ(theirs->minimumSize(), mine->minimumSize());
    EXPECT_EQ(theirs->maximumSize(), mine->maximumSize());
    EXPECT_EQ(theirs->sizePolicy(), mine->sizePolicy());
    EXPECT_EQ(theirs->styleSheet(), mine->styleSheet());
    EXPECT_EQ(theirs->font(), mine->font());
    if (auto* label = qobject_cast<QLabel*>(mine)) {
      EXPECT_EQ(qobject_cast<QLabel*>(theirs)->text(), label->text());
      EXPECT_EQ(qobject_cast<QLabel*>(theirs)->alignment(), label->alignment());
    }
    if (mine->layout()) {
      ASSERT_NE(theirs->layout(), nullptr);
      EXPECT_EQ(theirs->layout()->contentsMargins(), mine->layout()->contentsMargins());
      EXPECT_EQ(theirs->layout()->spacing(), mine->layout()->spacing());
    }
    if (swatches.contains(name)) {
      EXPECT_TRUE(mine->whatsThis().isEmpty());
      EXPECT_FALSE(mine->hasMouseTracking());
      EXPECT_EQ(theirs->whatsThis(), QStringLiteral("patchseteditor"));
      EXPECT_EQ(theirs->focusPolicy(), Qt::StrongFocus);
      EXPECT_EQ(theirs->hasMouseTracking(), name != QLatin1String("lblG"));
    } else {
      EXPECT_EQ(theirs->whatsThis(), mine->whatsThis());
      EXPECT_EQ(theirs->focusPolicy(), mine->focusPolicy());
      EXPECT_EQ(theirs->hasMouseTracking(), mine->hasMouseTracking());
    }
  }
  EXPECT_EQ(compared, 29);  // every object of the block but the page's separator

  // One picture under each name: the page's drawings, the same for both.
  const QPixmap drop = *page.dropIconLabel->pixmap();
  EXPECT_EQ(drop.size(), QSize(90, 51));
  EXPECT_EQ(editor.dropIconLabel->pixmap()->toImage(), drop.toImage());
  for (const char* panel : {":/1.png", ":/2.png", ":/3.png", ":/4.png"})
    EXPECT_EQ(QPixmap(QLatin1String(panel)).size(), QSize(430, 195)) << panel;
}

// The reader leaves the workflow's colour space to the editor, which gives it
// the chart's once the whole file is read, and keeps it on a refused file.
TEST_F(PatchSetEditor, ATessvaneChartGivesTheWorkflowItsColourSpaceOnlyWhenItIsRead) {
  const auto writeChart = [this](const char* name, const QByteArray& text) {
    QFile f(file(QLatin1String(name)));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    return file(QLatin1String(name));
  };
  const QByteArray patches = "<patchSpec Patch_ID=\"1\" deviceValues=\"1 2 3 4\"/>\n"
                             "<patchSpec Patch_ID=\"2\" deviceValues=\"5 6 7 8\"/>\n";
  const QByteArray page =
      "<targetPage totalPatches=\"2\" Priority=\"Row\" Rows=\"1\" Columns=\"2\" index=\"1\">\n" + patches +
      "</targetPage>\n";
  ASSERT_EQ(WorkflowModel::testChartColorSpace(), 0);
  view->onPatchSetDropped(writeChart("Short.xml", "<?xml version=\"1.0\"?>\n<root colorSpace=\"CMYK\"></root>\n"),
                          QString());
  EXPECT_EQ(WorkflowModel::testChartColorSpace(), 0);
  view->onPatchSetDropped(
      writeChart("Chart.xml", "<?xml version=\"1.0\"?>\n<root colorSpace=\"CMYK\" targetName=\"Shop\">\n"
                              "<patchSpec patchHeight=\"7\" patchWidth=\"7\" intendedInstrument=\"Qe\"/>\n<pages>\n" +
                                  page + "</pages>\n</root>\n"),
      QString());
  EXPECT_EQ(model->testChartInfo().colorSpace, 1);
  EXPECT_EQ(WorkflowModel::testChartColorSpace(), 1);
}

// A chart of 1,500 one-patch pages (187 kB) comes in whole, in measuring
// order page after page, as fast as any other file of its size.
TEST_F(PatchSetEditor, ATessvaneChartOfFifteenHundredOnePatchPagesComesInWhole) {
  const QString path = file(QStringLiteral("Pages.xml"));
  vdt::test::writeFile(path, tessvanecharts::pagedChart(1500, 1));
  view->onPatchSetDropped(path, QString());
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
  const QList<KvCT::Patch>& patches = model->corePatches();
  ASSERT_EQ(patches.size(), 1500);
  EXPECT_EQ(model->testChartInfo().getNumberPatchPages(), 1500);
  for (int i = 0; i < patches.size(); ++i)
    ASSERT_EQ(patches[i].location().page(), i + 1) << i;
}

// A chart that takes a moment to read (40,000 patches on 100 pages) is read
// off the interface thread behind a progress box with Cancel: Cancel leaves
// the patch set as it was, without a message; left alone, the chart comes
// in whole.
TEST_F(PatchSetEditor, ALargeTessvaneChartShowsProgressWithCancel) {
  const QString path = file(QStringLiteral("Large.xml"));
  vdt::test::writeFile(path, tessvanecharts::pagedChart(100, 400));
  add(3);
  const int before = model->corePatches().size();
  QStringList seen;
  bool cancel = true;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QProgressDialog*>(widget);
      if (!box || !box->isVisible() || seen.contains(box->labelText()))
        continue;
      seen << box->labelText();
      if (cancel)
        if (QPushButton* button = box->findChild<QPushButton*>())
          QTest::mouseClick(button, Qt::LeftButton);
    }
  });
  watch.start(10);
  view->onPatchSetDropped(path, QString());
  EXPECT_EQ(seen, QStringList{QStringLiteral("Reading the chart Large.xml ...")});
  EXPECT_EQ(model->corePatches().size(), before);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();

  seen.clear();
  cancel = false;
  view->onPatchSetDropped(path, QString());
  EXPECT_EQ(seen, QStringList{QStringLiteral("Reading the chart Large.xml ...")});
  EXPECT_EQ(model->corePatches().size(), 40000);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

} // namespace patchseteditortest
