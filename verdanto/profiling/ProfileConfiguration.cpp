#include "ProfileConfiguration.h"

#include "AppFileTypes.h"
#include "Extensions.h"
#include "GlobalAccess.h"
#include "KvBlackGenerationRef.h"
#include "KvInkLimitRef.h"
#include "Localize.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "Vantor.h"
#include "kvLabel.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryFile>

#include <cmath>

std::function<QString(QWidget*, const QString&, const QString&, const QString&)> ProfileConfiguration::chooseSaveFile =
    [](QWidget* window, const QString& folder, const QString& suggestedName, const QString& filter) {
      QFileDialog dialog(window, Localize::klSaveProfile(), folder, filter);
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setLabelText(QFileDialog::Accept, Localize::klSave());
      dialog.setLabelText(QFileDialog::FileName, Localize::klSelectalocationtosavetheprofile());
      dialog.selectFile(suggestedName);
      if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
      return dialog.selectedFiles().constFirst();
    };

// A folder's permission bits do not tell everything (root, read-only mounts):
// try to make a file there.
std::function<bool(const QString&)> ProfileConfiguration::folderWritable = [](const QString& folder) {
  if (!QFileInfo(folder).isDir())
    return false;
  QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".writecheck-XXXXXX")));
  return probe.open();
};

std::function<void(const QString&)> ProfileConfiguration::messageHandler;

namespace {
constexpr Vantor::KvColorSpace kCmykSpace = 9;
constexpr Vantor::KvMeasurementType kMeasurementType = 1;
constexpr Vantor::KvTableSize kTableSize = 2;

QLabel* configLabel(QWidget* parent, const QString& text, const QRect& place, bool multiLine = false) {
  QLabel* label = kvLabel::white(text, parent, place);
  if (multiLine) {
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setStyleSheet(QStringLiteral("color: #F0F0F0;"));
  }
  return label;
}

QLineEdit* valueField(QWidget* parent, const QString& text, const QRect& place) {
  auto* field = new QLineEdit(text, parent);
  field->setGeometry(place);
  field->setStyleSheet(QStringLiteral("QLineEdit { color: black; background: white; border: 1px solid #7A7A7A; }"));
  return field;
}

// The value of a field as the build reads it: the number its trimmed text
// begins with.
double fieldNumber(const QLineEdit* field) { return Extensions::LeadingNumber(field->text().trimmed()); }
int64_t fieldInteger(const QLineEdit* field) { return Extensions::LeadingInteger(field->text().trimmed()); }
} // namespace

const QVector<int>& ProfileConfiguration::blackCurveCodes() {
  static const QVector<int> codes{0, 3, 5, 6, 7};
  return codes;
}

