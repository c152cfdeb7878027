/*
 * Lets the user set ink limit, black generation and ICC version for a CMYK profile, previews the
 * separations on a sample picture and starts the build. The text fields and pop-ups hold the
 * settings themselves; makePrinterParams and getSession read them afresh for a preview or a build.
 * Edits and preset choices restart a timer, so the preview follows once the input has settled. A
 * build asks for a file, hands data and parameters to the progress widget and switches the panel
 * to its second page, where another timer starts the run. Presets live as tags on the rows of the
 * preset list, and the flag changing keeps the filling of fields from a preset apart from edits by
 * hand. Dialogs and questions go through static function objects that can be replaced.
 */
#include "ProfileConfiguration.h"

#include "AppFileTypes.h"
#include "ConfigurationUtilities.h"
#include "Extensions.h"
#include "GlobalAccess.h"
#include "KvBlackGenerationRef.h"
#include "Errors.h"
#include "GraphicsLibrary.h"
#include "KvInkLimitRef.h"
#include "Localize.h"
#include "NamePrompt.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "Utilities.h"
#include "Vantor.h"
#include "kvLabel.h"
#include "selectionSampleImage.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryFile>

#include <cmath>

// An empty result means that nothing was chosen, and build() then stops without a message. The
// caller adds the extension, so the path may come back without one.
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
  // The X's are replaced by a unique ending, so no existing file is touched, and the temporary
  // file removes itself when probe goes out of scope.
  QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".writecheck-XXXXXX")));
  return probe.open();
};

std::function<void(const QString&)> ProfileConfiguration::messageHandler;

// Callers test that this function is set before they use it and take an unset one as a no, so
// nothing is replaced or deleted without an answer.
std::function<bool(const QString&)> ProfileConfiguration::confirm = [](const QString& message) {
  return Utilities::Confirm(message);
};

std::function<QString(QWidget*, const QString&)> ProfileConfiguration::askPresetName = [](QWidget* window,
                                                                                          const QString& proposal) {
  NamePrompt prompt(window);
  if (!proposal.isEmpty())
    prompt.ProfileName->setText(proposal);
  prompt.exec();
  // The answer is whatever text the field holds once the dialog has ended. SaveSettings_Action
  // takes an empty one as a wish not to save.
  const QString name = prompt.ProfileName->text();
  prompt.close();
  return name;
};

std::function<int64_t(QWidget*, int64_t)> ProfileConfiguration::chooseSampleImage = [](QWidget* window,
                                                                                       int64_t current) {
  selectionSampleImage chooser(current, window);
  // The chooser may have closed itself while it was being constructed; running it then would open
  // it again. Its selection is read in either case.
  if (!chooser.closedItself())
    chooser.exec();
  return chooser.getSelection();
};

std::shared_ptr<KvPreviewProfileTransform>& ProfileConfiguration::preview() {
  // Shared by every page and never destroyed: the engine may be gone by the
  // time static objects are torn down.
  static auto* held = new std::shared_ptr<KvPreviewProfileTransform>();
  // Returned by reference, because UpdatePreviewBaseObject puts a new transform in through it.
  return *held;
}

namespace {
// Used for the ink limit, the parameters and the A-to-B table alike, so that the three agree on
// the colour space.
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
// Trimming comes first, so blanks typed before the number do not matter.
int64_t fieldInteger(const QLineEdit* field) { return Extensions::LeadingInteger(field->text().trimmed()); }

// Texts of the preset save and delete that the catalogue does not carry.
QString presetText(const char* key, const char* english) {
  // The key is looked up with the class name in front, such as
  // ProfileConfiguration.klReplaceSeparationSettings; the English text goes along for a catalogue
  // without that key.
  return Localize::lookup(QStringLiteral("ProfileConfiguration.") + QLatin1String(key), QString::fromUtf8(english));
}
QString deletePresetQuestion() {
  return presetText("klConfirmDeleteSeparatorSettings",
                    "Are you sure you want to delete the saved separator settings?");
}
QString presetNameRefused() {
  return presetText("klSeparationSettingsNameRefused",
                    "This name cannot be used for separation settings. Please choose another name.");
}
QString replacePresetQuestion() {
  // The %1 must stay in any translation: SaveSettings_Action fills the typed name in there.
  return presetText("klReplaceSeparationSettings",
                    "Separation settings named \"%1\" exist already. Do you want to replace them?");
}
QString presetNotDeleted() {
  return presetText("klCannotDeleteSeparationSettings", "The saved separation settings could not be deleted.");
}

// A caption longer than its button is drawn a little smaller rather than cut;
// measured as the button draws it, on a picture of its size.
void fitCaption(kvPushButton* button) {
  // A button not laid out yet may have no width or height. At least one pixel each way gives the
  // painter a picture it can work on.
  QImage surface = kvTransparentPicture(qMax(1, button->width()), qMax(1, button->height()));
  QPainter p(&surface);
  QFont font = p.font();
  // A family or size the button does not set is left as the painter's default.
  if (!button->TextFont().isEmpty())
    font.setFamily(button->TextFont());
  if (button->TextSize() > 0)
    font.setPointSize(int(button->TextSize()));
  // The caption may use the width between the insets on both sides.
  const int room = button->width() - 2 * kvPushButton::Inset;
  int size = font.pointSize();
  // Qt gives -1 as the point size of a font set in pixels, so there is no point size to count down
  // from.
  if (size <= 0)
    return;
  const int original = size;
  // Steps down one point at a time until the caption fits. With 12 points and a caption that first
  // fits at 10, the sizes 12 and 11 fail and the loop stops at 10. Size 8 is the floor and is
  // taken without measuring, so a very long caption may still be too wide.
  for (; size > 8; --size) {
    font.setPointSize(size);
    if (QFontMetrics(font, &surface).horizontalAdvance(button->Caption()) <= room)
      break;
  }
  // A caption that fits as it is leaves the button's own setting untouched.
  if (size != original)
    button->setTextSize(size);
}
} // namespace

