// The averaging page: registration, the step machine's tests and checks, the
// files and the reference mark, average and save through the real CxF3
// writer and reader, and the hand-over to profiling.
#include "AverageFixture.h"

#include "AverageWorkflow.h"
#include "Binder.h"
#include "Extensions.h"
#include "Localize.h"
#include "ProfileConfiguration.h"
#include "ProfileWidget.h"
#include "ProfileWorkflow.h"
#include "WizardTracker.h"
#include "kvListBox.h"
#include "kvPopupMenu.h"
#include "kvPushButton.h"
#include "kvSmallButton.h"
#include "InstrumentFramework.h"

#include <QDateTime>
#include <QDomDocument>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QRegularExpression>
#include <QScrollBar>

using namespace averagetest;

namespace {

// The dialogs object is local, so whatever this read reports stays out of the fixture's
// readerDialogs. The grid starts out null and is returned as the importer left it, which is why
// callers assert it before they look at a patch.
kvChartMeasurementGridPtr readBack(const QString& file) {
  RecordingDialogs dialogs;
  kvChartMeasurementGridPtr grid;
  Utilities::ImportCxF3(file, -1, grid, dialogs);
  return grid;
}

}  // namespace

TEST_F(AverageTest, TheWorkflowHasItsNamesAndPage) {
  AverageWorkflow workflow;
  EXPECT_EQ(workflow.getName(), "Averaging");
  EXPECT_EQ(workflow.getNavigationTitle(), "Average");
  EXPECT_EQ(workflow.getStepNames(), QStringList({"Select", "Compare", "Average"}));
  EXPECT_EQ(workflow.getDocumentationName(), "Averaging");
  EXPECT_NE(dynamic_cast<AverageWidget*>(workflow.getWidget()), nullptr);
}

TEST_F(AverageTest, OpenedPageShowsItsStartingState) {
  auto page = makePage();
  EXPECT_EQ(page->getSubStepIndex(), 0);
  EXPECT_FALSE(page->canStepBack());
  EXPECT_TRUE(page->canStepBeginning());
  EXPECT_FALSE(page->canStepForward());
  EXPECT_FALSE(page->removeFile()->isEnabled());
  EXPECT_EQ(page->removeFile()->buttonType(), 1);
  EXPECT_FALSE(page->GoToProfiling()->isEnabled());
  EXPECT_EQ(page->GoToProfiling()->Caption(), "Go to Profiling...");
  EXPECT_EQ(page->AverageAndSave()->Caption(), "Average and Save...");
  EXPECT_EQ(page->removeFromCompareList()->Caption(), "Remove from list");
  ASSERT_EQ(page->DeltaEMethod()->ListCount(), 4);
  EXPECT_EQ(page->DeltaEMethod()->List(1), "Delta E CMC");
  EXPECT_EQ(page->DeltaEMethod()->ListIndex(), 3);
  EXPECT_EQ(page->ReferenceFileName()->text(), "Unknown");
  EXPECT_EQ(page->AverageDEValues()->text(), "0.00\n0.00\n0.00");
  EXPECT_EQ(page->MaxDEValues()->text(), "0.00\n0.00");
  EXPECT_EQ(page->stLAB()->text(), "L*\t\ta*\t\tb*");
  EXPECT_TRUE(page->ReferenceFileName()->font().bold());
  // isVisibleTo asks whether the canvas would show if the page itself were shown, so the check
  // does not depend on the page being on screen.
  EXPECT_FALSE(page->ScrollDisplayPatchCanvas()->isVisibleTo(page.get()));
}