ProfileConfiguration::ProfileConfiguration(QWidget* parent) : kvContainerControl(parent) {
  resize(610, 432);
  profileBuildingStep = new RefreshingPanel(this);
  profileBuildingStep->setGeometry(0, 0, 610, 432);
  auto* settings = new QWidget(profileBuildingStep);
  auto* progress = new QWidget(profileBuildingStep);
  profileBuildingStep->addWidget(settings);
  profileBuildingStep->addWidget(progress);
  BuildingProgress = new ProfileBuildingProgressWidget(progress);
  BuildingProgress->setGeometry(0, 0, 610, 332);

  StaticText1 = configLabel(settings, Localize::klMaxCoverage(), {17, 72, 109, 20});
  tac = valueField(settings, QStringLiteral("400"), {132, 73, 55, 22});
  StaticText4 = configLabel(settings, Localize::klMaxCoverageInfo(), {35, 97, 290, 36}, true);
  StaticText2 = configLabel(settings, Localize::klBlackStart(), {17, 142, 109, 20});
  blackStart = valueField(settings, QStringLiteral("1"), {132, 143, 55, 22});
  StaticText5 = configLabel(settings, Localize::klBlackStartInfo(), {35, 168, 290, 41}, true);
  StaticText3 = configLabel(settings, Localize::klMaxBlack(), {17, 213, 109, 20});
  blackLimit = valueField(settings, QStringLiteral("100"), {132, 214, 55, 22});
  StaticText6 = configLabel(settings, Localize::klMaxBlackInfo(), {35, 239, 290, 39}, true);
  StaticText10 = configLabel(settings, Localize::klGCRAmount(), {17, 289, 109, 20});
  gcrAmount = valueField(settings, QStringLiteral("75"), {132, 290, 55, 22});
  StaticText9 = configLabel(settings, Localize::klGCRAmountInfo(), {38, 311, 290, 95}, true);
  StaticText8 = configLabel(settings, Localize::klBlackCurve(), {20, 358, 109, 20});
  blackCurveType = new kvPopupMenu(settings);
  blackCurveType->setGeometry(135, 358, 193, 20);
  StaticText7 = configLabel(settings, Localize::klICCVersion(), {406, 358, 123, 20});
  profileVersion = new kvPopupMenu(settings);
  profileVersion->setGeometry(535, 358, 55, 20);
  BuildProfile = new kvPushButton(settings);
  BuildProfile->setGeometry(406, 386, 184, 31);
  setTabOrder(tac, blackStart);
  setTabOrder(blackStart, blackLimit);
  setTabOrder(blackLimit, gcrAmount);
  profileBuildingStep->setValue(0);

  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  Timer1->setSingleShot(true);
  Timer2 = new QTimer(this);
  Timer2->setInterval(1500);
  Timer2->setSingleShot(true);

  // Handlers are attached after the initial texts, so construction runs none.
  connect(tac, &QLineEdit::textChanged, this, [this] { tac_TextChange(); });
  connect(blackStart, &QLineEdit::textChanged, this, [this] { blackStart_TextChange(); });
  connect(blackLimit, &QLineEdit::textChanged, this, [this] { blackLimit_TextChange(); });
  connect(gcrAmount, &QLineEdit::textChanged, this, [this] { gcrAmount_TextChange(); });
  connect(blackCurveType, &kvPopupMenu::Change, this, [this] { blackCurveType_Change(); });
  connect(BuildProfile, &kvPushButton::Initialization, this, [this] {
    BuildProfile->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
    BuildProfile->setCaption(Localize::klBuildProfile());
  });
  connect(BuildProfile, &kvPushButton::Action, this, [this] { BuildProfile_Action(); });
  connect(profileBuildingStep, &RefreshingPanel::Change, this, [this] { profileBuildingStep_Change(); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Action(); });

  BuildingProgress->returnToBuildSettings = [this] { profileBuildingStep->setValue(0); };
  BuildingProgress->profilebuilt = [this](const KvProfileRefPtr& profile) {
    if (ProfileBuilt)
      ProfileBuilt(profile);
  };
  BuildingProgress->goHomeRequested = [this] {
    if (goHomeRequested)
      goHomeRequested();
  };
  BuildingProgress->getIsOptimizationWorkflow = [] { return false; };
}

ProfileConfiguration::~ProfileConfiguration() = default;

void ProfileConfiguration::Open() {
  profileVersion_Open();
  blackCurveType_Open();
  if (open)
    open();
}

// ---------------------------------------------------------------- values

void ProfileConfiguration::profileVersion_Open() {
  profileVersion->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  for (int version : {2, 4}) {
    profileVersion->addRow(QString::number(version));
    profileVersion->setRowTag(profileVersion->ListCount() - 1, kvTag::of(std::make_shared<qint64>(version)));
  }
  profileVersion->setListIndex(1);
}

void ProfileConfiguration::blackCurveType_Open() {
  blackCurveType->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  const QString texts[5] = {Localize::klMinimum(), Localize::klMedium(), Localize::klHeavy(), Localize::klVeryHeavy(),
                            Localize::klMax()};
  for (int i = 0; i < 5; ++i) {
    blackCurveType->addRow(texts[i]);
    blackCurveType->setRowTag(blackCurveType->ListCount() - 1,
                              kvTag::of(std::make_shared<qint64>(blackCurveCodes().at(i))));
  }
  const qint64 stored =
      Preferences::userPrefs ? Preferences::userPrefs->IntegerValue(QStringLiteral("BlackCurve")) : 0;
  blackCurveType->setListIndex(stored);
}

void ProfileConfiguration::blackCurveType_Change() {
  // The row position is kept, not the curve code.
  if (Preferences::userPrefs)
    Preferences::userPrefs->IntegerValue(QStringLiteral("BlackCurve"), blackCurveType->ListIndex());
  SetCustomPreset();
  UpdatePreview();
}

void ProfileConfiguration::boundField(QLineEdit* field, int lower, int upper) {
  const qint64 n = fieldInteger(field);
  // A correction is silent: the bound replaces the text, all of it selected.
  const auto replace = [field](int bound) {
    const QString text = QString::number(bound);
    field->setText(text);
    field->setSelection(0, int(text.size()));
  };
  if (n < lower)
    replace(lower);
  else if (n > upper)
    replace(upper);
  SetCustomPreset();
  UpdatePreview();
}

void ProfileConfiguration::SetCustomPreset() {
  if (changing)
    return;
  // The preset list returns to "Custom" here once presets are listed.
}

