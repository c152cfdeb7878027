// The printer patch-set page: its form, its construction, the patch grids,
// drops, colour sources, sections by workflow kind and colour space, the
// option controls and the extra-ink editor, each over the program's own
// frame and patch set.
#include "widgets/ColorChartView.h"
#include "charts/TestChartView.h"
#include "formats/cgats/CGATSDialogRunner.h"
#include "patchsets/PatchSetEditorForm.h"
#include "patchsets/PatchSetEditorView.h"
#include "charts/TestChartForm.h"
#include "widgets/ColorSample.h"
#include "widgets/HeadsUpHelpWidget.h"
#include "widgets/KvGlossyButton.h"
#include "widgets/KvShrinkWidget.h"
#include "core/LabColorValue.h"
#include "widgets/LockLabel.h"
#include "patchsets/PatchSetForm.h"
#include "widgets/ConfirmationMessage.h"
#include "measurement/MeasurementModel.h"
#include "core/MeasuredColorValue.h"
#include "core/SpectralColorValue.h"
#include "workflow/WorkFlow.h"
#include "patchsets/tests/PatchSetPageTestSupport.h"
#include "patchsets/tests/PatchSetTestSupport.h"
#include "core/ProfilesDirectory.h"
#include "app/Customization.h"
#include "engine/VantorSDKWrapper.h"
#include "TestSupport.h"
#include "settings/WorkspaceUtilities.h"
#include "workflow/WorkflowModel.h"
#include "measurement/MeasurementRegistration.h"

#include <QCheckBox>
#include <QDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

#include <functional>

