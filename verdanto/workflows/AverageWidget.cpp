/*
 * Drives the averaging page through three panels: choosing files, comparing them with a reference,
 * and saving their average. The rows of the first list carry the charts as tags, and entering a
 * later panel rebuilds that panel's list from them. ReferenceGrid is set on entering the compare
 * panel and used again by the save step. A change of compared file or method refills or re-ranks
 * PatchesToDisplay, which the painting and pointer handlers read by index. Open fills the controls
 * after construction, and a saved average stays in averagedCopy_ for the profiling page.
 */
#include "AverageWidget.h"

#include "AppFileTypes.h"
#include "AveragePatchCanvas.h"
#include "CxF3.h"
#include "Errors.h"
#include "Extensions.h"
#include "GlobalAccess.h"
#include "Localize.h"
#include "NavigationBar.h"
#include "NavigationNotifier.h"
#include "ProfileConfiguration.h"
#include "ProfileWidget.h"
#include "WizardTracker.h"
#include "WorkFlowTracker.h"
#include "kvLabel.h"
#include "kvListBox.h"
#include "kvPopupMenu.h"
#include "kvPushButton.h"
#include "kvSmallButton.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QTextOption>

#include <cmath>

namespace {

constexpr int kAveragePanelCount = 3;
// Cell size, columns and visible rows together give the patch canvas its size in CreateControls:
// 33 * 10 = 330 wide and 45 * 10 = 450 high. A change to one of them needs a matching change to
// that geometry.
constexpr int kAverageCell = 10;
constexpr int kAverageColumns = 33;
constexpr int kAverageVisibleRows = 45;
// Two decimals in every figure, the statistics' too, so that a column reads
// one way ("0.10" beside "0.05", never ".1" beside ".05").
const QString kAverageDetailPattern = QStringLiteral("-0.00");

// The four titles are joined by tabs, one for each of the four columns set up below. Their order
// is the order in which addChartRow fills a row.
QString averageFileHeadings() {
  return QStringList{Localize::klReferenceAbbr(), Localize::klMeasurementFileName(), Localize::klTestChart(),
                     Localize::klMConditionAbbr()}
      .join(QLatin1Char('\t'));
}

// The settings both file lists share.
void setUpAverageFileList(kvListBox* list, const QString& widths) {
  list->setColumnCount(4);
  list->setHeading(averageFileHeadings());
  list->setHasHeading(true);
  list->setColumnWidths(widths);
  list->setDefaultRowHeight(20);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QLabel* averageLabel(QWidget* parent, const QString& text, const QRect& place, Qt::Alignment align = Qt::AlignLeft,
                     bool multiLine = false) {
  QLabel* label = kvLabel::white(text, parent, place);
  label->setAlignment(align | Qt::AlignTop);
  label->setWordWrap(multiLine);
  return label;
}

// A page's index in the panel is its place in the order of these calls. The step code relies on 0
// being the selection, 1 the comparison and 2 the averaging.
QWidget* averagePanelPage(RefreshingPanel* panel) {
  auto* page = new QWidget(panel);
  panel->addWidget(page);
  return page;
}

// An undefined figure shows the "not available" text, because the 0 that Summary holds in that
// case would read as a perfect result.
QString averageStatisticsLine(double value, bool defined) {
  return defined ? Extensions::FormatNumber(value, kAverageDetailPattern) : Localize::klNA();
}

// A missing colour, or one with fewer coordinates than asked for, gives an empty text, so callers
// can loop over three indices without testing first.
QString averageDetail(const KvColorRefPtr& colour, int index) {
  const QVector<double> v = colour ? colour->getCoordinates() : QVector<double>();
  return index < v.size() ? Extensions::FormatNumber(v.at(index), kAverageDetailPattern) : QString();
}

// The two triangles share the diagonal from top right to bottom left. The far edges are left +
// width and top + height, since QRect::right() is one less: a cell at 20 with width 10 ends at 30
// here, where right() gives 29 and would leave a gap between neighbours.
void fillAverageTriangles(QPainter& g, const QRect& r, const QColor& upperLeft, const QColor& lowerRight) {
  QPainterPath first;
  first.moveTo(r.left(), r.top());
  first.lineTo(r.left() + r.width(), r.top());
  first.lineTo(r.left(), r.top() + r.height());
  first.closeSubpath();
  g.fillPath(first, upperLeft);
  QPainterPath second;
  second.moveTo(r.left() + r.width(), r.top());
  second.lineTo(r.left(), r.top() + r.height());
  second.lineTo(r.left() + r.width(), r.top() + r.height());
  second.closeSubpath();
  g.fillPath(second, lowerRight);
}

// The heading of the three value columns: its tabs stop every 28 points, so
// "L*", "a*" and "b*" (two tabs apart) stand over the columns 56 points apart.
class AverageColumnHeading : public kvLabel {
 public:
  using kvLabel::kvLabel;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter g(this);
    // The colour comes from the palette, which CreateControls copies from a white label, and
    // follows the enabled state because painting the text here bypasses what QLabel does for it.
    g.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    g.setFont(font());
    QTextOption option(alignment());
    option.setTabStopDistance(28);
    option.setWrapMode(QTextOption::NoWrap);
    g.drawText(QRectF(rect()), text(), option);
  }
};


}  // namespace

// The dialogs and the links to the main window are replaceable functions, and the code that calls
// them tests for an empty one first. Here an empty list means the user cancelled, and
// addFile_Action then stops.
std::function<QStringList(const AverageWidget::OpenRequest&)> AverageWidget::chooseFilesToOpen =
    [](const AverageWidget::OpenRequest& r) {
      return QFileDialog::getOpenFileNames(nullptr, r.title, r.folder, r.filter);
    };
// An empty name means the user cancelled, which ends AverageAndSave_Action without writing.
std::function<QString(const AverageWidget::SaveRequest&)> AverageWidget::chooseSaveFile =
    [](const AverageWidget::SaveRequest& r) {
      return QFileDialog::getSaveFileName(nullptr, r.title, QDir(r.folder).filePath(r.suggestedName), r.filter);
    };