TEST_F(AverageTest, FilesAreListedAndRejectedFilesAddNoRow) {
  auto page = makePage();
  const QString a = writeFile("Job 12.CXF", makeChart(12, [](int i) { return sampleLab(1, i); }));
  // The name has an ending the load filter accepts, so the file is turned down for its contents
  // and not for its name.
  const QString bad = QDir(folder).filePath("notes.cxf");
  QFile f(bad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a measurement file");
  f.close();
  auto unknown = makeChart(12, [](int i) { return sampleLab(2, i); }, "Chart A", "M2");
  const QString c = writeFile("Press A.cxf3", unknown);
  // The bad file stands between two good ones. Press A on row 1 shows both that loading went on
  // after the failure and that the failed file left no gap in the rows.
  load(*page, {a, bad, c});
  ASSERT_EQ(page->FilesToAverageList()->RowCount(), 2);
  EXPECT_EQ(page->FilesToAverageList()->CellText(0, 1), "Job 12");
  EXPECT_EQ(page->FilesToAverageList()->CellText(0, 2), "Chart A");
  EXPECT_EQ(page->FilesToAverageList()->CellText(0, 3), "M1");
  EXPECT_EQ(page->FilesToAverageList()->CellText(1, 1), "Press A");
  EXPECT_EQ(page->FilesToAverageList()->CellType(1, 0), kvListBox::TypeCheckBox);
  EXPECT_FALSE(page->FilesToAverageList()->CellCheck(1, 0));
  // One message for the one bad file; the two good files report nothing.
  EXPECT_EQ(readerDialogs.messages.size(), 1);
  EXPECT_TRUE(page->addFile()->isEnabled());
  ASSERT_EQ(openRequests.size(), 1);
  EXPECT_TRUE(openRequests[0].folder.endsWith("Verdanto/ProfileMeasurements"));
  EXPECT_TRUE(QFileInfo(openRequests[0].folder).isDir());
  EXPECT_EQ(openRequests[0].title, "Load CxF3");
  // The filter names the file type as the user knows it.
  EXPECT_EQ(openRequests[0].filter, "CxF3 (*.cxf *.cxf3 *.xml)");
  // Cancelling adds nothing.
  load(*page, {});
  EXPECT_EQ(page->FilesToAverageList()->RowCount(), 2);
}

// The files to average are where the user saved measurements last: on
// Verify's Measure step they go into "VerifyMeasurements".
TEST_F(AverageTest, TheLoadDialogOpensWhereTheNewestMeasurementFileIs) {
  auto page = makePage();
  const QDir documents(Extensions::getDocumentsFolder());
  // An ASSERT in here returns from the lambda alone, and the test goes on to its next expectation.
  // For that return to compile the lambda must stay void.
  const auto place = [&](const QString& folder, const QString& name, const QDateTime& when) {
    ASSERT_TRUE(QDir().mkpath(documents.filePath(folder)));
    QFile f(documents.filePath(folder + "/" + name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<cxf/>");
    ASSERT_TRUE(f.flush());  // a write at closing would set the time anew
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
  };
  const QDateTime now = QDateTime::currentDateTime();
  // Each row adds its file to those of the rows before, so their order matters. notes.txt is the
  // newest file when it comes, yet the folder stays. Then Chart M1 at 30 seconds ago beats First
  // Print at 60, and Second Print at the present time beats both.
  const struct {
    QString folder, file;
    QDateTime when;
    QString opened;
  } steps[] = {
      {QString(), QString(), QDateTime(), "ProfileMeasurements"},  // none yet
      {"VerifyMeasurements", "First Print.cxf", now.addSecs(-60), "VerifyMeasurements"},
      {"ProfileMeasurements", "notes.txt", now, "VerifyMeasurements"},  // not a measurement file
      {"ProfileMeasurements", "Chart M1.CXF", now.addSecs(-30), "ProfileMeasurements"},
      {"VerifyMeasurements", "Second Print.cxf3", now, "VerifyMeasurements"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.file.toStdString());
    if (!step.folder.isEmpty())
      place(step.folder, step.file, step.when);
    // An empty choice cancels the dialog, so no row is added, but the request is recorded with the
    // folder it opened on.
    load(*page, {});
    ASSERT_FALSE(openRequests.isEmpty());
    EXPECT_EQ(openRequests.last().folder, documents.filePath(step.opened));
  }
}

TEST_F(AverageTest, ReferenceMarkIsOnOneRowAtMost) {
  auto page = makePage();
  const QString a = writeFile("a.cxf", makeChart(4, [](int i) { return sampleLab(1, i); }));
  // The same file may be loaded more than once. Nothing is merged: three choices make three rows.
  load(*page, {a, a, a});
  kvListBox* list = page->FilesToAverageList();
  ASSERT_EQ(list->RowCount(), 3);
  // Three files are enough to compare, but without a reference mark the step forward stays closed.
  EXPECT_FALSE(page->canStepForward());
  tick(*page, 1);
  EXPECT_TRUE(page->canStepForward());
  tick(*page, 2);
  EXPECT_FALSE(list->CellCheck(1, 0));
  EXPECT_TRUE(list->CellCheck(2, 0));
  // A tick on the marked row takes its mark away. No other row inherits it, so the page is back
  // without a reference.
  tick(*page, 2);
  EXPECT_FALSE(list->CellCheck(2, 0));
  EXPECT_FALSE(page->canStepForward());
  // A click on the name only selects.
  EXPECT_FALSE(page->FilesToAverageList_CellClick(0, 1, 5, 5));
  // Each row holds its own chart.
  EXPECT_NE(AverageWidget::rowChart(list, 0), AverageWidget::rowChart(list, 1));
}

// The rows to go are not all adjacent, which brings out index shifts. Taking 0, 1, 3 upwards by
// their first numbers would remove f0, then f2, since f2 has moved to row 1 by then. The right
// result is f2 and f4.
TEST_F(AverageTest, RemovingSelectedRowsKeepsTheOthersInOrder) {
  auto page = makePage();
  QStringList files;
  for (int i = 0; i < 5; ++i)
    files << writeFile(QStringLiteral("f%1.cxf").arg(i), makeChart(4, [i](int p) { return sampleLab(i, p); }));
  load(*page, files);
  kvListBox* list = page->FilesToAverageList();
  tick(*page, 1);
  // The selection starts from no current row, so that the removal takes rows 0, 1 and 3 and not
  // one more.
  list->setListIndex(-1);
  for (int r : {0, 1, 3})
    list->selectionModel()->select(list->model()->index(r, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  EXPECT_TRUE(page->removeFile()->isEnabled());
  page->removeFile_Action();
  ASSERT_EQ(list->RowCount(), 2);
  EXPECT_EQ(list->CellText(0, 1), "f2");
  EXPECT_EQ(list->CellText(1, 1), "f4");
  // The reference mark was on f1, which is gone. The mark goes with its row and does not pass to
  // the row that moves up.
  EXPECT_FALSE(list->CellCheck(0, 0) || list->CellCheck(1, 0));
}

// The reference mark alone does not open the next step, because one file has nothing to be
// compared with.
TEST_F(AverageTest, SingleFileNeverLeavesSelect) {
  auto page = makePage();
  load(*page, {writeFile("a.cxf", makeChart(4, [](int i) { return sampleLab(1, i); }))});
  tick(*page, 0);
  EXPECT_FALSE(page->canStepForward());
}

TEST_F(AverageTest, MismatchedChartsOrConditionsAreCheckedLeavingSelect) {
  // Row 0 is the reference in each case, page is the sub-step the page ends on, and answer is what
  // the user replies to a question. The odd chart or condition stands once in the middle and once
  // at the end, so a check that looks at one neighbour or at the last row alone would fail. Where
  // both differ, the chart message stops the step before the question about conditions is asked.
  const struct {
    const char* name;
    QStringList formats, conditions;
    bool answer;
    int page;
    int messageCount, questionCount;
  } cases[] = {
      {"odd chart last", {"A", "A", "B"}, {"M1", "M1", "M1"}, true, 0, 1, 0},
      {"odd chart in the middle", {"A", "B", "A"}, {"M1", "M1", "M1"}, true, 0, 1, 0},
      {"both differ: chart message only", {"A", "B", "A"}, {"M1", "M2", "M1"}, true, 0, 1, 0},
      {"letter case is the same chart and condition", {"Chart", "CHART", "chart"}, {"m1", "M1", "M1"}, true, 1, 0, 0},
      {"condition differs, Continue", {"A", "A", "A"}, {"M1", "M2", "M1"}, true, 1, 0, 1},
      {"condition differs, Cancel", {"A", "A", "A"}, {"M1", "M1", "M2"}, false, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The two lists belong to the fixture and outlive each case's page. Without clearing, the
    // counts below would add up over the cases.
    messages.clear();
    questions.clear();
    continueAnswer = c.answer;
    auto page = makePage();
    QStringList files;
    for (int i = 0; i < 3; ++i)
      files << writeFile(QStringLiteral("m%1.cxf").arg(i),
                         makeChart(4, [i](int p) { return sampleLab(i, p); }, c.formats[i], c.conditions[i]));
    load(*page, files);
    tick(*page, 0);
    page->setSubStepIndex(1);
    EXPECT_EQ(page->getSubStepIndex(), c.page);
    EXPECT_EQ(messages.size(), c.messageCount);
    if (c.messageCount) {
      EXPECT_EQ(messages[0], "All test charts must be the same to continue.");
    }
    EXPECT_EQ(questions.size(), c.questionCount);
    if (c.questionCount) {
      EXPECT_EQ(questions[0], "Not all M conditions match your reference file\nIf you continue you may have unexpected "
                              "results. | Continue");
    }
    if (c.page == 1) {
      EXPECT_EQ(page->ReferenceFileName()->text(), "m0");
      // Three files less the reference leave two to compare, and the first of them is current at
      // once.
      EXPECT_EQ(page->CompareList()->ListCount(), 2);
      EXPECT_EQ(page->CompareList()->ListIndex(), 0);
      EXPECT_EQ(page->PatchesToDisplay.size(), 4);
    }
  }
}

TEST_F(AverageTest, UnknownConditionAmongNamedOnesAsks) {
  auto page = makePage();
  const QString a = writeFile("a.cxf", makeChart(4, [](int p) { return sampleLab(1, p); }));
  load(*page, {a, a});
  // Both rows come from one file and so agree in chart and condition. The question can then only
  // be due to this text, which means the check goes by column 3 of the list.
  page->FilesToAverageList()->setCellText(1, 3, "Unknown");
  tick(*page, 0);
  // With the answer Cancel the page must stay on Select, so the test covers both the question and
  // the refusal.
  continueAnswer = false;
  page->setSubStepIndex(1);
  EXPECT_EQ(questions.size(), 1);
  EXPECT_EQ(page->getSubStepIndex(), 0);
}

// The panels are 0 to 2, so 3 and -1 are the nearest values outside at either end. Both leave the
// index as it was.
TEST_F(AverageTest, StepIndexOutsideThePanelsIsIgnored) {
  auto page = makePage();
  page->setSubStepIndex(3);
  page->setSubStepIndex(-1);
  EXPECT_EQ(page->getSubStepIndex(), 0);
}

TEST_F(AverageTest, ThreeFilesAverageToTheirMeanAndReadBack) {
  auto page = makePage();
  const int n = 40;
  const QString a = writeFile("A.cxf", makeChart(n, [](int i) { return sampleLab(1, i); }));
  const QString b = writeFile("B.cxf", makeChart(n, [](int i) { return sampleLab(2, i); }));
  const QString c = writeFile("C.cxf", makeChart(n, [](int i) { return sampleLab(3, i); }));
  load(*page, {a, b, c});
  // The reference is the middle file, not the first, so the later checks would notice a page that
  // takes row 0 for granted.
  tick(*page, 1);
  page->setSubStepIndex(1);
  page->setSubStepIndex(2);
  ASSERT_EQ(page->getSubStepIndex(), 2);
  EXPECT_FALSE(page->canStepForward());
  kvListBox* save = page->FilesToSave();
  ASSERT_EQ(save->RowCount(), 3);
  // The save list takes over the reference mark: B was ticked on Select, and row 1 is the one
  // ticked here.
  EXPECT_TRUE(save->CellCheck(1, 0));
  EXPECT_FALSE(save->CellCheck(0, 0) || save->CellCheck(2, 0));
  EXPECT_TRUE(page->FilesToSave_CellClick(0, 0, 1, 1));
  EXPECT_FALSE(page->GoToProfiling()->isEnabled());

  // The name is given without an ending, and the page adds it. The file is therefore read back as
  // mean.cxf.
  nextSave = QDir(folder).filePath("mean");
  page->AverageAndSave_Action();
  ASSERT_EQ(saveRequests.size(), 1);
  // The name is built from the chart's own name, here Chart A, and not from the name of any input
  // file.
  EXPECT_EQ(saveRequests[0].suggestedName, "Averaged Chart A.cxf");
  EXPECT_TRUE(saveRequests[0].folder.endsWith("Verdanto/AverageMeasurements"));
  EXPECT_TRUE(QFileInfo(saveRequests[0].folder).isDir());
  EXPECT_EQ(saveRequests[0].title, "Save CxF3");
  EXPECT_TRUE(page->GoToProfiling()->isEnabled());
  const auto averaged = readBack(nextSave + ".cxf");
  ASSERT_TRUE(averaged);
  ASSERT_EQ(averaged->getPatchCount(), n);
  // Each channel must be the mean of all three files. C's row in the save list was neither ticked
  // nor clicked, and its values count all the same. The tight tolerance also shows that the CxF3
  // file keeps almost the full precision of a double.
  for (int i = 0; i < n; ++i) {
    const QVector<double> v = coords(averaged->getOriginalPatch(i)->getMeasuredValue());
    ASSERT_EQ(v.size(), 3);
    for (int ch = 0; ch < 3; ++ch)
      EXPECT_NEAR(v[ch], (sampleLab(1, i)[ch] + sampleLab(2, i)[ch] + sampleLab(3, i)[ch]) / 3, 1e-9) << i;
  }
  // Back on the Average panel Go to Profiling waits for a new save.
  page->setSubStepIndex(1);
  page->setSubStepIndex(2);
  EXPECT_FALSE(page->GoToProfiling()->isEnabled());
}

namespace {

// Each measurement object's location by its sample number, and the grid the
// file declares, as a file's reader sees them.
struct FileLayout {
  // The key is SampleID and the value is page, row and column joined by slashes, so that two
  // files' layouts can be compared as whole maps.
  QMap<QString, QString> locations;
  // These hold the attribute text as it stands in the file, and stay empty when no element
  // declares the grid.
  QString columns, rows, pages;
};

// The document is parsed without namespace handling, so a tag name keeps its prefix. With the name
// Object, both Object and cc:Object match, but MyObject does not, because the colon is part of the
// ending that is looked for.
bool named(const QDomElement& e, const QString& name) {
  return e.tagName() == name || e.tagName().endsWith(QLatin1Char(':') + name);
}

// Every element under the node, depth first.
void elementsUnder(const QDomNode& node, QVector<QDomElement>& out) {
  // A parent is appended before its children, which gives document order. The vector is only added
  // to, so a caller starts with an empty one.
  for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
    out.append(e);
    elementsUnder(e, out);
  }
}

// A file that cannot be opened or parsed gives an empty layout and no failure of its own. The test
// therefore asserts the 72 locations of its input before it compares anything with them.
FileLayout layoutOf(const QString& file) {
  FileLayout out;
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly))
    return out;
  QDomDocument document;
  if (!document.setContent(&f))
    return out;
  QVector<QDomElement> all;
  elementsUnder(document, all);
  for (const QDomElement& e : all) {
    // Only an element that carries the column count is taken, so other CustomAttributes elements
    // do not blank the values. If several carry it, the last one counts.
    if (named(e, QStringLiteral("CustomAttributes")) && e.hasAttribute(QStringLiteral("NumberPatchColumns"))) {
      out.columns = e.attribute(QStringLiteral("NumberPatchColumns"));
      out.rows = e.attribute(QStringLiteral("NumberPatchRows"));
      out.pages = e.attribute(QStringLiteral("NumberPatchPages"));
    }
    if (!named(e, QStringLiteral("Object")) || !e.attribute(QStringLiteral("ObjectType")).endsWith("_Measurement"))
      continue;
    QVector<QDomElement> inner;
    elementsUnder(e, inner);
    // The tags may sit at any depth below the object, so they are first gathered by name and the
    // four wanted ones picked afterwards.
    QMap<QString, QString> tags;
    for (const QDomElement& tag : inner)
      if (named(tag, QStringLiteral("Tag")))
        tags.insert(tag.attribute(QStringLiteral("Name")), tag.attribute(QStringLiteral("Value")));
    // Page 1, row 2, column 5 becomes 1/2/5. A repeated SampleID would overwrite its earlier
    // entry, so a map of 72 entries also proves 72 different numbers.
    out.locations.insert(tags.value(QStringLiteral("SampleID")), tags.value(QStringLiteral("Page")) + "/" +
                                                                     tags.value(QStringLiteral("Row")) + "/" +
                                                                     tags.value(QStringLiteral("Column")));
  }
  return out;
}

}  // namespace

// Files of a chart laid out in strips of 3 rows of 24, a layout the chart
// generator would not give 72 patches, average into a file of that layout:
// the grid it declares and every patch's location are the inputs'.
TEST_F(AverageTest, TheAverageKeepsTheChartsOwnLayout) {
  auto page = makePage();
  // The last argument is the row length: 72 patches at 24 to a row make the 3 rows. The empty
  // braces before it mean that no patch is blank.
  const auto strips = [](int seed) {
    return makeChart(72, [seed](int i) { return sampleLab(seed, i); }, "Chart A", "M1", {}, 24);
  };
  const QString a = writeFile("A.cxf", strips(1));
  const QString b = writeFile("B.cxf", strips(2));
  const FileLayout input = layoutOf(a);
  ASSERT_EQ(input.locations.size(), 72);
  // The inputs are checked before the page sees them. If the writer had laid them out otherwise,
  // agreement between input and output would prove nothing about strips.
  ASSERT_EQ(QStringList({input.rows, input.columns}), QStringList({"3", "24"}));
  ASSERT_EQ(layoutOf(b).locations, input.locations);
  load(*page, {a, b});
  tick(*page, 0);
  page->setSubStepIndex(1);
  ASSERT_NE(page->ReferenceGrid, nullptr);
  // The layout is checked halfway as well, so a failure shows whether it was lost in reading or in
  // saving.
  EXPECT_EQ(page->ReferenceGrid->getNumberPatchRows(), 3);
  EXPECT_EQ(page->ReferenceGrid->getNumberPatchColumns(), 24);
  page->setSubStepIndex(2);
  nextSave = QDir(folder).filePath("strips");
  page->AverageAndSave_Action();
  const FileLayout output = layoutOf(nextSave + ".cxf");
  EXPECT_EQ(QStringList({output.pages, output.rows, output.columns}), QStringList({input.pages, "3", "24"}));
  EXPECT_EQ(output.locations, input.locations);
}

TEST_F(AverageTest, SavedNameGetsTheCxfEnding) {
  // Only .cxf counts as the ending, in either letter case. The name three.cxf3 does not end in it
  // and so gets .cxf added, although .cxf3 files can be loaded.
  const struct {
    const char* chosen;
    const char* written;
  } cases[] = {{"plain", "plain.cxf"}, {"upper.CXF", "upper.CXF"}, {"three.cxf3", "three.cxf3.cxf"}};
  auto page = makePage();
  const QString a = writeFile("A.cxf", makeChart(4, [](int i) { return sampleLab(1, i); }));
  load(*page, {a, a});
  tick(*page, 0);
  page->setSubStepIndex(1);
  page->setSubStepIndex(2);
  // The three saves follow each other on the Average panel, so one average can be saved under
  // several names without stepping back.
  for (const auto& c : cases) {
    nextSave = QDir(folder).filePath(c.chosen);
    page->AverageAndSave_Action();
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(c.written))) << c.chosen;
  }
  // Cancelling writes nothing and changes nothing.
  nextSave.clear();
  // The saves above have enabled the button. It is turned off by hand, so that a cancelled save
  // which enabled it would be noticed.
  page->GoToProfiling()->setEnabled(false);
  page->AverageAndSave_Action();
  EXPECT_FALSE(page->GoToProfiling()->isEnabled());
}

TEST_F(AverageTest, AnExistingFileReachedByTheEndingIsReplacedOnlyFromItsOwnDialog) {
  // The dialog confirms replacing only the name chosen in it: a name whose
  // ending leads to an existing file brings the dialog back on that file.
  const struct {
    // The answers go to the dialogs in turn. The choice kept leads to kept.cxf, which exists, so a
    // second dialog comes up; there a cancel or another name leaves the old file alone. Choosing
    // kept.cxf in full is already confirmed by the first dialog, and fresh leads to no existing
    // file, so one dialog is enough for each. The names other and fresh are used in one case only,
    // since a file left by an earlier case would bring up one more dialog.
    QStringList answers;  // in the folder; "" cancels
    int dialogs;
    bool replaced;
  } cases[] = {{{"kept", ""}, 2, false},
               {{"kept", "kept.cxf"}, 2, true},
               {{"kept", "other"}, 2, false},
               {{"kept.cxf"}, 1, true},
               {{"fresh"}, 1, false}};
  auto page = makePage();
  const QString a = writeFile("A.cxf", makeChart(4, [](int i) { return sampleLab(1, i); }));
  load(*page, {a, a});
  tick(*page, 0);
  page->setSubStepIndex(1);
  page->setSubStepIndex(2);
  const QString kept = QDir(folder).filePath("kept.cxf");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers.join('|').toStdString());
    // Each case starts with known contents in kept.cxf, because a case that replaces it leaves a
    // measurement file behind for the next.
    QFile::remove(kept);
    QFile old(kept);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();
    saveRequests.clear();
    saveAnswers.clear();
    for (const QString& answer : c.answers)
      saveAnswers << (answer.isEmpty() ? QString() : QDir(folder).filePath(answer));
    page->AverageAndSave_Action();
    ASSERT_EQ(saveRequests.size(), c.dialogs);
    if (c.dialogs == 2) {
      EXPECT_EQ(saveRequests[1].suggestedName, "kept.cxf");
      EXPECT_EQ(QDir(saveRequests[1].folder), QDir(folder));
      EXPECT_EQ(saveRequests[1].title, saveRequests[0].title);
    }
    QFile check(kept);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    // Replaced means that the old text is gone. The names saved beside it are read back after the
    // loop.
    EXPECT_EQ(check.readAll() != QByteArray("old contents"), c.replaced);
  }
  EXPECT_TRUE(readBack(QDir(folder).filePath("other.cxf")));
  EXPECT_TRUE(readBack(QDir(folder).filePath("fresh.cxf")));
}