namespace patchsetviewtest {

using patchsetpagetest::PatchSetPage;

// Right after setupUi, before any page touches it.
TEST(PatchSetForm, StartsOnTheImagePageWithHintsAndOneLinearisationItem) {
  QWidget page;
  Ui::patchSetForm ui;
  ui.setupUi(&page);
  EXPECT_EQ(page.objectName(), QStringLiteral("patchSetForm"));
  EXPECT_EQ(ui._stackWidget->currentWidget(), ui._imgPage);
  EXPECT_EQ(ui._spotStackWidget->currentWidget(), ui._spotDropHint);
  EXPECT_EQ(ui._imgStackWidget->currentWidget(), ui._imgDropHint);
  ASSERT_EQ(ui._linearizationComboBox->count(), 1);
  EXPECT_EQ(ui._linearizationComboBox->itemText(0), QStringLiteral("None"));
  EXPECT_FALSE(ui._linearizationComboBox->itemData(0).isValid());
  for (QPushButton* header : {ui._numberOfPatchesButton, ui._additionalPatchesButton, ui._patchesFromImageBtn,
                              ui._inkLimitingButton, ui._linearizationButton})
    EXPECT_TRUE(header->isChecked()) << header->objectName().toStdString();
  EXPECT_TRUE(ui._allBtn->isChecked());
  EXPECT_FALSE(ui._genBtn->isChecked());
  EXPECT_FALSE(ui._scrambleCheckBox->isChecked());
  // The parts of a slider are named after the slider with a suffix, as in _LSlider_buttonUp, so a
  // lookup by name from the slider finds them.
  for (const char* part : {"_slider", "_lineEdit", "_buttonDown", "_buttonUp"})
    EXPECT_NE(ui._LSlider->findChild<QObject*>(QStringLiteral("_LSlider") + QLatin1String(part)), nullptr) << part;
  EXPECT_EQ(ui._inkLimitingTss->numDecimal(), 0);
  EXPECT_EQ(ui._5Button->text(), QStringLiteral("+"));
  EXPECT_EQ(ui._inkLimitingWidget->whatsThis(), QStringLiteral("patchsetinklimiting"));
}

// The two grids are put in at indices 0 and 1, which moves the form's own spot and image pages to
// 2 and 3. Code that addresses the stack by number depends on this order.
TEST_F(PatchSetPage, ConstructionPlacesTheGridsBeforeTheFormPagesAndSetsTheLimits) {
  EXPECT_EQ(view->objectName(), QStringLiteral("_patchSetView"));
  EXPECT_EQ(ui()._stackWidget->indexOf(view->allPatches()), 0);
  EXPECT_EQ(ui()._stackWidget->indexOf(view->generatedPatches()), 1);
  EXPECT_EQ(ui()._stackWidget->indexOf(ui()._spotPage), 2);
  EXPECT_EQ(ui()._stackWidget->indexOf(ui()._imgPage), 3);
  EXPECT_FALSE(view->acceptDrops());
  EXPECT_FALSE(ui()._spotPatchView->acceptDrops());
  EXPECT_EQ(view->helpOverlay()->settingsKey, QStringLiteral("ShowOptimizeGuiHint"));
  // These are the ranges that hold before a workflow is started. The sliders for the ink limit and
  // the number of patches are left out, because their ranges follow the workflow and are checked
  // in tests of their own.
  const struct {
    TobrenStyleSliderWidget* slider;
    float lower, upper;
    int decimals;
  } limits[] = {{ui()._darkLightRatioTss, -50, 50, 0}, {ui()._spotColorSlider, 0, 3, 0},
                {ui()._imagesSlider, 6, 30, 0},       {ui()._LSlider, 1, 100, 1},
                {ui()._ASlider, -120, 120, 1},        {ui()._BSlider, -120, 120, 1}};
  for (const auto& l : limits) {
    SCOPED_TRACE(l.slider->objectName().toStdString());
    EXPECT_EQ(l.slider->lowerLimit(), l.lower);
    EXPECT_EQ(l.slider->upperLimit(), l.upper);
    EXPECT_EQ(l.slider->numDecimal(), l.decimals);
  }
  EXPECT_EQ(ui().lblC->shownText(), QStringLiteral("C"));
  EXPECT_EQ(ui().lblK->shownText(), QStringLiteral("K"));
  EXPECT_TRUE(ui()._plusNColorWidget->isHidden());
  EXPECT_TRUE(ui()._patchAmountWarningLabel->isHidden());
}

// 1 patch: one 5000 cell; 4: 3 columns of 3333; 10: 4 of 2500; 17: 5 of 2000.
TEST_F(PatchSetPage, ShowCollectionLaysPatchesOutRowByRowInASquareGrid) {
  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  const struct {
    // From 4 patches up the cell is 10000 divided by the columns and rounded down, as in 10000 / 3
    // = 3333. A single patch is the exception with 5000. The zeros of the empty case never act as
    // divisors, because the loop over the samples then has nothing to visit.
    int count, columns, cell;
  } cases[] = {{0, 0, 0}, {1, 1, 5000}, {4, 3, 3333}, {10, 4, 2500}, {17, 5, 2000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    // mid() stops at the end of the list, so the started workflow must offer at least 17 core
    // patches for the last case. With fewer, the size check below fails.
    QList<KvCT::Patch> spots = chart().getCorePatches().mid(0, c.count);
    chart().getPatches(QStringLiteral("Spot"), WorkflowModel::session()) = spots;
    view->showCollection(view->allPatches(), QStringLiteral("Spot"));
    QList<ColorSample*> samples;
    // The scene may hold other items as well, so the samples are picked out by type before they
    // are counted.
    for (QGraphicsItem* item : view->allPatches()->scene()->items())
      if (auto* sample = dynamic_cast<ColorSample*>(item)) samples << sample;
    ASSERT_EQ(samples.size(), c.count);
    for (ColorSample* sample : samples) {
      EXPECT_EQ(sample->size(), c.cell);
      // Dividing the position by the cell gives the grid place: with 4 patches, a sample at x 3333
      // and y 0 is in column 1 of row 0. The scene's item order is not relied on, so each sample
      // is held to the bounds of the grid and not to an exact index.
      const int column = int(sample->pos().x()) / c.cell, row = int(sample->pos().y()) / c.cell;
      EXPECT_LT(column, c.columns);
      EXPECT_LE(row * c.columns + column, c.count - 1);
      EXPECT_EQ(sample->patch().measuredColorCount(), 0) << "measurements are left out";
    }
  }
}

// Names in order: an empty name ends the pass; the URL prefix in capitals is
// cut; ".PXF" and ".txt" load as patch sets, ".ICM" goes to the profile
// check, ".cxf" is ignored.
TEST_F(PatchSetPage, DroppedNamesGoToTheirHandlersInOrderUntilAnEmptyName) {
  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  type(ui()._numberPatchesTss, QStringLiteral("100"));
  // The number of patches serves as the mark of this set. It is compared again after each drop to
  // tell whether the saved set is the one loaded.
  const int made = chart().getNumberCorePatches();
  ASSERT_GT(made, 50);
  const QString saved = WorkspaceUtilities::patchSetsPath(1) + QStringLiteral("Dropped.PXF");
  ASSERT_TRUE(model->savePatchSet(saved, QStringLiteral("Patch set files (*.pxf)")));
  // A set of another size has to replace the saved one first, otherwise a drop that loads nothing
  // would pass the count check below.
  type(ui()._numberPatchesTss, QStringLiteral("200"));
  ASSERT_NE(chart().getNumberCorePatches(), made);

  boxes.clear();
  // The first name must load, the second ends the pass, and the third would raise a box if it were
  // reached.
  QStringList names = {QStringLiteral("FILE://") + saved, QString(), file(QStringLiteral("Missing.ICM"))};
  view->onFilesDropped(names);
  EXPECT_EQ(chart().getNumberCorePatches(), made);
  EXPECT_EQ(ui()._patchSetLabel->text(), chart().getTitle());
  EXPECT_TRUE(boxes.isEmpty()) << "the profile after the empty name is never looked at";

  const struct {
    const char* name;
    bool box;
  } cases[] = {{"Other.cxf", false}, {"Missing.ICM", true}, {"Missing.pxf", true}, {"Missing.txt", true}};
  // None of these files exists, so a box shows that a handler tried to read the name, and no box
  // shows that the suffix was passed over. The chart keeps the set loaded above in all four cases.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.clear();
    QStringList one = {file(QLatin1String(c.name))};
    view->onFilesDropped(one);
    EXPECT_EQ(!boxes.isEmpty(), c.box) << boxes.join('\n').toStdString();
    EXPECT_EQ(chart().getNumberCorePatches(), made);
  }
}

// The order matters here: the dropped file has the same name as one in the assets, so copying it
// before reading it could replace a good patch set with a file that cannot be loaded.
TEST_F(PatchSetPage, AForeignFileIsReadBeforeItCouldJoinTheAssets) {
  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  // The user would copy any file offered into the assets.
  QStringList questions;
  // This asker agrees to everything and keeps the texts. If the page asked before it read the
  // file, the question would show up in the list and the copy would go ahead.
  MessagePresenter::setAsker([&](QWidget*, const QString&, const QString& text) {
    questions << text;
    return true;
  });
  const QString asset = view->patchSetFolder() + QStringLiteral("Mine.pxf");
  ASSERT_TRUE(QDir().mkpath(view->patchSetFolder()));
  vdt::test::writeFile(asset, "the user's patch set");
  const QString foreign = file(QStringLiteral("Mine.pxf"));
  vdt::test::writeFile(foreign, "not a document");
  boxes.clear();
  view->onPatchSetDropped(foreign);
  ASSERT_EQ(boxes.size(), 1);
  // A box is stored as title, bar and text, so matching the end checks the whole text and leaves
  // the title open.
  EXPECT_TRUE(boxes.first().endsWith(QLatin1String("|Cannot load patch set file")));
  EXPECT_TRUE(questions.isEmpty()) << questions.join('|').toStdString();
  // The content is compared and not just the existence, since an overwritten asset would still be
  // there.
  EXPECT_EQ(vdt::test::readFile(asset), QByteArray("the user's patch set"));
  // The asset lies in the view's patch-set folder and not in the folder made for this test, so it
  // is removed by hand.
  QFile::remove(asset);
}

// In the profiling workflow a missing .pxf raises a box. Here the same kind of name raises none,
// which shows that it is turned away before anything tries to read it.
TEST_F(PatchSetPage, PrinterQAIgnoresDroppedPatchSets) {
  frame->startWorkflow(WorkflowKind::PrinterQA, 1);
  boxes.clear();
  const int before = chart().getNumberCorePatches();
  view->onPatchSetDropped(file(QStringLiteral("Missing.pxf")));
  EXPECT_TRUE(boxes.isEmpty());
  EXPECT_EQ(chart().getNumberCorePatches(), before);
}

// All four files are missing, so each name raises one box, and its text tells which way the name
// went. A null box stands for the profile way, where the patch-set text must not appear. The
// suffix counts in capitals as well as in small letters.
TEST_F(PatchSetPage, FilesFromTheAssetTreeGoByProfileSuffix) {
  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  const struct {
    const char* name;
    const char* box;
  } cases[] = {{"Missing.pxf", "Cannot load patch set file"}, {"Missing.txt", "Cannot load patch set file"},
               {"Missing.ICM", nullptr}, {"Missing.icc", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.clear();
    view->onLoadInPatchSetPage(file(QLatin1String(c.name)));
    ASSERT_EQ(boxes.size(), 1);
    // Both sides are booleans: the box ends with the patch-set text exactly when the case names a
    // text.
    EXPECT_EQ(boxes.first().endsWith(QLatin1String("|Cannot load patch set file")), c.box != nullptr)
        << boxes.first().toStdString();
  }
}

// Unsupported suffixes are named, the supported ones listed in order; a
// picture whose suffix is in capitals is taken.
TEST_F(PatchSetPage, ImagesOfUnknownKindAreRefusedAndCapitalSuffixesTaken) {
  frame->startWorkflow(WorkflowKind::PrinterProfileOptimization, 1);
  QStringList bmp = {file(QStringLiteral("Blocks.bmp"))};
  view->on__imgDropAreaWidget_filesDropped(bmp);
  // Comparing the whole list also proves that the refusal is told once, and the page must stay on
  // its drop hint afterwards.
  EXPECT_EQ(boxes, QStringList{QStringLiteral("%1|Image file format 'bmp' not supported. Supported extensions are "
                                              "(jpg, jpeg, tif, tiff, png).")
                                   .arg(Customization::instance()->applicationName())});
  EXPECT_EQ(ui()._imgStackWidget->currentWidget(), ui()._imgDropHint);

  boxes.clear();
  QImage picture(100, 40, QImage::Format_RGB32);
  picture.fill(QColor(200, 40, 40));
  const QString png = file(QStringLiteral("Flat.PNG"));
  // The format is passed explicitly, so the content is PNG whatever the capitals in the suffix do.
  ASSERT_TRUE(picture.save(png, "PNG"));
  QStringList capitals = {png};
  view->on__imgDropAreaWidget_filesDropped(capitals);
  // Other messages about this small flat picture are allowed. Just the refusal of its suffix is
  // ruled out.
  for (const QString& box : boxes) EXPECT_FALSE(box.contains(QLatin1String("not supported"))) << box.toStdString();
  EXPECT_EQ(ui()._imgStackWidget->currentWidget(), ui()._imgDropDisplay);
  EXPECT_EQ(ui()._imgFilenameLbl->text(), QStringLiteral("Flat.PNG"));
}

// Truncation goes towards zero: 52.9 becomes 52, 8.4 becomes 8, and -12.7 becomes -12 where
// rounding would give -13. The expected colour is computed from these whole numbers.
TEST_F(PatchSetPage, ThePreviewConvertsTheSliderValuesTruncated) {
  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 3);
  ui()._LSlider->setData(52.9f);
  ui()._ASlider->setData(-12.7f);
  ui()._BSlider->setData(8.4f);
  // The signal of one slider is enough: the preview takes the values of all three, so they have to
  // be set before it is sent.
  emit ui()._LSlider->dataChanged(52.9f);
  const QColor expected = VantorSDKWrapper::instance()->convertLabWithDefaultProfile(52, -12, 8);
  EXPECT_EQ(ui()._colorLabel->styleSheet(), QStringLiteral("background-color: rgb(%1, %2, %3);")
                                                 .arg(expected.red())
                                                 .arg(expected.green())
                                                 .arg(expected.blue()));
  EXPECT_TRUE(ui().dropBoxLabel->isHidden());
}

// What the protection does by kind and colour space.
TEST_F(PatchSetPage, WriteProtectionLocksTheSectionsOfItsKind) {
  const struct {
    int kind, colorSpace;
    // The three flags say which sections must be locked. In the case {6, 0} the generator is
    // locked while ink limiting and linearisation stay as they were, and in the case {7, 1}
    // nothing is locked.
    bool generator, inkLimiting, linearization;
  } cases[] = {{6, 1, true, true, true}, {6, 0, true, false, false}, {7, 1, false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("kind %1, colour space %2").arg(c.kind).arg(c.colorSpace).toStdString());
    frame->startWorkflow(toWorkflowKind(c.kind), c.colorSpace);
    // The headers are enabled and opened by hand, so a lock seen below comes from the call under
    // test and not from the start of the workflow.
    for (QPushButton* header : {ui()._numberOfPatchesButton, ui()._inkLimitingButton, ui()._linearizationButton}) {
      header->setEnabled(true);
      header->setChecked(true);
    }
    view->onUpdateWriteProtection(false, true);
    EXPECT_EQ(!ui()._numberOfPatchesButton->isEnabled(), c.generator);
    EXPECT_EQ(!ui()._inkLimitingButton->isEnabled(), c.inkLimiting);
    EXPECT_EQ(!ui()._inkLimitingButton->isChecked(), c.inkLimiting);
    EXPECT_EQ(!ui()._linearizationButton->isEnabled(), c.linearization);
    // A locked section must also be folded away. For an unlocked one nothing is claimed about its
    // widget, because its visibility is not what the protection decides here.
    if (c.inkLimiting) EXPECT_TRUE(ui()._inkLimitingWidget->isHidden());
    if (c.linearization) EXPECT_TRUE(ui()._linearizationWidget->isHidden());
    if (c.generator) EXPECT_FALSE(ui()._lblNumberOfPatches->isHidden());
    // The protection is lifted again before the next case starts its workflow.
    view->onUpdateWriteProtection(false, false);
  }
}

// The two flags stand for spots and image. With true and false the spot side changes from its hint
// to its display, while the image side stays on the hint with file name and picture hidden.
TEST_F(PatchSetPage, ColourGroupsShowSpotsAndHideTheImage) {
  frame->startWorkflow(WorkflowKind::PrinterProfileOptimization, 1);
  view->onUpdateColorGroupsView(true, false);
  EXPECT_EQ(ui()._spotStackWidget->currentWidget(), ui()._spotDropDisplay);
  EXPECT_EQ(ui()._imgStackWidget->currentWidget(), ui()._imgDropHint);
  EXPECT_TRUE(ui()._imgFilenameLbl->isHidden());
  EXPECT_TRUE(ui()._imgImageView->isHidden());
}

TEST_F(PatchSetPage, SubPageButtonsOpenTheirSectionOnlyWhenClicked) {
  frame->startWorkflow(WorkflowKind::PrinterProfileOptimization, 1);
  // Qt looks the slot up by its name at run time, so this string has to follow any renaming of the
  // slot. The compiler does not notice a mismatch.
  QMetaObject::invokeMethod(view, "on__genBtn_clicked", Q_ARG(bool, false));
  EXPECT_EQ(ui()._stackWidget->currentWidget(), view->generatedPatches());
  EXPECT_TRUE(ui()._allBtn->isChecked()) << "false only switches the page";
  // With true the click does more than switch the page: it checks its button, opens the section
  // for additional patches and closes the one for the number of patches. The closed section then
  // shows its count in a label, and the open one hides its total.
  QMetaObject::invokeMethod(view, "on__spotBtn_clicked", Q_ARG(bool, true));
  EXPECT_EQ(ui()._stackWidget->currentWidget(), ui()._spotPage);
  EXPECT_TRUE(ui()._spotBtn->isChecked());
  EXPECT_TRUE(ui()._additionalPatchesButton->isChecked());
  EXPECT_FALSE(ui()._numberOfPatchesButton->isChecked());
  EXPECT_FALSE(ui()._lblNumberOfPatches->isHidden());
  EXPECT_TRUE(ui()._lblSpotColorTotal->isHidden());
}

// The ink limit's top per colour space.
TEST_F(PatchSetPage, TheInkLimitRunsFrom120ToTheColourSpacesTop) {
  const struct {
    int colorSpace;
    float top;
  } cases[] = {{0, 300}, {1, 400}, {5, 800}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colorSpace);
    // The range is set when a workflow starts, so each colour space needs a start of its own. The
    // view reports the same top as a whole number.
    frame->startWorkflow(WorkflowKind::PrinterProfilePro, c.colorSpace);
    EXPECT_EQ(ui()._inkLimitingTss->lowerLimit(), 120);
    EXPECT_EQ(ui()._inkLimitingTss->upperLimit(), c.top);
    EXPECT_EQ(view->inkLimitMaximum(), int(c.top));
  }
}