void ProfileConfiguration::UpdatePreview() { Timer2->start(); }

int32_t ProfileConfiguration::selectedCode(const kvPopupMenu* popup) {
  const auto code = popup->RowTag(popup->ListIndex()).as<qint64>();
  return code ? int32_t(*code) : 0;
}

void ProfileConfiguration::selectCode(kvPopupMenu* popup, int64_t code) {
  for (qint64 row = 0; row < popup->ListCount(); ++row) {
    const auto tag = popup->RowTag(row).as<qint64>();
    if (tag && *tag == code)
      popup->setListIndex(row);
  }
}

// ---------------------------------------------------------------- build

std::shared_ptr<KvProfilePrinterParams> ProfileConfiguration::makePrinterParams() const {
  // GCR and black start keep their fractions; TAC and black limit are cut.
  auto blackGeneration = std::make_shared<KvBlackGenerationRef>(
      true, fieldNumber(gcrAmount), selectedCode(blackCurveType), fieldNumber(blackStart),
      double(std::trunc(fieldNumber(blackLimit))));
  auto inkLimit = std::make_shared<KvInkLimitRef>(kCmykSpace, int32_t(std::trunc(fieldNumber(tac))));
  auto params = std::make_shared<KvProfilePrinterParams>();
  params->SetColorSpace(kCmykSpace);
  params->SetBlackGeneration(blackGeneration);
  params->SetInkLimit(inkLimit);
  params->SetMeasurementType(kMeasurementType);
  params->SetTableSizeAToB(kTableSize, kCmykSpace);
  params->SetTableSizeBToA(kTableSize);
  params->SetProfileVersion(selectedCode(profileVersion));
  return params;
}

kvSessionDataPtr ProfileConfiguration::getSession() const {
  return std::make_shared<kvSessionData>(&measurementData, Extensions::LeadingInteger(blackStart->text()),
                                         Extensions::LeadingInteger(blackLimit->text()),
                                         Extensions::LeadingInteger(tac->text()),
                                         Extensions::LeadingInteger(gcrAmount->text()), selectedCode(blackCurveType),
                                         selectedCode(profileVersion));
}

void ProfileConfiguration::build() {
  // The parameters of the moment the button was pressed.
  const auto params = makePrinterParams();
  const QString chosen =
      chooseSaveFile ? chooseSaveFile(window(), Vantor::getUserProfilePath(), Localize::klDefaultNewProfileName(),
                                      AppFileTypes::IccProfile().qtFilter())
                     : QString();
  if (chosen.isEmpty())
    return;
  if (!folderWritable || !folderWritable(QFileInfo(chosen).absolutePath())) {
    showMessage(Localize::klCannotWriteToDirectory());
    return;
  }
  QString file = chosen;
  if (!file.endsWith(QLatin1String(".icc"), Qt::CaseInsensitive))
    file += QStringLiteral(".icc");
  const auto session = getSession();
  BuildingProgress->SetNewProfileData(measurementData, file, params, session);
  profileBuildingStep->setValue(1);
}

void ProfileConfiguration::profileBuildingStep_Change() {
  if (profileBuildingStep->Value() == 1)
    Timer1->start();
}

void ProfileConfiguration::Timer1_Action() { BuildingProgress->Run(); }

void ProfileConfiguration::setMeasurementData(const QVector<kvMeasuredPatchPtr>& patches) {
  measurementData.clear();
  for (const auto& patch : patches)
    measurementData.append(patch);
  profileBuildingStep->setValue(0);
}

void ProfileConfiguration::Reset() {
  ClearMeasurementData();
  BuildingProgress->Reset();
}

void ProfileConfiguration::setSession(const kvSessionDataPtr& session) {
  setMeasurementData(session->getMeasuredPatches());
  tac->setText(Extensions::FormatNumber(double(session->getMaxCoverage()), QStringLiteral("#")));
  blackStart->setText(Extensions::FormatNumber(double(session->getBlackStart()), QStringLiteral("#")));
  blackLimit->setText(Extensions::FormatNumber(double(session->getMaxBlack()), QStringLiteral("#")));
  gcrAmount->setText(Extensions::FormatNumber(double(session->getGCRAmount()), QStringLiteral("#")));
  selectCode(blackCurveType, session->getBlackCurve());
  selectCode(profileVersion, session->getICCProfileVersion());
}

void ProfileConfiguration::showMessage(const QString& text) {
  if (messageHandler) {
    messageHandler(text);
    return;
  }
  QMessageBox::information(window(), QString(), text);
}