const QVector<int>& ProfileConfiguration::blackCurveCodes() {
  // The position in this list is the row in the pop-up, the value is the code given to the engine:
  // row 2 stands for code 5. The texts in blackCurveType_Open must keep the same order.
  static const QVector<int> codes{0, 3, 5, 6, 7};
  return codes;
}

ProfileConfiguration::ProfileConfiguration(QWidget* parent) : kvContainerControl(parent) {
  resize(610, 432);
  // Page 0 holds the settings and page 1 the build progress; the order of the two addWidget calls
  // decides this. The controls have Qt parents, which delete them along with this page.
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
  StaticText11 = configLabel(settings, Localize::klPresets(), {17, 15, 253, 20});
  SeparationPresetList = new kvPopupMenu(settings);
  SeparationPresetList->setGeometry(19, 40, 280, 21);
  deleteSaved = new kvSmallButton(settings);
  deleteSaved->setGeometry(304, 40, 21, 21);
  // Stays disabled until a saved preset is chosen, since the built-in ones cannot be deleted.
  deleteSaved->setEnabled(false);
  SaveSettings = new kvPushButton(settings);
  SaveSettings->setGeometry(20, 386, 184, 31);
  SelectSampleImage = new kvPushButton(settings);
  SelectSampleImage->setGeometry(340, 30, 250, 31);
  previewImage = new PreviewCanvas(settings);
  previewImage->setGeometry(340, 72, 250, 190);
  Rectangle1 = new QFrame(settings);
  Rectangle1->setGeometry(340, 263, 250, 36);
  Rectangle1->setStyleSheet(QStringLiteral("QFrame { background: white; border: 1px solid black; }"));
  const QString captions[5] = {Localize::klCMYK(), Localize::klCMYKC(), Localize::klCMYKM(), Localize::klCMYKY(),
                               Localize::klCMYKK()};
  const int lefts[5] = {343, 407, 454, 501, 547};
  // Index 0 is the composite and 1 to 4 are the inks. DoUpdatePreview assigns its five pictures by
  // the same index, so captions, positions and pictures must keep one order. The composite starts
  // out checked, so that one button is chosen from the beginning.
  for (int i = 0; i < 5; ++i) {
    separation[i] = new ImageHolder(settings);
    separation[i]->setGeometry(lefts[i], 270, i == 0 ? 60 : 40, 22);
    separation[i]->setText(captions[i]);
    separation[i]->setCheckable(true);
    separation[i]->setChecked(i == 0);
    separation[i]->setFocusPolicy(Qt::NoFocus);
  }
  setTabOrder(tac, blackStart);
  setTabOrder(blackStart, blackLimit);
  setTabOrder(blackLimit, gcrAmount);
  // Set before Change is connected, so the first page does not reach profileBuildingStep_Change.
  profileBuildingStep->setValue(0);

  // Timer1 puts one second between the switch to the progress page and the start of the build.
  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  Timer1->setSingleShot(true);
  // Timer2 gathers quick edits into one preview; UpdatePreview starts it anew for each change.
  Timer2 = new QTimer(this);
  Timer2->setInterval(1500);
  Timer2->setSingleShot(true);

  // Handlers are attached after the initial texts, so construction runs none.
  connect(tac, &QLineEdit::textChanged, this, [this] { tac_TextChange(); });
  connect(blackStart, &QLineEdit::textChanged, this, [this] { blackStart_TextChange(); });
  connect(blackLimit, &QLineEdit::textChanged, this, [this] { blackLimit_TextChange(); });
  connect(gcrAmount, &QLineEdit::textChanged, this, [this] { gcrAmount_TextChange(); });
  connect(blackCurveType, &kvPopupMenu::Change, this, [this] { blackCurveType_Change(); });
  BuildProfile->captionOnInitialization([] { return Localize::klBuildProfile(); });
  connect(BuildProfile, &kvPushButton::Action, this, [this] { BuildProfile_Action(); });
  connect(profileBuildingStep, &RefreshingPanel::Change, this, [this] { profileBuildingStep_Change(); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Action(); });
  connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Action(); });
  connect(SeparationPresetList, &kvPopupMenu::Change, this, [this] { SeparationPresetList_Change(); });
  connect(deleteSaved, &kvSmallButton::Opened, this, [this] {
    deleteSaved->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
    deleteSaved->setButtonType(1);
  });
  connect(deleteSaved, &kvSmallButton::Action, this, [this] { deleteSaved_Action(); });
  // The background and caption are set first, because fitCaption measures the caption the button
  // has at that moment.
  connect(SaveSettings, &kvPushButton::Initialization, this, [this] {
    SaveSettings->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
    SaveSettings->setCaption(Localize::klSaveSeparationSettings());
    fitCaption(SaveSettings);
  });
  connect(SaveSettings, &kvPushButton::Action, this, [this] { SaveSettings_Action(); });
  SelectSampleImage->captionOnInitialization([] { return Localize::klSelectSampleImage(); });
  connect(SelectSampleImage, &kvPushButton::Action, this, [this] { SelectSampleImage_Action(); });
  for (int i = 0; i < 5; ++i)
    connect(separation[i], &QPushButton::clicked, this, [this, i] { separation_Action(i); });

  BuildingProgress->returnToBuildSettings = [this] { profileBuildingStep->setValue(0); };
  BuildingProgress->profilebuilt = [this](const KvProfileRefPtr& profile) {
    // Kept before the callback runs, so that code called from ProfileBuilt already finds the new
    // profile here.
    builtProfile_ = profile;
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
  // The controls open before the page: the pop-ups fill themselves, the
  // canvas finds its sample pictures.
  profileVersion_Open();
  blackCurveType_Open();
  SeparationPresetList_Open();
  previewImage_Open();
  // Needs the sample numbers that previewImage_Open has just gathered; called earlier, it would
  // fall back to picture 1.
  UpdatePreviewBaseObject();
  // Called last, when the pop-ups are filled and the preview has its sample picture.
  if (open)
    open();
}