// In the linearisation workflow the total is steps x 8 - 7; the small-count
// warning follows it.
TEST_F(PatchSetPage, LinearisationStepsShowTheirTotalAndTheSmallCountWarning) {
  frame->startWorkflow(WorkflowKind::PrinterProfileLinearization, 1);
  EXPECT_EQ(ui()._numberPatchesTss->lowerLimit(), 28);
  EXPECT_EQ(ui()._numberPatchesTss->upperLimit(), 100);
  const struct {
    int steps;
    // The two cases sit on both sides of the border: 50 steps make 50 x 8 - 7 = 393 patches and
    // are warned about, 51 make 401 and are not.
    bool warned;
  } cases[] = {{50, true}, {51, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps);
    type(ui()._numberPatchesTss, QString::number(c.steps));
    // The refresh is called directly, so the labels are up to date when they are read in the next
    // lines.
    QMetaObject::invokeMethod(view, "onUpdateView");
    EXPECT_EQ(ui()._totalNumberOfStepsLabel->text(), QString::number(c.steps * 8 - 7));
    EXPECT_EQ(!ui()._patchSmallCountWarningLabel->isHidden(), c.warned);
  }
}

// Below 50 the generated patches go and the slider shows 0; 57.9 asks for 57;
// the weighting slider's -50..50 stores 0..100.
TEST_F(PatchSetPage, OptionSlidersPassTruncatedValuesToTheSet) {
  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  // Sending the signal by hand gives the handler the exact fraction and bypasses the slider's text
  // field.
  emit ui()._numberPatchesTss->dataChanged(57.9f);
  EXPECT_EQ(model->requestedNumberOfPatches(), 57);
  // The set need not hold exactly the number asked for, so here it is enough that patches were
  // made.
  EXPECT_GT(chart().getNumberCorePatches(), 0);
  const struct {
    float slider;
    // The stored value is the slider's plus 50, truncated after the addition: -0.5 gives 49.5 and
    // then 49. Truncating first would turn -0.5 into 0 and store 50.
    int stored;
  } ratios[] = {{-50, 0}, {0, 50}, {50, 100}, {-0.5f, 49}};
  for (const auto& r : ratios) {
    emit ui()._darkLightRatioTss->dataChanged(r.slider);
    EXPECT_EQ(model->getDarkLightRatio(), r.stored) << r.slider;
  }
  emit ui()._inkLimitingTss->dataChanged(287.6f);
  EXPECT_EQ(model->getInkLimit(), 287);
  // 49 is the first whole value below the border of 50, so the patches made above must disappear.
  emit ui()._numberPatchesTss->dataChanged(49.0f);
  EXPECT_EQ(chart().getNumberCorePatches(), 0);
  // Put to 0, which the slider holds at its lowest position.
  EXPECT_EQ(ui()._numberPatchesTss->storedValue(), ui()._numberPatchesTss->lowerLimit());
}

