/*
 * Lays the controls out at fixed places in a 663 by 372 design, lets an AnchoredLayout move them
 * on a resize, and saves what they hold. The constructor hands the table's controls to a
 * ToleranceTableEditor and then connects its own handlers, so the chart condition is applied on
 * top of the table's save rule. SetTarget supplies the chart that this condition, the patch lists
 * and the save depend on. A save settles every refusal first, turns the controls into a QC through
 * specifiedSet, and passes it with one chart copy per ticked instrument to
 * CustomStandardFiles::writeTogether.
 */
#include "QCSpecs.h"

#include "AnchoredLayout.h"
#include "CustomStandardFiles.h"
#include "Errors.h"
#include "Localize.h"
#include "PatchList.h"
#include "ToleranceTableEditor.h"
#include "Utilities.h"
#include "kvCheckButton.h"
#include "kvListBox.h"
#include "kvPopupMenu.h"
#include "kvPushButton.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>

namespace {

// The owner is the Qt parent and deletes the label. The object name equals the member's name, so
// findChild can look the control up by it.
QLabel* specLabel(QWidget* owner, const char* name, const QString& text) {
  auto* label = new QLabel(text, owner);
  label->setObjectName(QLatin1String(name));
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->setAttribute(Qt::WA_TranslucentBackground);
  return label;
}

QLineEdit* specField(QWidget* owner, const char* name) {
  auto* field = new QLineEdit(owner);
  field->setObjectName(QLatin1String(name));
  return field;
}

QCheckBox* instrumentBox(QWidget* owner, const char* name, const QString& caption) {
  auto* box = new QCheckBox(caption, owner);
  box->setObjectName(QLatin1String(name));
  return box;
}

// The five patch lists share these settings, so a change here reaches all of them. Cells cannot be
// edited in place or dragged, and a list scrolls only vertically.
PatchList* patchList(QWidget* owner, const char* name) {
  auto* list = new PatchList(owner);
  list->setObjectName(QLatin1String(name));
  list->setHasHeading(false);
  list->setMultipleSelection(false);
  list->setFrameShape(QFrame::StyledPanel);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setDragEnabled(false);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return list;
}

// The instrument kinds in the order they are saved: the tick box, and the
// layout the saved chart carries (its folder follows from the layout).
struct InstrumentKind {
  // Points at one of the panel's tick boxes without owning it, so copying a kind is cheap.
  QCheckBox* box;
  Vantor::KvInstrumentLayoutTypes layout;
};

}  // namespace

// Static, so one replacement serves every panel. exec() blocks until the box is closed, so the
// save goes on only after that.
std::function<void(const QString&, QWidget*)> QCSpecs::showMessage = [](const QString& message, QWidget* parent) {
  QMessageBox box(parent);
  box.setWindowTitle(QString());
  box.setText(message);
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
};

// The answer steers the save: true goes on to the next file, false ends the whole save.
std::function<bool(const QString&, QWidget*)> QCSpecs::confirm = [](const QString& message, QWidget* parent) {
  return Utilities::Confirm(message, parent);
};