// ---------------------------------------------------------------- values

void ProfileConfiguration::profileVersion_Open() {
  profileVersion->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  // The tag carries the version and the row text merely shows it. Tags are stored as qint64, the
  // type that selectedCode and selectCode ask for.
  for (int version : {2, 4}) {
    profileVersion->addRow(QString::number(version));
    profileVersion->setRowTag(profileVersion->ListCount() - 1, kvTag::of(std::make_shared<qint64>(version)));
  }
  // Row 1 is version 4, the choice until the user or a session sets another.
  profileVersion->setListIndex(1);
}

void ProfileConfiguration::blackCurveType_Open() {
  blackCurveType->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  // Text and code are paired by position: the third text, Heavy, goes with the third code, 5.
  const QString texts[5] = {Localize::klMinimum(), Localize::klMedium(), Localize::klHeavy(), Localize::klVeryHeavy(),
                            Localize::klMax()};
  for (int i = 0; i < 5; ++i) {
    blackCurveType->addRow(texts[i]);
    blackCurveType->setRowTag(blackCurveType->ListCount() - 1,
                              kvTag::of(std::make_shared<qint64>(blackCurveCodes().at(i))));
  }
  const qint64 stored =
      Preferences::userPrefs ? Preferences::userPrefs->IntegerValue(QStringLiteral("BlackCurve")) : 0;
  // The preference is a row position, so a stored 3 picks Very Heavy, whose code is 6. Without
  // preferences the first row is taken. Moving or inserting rows would change the meaning of
  // values already stored.
  blackCurveType->setListIndex(stored);
}

void ProfileConfiguration::blackCurveType_Change() {
  // The row position is kept, not the curve code.
  if (Preferences::userPrefs)
    Preferences::userPrefs->IntegerValue(QStringLiteral("BlackCurve"), blackCurveType->ListIndex());
  // While a preset is being filled in, changing makes this call do nothing, so the preset stays
  // chosen.
  SetCustomPreset();
  UpdatePreview();
}

