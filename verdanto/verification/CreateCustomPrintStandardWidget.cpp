#include "CreateCustomPrintStandardWidget.h"

#include "CustomStandardFiles.h"
#include "Errors.h"
#include "Extensions.h"
#include "Localize.h"
#include "Utilities.h"
#include "customStandardNotice.h"
#include "kvCheckButton.h"
#include "kvLabel.h"
#include "kvListBox.h"
#include "kvPopupMenu.h"
#include "kvPushButton.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalBlocker>

#include <iterator>

namespace {

const QString kGroupName = QStringLiteral("Group Name");
const QString kDeltaEMethod = QStringLiteral("Delta E Method");
const QString kDeltaRounding = QStringLiteral("Delta Rounding");

// A name set, or typed and left, is shown from its first character, not
// scrolled to where the caret was; a menu of the field's own, or another
// window, leaves the caret where it is.
class ShowsItsStart : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
        static_cast<QLineEdit*>(watched)->setCursorPosition(0);
    }
    return false;
  }
};

QLineEdit* nameField(QWidget* parent, const QRect& place) {
  auto* field = new QLineEdit(parent);
  field->setGeometry(place);
  field->setStyleSheet(QStringLiteral("QLineEdit { color: black; background: white; border: 1px solid #7A7A7A; }"));
  field->installEventFilter(new ShowsItsStart(field));
  // Unmodified: set by the page, not typed (typing marks the field modified).
  QObject::connect(field, &QLineEdit::textChanged, field, [field] {
    if (!field->isModified())
      field->setCursorPosition(0);
  });
  return field;
}

}  // namespace

CreateCustomPrintStandardWidget::CreateCustomPrintStandardWidget(QWidget* parent) : kvContainerControl(parent) {
  setObjectName(QStringLiteral("customPanel"));
  resize(650, 500);

  RoundDEs_ = new kvCheckButton(this);
  RoundDEs_->setObjectName(QStringLiteral("RoundDEs"));
  RoundDEs_->setGeometry(430, 227, 17, 17);
  stRoundDeltaEValues_ = kvLabel::white(Localize::klRoundDeltaEResults(), this, {450, 226, 151, 20});
  standardSpecification_ = new kvListBox(this);
  standardSpecification_->setObjectName(QStringLiteral("standardSpecification"));
  standardSpecification_->setGeometry(258, 62, 352, 154);
  stCriteria_ = kvLabel::white(Localize::klCriteria(), this, {258, 42, 200, 20});
  newCustomname_ = nameField(this, {4, 61, 242, 22});
  newCustomname_->setObjectName(QStringLiteral("newCustomname"));
  stChartName_ = kvLabel::white(Localize::klCustomTestChartName(), this, {4, 40, 242, 20});
  StaticText5_ = kvLabel::white(Localize::klCreatePrintStandard(), this, {4, 0, 610, 20}, true);
  SaveCustomStandardButton_ = new kvPushButton(this);
  SaveCustomStandardButton_->setObjectName(QStringLiteral("SaveCustomStandardButton"));
  SaveCustomStandardButton_->setGeometry(258, 252, 352, 29);
  theDeltaEMethod_ = new kvPopupMenu(this);
  theDeltaEMethod_->setObjectName(QStringLiteral("theDeltaEMethod"));
  theDeltaEMethod_->setGeometry(258, 227, 160, 20);
  customQCName_ = nameField(this, {4, 110, 242, 22});
  customQCName_->setObjectName(QStringLiteral("customQCName"));
  stToleranceName_ = kvLabel::white(Localize::klCustomToleranceName(), this, {4, 89, 241, 20});
  pmQCGroup_ = new QComboBox(this);
  pmQCGroup_->setObjectName(QStringLiteral("pmQCGroup"));
  pmQCGroup_->setGeometry(459, 21, 151, 20);
  pmQCGroup_->hide();
  stTolerances_ = kvLabel::white(Localize::klTolerance(), this, {488, 42, 90, 20});
  stDirections_ = kvLabel::white(Localize::klCustomToleranceDirections(), this, {4, 307, 626, 186});
  stDirections_->setWordWrap(true);
  stDirections_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  for (QLabel* label : {stRoundDeltaEValues_, stCriteria_, stChartName_, StaticText5_, stToleranceName_,
                        stTolerances_, stDirections_})
    label->setTextInteractionFlags(Qt::NoTextInteraction);

  QWidget* order[] = {RoundDEs_, standardSpecification_, newCustomname_, SaveCustomStandardButton_,
                      theDeltaEMethod_, customQCName_, pmQCGroup_};
  for (size_t i = 1; i < std::size(order); ++i)
    setTabOrder(order[i - 1], order[i]);

  table_ = new ToleranceTableEditor(ToleranceRows::Table::Page,
                                    {standardSpecification_, theDeltaEMethod_, RoundDEs_, stRoundDeltaEValues_,
                                     SaveCustomStandardButton_, newCustomname_, customQCName_},
                                    this);
  table_->showMessage = [this](const QString& text) { message(text); };
  table_->hasSomethingToSave = [this] { return canSave(); };
  connect(SaveCustomStandardButton_, &kvPushButton::Action, this, [this] { SaveCustomStandardButton_Action(); });
  connect(pmQCGroup_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { pmQCGroup_Change(); });
}