// Typed entries that are no numbers, or outside the slider's limits, go
// back to the value shown; the set is not touched.
TEST_F(PatchSetPage, TypedEntriesOutsideTheLimitsOrNoNumbersRevert) {
  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  type(ui()._numberPatchesTss, QStringLiteral("300"));
  const int made = chart().getNumberCorePatches();
  ASSERT_GT(made, 200);
  const struct {
    TobrenStyleSliderWidget* slider;
    // Each text breaks one rule: 450 is above the CMYK top of 400, 101 above the L limit of 100,
    // -121 below the limit of -120, and "abc" and "x1" are no numbers.
    const char* text;
  } cases[] = {{ui()._numberPatchesTss, "abc"}, {ui()._numberPatchesTss, "9000"}, {ui()._numberPatchesTss, "-5"},
               {ui()._inkLimitingTss, "450"},   {ui()._inkLimitingTss, "x1"},     {ui()._LSlider, "101"},
               {ui()._ASlider, "-121"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The text is read before typing, because it is what the field has to return to.
    const QString shown = c.slider->lineEdit()->text();
    QSignalSpy changed(c.slider, &TobrenStyleSliderWidget::dataChanged);
    type(c.slider, QLatin1String(c.text));
    // No signal means that no handler ran, so neither the model nor the chart heard of the refused
    // entry.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(c.slider->lineEdit()->text(), shown);
    EXPECT_EQ(chart().getNumberCorePatches(), made);
  }
  // A valid entry after the refused ones shows that the field still works and has not simply
  // stopped reacting.
  type(ui()._inkLimitingTss, QStringLiteral("280"));
  EXPECT_EQ(model->getInkLimit(), 280);
}

// Saving proposes the workflow's folder and "My patch set.pxf" without a
// title; the load dialog's filters depend on the kind.
TEST_F(PatchSetPage, SaveProposesTheFolderAndNameAndLoadOffersTheKindsFiles) {
  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  type(ui()._numberPatchesTss, QStringLiteral("100"));
  // The proposed file name falls back to "My patch set.pxf" when this label is empty, so the title
  // is cleared first.
  ui()._patchSetLabel->clear();
  answer = file(QStringLiteral("Kept.pxf"));
  answerFilter = QStringLiteral("Patch set files (*.pxf)");
  dialogs.clear();
  view->onSaveButtonPressed(Step::PatchSet);
  ASSERT_EQ(dialogs.size(), 1);
  EXPECT_EQ(dialogs[0][2], WorkspaceUtilities::patchSetsPath(1) + QStringLiteral("My patch set.pxf"));
  EXPECT_TRUE(QFileInfo::exists(answer));
  // After a save the title is the file's name without folder and suffix.
  EXPECT_EQ(ui()._patchSetLabel->text(), QStringLiteral("Kept"));
  // A name typed bare is written with the kind's extension.
  answer = file(QStringLiteral("PS2033"));
  view->onSaveButtonPressed(Step::PatchSet);
  // The extension is added before writing, so no file may appear under the bare name itself.
  EXPECT_FALSE(QFileInfo::exists(answer));
  EXPECT_TRUE(QFileInfo::exists(answer + QStringLiteral(".pxf")));
  EXPECT_EQ(ui()._patchSetLabel->text(), QStringLiteral("PS2033"));
  view->onSaveButtonPressed(Step::TestChart);
  // The list has not been cleared since the first save. It holds the two dialogs from above, and
  // the press for the other step must not add a third.
  EXPECT_EQ(dialogs.size(), 2) << "only the patch-set step saves";

  const struct {
    int kind;
    const char* caption;
    const char* filter;
  } loads[] = {{9, "Select linearization patch set", "Patch sets (*.pxf );;CGATS files (*.txt);;Cxf files (*.cxf)"},
               {7, "Select patch set", "Patch sets (*.pxf )"},
               {8, "Select patch set", "Patch sets (*.pxf );;Cxf files (*.cxf)"},
               {6, "Select patch set", "Patch sets (*.pxf );;CGATS files (*.txt);;Cxf files (*.cxf)"}};
  // The chooser now returns an empty path, as a cancelled dialog would, so each case looks at what
  // is offered and loads nothing.
  answer.clear();
  for (const auto& l : loads) {
    SCOPED_TRACE(l.kind);
    // Just the workflow type is switched here, without starting a workflow, since caption and
    // filters depend on the kind.
    WorkflowModel::setWorkflowType(toWorkflowKind(l.kind), 1);
    dialogs.clear();
    view->onImportButtonPressed(Step::PatchSet);
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0][1], QLatin1String(l.caption));
    EXPECT_EQ(dialogs[0][3], QLatin1String(l.filter));
    EXPECT_EQ(dialogs[0][2], view->patchSetFolder());
  }
}