// Holds a field between lower and upper, both allowed. With bounds 1 and 100, a typed 250 becomes
// 100 and a 0 becomes 1, while 100 itself is left alone.
void ProfileConfiguration::boundField(QLineEdit* field, int lower, int upper) {
  const qint64 n = fieldInteger(field);
  // A correction is silent: the bound replaces the text, all of it selected.
  const auto replace = [field](int bound) {
    const QString text = QString::number(bound);
    // Changing the text sends textChanged again. A handler that comes back here then finds the
    // bound itself, which is in range as long as lower is not above upper, so the correction
    // happens once and does not go round.
    field->setText(text);
    // With the whole text selected, the next digit typed replaces the bound instead of being added
    // to it.
    field->setSelection(0, int(text.size()));
  };
  if (n < lower)
    replace(lower);
  else if (n > upper)
    replace(upper);
  SetCustomPreset();
  UpdatePreview();
}

// Starting a running QTimer restarts its interval. Changes at 0, 1 and 2 seconds therefore lead to
// one timeout, at 3.5 seconds.
void ProfileConfiguration::UpdatePreview() { Timer2->start(); }

int32_t ProfileConfiguration::selectedCode(const kvPopupMenu* popup) {
  const auto code = popup->RowTag(popup->ListIndex()).as<qint64>();
  // A row without a tag gives 0. For the black curve that is also the code of the first row, so
  // the result does not tell the two cases apart.
  return code ? int32_t(*code) : 0;
}

// A code that no row carries leaves the selection as it was, so a session with an unknown version
// or curve keeps the present choice.
void ProfileConfiguration::selectCode(kvPopupMenu* popup, int64_t code) {
  for (qint64 row = 0; row < popup->ListCount(); ++row) {
    const auto tag = popup->RowTag(row).as<qint64>();
    if (tag && *tag == code)
      popup->setListIndex(row);
  }
}

// ---------------------------------------------------------------- build

std::shared_ptr<KvProfilePrinterParams> ProfileConfiguration::makePrinterParams(
    std::shared_ptr<KvBlackGenerationRef>* blackGenerationOut) const {
  // GCR and black start keep their fractions; TAC and black limit are cut.
  auto blackGeneration = std::make_shared<KvBlackGenerationRef>(
      true, fieldNumber(gcrAmount), selectedCode(blackCurveType), fieldNumber(blackStart),
      double(std::trunc(fieldNumber(blackLimit))));
  // The fraction is dropped, not rounded: 320.9 becomes 320. DoUpdatePreview cuts its separate TAC
  // value in the same way, so both describe one limit.
  auto inkLimit = std::make_shared<KvInkLimitRef>(kCmykSpace, int32_t(std::trunc(fieldNumber(tac))));
  auto params = std::make_shared<KvProfilePrinterParams>();
  params->SetColorSpace(kCmykSpace);
  params->SetBlackGeneration(blackGeneration);
  params->SetInkLimit(inkLimit);
  params->SetMeasurementType(kMeasurementType);
  params->SetTableSizeAToB(kTableSize, kCmykSpace);
  params->SetTableSizeBToA(kTableSize);
  params->SetProfileVersion(selectedCode(profileVersion));
  // DoUpdatePreview passes the black generation to the engine next to the parameters and asks for
  // it here; build() needs the parameters alone and passes nothing.
  if (blackGenerationOut)
    *blackGenerationOut = blackGeneration;
  return params;
}

kvSessionDataPtr ProfileConfiguration::getSession() const {
  // The order is black start, black limit, TAC, GCR, curve, version. These are all plain integers,
  // so the compiler would not notice two of them swapped. The session is given the address of this
  // page's own measurementData.
  return std::make_shared<kvSessionData>(&measurementData, Extensions::LeadingInteger(blackStart->text()),
                                         Extensions::LeadingInteger(blackLimit->text()),
                                         Extensions::LeadingInteger(tac->text()),
                                         Extensions::LeadingInteger(gcrAmount->text()), selectedCode(blackCurveType),
                                         selectedCode(profileVersion));
}

QString ProfileConfiguration::profileSaveFolder() {
  // The profiles the program lists are read from the user's profile folder;
  // a folder not made yet would have the dialog start in the one above it.
  const QString folder = Vantor::getUserProfilePath();
  if (!folder.isEmpty())
    QDir().mkpath(folder);
  return folder;
}