TEST_F(AverageTest, UnwritableTargetShowsAMessageAndKeepsTheOldFile) {
  auto page = makePage();
  const QString a = writeFile("A.cxf", makeChart(4, [](int i) { return sampleLab(1, i); }));
  load(*page, {a, a});
  tick(*page, 0);
  page->setSubStepIndex(1);
  page->setSubStepIndex(2);
  const QString locked = QDir(folder).filePath("locked");
  QDir().mkpath(locked);
  const QString target = QDir(locked).filePath("old.cxf");
  QFile old(target);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old contents");
  old.close();
  // Only the folder loses its write permission; the file in it keeps its own. The save is still
  // expected to fail, so it has to need a new entry in the folder and must not write straight into
  // the old file.
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
  // Permissions do not stop root: there the save goes onto a folder of that
  // name, which no write can replace either.
  const bool byPermissions = !QFileInfo(locked).isWritable();
  const QString blocked = QDir(folder).filePath("taken.cxf");
  // The folder inside keeps taken.cxf from being empty, since an empty folder could be removed to
  // make room for the file.
  QDir().mkpath(blocked + "/inside");
  nextSave = byPermissions ? target : blocked;
  page->AverageAndSave_Action();
  // The permission comes back before the first ASSERT. A failed ASSERT leaves the test at once,
  // and a folder still locked then could not be emptied when the test's files are cleared away.
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  ASSERT_EQ(messages.size(), 1);
  // The file and the system's reason follow.
  EXPECT_TRUE(messages[0].startsWith(Localize::klCannotWriteToDirectory() + "\n\ncannot write " + nextSave))
      << messages[0].toStdString();
  // Between the two known parts stand two line breaks and the 13 characters of "cannot write ", 15
  // in all. A length above 17 more than the parts leaves at least three characters after the file
  // name for the system's reason.
  EXPECT_GT(messages[0].size(), Localize::klCannotWriteToDirectory().size() + nextSave.size() + 17)
      << messages[0].toStdString();
  EXPECT_FALSE(page->GoToProfiling()->isEnabled());
  QFile check(target);
  ASSERT_TRUE(check.open(QIODevice::ReadOnly));
  EXPECT_EQ(check.readAll(), QByteArray("old contents"));
  EXPECT_TRUE(QFileInfo(blocked + "/inside").isDir());
}