std::function<void(const QString&)> AverageWidget::showMessage = [](const QString& message) {
  QMessageBox::information(nullptr, QString(), message);
};
// True comes back only for the added button. Cancel, Escape or closing the box leaves another
// clicked button or none, and so counts as a refusal. The added button is the default, so Enter
// continues.
std::function<bool(const QString&, const QString&)> AverageWidget::askToContinue = [](const QString& message,
                                                                                       const QString& caption) {
  QMessageBox box(QMessageBox::Warning, QString(), message, QMessageBox::Cancel);
  QPushButton* action = box.addButton(caption, QMessageBox::AcceptRole);
  box.setDefaultButton(action);
  box.exec();
  return box.clickedButton() == action;
};
// While this is null, addFiles uses Qt dialogs of its own. Only the pointer is kept, so an object
// set here must outlive the imports that use it.
Utilities::CxF3ImportDialogs* AverageWidget::importDialogs = nullptr;
// The main window's workflow panel lies beside its open navigation bar.
std::function<WizardTracker*()> AverageWidget::workflowPanel = []() -> WizardTracker* {
  // The search starts at the bar's top-level window and goes through its descendants. Without a
  // bar the result is null, which GoToProfiling_Action takes as a reason to stop.
  NavigationBar* bar = NavigationBar::sharedBar;
  return bar && bar->window() ? bar->window()->findChild<WizardTracker*>() : nullptr;
};
std::function<void(qint64)> AverageWidget::selectWorkflow = [](qint64 index) {
  if (NavigationBar::sharedBar)
    NavigationBar::sharedBar->setCurrentWorkflow(index);
};

// Construction only builds and connects the controls. Captions of buttons, the method list and the
// bold fonts come with Open.
AverageWidget::AverageWidget(QWidget* parent) : kvContainerControl(parent) {
  resize(650, 597);
  setFocusPolicy(Qt::NoFocus);
  CreateControls();
}

AverageWidget::~AverageWidget() = default;

QString AverageWidget::kLAB(const QString& language) {
  return Localize::lookup(QStringLiteral("AverageWidget.kLAB"), QStringLiteral("L*\t\ta*\t\tb*"), language);
}

// An index outside 0 to 2 gives null rather than reading past the array.
QLabel* AverageWidget::IndividualPatchDetails_Ref(int index) const {
  return index >= 0 && index < 3 ? individualPatchDetails_Ref_[index] : nullptr;
}

QLabel* AverageWidget::IndividualPatchDetails_Sample(int index) const {
  return index >= 0 && index < 3 ? individualPatchDetails_Sample_[index] : nullptr;
}