void ProfileConfiguration::build() {
  // The parameters of the moment the button was pressed.
  const auto params = makePrinterParams();
  const QString chosen =
      chooseSaveFile ? chooseSaveFile(window(), profileSaveFolder(), Localize::klDefaultNewProfileName(),
                                      AppFileTypes::IccProfile().qtFilter())
                     : QString();
  if (chosen.isEmpty())
    return;
  // The test is made on the chosen folder, as the dialog lets the user leave the suggested one.
  // Without a test function the folder counts as not writable.
  if (!folderWritable || !folderWritable(QFileInfo(chosen).absolutePath())) {
    showMessage(Localize::klCannotWriteToDirectory());
    return;
  }
  QString file = chosen;
  // The name Press becomes Press.icc, and Press.ICC stays as it is.
  if (!file.endsWith(QLatin1String(".icc"), Qt::CaseInsensitive))
    file += QStringLiteral(".icc");
  const auto session = getSession();
  // The previous profile is let go before the new build, so an old result cannot pass for the new
  // one.
  builtProfile_.reset();
  // Data, file and parameters must be in place before the page is switched: the switch starts
  // Timer1, and Run takes no arguments of its own.
  BuildingProgress->SetNewProfileData(measurementData, file, params, session);
  profileBuildingStep->setValue(1);
}

void ProfileConfiguration::profileBuildingStep_Change() {
  // The return to page 0 comes through the same signal and must not start a build.
  if (profileBuildingStep->Value() == 1)
    Timer1->start();
}

void ProfileConfiguration::Timer1_Action() {
  // Dropped again right before the run. builtProfile_ then stays empty until the progress widget
  // reports a finished profile.
  builtProfile_.reset();
  BuildingProgress->Run();
}

void ProfileConfiguration::setMeasurementData(const QVector<kvMeasuredPatchPtr>& patches) {
  // The old patches are replaced, not added to. The argument must not be measurementData itself,
  // which would be empty before the loop reads it.
  measurementData.clear();
  for (const auto& patch : patches)
    measurementData.append(patch);
  // New measurements need a new build, so the settings page comes back to the front.
  profileBuildingStep->setValue(0);
}

void ProfileConfiguration::Reset() {
  // Clears the measurements and the results of a build; the fields and the chosen preset are not
  // touched here.
  ClearMeasurementData();
  builtProfile_.reset();
  BuildingProgress->Reset();
}

// The session must not be null. The flag changing is not set here, so values that differ from a
// chosen built-in preset can move the list back to Custom.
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
  // A handler that is set takes the place of the message box, which would otherwise wait for the
  // user.
  if (messageHandler) {
    messageHandler(text);
    return;
  }
  QMessageBox::information(window(), QString(), text);
}

// ---------------------------------------------------------------- presets

QString ProfileConfiguration::savedPresetsFolder() {
  // Makes the folder when it is missing and throws when that fails. Callers must catch this, as a
  // save or delete is started from a button and should end in a message or go on without the file.
  const QString folder = Extensions::GetSupportFolder(QStringLiteral("VIZi3")) + QStringLiteral("/profile settings");
  if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
    throw vdt::shell::SaveFailedException("cannot make the folder " + folder.toStdString());
  return folder;
}

std::shared_ptr<PresetSeparation> ProfileConfiguration::presetAt(qint64 row) const {
  // Rows that carry no preset, such as Custom and the separator, give a null pointer. Callers use
  // this to tell them from real presets.
  return SeparationPresetList->RowTag(row).as<PresetSeparation>();
}

QVector<std::shared_ptr<PresetSeparation>> ProfileConfiguration::readPresets(const QString& folder,
                                                                             const QString& extension,
                                                                             bool userSaved) {
  QVector<std::pair<QString, std::shared_ptr<PresetSeparation>>> found;
  const QFileInfoList items = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
  for (const QFileInfo& item : items) {
    const QString name = item.fileName();
    // Passes over files with another extension, names that begin with an underscore and files with
    // nothing in them, before any of them is parsed.
    if (!name.endsWith(extension, Qt::CaseInsensitive) || name.startsWith(QLatin1Char('_')) || item.size() <= 0)
      continue;
    auto preset = std::make_shared<PresetSeparation>(item.absoluteFilePath(), userSaved);
    // Untitled presets, and files that could not be read (no name at all),
    // are passed over.
    if (preset->name.isEmpty() || preset->name.compare(Localize::klUntitled(), Qt::CaseInsensitive) == 0)
      continue;
    found.append({name, preset});
  }
  // Sorted by file name without regard to case, not by the name shown. QDir puts B.xml before
  // a.xml; here a.xml comes first. Names that differ in case alone keep the order QDir gave them.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
  });
  QVector<std::shared_ptr<PresetSeparation>> presets;
  for (const auto& entry : found)
    presets.append(entry.second);
  return presets;
}