TEST_F(AverageTest, ShorterFileAfterAnEarlierAverageLeavesNoStaleValues) {
  auto page = makePage();
  const QString a = writeFile("A.cxf", makeChart(20, [](int i) { return sampleLab(1, i); }));
  const QString b = writeFile("B.cxf", makeChart(20, [](int i) { return sampleLab(2, i); }));
  const QString c = writeFile("C.cxf", makeChart(10, [](int i) { return sampleLab(3, i); }));
  load(*page, {a, b, c});
  tick(*page, 0);
  page->setSubStepIndex(1);
  page->setSubStepIndex(2);
  nextSave = QDir(folder).filePath("first.cxf");
  page->AverageAndSave_Action();
  // Back to Compare, B leaves, and the average is saved again.
  page->setSubStepIndex(1);
  // The removal acts on the current entry, which is the first. The ASSERT makes sure that this is
  // B, as the expected values below are worked out without it.
  ASSERT_EQ(page->CompareList()->List(0), "B");
  page->removeFromCompareList_Action();
  page->setSubStepIndex(2);
  nextSave = QDir(folder).filePath("second.cxf");
  page->AverageAndSave_Action();
  const auto averaged = readBack(nextSave);
  ASSERT_TRUE(averaged);
  for (int i = 0; i < 20; ++i) {
    const double L = coords(averaged->getOriginalPatch(i)->getMeasuredValue()).value(0);
    // C has values for patches 0 to 9 only. Up to there the mean is that of A and C; from patch 10
    // on A stands alone. If anything of the first average were left in the chart, B's values would
    // show up here.
    const double expected = i < 10 ? (sampleLab(1, i)[0] + sampleLab(3, i)[0]) / 2 : sampleLab(1, i)[0];
    EXPECT_NEAR(L, expected, 1e-9) << i;
  }
}