// Builds the three pages at fixed positions inside 650 by 597 and connects their handlers at the
// end. The controls are children of the pages, so Qt's parent ownership deletes them with the
// widget.
void AverageWidget::CreateControls() {
  subStepPanel_ = new RefreshingPanel(this);
  subStepPanel_->setGeometry(0, 0, 650, 597);
  QWidget* select = averagePanelPage(subStepPanel_);
  QWidget* compare = averagePanelPage(subStepPanel_);
  QWidget* average = averagePanelPage(subStepPanel_);
  // The first page is chosen before Change is connected further down, so subStepPanel_Change
  // cannot run while the lists it fills do not exist yet.
  subStepPanel_->DoSetPanel(0);

  // ---- Select
  filesToAverageList_ = new kvListBox(select);
  filesToAverageList_->setGeometry(20, 115, 618, 295);
  setUpAverageFileList(filesToAverageList_, QStringLiteral("7%, 50%, 30%, 13%"));
  // Selecting several rows serves removal, where each selected row goes. The reference is marked
  // by the check box instead, which is independent of the selection.
  filesToAverageList_->setMultipleSelection(true);
  stSelectDirections_ =
      averageLabel(select, Localize::klAverageSelectDirections(), QRect(20, 20, 618, 95), Qt::AlignLeft, true);
  addFile_ = new kvSmallButton(select);
  addFile_->setGeometry(20, 420, 21, 21);
  removeFile_ = new kvSmallButton(select);
  removeFile_->setGeometry(46, 420, 21, 21);

  // ---- Compare: the reference and the file compared with it
  stReference_ = averageLabel(compare, Localize::klReference(), QRect(20, 20, 80, 20), Qt::AlignRight);
  referenceFileName_ = averageLabel(compare, QStringLiteral("Unknown"), QRect(105, 20, 200, 20));
  stComparison_ = averageLabel(compare, Localize::klComparison(), QRect(340, 20, 85, 20), Qt::AlignRight);
  compareList_ = new kvPopupMenu(compare);
  compareList_->setGeometry(430, 20, 200, 20);
  separator1_ = new QFrame(compare);
  separator1_->setFrameShape(QFrame::HLine);
  separator1_->setFrameShadow(QFrame::Sunken);
  separator1_->setGeometry(20, 110, 610, 4);
  removeFromCompareList_ = new kvPushButton(compare);
  removeFromCompareList_->setGeometry(440, 60, 180, 30);
  deltaEMethod_ = new kvPopupMenu(compare);
  deltaEMethod_->setGeometry(470, 130, 160, 20);

  // ---- Compare: the statistics block
  deltaESummaryBackground_ = new QFrame(compare);
  deltaESummaryBackground_->setGeometry(360, 170, 270, 250);
  deltaESummaryBackground_->setStyleSheet(
      QStringLiteral("QFrame { background-color: rgb(81, 81, 81); border: 1px solid rgb(0, 0, 0); }"));
  const QString threeZeros = QStringLiteral("0.00\n0.00\n0.00");
  const QString threeGroups =
      QStringList{Localize::klAllPatches(), Localize::klLowest90Percent(), Localize::klHighest10Percent()}.join('\n');
  const QString twoGroups = QStringList{Localize::klAllPatches(), Localize::klLowest90Percent()}.join('\n');
  stAvgE_ = averageLabel(compare, Localize::klAverageDeltaEResults(), QRect(370, 170, 200, 20));
  stMeasured_ = averageLabel(compare, Localize::klMeasured(), QRect(520, 170, 100, 20), Qt::AlignRight);
  stAvgPatches_ = averageLabel(compare, threeGroups, QRect(370, 190, 180, 60), Qt::AlignRight, true);
  averageDEValues_ = averageLabel(compare, threeZeros, QRect(580, 190, 50, 60), Qt::AlignLeft, true);
  stStDevE_ = averageLabel(compare, Localize::klStandardDeviationResults(), QRect(370, 260, 200, 20));
  stStDevPatches_ = averageLabel(compare, threeGroups, QRect(370, 280, 180, 60), Qt::AlignRight, true);
  standardDeviationValues_ = averageLabel(compare, threeZeros, QRect(580, 280, 50, 60), Qt::AlignLeft, true);
  stMaxE_ = averageLabel(compare, Localize::klMaximumDeltaEResults(), QRect(370, 350, 200, 20));
  stMaxPatches_ = averageLabel(compare, twoGroups, QRect(370, 370, 180, 40), Qt::AlignRight, true);
  maxDEValues_ = averageLabel(compare, QStringLiteral("0.00\n0.00"), QRect(580, 370, 50, 40), Qt::AlignLeft, true);
  patchesCompared_ = averageLabel(compare, QString(), QRect(360, 422, 270, 16), Qt::AlignRight);

  // ---- Average
  stSaveDirections_ =
      averageLabel(average, Localize::klAverageAndSaveDirections(), QRect(20, 50, 618, 60), Qt::AlignLeft, true);
  filesToSave_ = new kvListBox(average);
  filesToSave_->setGeometry(20, 115, 618, 295);
  // The check column has no width here, yet its cells still carry the reference mark, which
  // averageAndWrite reads to find the reference row.
  setUpAverageFileList(filesToSave_, QStringLiteral("0%, 50%, 37%, 13%"));
  filesToSave_->setMultipleSelection(false);
  averageAndSave_ = new kvPushButton(average);
  averageAndSave_->setGeometry(440, 430, 180, 30);

  // ---- Compare: the patch view and the single patch
  stIndividualPatchTitles_ = averageLabel(compare, QStringLiteral("Reference\n\nSample\n\nDeltaE"),
                                          QRect(400, 460, 70, 90), Qt::AlignRight, true);
  goToProfiling_ = new kvPushButton(average);
  goToProfiling_->setGeometry(440, 472, 180, 30);
  displayPatchesCanvas_ = new AveragePatchCanvas(compare);
  displayPatchesCanvas_->setGeometry(10, 130, 330, 450);
  stLAB_ = new AverageColumnHeading(kLAB(), compare);
  {
    // This label exists only to lend its palette: the heading is a subclass made directly, so it
    // does not come from kvLabel::white. It is deleted at once so that no empty label stays on the
    // page.
    QLabel* white = kvLabel::white(QString(), compare);
    stLAB_->setPalette(white->palette());
    delete white;
  }
  stLAB_->setGeometry(480, 440, 160, 20);
  stLAB_->setAttribute(Qt::WA_TranslucentBackground);
  scrollDisplayPatchCanvas_ = new QScrollBar(Qt::Vertical, compare);
  scrollDisplayPatchCanvas_->setGeometry(340, 130, 16, 450);
  // A starting range only; DisplayDeltaAverages sets the maximum from the number of rows for each
  // comparison and decides whether the bar shows.
  scrollDisplayPatchCanvas_->setRange(0, 46);
  scrollDisplayPatchCanvas_->setValue(0);
  scrollDisplayPatchCanvas_->setSingleStep(1);
  scrollDisplayPatchCanvas_->setPageStep(1);
  // Without tracking, valueChanged comes when a drag ends instead of at each step of it, so the
  // whole patch grid is not repainted for every position passed.
  scrollDisplayPatchCanvas_->setTracking(false);
  scrollDisplayPatchCanvas_->hide();
  individualPatchSample_ = new AveragePatchCanvas(compare);
  individualPatchSample_->setGeometry(360, 483, 55, 55);
  // Empty until the pointer is on a patch; one value each, never broken
  // over two lines.
  for (int i = 0; i < 3; ++i) {
    // The columns stand at x = 480, 536 and 592. The heading starts at 480 as well and its letters
    // are 56 apart, so spacing and tab distance have to change together.
    individualPatchDetails_Ref_[i] = averageLabel(compare, QString(), QRect(480 + 56 * i, 460, 50, 22));
    individualPatchDetails_Sample_[i] = averageLabel(compare, QString(), QRect(480 + 56 * i, 494, 50, 22));
  }
  individualPatchDetails_Delta_ = averageLabel(compare, QString(), QRect(480, 528, 50, 22));

  // ---- Handlers
  connect(subStepPanel_, &RefreshingPanel::Change, this, [this] { subStepPanel_Change(); });
  filesToAverageList_->CellClick = [this](int r, int c, int x, int y) { return FilesToAverageList_CellClick(r, c, x, y); };
  connect(filesToAverageList_, &kvListBox::Change, this, [this] { FilesToAverageList_Change(); });
  connect(addFile_, &kvSmallButton::Opened, this, [this] { addFile_Open(); });
  connect(addFile_, &kvSmallButton::Action, this, [this] { addFile_Action(); });
  connect(removeFile_, &kvSmallButton::Opened, this, [this] { removeFile_Open(); });
  connect(removeFile_, &kvSmallButton::Action, this, [this] { removeFile_Action(); });
  connect(compareList_, &kvPopupMenu::Change, this, [this] { CompareList_Change(); });
  connect(removeFromCompareList_, &kvPushButton::Initialization, this, [this] { removeFromCompareList_Initialization(); });
  connect(removeFromCompareList_, &kvPushButton::Action, this, [this] { removeFromCompareList_Action(); });
  connect(deltaEMethod_, &kvPopupMenu::Change, this, [this] { DeltaEMethod_Change(); });
  filesToSave_->CellClick = [this](int r, int c, int x, int y) { return FilesToSave_CellClick(r, c, x, y); };
  connect(averageAndSave_, &kvPushButton::Initialization, this, [this] { AverageAndSave_Initialization(); });
  connect(averageAndSave_, &kvPushButton::Action, this, [this] { AverageAndSave_Action(); });
  connect(goToProfiling_, &kvPushButton::Initialization, this, [this] { GoToProfiling_Initialization(); });
  connect(goToProfiling_, &kvPushButton::Action, this, [this] { GoToProfiling_Action(); });
  displayPatchesCanvas_->onPaint = [this](QPainter& g) { DisplayPatchesCanvas_Paint(g); };
  displayPatchesCanvas_->onMouseMove = [this](int x, int y) { DisplayPatchesCanvas_MouseMove(x, y); };
  displayPatchesCanvas_->onMouseExit = [this] { DisplayPatchesCanvas_MouseExit(); };
  connect(scrollDisplayPatchCanvas_, &QScrollBar::valueChanged, this, [this] { ScrollDisplayPatchCanvas_ValueChanged(); });
  individualPatchSample_->onPaint = [this](QPainter& g) { IndividualPatchSample_Paint(g); };
}