QCSpecs::QCSpecs(QWidget* parent) : QWidget(parent) {
  using L = AnchoredLayout;
  // Transparent, no colour of its own; the controls keep their distance to
  // the panel's edges.
  resize(663, 372);
  applyDesignFont(this);
  // The rectangles below are places in this design size, and the anchors say which edges a control
  // follows. SaveCustomStandardButton ends 33 from the right edge (663 - 336 - 294) and 20 from
  // the bottom (372 - 321 - 31); since it is tied to both sides, a panel 100 wider makes it 100
  // wider.
  layout_ = std::make_unique<AnchoredLayout>(QSize(663, 372));

  RoundDEs = new kvCheckButton(this);
  RoundDEs->setObjectName(QStringLiteral("RoundDEs"));
  layout_->add(RoundDEs, QRect(450, 295, 17, 17), L::Left | L::Bottom);
  StaticText1 = specLabel(this, "StaticText1", Localize::klRoundDeltaEResults());
  layout_->add(StaticText1, QRect(479, 295, 151, 20), L::Left | L::Bottom);
  standardSpecification = new kvListBox(this);
  standardSpecification->setObjectName(QStringLiteral("standardSpecification"));
  layout_->add(standardSpecification, QRect(24, 246, 294, 106), L::Left | L::Top | L::Bottom);
  StaticText2 = specLabel(this, "StaticText2", Localize::klCustomTolerances());
  layout_->add(StaticText2, QRect(24, 222, 294, 21), L::Left | L::Top);
  newCustomname = specField(this, "newCustomname");
  layout_->add(newCustomname, QRect(24, 73, 300, 22), L::Left | L::Top);
  StaticText4 = specLabel(this, "StaticText4", Localize::klCustomTestChartName());
  layout_->add(StaticText4, QRect(24, 52, 261, 20), L::Left | L::Top);
  StaticText5 = specLabel(this, "StaticText5", Localize::klCreatePrintStandard());
  QFont bold = StaticText5->font();
  bold.setBold(true);
  StaticText5->setFont(bold);
  layout_->add(StaticText5, QRect(24, 20, 610, 20), L::Left | L::Top);
  SaveCustomStandardButton = new kvPushButton(this);
  SaveCustomStandardButton->setObjectName(QStringLiteral("SaveCustomStandardButton"));
  layout_->add(SaveCustomStandardButton, QRect(336, 321, 294, 31), L::Left | L::Right | L::Bottom);
  theDeltaEMethod = new kvPopupMenu(this);
  theDeltaEMethod->setObjectName(QStringLiteral("theDeltaEMethod"));
  layout_->add(theDeltaEMethod, QRect(336, 296, 102, 20), L::Left | L::Bottom);
  customQCName = specField(this, "customQCName");
  layout_->add(customQCName, QRect(24, 117, 300, 22), L::Left | L::Top);
  StaticText6 = specLabel(this, "StaticText6", Localize::klCustomToleranceName());
  layout_->add(StaticText6, QRect(24, 96, 261, 20), L::Left | L::Top);
  // The titles stand in the same order as the patch lists in the loop below; reordering one
  // without the other would show a list under the wrong tab.
  TabPanel1 = makeTabPanel(this, "TabPanel1",
                           {QStringLiteral("Paper"), QStringLiteral("Primary"), QStringLiteral("Grey"),
                            QStringLiteral("Black"), QStringLiteral("In Gamut")});
  layout_->add(TabPanel1, QRect(336, 16, 306, 268), L::AllEdges);
  paperList = patchList(this, "paperList");
  PrimaryList = patchList(this, "PrimaryList");
  GreyList = patchList(this, "GreyList");
  BlackList = patchList(this, "BlackList");
  InGamutList = patchList(this, "InGamutList");
  int page = 0;
  for (PatchList* list : {paperList, PrimaryList, GreyList, BlackList, InGamutList}) {
    // All five lists share one rectangle, and the page number ties each to its tab: paperList is
    // page 0, InGamutList page 4.
    layout_->add(list, QRect(350, 52, 278, 220), L::AllEdges, page++);
    // The lists are children of the panel, not of the tab widget, so they have to lie above it in
    // the stacking order to be seen.
    list->raise();
  }
  theZaDav = instrumentBox(this, "theZaDav", QStringLiteral("ZaDav"));
  layout_->add(theZaDav, QRect(24, 190, 64, 20), L::Left | L::Top);
  theTarvo = instrumentBox(this, "theTarvo", QStringLiteral("Tarvo"));
  layout_->add(theTarvo, QRect(100, 190, 47, 20), L::Left | L::Top);
  theSorta = instrumentBox(this, "theSorta", QStringLiteral("Sorta"));
  layout_->add(theSorta, QRect(159, 190, 69, 20), L::Left | L::Top);
  theformatting = specField(this, "theformatting");
  layout_->add(theformatting, QRect(24, 162, 300, 22), L::Left | L::Top);
  StaticText61 = specLabel(this, "StaticText61", QStringLiteral("Formatted For"));
  layout_->add(StaticText61, QRect(24, 141, 261, 20), L::Left | L::Top);

  // Focus order: as the controls are listed in the tab column.
  QWidget* order[] = {RoundDEs,     standardSpecification, newCustomname, SaveCustomStandardButton,
                      theDeltaEMethod, customQCName,      TabPanel1,     theZaDav,
                      theTarvo,     theSorta,              theformatting};
  // Each call links a control to the one before it, hence the start at 1: eleven controls give ten
  // links.
  for (size_t i = 1; i < std::size(order); ++i)
    setTabOrder(order[i - 1], order[i]);

  // Takes pointers to the controls, so it has to be created after them, and before the connections
  // below, because Qt runs direct connections in the order they were made.
  table_ = new ToleranceTableEditor(ToleranceRows::Table::Specification,
                                    {standardSpecification, theDeltaEMethod, RoundDEs, StaticText1,
                                     SaveCustomStandardButton, newCustomname, customQCName},
                                    this);
  // After the table's own handlers: its save rule runs first, then the
  // chart condition on top of it.
  connect(newCustomname, &QLineEdit::textChanged, this, [this] { CheckCanSave(); });
  connect(customQCName, &QLineEdit::textChanged, this, [this] { CheckCanSave(); });
  // The chart format field is not among the controls handed to the table, so the panel itself
  // repeats the check when it changes.
  connect(theformatting, &QLineEdit::textChanged, this, [this] { CheckCanSave(); });
  connect(standardSpecification, &kvListBox::CellAction, this, [this] { CheckCanSave(); });
  connect(SaveCustomStandardButton, &kvPushButton::Action, this, [this] { SaveCustomStandardButton_Action(); });
  // The tab widget's pages do not contain the lists, so a tab change has to be passed on to the
  // layout, which shows the list of that page.
  connect(TabPanel1, &QTabWidget::currentChanged, this, [this](int shown) { layout_->showPage(shown); });

  // The controls open with the panel: the table's rows, the methods with the
  // first chosen, the patch lists' columns.
  standardSpecification->Event_Open();
  table_->theDeltaEMethod_Open();
  for (PatchList* list : {paperList, PrimaryList, GreyList, BlackList, InGamutList})
    list->Event_Open();
  // There is nothing to save before the builder hands over a chart.
  SaveCustomStandardButton->setEnabled(false);
  TabPanel1->setCurrentIndex(0);
  // Called directly because currentChanged is not emitted when the index is 0 already, and the
  // connection above would then not run.
  layout_->showPage(0);
}