TEST_F(AverageTest, BackFromAverageComparesWithTheReferenceFile) {
  auto page = makePage();
  const QString a = writeFile("A.cxf", makeChart(30, [](int i) { return sampleLab(1, i); }));
  const QString b = writeFile("B.cxf", makeChart(30, [](int i) { return sampleLab(2, i); }));
  const QString c = writeFile("C.cxf", makeChart(30, [](int i) { return sampleLab(3, i); }));
  load(*page, {a, b, c});
  tick(*page, 0);
  page->setSubStepIndex(1);
  const QString before = page->AverageDEValues()->text();
  const double meanBefore = page->lastSummary.meanAll;
  // Equal figures before and after would mean little if both were zero, so the test first makes
  // sure that the files differ.
  ASSERT_GT(meanBefore, 0);
  page->setSubStepIndex(2);
  nextSave = QDir(folder).filePath("avg.cxf");
  page->AverageAndSave_Action();
  page->setSubStepIndex(1);
  // By now the reference chart also carries the passes of the average. The same text shows that
  // the comparison still uses the reference file's own values and not the mean.
  EXPECT_EQ(page->AverageDEValues()->text(), before);
  EXPECT_DOUBLE_EQ(page->lastSummary.meanAll, meanBefore);
  // Back to Compare keeps the passes; a return to Select cuts them to one.
  EXPECT_EQ(page->ReferenceGrid->getOriginalPatch(0)->getAveragingCount(), 3);
  page->setSubStepIndex(0);
  EXPECT_EQ(page->ReferenceGrid->getOriginalPatch(0)->getAveragingCount(), 1);
  EXPECT_EQ(page->ReferenceGrid->getAveragingIndex(), 0);
}