void AverageWidget::Open() {
  // Every control opens with the page, shown or not, so the panels hold
  // their captions, rows and states before they are first shown.
  filesToAverageList_->Event_Open();
  addFile_->Event_Open();
  removeFile_->Event_Open();
  // The two pop-up menus have only their Change signal connected, so their set-up is called
  // directly here, ahead of their own opening.
  CompareList_Open();
  compareList_->Event_Open();
  removeFromCompareList_->Event_Open();
  DeltaEMethod_Open();
  deltaEMethod_->Event_Open();
  filesToSave_->Event_Open();
  averageAndSave_->Event_Open();
  goToProfiling_->Event_Open();
  displayPatchesCanvas_->Event_Open();
  individualPatchSample_->Event_Open();
  for (QLabel* label : {referenceFileName_, stAvgE_, averageDEValues_, stStDevE_, standardDeviationValues_, stMaxE_,
                        maxDEValues_}) {
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
  }
  stIndividualPatchTitles_->setText(Localize::klReference() + QStringLiteral("\n\n") + Localize::klSample() +
                                    QStringLiteral("\n\n") + Localize::klDeltaE());
}

// ---- Step machine

bool AverageWidget::canStepForward() {
  // Leaving the selection needs two files and a checked reference. With a single file the
  // reference would be the only one and the compare menu would stay empty. From the other pages
  // stepping is possible until the last one is reached.
  if (getSubStepIndex() == 0) {
    if (filesToAverageList_->RowCount() < 2)
      return false;
    for (int r = 0; r < filesToAverageList_->RowCount(); ++r)
      if (filesToAverageList_->CellCheck(r, 0))
        return true;
    return false;
  }
  return getSubStepIndex() < subStepPanel_->count() - 1;
}

// An index outside the panel's pages is ignored. Going from the selection to the comparison first
// checks that the files fit together, and a refusal leaves the page where it is.
void AverageWidget::setSubStepIndex(qint64 index) {
  if (index < 0 || index > subStepPanel_->count() - 1)
    return;
  const qint64 current = getSubStepIndex();
  if (index == 1 && current == 0) {
    kvListBox* list = filesToAverageList_;
    bool chartsDiffer = false, conditionsDiffer = false;
    for (int r = 0; r < list->RowCount(); ++r) {
      // Each row is compared with the one above it and row 0 with itself. If all neighbours agree,
      // all rows agree; with A, A, B the last row sets the flag. Letter case does not count.
      const int before = r == 0 ? 0 : r - 1;
      if (QString::compare(list->CellText(r, 2), list->CellText(before, 2), Qt::CaseInsensitive) != 0)
        chartsDiffer = true;
      if (QString::compare(list->CellText(r, 3), list->CellText(before, 3), Qt::CaseInsensitive) != 0)
        conditionsDiffer = true;
    }
    // Different charts forbid the step, since patches are paired by index and would not belong
    // together. This is tested ahead of the conditions, so the user is not asked to continue with
    // a step that is then refused.
    if (chartsDiffer) {
      if (showMessage)
        showMessage(Localize::klNotAllTestChartsMatch());
      return;
    }
    if (conditionsDiffer) {
      const QString message = Localize::klNotAllMConditionsMatch() + QLatin1Char('\n') +
                              Localize::klContinueUnexpectedResults();
      // With no function to ask, the answer counts as no and the page does not change.
      if (!askToContinue || !askToContinue(message, Localize::klContinue()))
        return;
      subStepPanel_->DoSetPanel(1);
      return;
    }
  }
  // Averaging leaves the files' values in the reference chart's extra passes. A return to the
  // selection drops them and goes back to pass 0, so the chart again stands for its own file,
  // perhaps in another role. averagedCopy_ is a separate chart and keeps its means.
  if (index == 0 && current != 0 && ReferenceGrid) {
    ReferenceGrid->setNumberOfAveragingPasses(1);
    ReferenceGrid->setAveragingIndex(0);
  }
  subStepPanel_->DoSetPanel(int(index));
}

void AverageWidget::Notify() {
  if (GlobalAccess::notifier)
    GlobalAccess::notifier->notify(this);
}

// In these list boxes the tag is a kvTag inside a QVariant and must be unpacked first.
// compareList_ hands out the kvTag itself, so its rows are read without this step.
kvChartMeasurementGridPtr AverageWidget::rowChart(kvListBox* list, int row) {
  return list->RowTag(row).value<kvTag>().as<kvChartMeasurementGrid>();
}