CreateCustomPrintStandardWidget::~CreateCustomPrintStandardWidget() {
  // Hiding the page commits an open cell edit; by then the page's own parts
  // are gone, so the table's handlers must not hear it.
  standardSpecification_->blockSignals(true);
  delete table_;
  table_ = nullptr;
}

void CreateCustomPrintStandardWidget::Open() {
  // The names in the face of their captions, which the fields' places were
  // made for; the screen's own resolution would scroll a name of some thirty
  // letters out of its field.
  for (QLineEdit* field : {newCustomname_, customQCName_})
    field->setFont(kvLabel::skinFont(field->font()));
  table_->theDeltaEMethod_Open();
  standardSpecification_->Event_Open();
}

void CreateCustomPrintStandardWidget::message(const QString& text) {
  if (showMessage) {
    showMessage(text);
    return;
  }
  QMessageBox box(window());
  box.setText(text);
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}

// Saving needs the chart and at least one of its tolerance sets: without
// them the group would first be missed after files were written.
bool CreateCustomPrintStandardWidget::canSave() const {
  return theTarget_ && qg_ && qg_->maxQCs() >= 0 && !customQC_.isEmpty();
}

// ---- Taking a chart ----------------------------------------------------------------

void CreateCustomPrintStandardWidget::SetTarget(const kvChartMeasurementGridPtr& chart) {
  customQC_.clear();
  newCustomname_->clear();
  customQCName_->clear();
  pmQCGroup_->hide();
  pmQCGroup_->clear();
  SaveCustomStandardButton_->setEnabled(false);
  if (!chart)
    return;

  // The rows must exist before a set is shown (the host opens its pages
  // first; this covers a page used on its own).
  if (standardSpecification_->RowCount() == 0)
    standardSpecification_->Event_Open();
  if (theDeltaEMethod_->ListCount() == 0)
    table_->theDeltaEMethod_Open();

  theTarget_ = chart;
  qg_ = chart->getQCGroup();
  if (qg_) {
    for (int64_t i = 0; i <= qg_->maxQCs(); ++i) {
      const QCPtr set = qg_->fetchQC(i);
      if (!set)
        continue;
      Extensions::Dictionary record;
      record.setValue(kGroupName, set->getGroupName());
      record.setValue(kDeltaEMethod, qlonglong(set->getDeltaEmethod()));
      record.setValue(kDeltaRounding, set->getRoundingDeltaE());
      for (int row = 0; row < table_->rowCount(); ++row) {
        QString text = set->getToleranceString(table_->testOfRow(row));
        if (text.isEmpty())
          text = QStringLiteral("0");
        record.setValue(standardSpecification_->CellText(row, ToleranceTableEditor::kNameColumn), text);
      }
      customQC_.append(record);
      pmQCGroup_->addItem(record.value(kGroupName).toString());
    }
  }
  if (pmQCGroup_->count() > 0) {
    if (pmQCGroup_->currentIndex() < 0 || pmQCGroup_->currentIndex() >= pmQCGroup_->count())
      pmQCGroup_->setCurrentIndex(0);
    pmQCGroup_->setVisible(pmQCGroup_->count() > 1);
  }
  currentQC_ = 0;
  ShowSelectedQC(0);
  // Without sets nothing is shown, so the save rule runs here.
  table_->CheckCanSave();
}