void ProfileConfiguration::SeparationPresetList_Open() {
  SeparationPresetList->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  // Custom must stay row 0 and carry no tag: SetCustomPreset and deleteSaved_Action go back to it
  // by its position. The built-in presets follow, then a separator and the saved ones.
  SeparationPresetList->addRow(Localize::klCustom());
  SeparationPresetList->setListIndex(0);
  const QString configuration = ConfigurationUtilities::getConfigurationFolder();
  const QString builtIn = configuration.isEmpty() ? QString() : configuration + QStringLiteral("/separations");
  if (builtIn.isEmpty() || !QFileInfo(builtIn).isDir())
    return;
  const auto appendRows = [this](const QVector<std::shared_ptr<PresetSeparation>>& presets) {
    for (const auto& preset : presets) {
      SeparationPresetList->addRow(preset->name);
      // The tag holds the preset object itself, so choosing a row later needs no second reading of
      // its file.
      SeparationPresetList->setRowTag(SeparationPresetList->ListCount() - 1, kvTag::of(preset));
    }
  };
  appendRows(readPresets(builtIn, QStringLiteral(".xml"), false));
  // The saved presets are only looked at, never made, while listing.
  QString saved;
  try {
    saved = Extensions::GetSupportFolder(QStringLiteral("VIZi3")) + QStringLiteral("/profile settings");
  } catch (const std::exception&) {
    // Without a support folder there are no saved presets to show; the built-in rows added so far
    // stay usable.
    return;
  }
  if (!QFileInfo(saved).isDir())
    return;
  const auto userPresets = readPresets(saved, AppFileTypes::SeparatorSettings().Extensions, true);
  // Leaving before the separator is added keeps a line from standing at the end with nothing below
  // it.
  if (userPresets.isEmpty())
    return;
  SeparationPresetList->addSeparator();
  appendRows(userPresets);
}

void ProfileConfiguration::SeparationPresetList_Change() {
  // Keeps the list from being handled again while a preset is still being written into the fields.
  if (changing)
    return;
  // Disabled first and enabled again further down for a saved preset alone, so Custom, separator
  // and built-in rows all leave it off.
  deleteSaved->setEnabled(false);
  const auto preset = presetAt(SeparationPresetList->ListIndex());
  // The name follows the list: once another row is chosen, a later save can
  // no longer take that row for the saved preset.
  settingsName = preset && preset->userSaved ? preset->name : QString();
  // Custom has no values of its own: the fields keep what they hold.
  if (!preset)
    return;
  if (preset->userSaved)
    deleteSaved->setEnabled(true);
  // Filling the first field would otherwise look like an edit, and SetCustomPreset would send a
  // built-in preset back to Custom before the remaining fields are set.
  changing = true;
  const QString pattern = QStringLiteral("#");
  tac->setText(Extensions::FormatNumber(double(preset->tac), pattern));
  blackStart->setText(Extensions::FormatNumber(double(preset->kstart), pattern));
  blackLimit->setText(Extensions::FormatNumber(double(preset->kmax), pattern));
  gcrAmount->setText(Extensions::FormatNumber(double(preset->gcr), pattern));
  for (qint64 row = 0; row < blackCurveType->ListCount(); ++row) {
    const auto code = blackCurveType->RowTag(row).as<qint64>();
    if (code && *code == preset->kcurve) {
      blackCurveType->setListIndex(row);
      break;
    }
  }
  changing = false;
  // One request after all values are in place, so that the preview shows the preset as a whole.
  UpdatePreview();
}

void ProfileConfiguration::SetCustomPreset() {
  if (changing)
    return;
  const qint64 selected = SeparationPresetList->ListIndex();
  // Row 0 is Custom already, and a negative index means that no row is chosen.
  if (selected <= 0)
    return;
  const auto preset = presetAt(selected);
  // A saved preset stays chosen while its values are edited.
  if (!preset || preset->userSaved)
    return;
  // Custom carries no preset, so SeparationPresetList_Change leaves the edited values in the
  // fields.
  SeparationPresetList->setListIndex(0);
}

QString ProfileConfiguration::savedPresetFile(const QString& folder, const QString& name) {
  const QString extension = AppFileTypes::SeparatorSettings().Extensions;
  const QString file = Extensions::ChildFileByName(folder, name, extension);
  // An empty path means the name cannot serve as a file name in this folder. The save refuses such
  // a name, and the delete then has no file to remove.
  if (file.isEmpty())
    return QString();
  // Names are the same whatever their letter case: a file of the name in
  // other case is the preset's file.
  const QString wanted = QFileInfo(file).fileName();
  // If Newsprint is saved and newsprint is typed, the path of the existing file is returned. On a
  // file system that tells cases apart, a second file would otherwise appear beside it. Folders
  // are looked at too, as one of that name also stands in the way.
  for (const QString& existing : QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (existing.compare(wanted, Qt::CaseInsensitive) == 0)
      return QDir(folder).filePath(existing);
  }
  // The file need not exist; callers test for that themselves.
  return file;
}