// Each entry to a page rebuilds its list from filesToAverageList_, so files added, removed or
// checked in the meantime are taken over. Returning to the selection changes no list.
void AverageWidget::subStepPanel_Change() {
  switch (getSubStepIndex()) {
    case 1: {
      compareList_->DeleteAllRows();
      for (int r = 0; r < filesToAverageList_->RowCount(); ++r) {
        const kvChartMeasurementGridPtr chart = rowChart(filesToAverageList_, r);
        // The checked row becomes the reference and the others go into the menu.
        // FilesToAverageList_CellClick keeps at most one row checked, so the name and the chart
        // set here belong to one file.
        if (filesToAverageList_->CellCheck(r, 0)) {
          referenceFileName_->setText(filesToAverageList_->CellText(r, 1));
          ReferenceGrid = chart;
        } else {
          compareList_->addRow(filesToAverageList_->CellText(r, 1));
          compareList_->setRowTag(compareList_->ListCount() - 1, kvTag::of(chart));
        }
      }
      // The selection waits until the loop is over: CompareList_Change does nothing without
      // ReferenceGrid, and the reference may be the last row.
      compareList_->setListIndex(0);
      break;
    }
    case 2: {
      filesToSave_->DeleteAllRows();
      for (int r = 0; r < filesToAverageList_->RowCount(); ++r) {
        filesToSave_->AddRow({QString(), filesToAverageList_->CellText(r, 1), filesToAverageList_->CellText(r, 2),
                              filesToAverageList_->CellText(r, 3)});
        const int row = filesToSave_->LastIndex();
        filesToSave_->setCellType(row, 0, kvListBox::TypeCheckBox);
        // Check mark and tag are copied along with the texts because averageAndWrite takes the
        // reference row and the charts from this list, not from the first one.
        filesToSave_->setCellCheck(row, 0, filesToAverageList_->CellCheck(r, 0));
        filesToSave_->setRowTag(row, filesToAverageList_->RowTag(r));
      }
      // An average made on an earlier visit may come from other files or another reference, so it
      // is dropped and the button stays off until a new one is saved.
      goToProfiling_->setEnabled(false);
      averagedCopy_.reset();
      break;
    }
    default:
      break;
  }
  // Observers are told last, when lists, reference and buttons already match the new page.
  Notify();
}

// ---- Files to average

void AverageWidget::addFile_Open() {
  addFile_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  addFile_->setButtonType(0);
}

void AverageWidget::removeFile_Open() {
  removeFile_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  removeFile_->setButtonType(1);
  // Nothing is selected at the start; FilesToAverageList_Change enables the button once a row is.
  removeFile_->setEnabled(false);
}

void AverageWidget::addFile_Action() {
  const QString documents = Extensions::getDocumentsFolder();
  if (documents.isEmpty() || !QFileInfo(documents).isDir())
    return;
  const QString profile = QDir(documents).filePath(QStringLiteral("ProfileMeasurements"));
  // The folder is created if needed. The result is judged by the test below, which also catches a
  // plain file of that name standing in the way.
  QDir().mkpath(profile);
  if (!QFileInfo(profile).isDir())
    return;
  // The dialog opens where the newest measurement file is: Verify's Measure
  // step saves into its own folder, which is where the files to average are
  // when the user measured there.
  QString folder = profile;
  QDateTime newest;
  for (const QString& name : {QStringLiteral("ProfileMeasurements"), QStringLiteral("VerifyMeasurements")}) {
    const QDir measurements(QDir(documents).filePath(name));
    // QDir::Time sorts the newest file first, so first() is enough to date the folder.
    const QFileInfoList files =
        measurements.entryInfoList({QStringLiteral("*.cxf"), QStringLiteral("*.cxf3"), QStringLiteral("*.xml")},
                                   QDir::Files, QDir::Time);
    // A null date lets the first folder that has files set the mark; the second must then be
    // strictly newer to win. If neither folder holds a file, the dialog opens in the profile
    // folder created above.
    if (!files.isEmpty() && (newest.isNull() || files.first().lastModified() > newest)) {
      newest = files.first().lastModified();
      folder = measurements.path();
    }
  }
  OpenRequest request;
  request.folder = folder;
  request.title = Localize::klLoad() + QStringLiteral(" CxF3");
  request.prompt = Localize::klLoadCxF3data();
  request.filter = QStringLiteral("CxF3 (*.cxf *.cxf3 *.xml)");
  const QStringList files = chooseFilesToOpen ? chooseFilesToOpen(request) : QStringList();
  if (files.isEmpty())
    return;
  addFiles(files);
}

// Imports the files one by one. A file that fails or yields no chart adds no row, and the loop
// goes on with the next. Observers are notified once, after the last file.
void AverageWidget::addFiles(const QStringList& files) {
  // The import is given dialogs it can show, and while one is open the page could still receive
  // clicks; with the button off, no second import starts inside the first.
  addFile_->setEnabled(false);
  Utilities::CxF3QtDialogs qtDialogs;
  // The fallback object is a local that lives until the function returns, so the reference stays
  // valid for the whole loop.
  Utilities::CxF3ImportDialogs& dialogs = importDialogs ? *importDialogs : qtDialogs;
  for (const QString& file : files) {
    const QString name = AverageCalculator::displayName(QFileInfo(file).fileName());
    kvChartMeasurementGridPtr grid;
    if (Utilities::ImportCxF3(file, -1, grid, dialogs) && grid)
      addChartRow(name, grid);
    filesToAverageList_->viewport()->update();
  }
  addFile_->setEnabled(true);
  Notify();
}

void AverageWidget::addChartRow(const QString& name, const kvChartMeasurementGridPtr& grid) {
  // A file that does not state its condition gets "Unknown", and setSubStepIndex compares this
  // text like any other: two such files match each other, but one beside a file with a stated
  // condition brings up the question.
  const Extensions::Dictionary properties = grid->getProperties();
  const QString condition = properties.hasKey(QStringLiteral("Illumination"))
                                ? properties.value(QStringLiteral("Illumination")).toString()
                                : QStringLiteral("Unknown");
  filesToAverageList_->AddRow({QString(), name, grid->getTestChartFormat(), condition});
  const int row = filesToAverageList_->LastIndex();
  filesToAverageList_->setCellType(row, 0, kvListBox::TypeCheckBox);
  // A new row starts unchecked, so adding files never changes which one is the reference.
  filesToAverageList_->setCellCheck(row, 0, false);
  // The tag ties the chart to its row. Later steps find the chart through it, and
  // removeFromCompareList_Action recognises the row by it.
  filesToAverageList_->setRowTag(row, QVariant::fromValue(kvTag::of(grid)));
}