TEST_F(AverageTest, RemovingFromTheComparisonRemovesTheFile) {
  auto page = makePage();
  const QString a = writeFile("A.cxf", makeChart(8, [](int i) { return sampleLab(1, i); }));
  const QString b = writeFile("B.cxf", makeChart(8, [](int i) { return sampleLab(2, i); }));
  const QString c = writeFile("C.cxf", makeChart(8, [](int i) { return sampleLab(3, i); }));
  load(*page, {a, b, c});
  tick(*page, 0);
  page->setSubStepIndex(1);
  page->removeFromCompareList_Action();
  // B, the current entry, is gone and C moves up to index 0 and becomes current. The file list
  // drops the same file, leaving A and C.
  ASSERT_EQ(page->CompareList()->ListCount(), 1);
  EXPECT_EQ(page->CompareList()->List(0), "C");
  EXPECT_EQ(page->CompareList()->ListIndex(), 0);
  ASSERT_EQ(page->FilesToAverageList()->RowCount(), 2);
  EXPECT_EQ(page->FilesToAverageList()->CellText(1, 1), "C");
  // C is now the only entry left to compare, so it stays and the user gets a message instead.
  page->removeFromCompareList_Action();
  EXPECT_EQ(messages, QStringList{"You must have at least one data set to compare"});
  EXPECT_EQ(page->CompareList()->ListCount(), 1);
}