// Defined here, where AnchoredLayout is a complete type; the unique_ptr cannot delete it from the
// header's forward declaration.
QCSpecs::~QCSpecs() = default;

void QCSpecs::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // size() already holds the new size when Qt delivers the event.
  layout_->apply(size());
}

// The order matters: the table sets the button by its own rule, then a missing chart overrides the
// result. The second step can only disable the button, never enable it.
void QCSpecs::CheckCanSave() {
  table_->CheckCanSave();
  if (!theTarget)
    SaveCustomStandardButton->setEnabled(false);
}

// Keeps the pointer rather than a copy and hands the same one to the lists; the chart is copied
// only when saving.
void QCSpecs::SetTarget(const kvChartMeasurementGridPtr& chart) {
  theTarget = chart;
  for (PatchList* list : {paperList, PrimaryList, GreyList, BlackList, InGamutList})
    list->SetTarget(chart);
}

// Reads the controls afresh on each call and changes nothing, so the result matches what the panel
// shows at that moment.
QCPtr QCSpecs::specifiedSet() const {
  QVector<int64_t> tests;
  QStringList texts;
  for (int row = 0; row < table_->rowCount(); ++row) {
    tests << table_->testOfRow(row);
    // tests and texts run in parallel, one entry per row. An unticked row is not left out but
    // passed as "0", whatever its field holds: a ticked 2 and an unticked 3.5 give "2", "0".
    texts << (table_->isTicked(row) ? table_->toleranceText(row).trimmed() : QStringLiteral("0"));
  }
  // The name is trimmed just as in the save, so the set's name, its file name and the name in the
  // charts come from the same text.
  return std::make_shared<QC>(customQCName->text().trimmed(), theformatting->text().trimmed(), tests, texts,
                              theDeltaEMethod->ListIndex(), RoundDEs->Value(), paperList->getSelection(),
                              PrimaryList->getSelection(), GreyList->getSelection(), BlackList->getSelection(),
                              InGamutList->getSelection(), QStringList{QString()});
}