// The target folder does not exist, so writing fails. The title must still name the set as it was
// before, because it is to change only when a file was really written.
TEST_F(PatchSetPage, AFailedSaveSaysSoAndKeepsTheTitle) {
  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  type(ui()._numberPatchesTss, QStringLiteral("100"));
  const QString title = ui()._patchSetLabel->text();
  answer = file(QStringLiteral("Missing/Folder/Set.pxf"));
  answerFilter = QStringLiteral("Patch set files (*.pxf)");
  boxes.clear();
  view->onSaveButtonPressed(Step::PatchSet);
  EXPECT_EQ(boxes, QStringList{QStringLiteral("Error|Unable to save patch set file.")});
  EXPECT_EQ(ui()._patchSetLabel->text(), title);
}

// The export options of a custom CGATS save, answered by the test.
class CustomOptionsAnswer : public CGATSDialogRunner {
 public:
  // The object puts itself in place as the current runner for as long as it lives. Two of them
  // must not overlap, because the destructor of either one clears the place.
  CustomOptionsAnswer() { CGATSDialogRunner::setCurrent(this); }
  ~CustomOptionsAnswer() override { CGATSDialogRunner::setCurrent(nullptr); }
  // The dialog is not opened. The count tells that it was asked for, and the caller goes on with
  // the options as they stand in the dialog.
  int run(QDialog&) override {
    ++shown;
    return answer;
  }
  int shown = 0;
  int answer = QDialog::Rejected;
};