qint64 ProfileConfiguration::savedRowNamed(const QString& name) const {
  for (qint64 row = 0; row < SeparationPresetList->ListCount(); ++row) {
    const auto preset = presetAt(row);
    // Built-in presets are passed over, so a saved preset may bear the name of a built-in one
    // without a question about replacing it.
    if (preset && preset->userSaved && preset->name.compare(name, Qt::CaseInsensitive) == 0)
      return row;
  }
  return -1;
}

void ProfileConfiguration::SaveSettings_Action() {
  // The proposal is the name of the chosen saved preset and is empty for other rows, so a built-in
  // name is not offered for saving.
  const QString name = askPresetName ? askPresetName(window(), settingsName) : QString();
  if (name.isEmpty())
    return;
  QString folder;
  try {
    folder = savedPresetsFolder();
  } catch (const std::exception&) {
    showMessage(Localize::klCannotWriteToDirectory());
    return;
  }
  // The typed name becomes a file name: one that would leave the folder or
  // is no plain name is refused before anything is written.
  const QString file = savedPresetFile(folder, name);
  if (file.isEmpty()) {
    showMessage(presetNameRefused());
    return;
  }
  // Saving under the chosen saved preset's name updates it; the name of
  // another saved preset (or of a file of that name) is asked about first.
  qint64 row = savedRowNamed(name);
  // The test for row >= 0 matters: a name not found gives -1, which must not be matched with a
  // list that has nothing chosen.
  const bool editingThisOne = row >= 0 && row == SeparationPresetList->ListIndex();
  // With preset A chosen, saving as A goes straight through. Saving as a listed B asks first, and
  // so does a name that has a file but no row, for instance one that was added since the list was
  // filled.
  if (!editingThisOne && (row >= 0 || QFileInfo::exists(file))) {
    if (!(confirm && confirm(replacePresetQuestion().arg(name))))
      return;
  }
  // The order here is start, limit, TAC, curve, GCR, which differs from the one in getSession.
  auto preset = std::make_shared<PresetSeparation>(name, fieldInteger(blackStart), fieldInteger(blackLimit),
                                                   fieldInteger(tac), selectedCode(blackCurveType),
                                                   fieldInteger(gcrAmount), true);
  // The file is written before the list is touched, so a failed save leaves the rows as they were.
  // The read-back failure is caught before the general case, to show its own reason instead of the
  // folder message.
  try {
    preset->SaveToFile(file);
  } catch (const vdt::shell::ReadBackFailedException& error) {
    // Written, the file would not give these settings back: say why.
    showMessage(QStringLiteral("The preset could not be saved: %1").arg(QString::fromUtf8(error.what())));
    return;
  } catch (const std::exception&) {
    showMessage(Localize::klCannotWriteToDirectory());
    return;
  }
  if (row >= 0) {
    // The row shows the name as saved now.
    SeparationPresetList->removeRow(row);
    // Put back at the same position, so the other rows keep their places. The new row has no tag
    // until setRowTag below gives it the new preset.
    SeparationPresetList->InsertRow(row, name);
  } else {
    SeparationPresetList->addRow(name);
    row = SeparationPresetList->ListCount() - 1;
  }
  // The tag must be set before the row is chosen, because SeparationPresetList_Change finds the
  // preset through it.
  SeparationPresetList->setRowTag(row, kvTag::of(preset));
  SeparationPresetList->setListIndex(row);
}

void ProfileConfiguration::deleteSaved_Action() {
  const qint64 selected = SeparationPresetList->ListIndex();
  const auto preset = presetAt(selected);
  // Only a saved preset is ever deleted.
  if (!preset || !preset->userSaved)
    return;
  if (!(confirm && confirm(deletePresetQuestion())))
    return;
  QString file;
  try {
    file = savedPresetFile(savedPresetsFolder(), preset->name);
  } catch (const std::exception&) {
    file.clear();
  }
  // A file already gone leaves only the row to remove.
  if (!file.isEmpty() && QFileInfo::exists(file) && !QFile::remove(file)) {
    showMessage(presetNotDeleted());
    return;
  }
  // The row goes after the file is gone. When the file cannot be removed, the function has already
  // returned and the preset stays listed.
  SeparationPresetList->removeRow(selected);
  // A separator with no saved preset after it goes too.
  const qint64 last = SeparationPresetList->ListCount() - 1;
  // Testing for a missing preset as well as the text keeps a saved preset whose name is a single
  // dash. The test last > 0 protects the Custom row.
  if (last > 0 && SeparationPresetList->List(last) == QLatin1String("-") && !presetAt(last))
    SeparationPresetList->removeRow(last);
  // Nothing stays chosen that a second delete could act on.
  settingsName.clear();
  SeparationPresetList->setListIndex(0);
  deleteSaved->setEnabled(false);
}

// ---------------------------------------------------------------- preview