TEST_F(AverageTest, StatisticsLabelsFollowTheMethod) {
  auto page = makePage();
  // With A at a constant colour and B differing in b* alone, the ΔE 76 of each patch is simply B's
  // b*: 1, 2, 3, 4 and 5.
  const QString a = writeFile("A.cxf", makeChart(5, [](int) { return Lab{50, 0, 0}; }));
  const QString b = writeFile("B.cxf", makeChart(5, [](int i) { return Lab{50, 0, 1.0 + i}; }));
  load(*page, {a, b});
  tick(*page, 0);
  page->setSubStepIndex(1);
  page->DeltaEMethod()->setListIndex(0);
  // ΔE 76 of 1..5: five patches, so no highest-10 % group. Two decimals in
  // each figure, whole numbers too, so the column reads one way.
  EXPECT_EQ(page->AverageDEValues()->text(), "3.00\n3.00\nNA");
  // The squared distances from the mean of 3 are 4, 1, 0, 1 and 4, together 10. Divided by all
  // five patches that is 2, with the root 1.41. Dividing by four would give 1.58, so the deviation
  // is that of the whole population.
  EXPECT_EQ(page->StandardDeviationValues()->text(), "1.41\n1.41\nNA");
  EXPECT_EQ(page->MaxDEValues()->text(), "5.00\n5.00");
  // Choosing a method is enough to work out the figures anew; no other call comes between the
  // choice and the check.
  page->DeltaEMethod()->setListIndex(3);
  EXPECT_NE(page->AverageDEValues()->text(), "3.00\n3.00\nNA");
}