// The three pages that save their chart as CGATS, pressed Save on their own
// steps: cancelling the custom options writes nothing and tells nothing;
// a custom save that cannot be written still says so.
TEST_F(PatchSetPage, CancellingTheCustomCgatsOptionsOfASaveWritesAndTellsNothing) {
  auto* editor = frame->pages().patchSetEditorView.data();
  auto* charts = frame->pages().testChartView.data();
  ASSERT_TRUE(editor && charts);
  const struct {
    const char* page;
    int kind, step;
    std::function<QString()> title;
    const char* failure;
  } pages[] = {
      {"patch set", 6, 6, [&] { return ui()._patchSetLabel->text(); }, "Error|Unable to save patch set file."},
      {"patch set editor", 26, 58, [&] { return editor->form()._titleLabel->text(); },
       "Error|Unable to save patch set file."},
      {"test chart", 6, 7, [&] { return charts->form()._testChartLabel->text(); },
       "Error|Unable to save test chart: %1 could not be written as CGATS."},
  };
  // Declared outside the loop, so one runner serves all pages. Its count and answer are set again
  // for each of them.
  CustomOptionsAnswer options;
  for (const auto& p : pages) {
    SCOPED_TRACE(p.page);
    frame->startWorkflow(toWorkflowKind(p.kind), 1);
    // The two pages of kind 6 get a generated set to save. The editor is saved as its workflow
    // opens it.
    if (p.kind == 6) type(ui()._numberPatchesTss, QStringLiteral("100"));
    const QString title = p.title();
    // This filter is what selects the custom export and so brings up the options dialog.
    answerFilter = QStringLiteral("Custom CGATS(*.txt)");
    // The step is part of the name, so a file left by one page cannot be mistaken for the output
    // of another.
    answer = file(QStringLiteral("Cancelled %1.txt").arg(p.step));
    options.shown = 0;
    options.answer = QDialog::Rejected;
    boxes.clear();
    emit frame->sgSaveButtonPressed(toStep(p.step));
    // A count of exactly 1 also shows that no second page opened its options for the same press.
    EXPECT_EQ(options.shown, 1);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_FALSE(QFileInfo::exists(answer));
    EXPECT_EQ(p.title(), title);

    // Now the options are accepted but the folder is missing, so the save gets past the dialog and
    // fails on writing. The boxes are still empty from the cancelled run, hence the single box
    // expected below.
    answer = file(QStringLiteral("Missing/Folder/Set.txt"));
    options.answer = QDialog::Accepted;
    emit frame->sgSaveButtonPressed(toStep(p.step));
    EXPECT_EQ(options.shown, 2);
    // The chart's box says which file could not be written.
    QString failure = QLatin1String(p.failure);
    // Just the test chart's message has a place for the path. For the other two the replacement
    // finds nothing and leaves the text as it is.
    failure.replace(QLatin1String("%1"), QDir::toNativeSeparators(answer));
    EXPECT_EQ(boxes, QStringList{failure});
    EXPECT_EQ(p.title(), title);
  }
}

// CMYK with two extra inks: choosing the second ink applies the open first
// one; Cancel drops what was typed; the ink being edited ignores its button.
TEST_F(PatchSetPage, TheExtraInkEditorAppliesWhenSwitchingAndCancelDiscards) {
  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 3);
  frame->show();
  // The editor opens an ink by itself only while the page is visible, so the test waits for the
  // window before it looks.
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return view->isVisible(); }));
  EXPECT_FALSE(ui()._5Button->isHidden());
  EXPECT_FALSE(ui()._6Button->isHidden());
  EXPECT_TRUE(ui()._7Button->isHidden());
  // The form starts this button with "+". Once the ink exists, the button shows its number among
  // the extra inks instead.
  EXPECT_EQ(ui()._5Button->text(), QStringLiteral("1"));
  EXPECT_EQ(view->editedExtraInk(), 1) << "the visible editor opens ink 1 on refresh";

  ui()._plusNColorNameLineEdit->setText(QStringLiteral("Orange"));
  ui()._LSlider->setData(60);
  ui()._ASlider->setData(50);
  ui()._BSlider->setData(70);
  // Nothing has been confirmed up to here. Going to the second ink must by itself write the name
  // and the three sliders into the first.
  ui()._6Button->click();
  EXPECT_EQ(view->editedExtraInk(), 2);
  // As the user sees the block (a grab, saved where PATCHSET_PAGE_RENDER names).
  if (!qEnvironmentVariableIsEmpty("PATCHSET_PAGE_RENDER"))
    frame->grab().save(qEnvironmentVariable("PATCHSET_PAGE_RENDER"));
  EXPECT_EQ(model->getPlusNColor(1).getName(), QStringLiteral("Orange"));
  EXPECT_NEAR(model->getPlusNColor(1).lab.a(), 50, 1e-3);

  // The name is taken before anything is typed for this ink, to be compared with the model after
  // Cancel.
  const QString second = model->getPlusNColor(2).getName();
  ui()._plusNColorNameLineEdit->setText(QStringLiteral("Discarded"));
  ui()._6Button->click();
  EXPECT_EQ(view->editedExtraInk(), 2) << "a click on the ink being edited changes nothing";
  ui()._cancelButton->click();
  // 0 means that no extra ink is open, while the inks themselves count from 1.
  EXPECT_EQ(view->editedExtraInk(), 0);
  EXPECT_TRUE(ui()._plusNColorWidget->isHidden());
  EXPECT_EQ(model->getPlusNColor(2).getName(), second);
  EXPECT_TRUE(ui()._5Button->isEnabled());
}