// ---- Showing and holding a set ------------------------------------------------------

void CreateCustomPrintStandardWidget::ShowSelectedQC(int64_t index) {
  if (index < 0 || index >= customQC_.size())
    return;
  Extensions::Dictionary& record = customQC_[int(index)];
  RoundDEs_->setValue(record.value(kDeltaRounding).toBool());
  const int64_t method = record.value(kDeltaEMethod).toLongLong();
  if (method >= 0 && method <= 3)
    theDeltaEMethod_->setListIndex(method);
  for (int row = 0; row < table_->rowCount(); ++row) {
    const QString label = standardSpecification_->CellText(row, ToleranceTableEditor::kNameColumn);
    if (!record.hasKey(label))
      record.setValue(label, QStringLiteral("0"));
    const QString value = record.value(label).toString();
    if (value != QLatin1String("0") && !value.isEmpty())
      table_->setRow(row, true, value);
    else
      table_->setRow(row, false, QStringLiteral("0"));
  }
  currentQC_ = index;
  table_->CheckCanSave();
}

bool CreateCustomPrintStandardWidget::HoldSelectedQC(int64_t index) {
  Q_UNUSED(index)  // the shown set is the one held
  const int64_t levels = table_->maxToleranceSets();
  for (int row = 0; row < table_->rowCount(); ++row) {
    if (!table_->isTicked(row))
      continue;
    const ToleranceRows::TickedRow ticked{table_->toleranceText(row),
                                          ToleranceRows::isQuantile(table_->testOfRow(row))};
    const QString refusal = ToleranceRows::holdRefusal(ticked, levels);
    if (!refusal.isEmpty()) {
      message(refusal);
      table_->reopenAtEnd(row);
      return false;
    }
    // Only a percentage changes the text; a share of at most 1 stays as typed.
    if (ticked.quantile) {
      const QString fraction = ToleranceRows::quantileAsFraction(ticked.text);
      if (Extensions::LeadingNumber(fraction.section(QLatin1Char(','), -1)) !=
          Extensions::LeadingNumber(ticked.text.trimmed().remove(QLatin1Char('%')).section(QLatin1Char(','), -1)))
        standardSpecification_->setCellText(row, ToleranceTableEditor::kToleranceColumn, fraction);
    }
  }
  if (currentQC_ < 0 || currentQC_ >= customQC_.size())
    return true;
  Extensions::Dictionary& record = customQC_[int(currentQC_)];
  record.setValue(kDeltaEMethod, qlonglong(theDeltaEMethod_->ListIndex()));
  record.setValue(kDeltaRounding, RoundDEs_->Value());
  for (int row = 0; row < table_->rowCount(); ++row)
    record.setValue(standardSpecification_->CellText(row, ToleranceTableEditor::kNameColumn),
                    table_->toleranceText(row));
  return true;
}

void CreateCustomPrintStandardWidget::pmQCGroup_Change() {
  if (pmQCGroup_->isHidden())
    return;
  standardSpecification_->setListIndex(-1);
  if (QWidget* focus = QApplication::focusWidget())
    focus->clearFocus();
  const int chosen = pmQCGroup_->currentIndex();
  if (chosen == currentQC_ || chosen < 0)
    return;
  if (HoldSelectedQC(currentQC_)) {
    ShowSelectedQC(chosen);
    return;
  }
  // Back to the shown set without a second change: that would clear the
  // focus again and close the cell editor the refusal has just opened.
  const QSignalBlocker quiet(pmQCGroup_);
  pmQCGroup_->setCurrentIndex(int(currentQC_));
}

// ---- Saving -------------------------------------------------------------------------------

void CreateCustomPrintStandardWidget::SaveCustomStandardButton_Action() {
  standardSpecification_->setListIndex(-1);
  if (QWidget* focus = QApplication::focusWidget())
    focus->clearFocus();
  if (HoldSelectedQC(currentQC_))
    SaveCustomXML();
}