// Small deviations keep their leading zero and both decimals: "0.10" above
// "0.05", never ".1" above ".05".
TEST_F(AverageTest, SmallStatisticsKeepTwoDecimals) {
  auto page = makePage();
  // ΔE 76 of 0.1 for each of 20 patches but two of 0.2: the highest 10 %
  // are the two, every deviation below 1.
  const auto b = [](int i) { return Lab{50, 0, i < 2 ? 0.2 : 0.1}; };
  load(*page, {writeFile("A.cxf", makeChart(20, [](int) { return Lab{50, 0, 0}; })),
               writeFile("B.cxf", makeChart(20, b))});
  tick(*page, 0);
  page->setSubStepIndex(1);
  page->DeltaEMethod()->setListIndex(0);
  const QStringList means = page->AverageDEValues()->text().split('\n');
  const QStringList deviations = page->StandardDeviationValues()->text().split('\n');
  ASSERT_EQ(means.size(), 3);
  ASSERT_EQ(deviations.size(), 3);
  // The pattern wants a digit before the point and exactly two after it, over the whole string. So
  // 0.10 passes, while .10, 0.1 and NA fail, which also shows that with 20 patches each group has
  // its figure.
  for (const QStringList& column : {means, deviations, page->MaxDEValues()->text().split('\n')})
    for (const QString& figure : column)
      EXPECT_TRUE(QRegularExpression(QStringLiteral("\\A-?\\d+\\.\\d\\d\\z")).match(figure).hasMatch())
          << figure.toStdString();
  // The highest group holds just the two patches of 0.2, so its mean is 0.20. The mean over all 20
  // would be 0.11.
  EXPECT_EQ(means[2], "0.20");
}

TEST_F(AverageTest, HandOverGivesProfilingACopyOfTheAverage) {
  // The profiling page's chart selection asks the instrument framework.
  vdt::test::useBuiltInstrumentFramework();
  WizardTracker panel;
  // The order of adding sets the indexes: averaging gets 0 and profiling 1, the number expected in
  // chosen below. The page under test comes from makePage and is not the one that belongs to this
  // panel.
  panel.addWorkflowWidget(std::make_shared<AverageWorkflow>());
  auto profiling = std::make_shared<ProfileWorkflow>();
  panel.addWorkflowWidget(profiling);
  auto* profilePage = dynamic_cast<ProfileWidget*>(profiling->getPageWidget());
  ASSERT_NE(profilePage, nullptr);
  profilePage->Event_Open();
  qint64 chosen = -1;
  // Both hooks are static members and capture locals of this test by reference, so they may be
  // called only while those locals live.
  AverageWidget::workflowPanel = [&panel] { return &panel; };
  AverageWidget::selectWorkflow = [&chosen](qint64 index) { chosen = index; };

  auto page = makePage();
  // The braces name the blank patch. Both files leave out patch 4, so 12 places give the 11
  // patches handed over.
  const QString a = writeFile("A.cxf", makeChart(12, [](int i) { return sampleLab(1, i); }, "Chart A", "M1", {4}));
  const QString b = writeFile("B.cxf", makeChart(12, [](int i) { return sampleLab(2, i); }, "Chart A", "M1", {4}));
  load(*page, {a, b});
  tick(*page, 0);
  page->setSubStepIndex(1);
  page->setSubStepIndex(2);
  nextSave = QDir(folder).filePath("avg.cxf");
  page->AverageAndSave_Action();
  page->GoToProfiling_Action();
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(profilePage->subStepPanel()->Value(), 2);
  const QVector<kvMeasuredPatchPtr> handed = profilePage->ProfConfigure()->getMeasurementData();
  ASSERT_EQ(handed.size(), 11);
  // A return to Select cuts the reference chart to its own values; the
  // profile still builds from the average.
  page->setSubStepIndex(0);
  for (int pos = 0; pos < handed.size(); ++pos) {
    const kvMeasuredPatchPtr& p = handed[pos];
    // Positions 0 to 3 are the patches of the same number, and from there on each lies one
    // further: position 4 is patch 5 and position 10 is patch 11.
    const int i = pos < 4 ? pos : pos + 1;  // patch 4 is blank
    const QVector<double> v = coords(p->getAveragedColour());
    ASSERT_EQ(v.size(), 3);
    EXPECT_NEAR(v[0], (sampleLab(1, i)[0] + sampleLab(2, i)[0]) / 2, 1e-9) << i;
    EXPECT_NEAR(v[2], (sampleLab(1, i)[2] + sampleLab(2, i)[2]) / 2, 1e-9) << i;
  }
}

TEST_F(AverageTest, ComparisonWithoutPatchesShowsNoStatistics) {
  auto page = makePage();
  // The charts go straight into the list without files, so that one of them can have no patches at
  // all. Both have the same chart name and condition, so the step to Compare opens without a
  // message or question.
  page->addChartRow("A", makeChart(6, [](int i) { return sampleLab(1, i); }));
  page->addChartRow("Empty", makeChart(0, [](int i) { return sampleLab(2, i); }));
  tick(*page, 0);
  page->setSubStepIndex(1);
  ASSERT_EQ(page->getSubStepIndex(), 1);
  EXPECT_TRUE(page->PatchesToDisplay.isEmpty());
  EXPECT_EQ(page->AverageDEValues()->text(), "NA\nNA\nNA");
  EXPECT_EQ(page->MaxDEValues()->text(), "NA\nNA");
  EXPECT_FALSE(page->ScrollDisplayPatchCanvas()->isVisibleTo(page.get()));
  // With no patch drawn, a mouse move finds nothing under the pointer, and the patch to show stays
  // at -1, for none.
  page->DisplayPatchesCanvas_MouseMove(0, 0);
  EXPECT_EQ(page->PatchIDToShow, -1);
}