// A profile the engine refuses changes nothing; choosing the prompt resets
// the chart and locks the generator and spot sections.
TEST_F(PatchSetPage, ARefusedSourceProfileChangesNothingAndThePromptResets) {
  frame->startWorkflow(WorkflowKind::PrinterProfileOptimization, 1);
  frame->show();
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return view->isVisible(); }));
  ASSERT_EQ(ui().cbSourceProfiles->count(), 1) << "none of the program's own profiles is installed";
  EXPECT_EQ(ui().cbSourceProfiles->itemText(0), QStringLiteral("No profiles found."));
  EXPECT_FALSE(ui().sourceProfileWidget->isHidden());
  const QString profile =
      patchsettest::cmykProfileWithCxf(file(QStringLiteral("Foreign.icc")), patchsettest::anchorCxf(60));
  ASSERT_FALSE(profile.isEmpty());
  // The title marks the chart: a reset or a load would replace it, so finding it unchanged shows
  // that the refusal came before any change.
  model->testChartInfo()->setTitle(QStringLiteral("Kept"));
  boxes.clear();
  EXPECT_FALSE(view->onOptimizeProfileDropped(profile));
  EXPECT_EQ(boxes.size(), 1) << "the engine's own warning";
  EXPECT_TRUE(model->getOptimizeProfile().isEmpty());
  EXPECT_EQ(chart().getTitle(), QStringLiteral("Kept"));

  // Both sections are enabled by hand, so that finding them disabled can be put down to choosing
  // the prompt.
  ui()._numberOfPatchesWidget->setEnabled(true);
  ui()._additionalPatchesWidget->setEnabled(true);
  // The slot is called with -1, which is no entry of the list, and the box must still end on entry
  // 0.
  QMetaObject::invokeMethod(view, "on_cbSourceProfiles_activated", Q_ARG(int, -1));
  EXPECT_FALSE(ui()._numberOfPatchesWidget->isEnabled());
  EXPECT_FALSE(ui()._additionalPatchesWidget->isEnabled());
  EXPECT_EQ(chart().getNumberCorePatches(), 0);
  EXPECT_EQ(ui().cbSourceProfiles->currentIndex(), 0);
}

// A dropped name with characters a URL encodes reaches the set whole.
TEST_F(PatchSetPage, ADropOnThePageLoadsEveryFileByItsLocalPath) {
  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  type(ui()._numberPatchesTss, QStringLiteral("100"));
  const int made = chart().getNumberCorePatches();
  // In a URL a percent sign starts an encoded character and a hash starts a fragment. If the path
  // were taken from the URL's text instead of its local form, the file would not be found.
  const QString saved = WorkspaceUtilities::patchSetsPath(1) + QStringLiteral("100% grey #2 Ü.pxf");
  ASSERT_TRUE(model->savePatchSet(saved, QStringLiteral("Patch set files (*.pxf)")));
  type(ui()._numberPatchesTss, QStringLiteral("200"));
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(saved)});
  QDropEvent drop(QPointF(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  boxes.clear();
  // QWidget declares event() as protected while QObject has it public, so the call goes through
  // the base class. The view gets the drop at once, with no real drag needed.
  static_cast<QObject*>(view)->event(&drop);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
  EXPECT_EQ(chart().getNumberCorePatches(), made);
}

// Shown over a workflow that holds measurements, the page warns once, after
// the show, while it is still shown; a second show within the guard time
// does not warn again.
TEST_F(PatchSetPage, MeasuredDataWarnOnceAfterTheShow) {
  int warnings = 0;
  // The runner counts in a local variable, so it has to be taken out again before the test
  // returns.
  ConfirmationMessage::setRunner([&warnings](ConfirmationMessage&) {
    ++warnings;
    return int(QMessageBox::Ok);
  });
  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  type(ui()._numberPatchesTss, QStringLiteral("100"));
  MeasurementModel* measurement = WorkFlow::getInstance()->measurementModel();
  ASSERT_NE(measurement, nullptr);
  ASSERT_NE(measurement->testChartInfo(), nullptr);
  QList<KvCT::Patch>& core = measurement->testChartInfo()->getPatches(KvCT::kPatchKindCore, WorkflowModel::session());
  ASSERT_FALSE(core.isEmpty());
  auto* reading = new KvCT::MeasuredColorValue(eIlluminationM2, &core[0]);
  // The flat spectrum of 36 equal values is just there to make the patch count as measured. No
  // colour is computed from it in this test.
  reading->addColorValue(new KvCT::SpectralColorValue(std::vector<double>(36, 0.5), eDeviceCalibrationStandard(0)));
  core[0].addMeasuredColor(reading);
  ASSERT_TRUE(measurement->testChartInfo()->hasMeasuredCorePatches(WorkflowModel::session()));
  // The page is hidden before the frame appears, so the first show that counts is the explicit one
  // below.
  view->hide();
  frame->show();
  // Left before the notice came, as a workflow opened goes on to its own
  // step: nothing is said over the other step, and the next show warns.
  view->show();
  ASSERT_TRUE(view->measuredDataWarningPending());
  view->hide();
  // Pending ends when the delayed notice has had its turn. The page is hidden by then, so the turn
  // passes without a warning.
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !view->measuredDataWarningPending(); }));
  EXPECT_EQ(warnings, 0) << "the notice came over another step";
  // The guard is set by a warning that was really shown. If the skipped one set it too, the next
  // show would stay silent and the user would never be told.
  EXPECT_FALSE(view->measuredDataWarningGuarded());
  view->show();
  EXPECT_TRUE(view->measuredDataWarningPending());
  EXPECT_EQ(warnings, 0) << "shown once the show is done";
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return warnings == 1; }));
  EXPECT_FALSE(view->measuredDataWarningPending());
  EXPECT_TRUE(view->measuredDataWarningGuarded());
  view->hide();
  view->show();
  // One pass through the events gives a wrongly queued notice the chance to appear before the
  // count is checked.
  QCoreApplication::processEvents();
  EXPECT_FALSE(view->measuredDataWarningPending());
  EXPECT_EQ(warnings, 1);
  ConfirmationMessage::setRunner({});
}