void CreateCustomPrintStandardWidget::SaveCustomXML() {
  const QString failure = Localize::klERRORUnknownErrorSavingCustomPrintStandard();
  const QString standardName = newCustomname_->text().trimmed();
  const QString toleranceName = customQCName_->text().trimmed();
  if (!canSave()) {
    message(failure);
    return;
  }

  // Everything is checked and asked before a single file is written.
  QString toleranceFolder;
  try {
    toleranceFolder = QC::GetQCFolder(false);
  } catch (const vdt::shell::SaveFailedException&) {
  }
  if (toleranceFolder.isEmpty() || !QFileInfo(toleranceFolder).isDir()) {
    message(failure);
    return;
  }
  const QString toleranceFile = CustomStandardFiles::fileIn(toleranceFolder, toleranceName, QStringLiteral(".qet"));
  if (toleranceFile.isEmpty()) {
    message(CustomStandardFiles::nameRefusal());
    return;
  }
  if (QFileInfo::exists(toleranceFile)) {
    message(Localize::klCautionQCTargetWithThisNameExists());
    return;
  }
  // Made only once everything has passed, so a refusal leaves no folder.
  const QString instrumentFolder =
      CustomStandardFiles::instrumentFolder(theTarget_->getInstrumentLayoutType(), false);
  if (instrumentFolder.isEmpty()) {
    message(failure);
    return;
  }
  const QString referenceFile = CustomStandardFiles::fileIn(instrumentFolder, standardName, QStringLiteral(".reference"));
  if (referenceFile.isEmpty()) {
    message(CustomStandardFiles::nameRefusal());
    return;
  }
  if (QFileInfo::exists(referenceFile)) {
    const bool replace = confirm ? confirm(Localize::klCautionTargetWithThisNameExists())
                                 : Utilities::Confirm(Localize::klCautionTargetWithThisNameExists(), window());
    if (!replace)
      return;
  }

  // The reference: a copy of the chart made an aim; the page's chart stays.
  const kvChartMeasurementGridPtr reference = theTarget_->Copy();
  reference->CreateWorkingStandard();
  // The measurements become the aims, under the condition they were made in.
  reference->setAimsCondition(theTarget_->getMeasuredCondition());
  reference->setTestChartName(standardName);
  reference->setCustomTolerance(toleranceName);

  // Every set as the table shows it after its hold; a set whose hold fails
  // stops the save before anything is written.
  QVector<QPair<QString, QCPtr>> sets;
  for (int64_t i = 0; i <= qg_->maxQCs(); ++i) {
    if (i < pmQCGroup_->count())
      pmQCGroup_->setCurrentIndex(int(i));
    // Every set is checked as shown, the last one too (no switch holds it);
    // a refusal has shown its message and nothing is written.
    if (currentQC_ != i || !HoldSelectedQC(currentQC_))
      return;
    const QCPtr source = qg_->fetchQC(i);
    if (!source) {
      message(failure);
      return;
    }
    QVector<int64_t> tests;
    QStringList texts;
    for (int row = 0; row < table_->rowCount(); ++row) {
      tests << table_->testOfRow(row);
      texts << table_->toleranceText(row).trimmed();
    }
    const QString groupName = pmQCGroup_->count() > int(i) ? pmQCGroup_->itemText(int(i)) : source->getGroupName();
    auto set = std::make_shared<QC>(toleranceName, source->getChartFormat(), tests, texts,
                                    theDeltaEMethod_->ListIndex(), RoundDEs_->Value(), source->GetPapersByID(),
                                    source->GetPrimariesByID(), source->GetComposedGreyByID(),
                                    source->GetBlackPointsByID(), source->GetInGamutByID(),
                                    ToleranceRows::levelNames(table_->maxToleranceSets(), source->getSetNames()));
    sets.append({groupName, set});
  }
  if (CustomStandardFiles::instrumentFolder(theTarget_->getInstrumentLayoutType(), true).isEmpty()) {
    message(failure);
    return;
  }

  // Both files or neither. A file that would not read back as what was saved
  // is told; any other failure passes on to the program's handler.
  try {
    CustomStandardFiles::writeTogether(toleranceName, qg_->fetchQC(0)->getChartFormat(), sets, toleranceFile,
                                       {{reference, referenceFile}});
  } catch (const vdt::shell::ReadBackFailedException& error) {
    message(CustomStandardFiles::readBackRefusal(error));
    return;
  }

  // The notice, or the plain message while the user turned it off; the new
  // reference is announced once either has closed.
  customStandardNotice::announceSaved(window());
  emit NewVerificationTargetAvailable(referenceFile);
}