void AverageWidget::removeFile_Action() {
  // Rows are removed from the bottom up, so those still to be visited keep their numbers: with 1
  // and 3 selected, removing 3 first leaves 1 in place.
  for (int r = filesToAverageList_->RowCount() - 1; r >= 0; --r)
    if (filesToAverageList_->Selected(r))
      filesToAverageList_->RemoveRow(r);
  Notify();
}

// An index of -1 means that no row is selected, and then there is nothing to remove.
void AverageWidget::FilesToAverageList_Change() { removeFile_->setEnabled(filesToAverageList_->ListIndex() != -1); }

// The check boxes act as one group: checking a row clears the others, while a click on the checked
// row clears it and leaves no reference, which canStepForward then refuses. Clicks outside the
// check column return false and change nothing.
bool AverageWidget::FilesToAverageList_CellClick(int row, int column, int, int) {
  if (column != 0 || row < 0 || row >= filesToAverageList_->RowCount())
    return false;
  if (filesToAverageList_->CellCheck(row, 0)) {
    filesToAverageList_->setCellCheck(row, 0, false);
  } else {
    for (int r = 0; r < filesToAverageList_->RowCount(); ++r)
      filesToAverageList_->setCellCheck(r, 0, false);
    filesToAverageList_->setCellCheck(row, 0, true);
  }
  // The mark decides whether the next step is open, so observers have to ask canStepForward again.
  Notify();
  return true;
}

// ---- Comparison

void AverageWidget::CompareList_Open() { compareList_->setBackgroundColor(GlobalAccess::workflowBackgroundColour()); }

// Runs when another file is picked and when the menu is filled. It returns early while there is no
// row, selection or reference to compare.
void AverageWidget::CompareList_Change() {
  if (compareList_->ListCount() == 0 || compareList_->ListIndex() < 0 || !ReferenceGrid)
    return;
  // Cleared first, so a row without a chart shows an empty grid and undefined figures instead of
  // the patches of the file before.
  PatchesToDisplay.clear();
  const kvChartMeasurementGridPtr compared =
      compareList_->RowTag(compareList_->ListIndex()).as<kvChartMeasurementGrid>();
  if (compared)
    PatchesToDisplay = AverageCalculator::comparisonPatches(*ReferenceGrid, *compared);
  DisplayDeltaAverages();
}

void AverageWidget::DeltaEMethod_Open() {
  deltaEMethod_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  // The menu is filled once; opening again keeps the rows and the user's choice.
  if (deltaEMethod_->ListCount() > 0)
    return;
  // The row index itself is passed to getDeltaE as the method number, so the order of these names
  // is part of the calculation and not just of the display. Index 3, Delta E 2000, is the initial
  // choice.
  for (const char* method : {"Delta E 76", "Delta E CMC", "Delta E 94", "Delta E 2000"})
    deltaEMethod_->addRow(QString::fromLatin1(method));
  deltaEMethod_->setListIndex(3);
}

void AverageWidget::DeltaEMethod_Change() {
  // The method is already chosen while the page opens, before a file is listed for comparison, and
  // then there is nothing to rank. Later the same patches are ranked again; they need not be built
  // anew.
  if (compareList_->ListCount() > 0 && compareList_->ListIndex() >= 0)
    DisplayDeltaAverages();
}

void AverageWidget::removeFromCompareList_Initialization() {
  removeFromCompareList_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  removeFromCompareList_->setCaption(Localize::klRemoveFromList());
}

// Removes the compared file from the selection list as well, so it also takes no part in the
// average: the save page is built from that list.
void AverageWidget::removeFromCompareList_Action() {
  // The last entry cannot go, because the comparison needs one file besides the reference.
  if (compareList_->ListCount() < 2) {
    if (showMessage)
      showMessage(Localize::klNeedAtLeastOneDataSet());
    return;
  }
  const qint64 selected = compareList_->ListIndex();
  if (selected < 0)
    return;
  // The tag is taken before any row is removed. The search goes by chart object, not by name,
  // since two files from different folders can show the same name.
  const kvTag chosen = compareList_->RowTag(selected);
  for (int r = 0; r < filesToAverageList_->RowCount(); ++r) {
    if (filesToAverageList_->RowTag(r).value<kvTag>().sameObject(chosen)) {
      filesToAverageList_->RemoveRow(r);
      // After a removal the next row has moved into this place, so the index steps back to visit
      // it.
      --r;
    }
  }
  compareList_->removeRow(selected);
  // The removed file's patches are still on display at this point; selecting the first remaining
  // entry puts that file in its place.
  compareList_->setListIndex(0);
}

// The lines stand in the order of the captions beside them: all patches, lowest 90 percent,
// highest 10 percent. With eight patches k is 0, so the third line reads as not available while
// the first two still show figures.
void AverageWidget::setStatistics(const AverageCalculator::Summary& s) {
  averageDEValues_->setText(QStringList{averageStatisticsLine(s.meanAll, s.hasAll()),
                                        averageStatisticsLine(s.mean90, s.hasAll()),
                                        averageStatisticsLine(s.mean10, s.hasHighest())}
                                .join('\n'));
  standardDeviationValues_->setText(QStringList{averageStatisticsLine(s.deviationAll, s.hasAll()),
                                                averageStatisticsLine(s.deviation90, s.hasAll()),
                                                averageStatisticsLine(s.deviation10, s.hasHighest())}
                                        .join('\n'));
  maxDEValues_->setText(
      QStringList{averageStatisticsLine(s.maxAll, s.hasAll()), averageStatisticsLine(s.max90, s.hasAll())}.join('\n'));
  // A file saved part-read holds fewer patches than its chart: the figures
  // are those of the patches both files hold, and the page says how many.
  patchesCompared_->setText(
      s.n == s.places
          ? Localize::lookup(QStringLiteral("AverageWidget.klOverAllPatches"), QStringLiteral("Over all %1 patches"))
                .arg(s.places)
          : Localize::lookup(QStringLiteral("AverageWidget.klOverPatchesBothHold"),
                             QStringLiteral("Over the %1 of %2 patches both files hold"))
                .arg(s.n)
                .arg(s.places));
}