// The order of the marks is part of the check: step 6 is first cleared and then set. The test
// takes no readings, so steps 8, 10 and 11 stay unmarked while 6 and 7 are set.
TEST_F(PatchSetPage, StepMarksFollowTheSetAndItsMeasurements) {
  frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
  QSignalSpy marks(view, &PatchSetView::sgWorkflowStepSetGreen);
  view->updateWorkflowSteps();
  QList<QPair<int, bool>> got;
  // The spy keeps its arguments as QVariant, so the step is taken out by type and turned into its
  // number for comparison.
  for (const QList<QVariant>& m : marks) got << qMakePair(toNumber(m[0].value<Step>()), m[1].toBool());
  const QList<QPair<int, bool>> expected = {{6, false}, {6, true}, {7, true}, {8, false}, {10, false}, {11, false}};
  EXPECT_EQ(got, expected);
}

// Each option control that makes the patches anew, over a chart read in
// part that no file keeps, asks the one question in the words of a setting
// changed, not of a workflow left; Stay keeps the reading and the setting.
TEST_F(PatchSetPage, AnOptionOverReadingsAsksInTheWordsOfASetting) {
  registerMeasurementPages();
  struct Case {
    const char* name;
    // The form is passed as const, but its members are pointers, so a case can still operate the
    // widgets.
    std::function<void(const Ui::patchSetForm&)> change;
  };
  const std::vector<Case> cases = {
      {"number of patches", [](const Ui::patchSetForm& form) { emit form._numberPatchesTss->dataChanged(300); }},
      {"dark-light ratio", [](const Ui::patchSetForm& form) { emit form._darkLightRatioTss->dataChanged(20); }},
      {"ink limit", [](const Ui::patchSetForm& form) { emit form._inkLimitingTss->dataChanged(250); }},
      {"scramble", [](const Ui::patchSetForm& form) {
         // setChecked() does not send released(), which a real click would, so the signal is sent
         // by hand after the state has changed.
         form._scrambleCheckBox->setChecked(!form._scrambleCheckBox->isChecked());
         emit form._scrambleCheckBox->released();
       }},
      {"spot colours", [](const Ui::patchSetForm& form) { emit form._spotColorSlider->dataChanged(2); }},
      {"image colours", [](const Ui::patchSetForm& form) { emit form._imagesSlider->dataChanged(40); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts afresh with a new set of patches and one new reading, so that the question
    // cannot come from what the case before left behind.
    frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
    type(ui()._numberPatchesTss, QStringLiteral("100"));
    MeasurementModel* measurement = WorkFlow::getInstance()->measurementModel();
    ASSERT_NE(measurement, nullptr);
    // The chart's own list, which the readings go to.
    QList<KvCT::Patch>& core = measurement->testChartInfo()->getCorePatches();
    ASSERT_FALSE(core.isEmpty());
    auto* reading = new KvCT::MeasuredColorValue(eIlluminationM2, &core[0]);
    reading->addColorValue(new KvCT::SpectralColorValue(std::vector<double>(36, 0.5), eDeviceCalibrationStandard(0)));
    // Just the first patch is read, which makes the chart partly measured and so gives the page
    // something to lose.
    core[0].addMeasuredColor(reading);
    const int patches = chart().getNumberCorePatches();
    QStringList asked;
    // True stands for Stay. The asker writes to a list that lives for one round of the loop, so it
    // must be replaced before the round ends.
    MessagePresenter::setAsker([&](QWidget*, const QString&, const QString& text) {
      asked << text;
      return true;
    });

    c.change(ui());

    // Exactly one question is allowed, so a control that asks again further down its path fails
    // here.
    ASSERT_EQ(asked.size(), 1) << asked.join('|').toStdString();
    EXPECT_TRUE(asked[0].contains(QStringLiteral("its readings are lost when you change this setting.\nDo you want to "
                                                 "keep the measurement and the setting as it was?")))
        << asked[0].toStdString();
    EXPECT_TRUE(chart().hasAnyMeasuredColor(chart().getCorePatches())) << "Stay: the reading went";
    // The same count, together with the reading still in place, shows that the patches were not
    // made anew.
    EXPECT_EQ(chart().getNumberCorePatches(), patches);
    // The answer goes back to false, so the next case can start its workflow over the reading that
    // was just kept.
    MessagePresenter::setAsker([](QWidget*, const QString&, const QString&) { return false; });
  }
}

} // namespace patchsetviewtest