void QCSpecs::SaveCustomStandardButton_Action() {
  // The button stays disabled without a chart; a press that still arrives
  // has nothing to save.
  if (!theTarget)
    return;
  // One message serves both folder failures: no usable tolerance folder, and no folder for an
  // instrument.
  const QString failed = Localize::klERRORUnknownErrorSavingCustomPrintStandard();

  const QString toleranceName = customQCName->text().trimmed();
  const QString toleranceFolder = QC::GetQCFolder(false);
  if (toleranceFolder.isEmpty() || !QFileInfo(toleranceFolder).isDir()) {
    showMessage(failed, window());
    return;
  }
  // An empty result means the name cannot be used as a file name; nameRefusal() holds the text for
  // the user.
  const QString toleranceFile = CustomStandardFiles::fileIn(toleranceFolder, toleranceName, QStringLiteral(".qet"));
  if (toleranceFile.isEmpty()) {
    showMessage(CustomStandardFiles::nameRefusal(), window());
    return;
  }
  // An existing tolerance file is refused outright, whereas an existing reference may be replaced
  // after a question.
  if (QFileInfo::exists(toleranceFile)) {
    showMessage(Localize::klCautionQCTargetWithThisNameExists(), window());
    return;
  }

  const QString standardName = newCustomname->text().trimmed();
  QVector<InstrumentKind> kinds;
  // The order is fixed here, not by the order of ticking: with Tarvo and Sorta ticked, kinds holds
  // layouts 8 and 13, and two references are saved.
  for (const InstrumentKind& kind : {InstrumentKind{theZaDav, 3}, InstrumentKind{theTarvo, 8},
                                     InstrumentKind{theSorta, 13}})
    if (kind.box->isChecked())
      kinds << kind;
  if (kinds.isEmpty()) {
    showMessage(QStringLiteral("Please select at least one device"), window());
    return;
  }

  // Every folder, name and overwrite question before anything is written,
  // so a refusal or a Cancel leaves no tolerance file behind.
  QVector<CustomStandardFiles::Reference> references;
  for (const InstrumentKind& kind : kinds) {
    const QString folder = CustomStandardFiles::instrumentFolder(kind.layout);
    if (folder.isEmpty()) {
      showMessage(failed, window());
      return;
    }
    const QString file = CustomStandardFiles::fileIn(folder, standardName, QStringLiteral(".reference"));
    if (file.isEmpty()) {
      showMessage(CustomStandardFiles::nameRefusal(), window());
      return;
    }
    // The question is asked only for a file that exists, so there can be one per ticked
    // instrument. A single No ends the save for all of them, including those already agreed to.
    if (QFileInfo::exists(file) && !confirm(Localize::klCautionTargetWithThisNameExists(), window()))
      return;
    // Each instrument gets its own copy: the editor's chart never changes,
    // and the copies stay aims with the builder's reference colours.
    const kvChartMeasurementGridPtr copy = theTarget->Copy();
    copy->setDevice(kind.layout);
    copy->setTestChartName(standardName);
    // Links the chart to the tolerance set by name; it has to be the same trimmed name that the
    // set itself carries.
    copy->setCustomTolerance(toleranceName);
    references.push_back({copy, file});
  }

  try {
    // The temporary QC lives until the end of this statement, so the reference stays valid during
    // the whole write.
    CustomStandardFiles::writeTogether(*specifiedSet(), toleranceFile, references);
  } catch (const vdt::shell::ReadBackFailedException& error) {
    showMessage(CustomStandardFiles::readBackRefusal(error), window());
    return;
  }
}