QString ProfileConfiguration::sampleFolder() {
  const QString resources = Extensions::GetResourceFolder();
  // An empty result stands for no sample pictures, whether the resource folder or the folder
  // inside it is missing.
  if (resources.isEmpty())
    return QString();
  const QString folder = resources + QStringLiteral("/graphics/separation");
  return QFileInfo(folder).isDir() ? folder : QString();
}

int64_t ProfileConfiguration::sampleNumber(const QString& fileName) {
  // Takes the part before the first underscore: 12_separation.tif gives 12. A fraction would be
  // cut off.
  const QString first = fileName.section(QLatin1Char('_'), 0, 0);
  return int64_t(std::trunc(Extensions::LeadingNumber(first)));
}

void ProfileConfiguration::previewImage_Open() {
  // Set before the folder is looked for, so the canvas has a picture even without any samples.
  previewImage->setBackdrop(GraphicsLibrary::NamedImage(QStringLiteral("composite"), QStringLiteral("separation")));
  const QString folder = sampleFolder();
  if (folder.isEmpty())
    return;
  separationImageNames.clear();
  for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
    if (!name.endsWith(QLatin1String(".tif"), Qt::CaseInsensitive))
      continue;
    const int64_t number = sampleNumber(name);
    // Zero and negative numbers are left out, which lets 0 stand for no sample elsewhere. Two
    // files with the number 2 give one entry. The names come in text order, so 10 stands before 2
    // in the list.
    if (number > 0 && !separationImageNames.contains(number))
      separationImageNames.append(number);
  }
}

void ProfileConfiguration::UpdatePreviewBaseObject() {
  // previewImageNumber is a position in the list, not the number in the file name. For the list 1,
  // 10, 2, position 1 leads to 10_separation.tif. An empty list or a position outside it falls
  // back to picture 1.
  const int64_t number = separationImageNames.isEmpty() ? 1 : separationImageNames.value(previewImageNumber, 1);
  const QString file = Extensions::GetResourceFolder() + QStringLiteral("/graphics/separation/") +
                       Extensions::FormatNumber(double(number), QStringLiteral("#")) +
                       QStringLiteral("_separation.tif");
  // The old transform lives on as long as someone still holds it, as DoUpdatePreview does while it
  // works.
  preview() = std::make_shared<KvPreviewProfileTransform>(file);
}

void ProfileConfiguration::DoUpdatePreview() {
  const auto transform = preview();
  if (!transform)
    return;
  std::shared_ptr<KvBlackGenerationRef> blackGeneration;
  const auto params = makePrinterParams(&blackGeneration);
  const auto pictures = transform->ApplyPrintPreviewForCMYKSeparationsWithTIFFImageFile(
      blackGeneration, params, double(std::trunc(fieldNumber(tac))));
  // One picture is needed for each of the five buttons. With any other count the pictures shown so
  // far stay.
  if (pictures.size() != 5)
    return;
  for (int i = 0; i < 5; ++i) {
    separation[i]->SetImage(pictures[i]);
    // The canvas follows the checked button at once, without waiting for a click.
    if (separation[i]->isChecked())
      previewImage->setBackdrop(pictures[i]);
  }
}

void ProfileConfiguration::ShowSelectedSeparation(int index) {
  // The index is tested before it is used on the array, and a button that is not checked has
  // nothing to show.
  if (index < 0 || index > 4 || !separation[index]->isChecked())
    return;
  const QImage picture = separation[index]->getPicture();
  // Before the first preview a button has no picture yet, so the stock composite stands in for it.
  previewImage->setBackdrop(picture.isNull()
                                ? GraphicsLibrary::NamedImage(QStringLiteral("composite"), QStringLiteral("separation"))
                                : picture);
  // The buttons do not exclude each other by themselves. setChecked does not send clicked, so
  // clearing the others does not call separation_Action again.
  for (int i = 0; i < 5; ++i)
    if (i != index)
      separation[i]->setChecked(false);
}

void ProfileConfiguration::SelectSampleImage_Action() {
  // 0 tells the chooser that no sample is in use; previewImage_Open never puts it in the list.
  const int64_t current = separationImageNames.isEmpty() ? 0 : separationImageNames.value(previewImageNumber);
  const int64_t chosen = chooseSampleImage ? chooseSampleImage(window(), current) : current;
  // A number that is not among the sample pictures (the composite's 0, the
  // 1 of a negative number, no folder) keeps the picture in use.
  const int position = separationImageNames.indexOf(chosen);
  if (position >= 0)
    previewImageNumber = position;
  // The new sample must be loaded before the preview is made. The update runs directly here
  // instead of through Timer2, since a single choice has no further edits to wait for.
  UpdatePreviewBaseObject();
  DoUpdatePreview();
}