int AverageWidget::patchRows() const {
  // Rounds up, so a partly filled row's worth of patches still gets a row: 99 patches need 131 /
  // 33 = 3 rows, 100 need 132 / 33 = 4, and none need 0.
  return int((PatchesToDisplay.size() + kAverageColumns - 1) / kAverageColumns);
}

void AverageWidget::DisplayDeltaAverages() {
  // The summary comes before the redraw because it also sets the flags that the painting turns
  // into frames. The menu index serves as the method number.
  lastSummary = AverageCalculator::summarize(PatchesToDisplay, deltaEMethod_->ListIndex());
  setStatistics(lastSummary);
  const int rows = patchRows();
  // The maximum is the number of rows that do not fit: 1617 patches make 49 rows, so the bar runs
  // from 0 to 4. At 45 rows it is 0 and the bar stays hidden, as 450 is not less than 450.
  scrollDisplayPatchCanvas_->setMaximum(rows > kAverageVisibleRows ? rows - kAverageVisibleRows : 0);
  scrollDisplayPatchCanvas_->setValue(0);
  scrollDisplayPatchCanvas_->setVisible(displayPatchesCanvas_->height() < rows * kAverageCell);
  displayPatchesCanvas_->redraw();
}

// ---- Patch view

void AverageWidget::DisplayPatchesCanvas_Paint(QPainter& g) {
  const int n = PatchesToDisplay.size();
  if (n == 0)
    return;
  const int rows = patchRows();
  const int s = scrollDisplayPatchCanvas_->value();
  g.setRenderHint(QPainter::Antialiasing, false);
  int p = 0;
  for (int x = 0; x <= displayPatchesCanvas_->width() && p < n; x += kAverageCell) {
    // Rows scrolled out of view are still counted, since p has to advance through each full
    // column. Their cells simply lie above or below the canvas.
    for (int r = 0; r < rows && p < n; ++r, ++p) {
      const kvMeasuredPatch& patch = *PatchesToDisplay.at(p);
      // Scrolling moves the cells up by whole rows: at scroll value 4, row 4 is drawn at y = 0.
      const QRect cell(x, kAverageCell * r - kAverageCell * s, kAverageCell, kAverageCell);
      fillAverageTriangles(g, cell, patch.GetAnticipatedReferenceRGB(), patch.getMeasurementRGB());
      // The worst patch belongs to the highest group too, so its flag decides the colour first:
      // red for it, yellow for the rest of the group.
      if (patch.WorstDelta || patch.inWorst10Percent) {
        g.setPen(QPen(patch.WorstDelta ? QColor(255, 0, 0) : QColor(255, 255, 0), 1));
        g.setBrush(Qt::NoBrush);
        // With a pen one pixel wide, drawRect reaches one pixel further right and down than the
        // given size, so the rectangle is reduced to keep the frame inside its own cell.
        g.drawRect(cell.adjusted(0, 0, -1, -1));
      }
    }
  }
}

void AverageWidget::clearPatchDetails() {
  // With -1 the sample canvas paints an empty frame, so the index is reset before the redraw
  // below.
  PatchIDToShow = -1;
  for (int i = 0; i < 3; ++i) {
    individualPatchDetails_Ref_[i]->setText(QString());
    individualPatchDetails_Sample_[i]->setText(QString());
  }
  individualPatchDetails_Delta_->setText(QString());
  individualPatchSample_->redraw();
}

void AverageWidget::DisplayPatchesCanvas_MouseMove(int x, int y) {
  const int rows = patchRows();
  // Floor keeps positions left of or above the canvas negative: -3 becomes -1 and is refused
  // below, where integer division would give 0 and pick the first column.
  const int c = int(std::floor(x / double(kAverageCell)));
  const int r = int(std::floor(y / double(kAverageCell)));
  if (r + 1 > rows || c + 1 > kAverageColumns || r < 0 || c < 0) {
    clearPatchDetails();
    return;
  }
  // Full columns to the left, then the row within this one, then the scroll offset. With 49 rows
  // and scroll value 4, the point (25, 13) is column 2, row 1, so 2 * 49 + 1 + 4 = 103. The last
  // used column may be short, hence the test that follows.
  const qint64 p = qint64(c) * rows + r + scrollDisplayPatchCanvas_->value();
  if (p < 0 || p >= PatchesToDisplay.size()) {
    clearPatchDetails();
    return;
  }
  PatchIDToShow = p;
  const kvMeasuredPatch& patch = *PatchesToDisplay.at(int(p));
  // A blank patch, or one that either file did not measure, has no colour to
  // show there: its values stay empty rather than reading a missing colour.
  const KvColorRefPtr reference = patch.getReferenceValue();
  const KvColorRefPtr measured = patch.getMeasuredValue();
  for (int i = 0; i < 3; ++i) {
    individualPatchDetails_Ref_[i]->setText(averageDetail(reference, i));
    individualPatchDetails_Sample_[i]->setText(averageDetail(measured, i));
  }
  const DeltasPtr delta = patch.getDelta();
  individualPatchDetails_Delta_->setText(
      reference && measured && delta
          ? Extensions::FormatNumber(delta->getDeltaE(deltaEMethod_->ListIndex()), kAverageDetailPattern)
          : QString());
  // The sample canvas takes its colours from PatchIDToShow, so it is redrawn once that is set.
  individualPatchSample_->redraw();
}

void AverageWidget::DisplayPatchesCanvas_MouseExit() { clearPatchDetails(); }

void AverageWidget::ScrollDisplayPatchCanvas_ValueChanged() { displayPatchesCanvas_->redraw(); }

void AverageWidget::IndividualPatchSample_Paint(QPainter& g) {
  const int w = individualPatchSample_->width(), h = individualPatchSample_->height();
  // PatchesToDisplay can be replaced by a shorter list while the index stands, so the upper bound
  // is tested at each painting.
  if (PatchIDToShow >= 0 && PatchIDToShow < PatchesToDisplay.size()) {
    const kvMeasuredPatch& patch = *PatchesToDisplay.at(int(PatchIDToShow));
    fillAverageTriangles(g, QRect(0, 0, w, h), patch.GetAnticipatedReferenceRGB(), patch.getMeasurementRGB());
  } else {
    g.setPen(QPen(QColor(0, 0, 0), 1));
    g.setBrush(Qt::NoBrush);
    g.drawRect(0, 0, w - 1, h - 1);
  }
}

// ---- Average and save

bool AverageWidget::FilesToSave_CellClick(int, int, int, int) { return true; }

void AverageWidget::AverageAndSave_Initialization() {
  averageAndSave_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  averageAndSave_->setCaption(Localize::klAverageAndSave() + QStringLiteral("..."));
}

void AverageWidget::GoToProfiling_Initialization() {
  goToProfiling_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  goToProfiling_->setCaption(Localize::klGoToProfiling() + QStringLiteral("..."));
  // Off until AverageAndSave_Action has saved an average, as there is nothing to hand on before
  // that.
  goToProfiling_->setEnabled(false);
}

// Asks for a file name, settles its ending and has the average written. A missing reference, a
// missing documents folder or a cancelled dialog ends it with nothing changed.
void AverageWidget::AverageAndSave_Action() {
  if (!ReferenceGrid)
    return;
  const QString documents = Extensions::getDocumentsFolder();
  if (documents.isEmpty() || !QFileInfo(documents).isDir())
    return;
  const QString folder = QDir(documents).filePath(QStringLiteral("AverageMeasurements"));
  QDir().mkpath(folder);
  SaveRequest request;
  request.folder = folder;
  request.suggestedName = QStringLiteral("Averaged ") + ReferenceGrid->getTestChartFormat() + QStringLiteral(".cxf");
  request.title = Localize::klSave() + QStringLiteral(" CxF3");
  request.prompt = Localize::klSaveScannedinCxF3();
  request.filter = AppFileTypes::CxF3().qtFilter();
  QString target;
  for (;;) {
    const QString chosen = chooseSaveFile ? chooseSaveFile(request) : QString();
    if (chosen.isEmpty())
      return;
    // The last four characters decide: "mean" becomes "mean.cxf", "mean.CXF" stays, and
    // "mean.cxf3" becomes "mean.cxf3.cxf".
    target = chosen.right(4).compare(QStringLiteral(".cxf"), Qt::CaseInsensitive) == 0 ? chosen
                                                                                       : chosen + QStringLiteral(".cxf");
    // The dialog confirmed only the name the user chose. When the ending
    // leads to another file that exists, the dialog comes back on that file,
    // so that replacing it is confirmed there (or another name chosen).
    if (target == chosen || !QFileInfo::exists(target))
      break;
    // Folder and name both come from the completed target, so the dialog reopens on the file that
    // would be replaced.
    request.folder = QFileInfo(target).absolutePath();
    request.suggestedName = QFileInfo(target).fileName();
  }
  if (averageAndWrite(target))
    goToProfiling_->setEnabled(true);
}

// Collects the charts in list order, which sets the order of the averaging passes, and returns
// whether the file was written. When writing throws, the assignment to averagedCopy_ does not
// happen, so an earlier average is kept.
bool AverageWidget::averageAndWrite(const QString& target) {
  QVector<kvChartMeasurementGridPtr> files;
  int referenceRow = -1;
  for (int r = 0; r < filesToSave_->RowCount(); ++r) {
    // Each row adds an entry, even if it has no chart, so that referenceRow is also the position
    // in files.
    files.append(rowChart(filesToSave_, r));
    if (filesToSave_->CellCheck(r, 0) && referenceRow < 0)
      referenceRow = r;
  }
  try {
    // What profiling gets is this average, held apart from the reference
    // chart, which a return to Select cuts back to the reference file's own
    // values.
    averagedCopy_ = AverageCalculator::averageAndSave(*ReferenceGrid, files, referenceRow, target);
  } catch (const vdt::shell::ReadBackFailedException& error) {
    // Written, the file would not read back as the average: no folder is
    // to blame, and the reason is said.
    if (showMessage)
      showMessage(QStringLiteral("The average could not be saved: %1").arg(QString::fromUtf8(error.what())));
    return false;
  } catch (const std::exception& error) {
    // The writer replaces the file only once the whole text is written, so
    // the earlier file stays as it was. The file and the reason follow.
    if (showMessage)
      showMessage(Localize::klCannotWriteToDirectory() + QStringLiteral("\n\n") + QString::fromUtf8(error.what()));
    return false;
  }
  return true;
}

// Hands the saved average to the profiling page and then switches to it. If the copy, the workflow
// panel or the page is missing, it stops before anything is changed.
void AverageWidget::GoToProfiling_Action() {
  if (!averagedCopy_)
    return;
  WizardTracker* panel = workflowPanel ? workflowPanel() : nullptr;
  if (!panel)
    return;
  const std::shared_ptr<WorkFlowTracker> profiling = panel->getWorkflowByName(Localize::klProfiling());
  // The cast gives null for a page of another type, and the null test covers that as well as a
  // missing workflow.
  auto* page = profiling ? dynamic_cast<ProfileWidget*>(profiling->getPageWidget()) : nullptr;
  if (!page)
    return;
  page->subStepPanel()->DoSetPanel(2);
  // The data is handed over before the bar switches, so the user arrives at a page that already
  // has the average. It comes from the copy, not from ReferenceGrid, whose passes are cut back on
  // a return to the selection.
  page->ProfConfigure()->setMeasurementData(averagedCopy_->getMeasuredPatches(true));
  // The profiling workflow's place on the bar is its place in the panel.
  const int index = panel->workflows().indexOf(profiling);
  // An index of -1 means the workflow is not in the panel's list, and then the bar stays where it
  // is.
  if (selectWorkflow && index >= 0)
    selectWorkflow(index);
}
