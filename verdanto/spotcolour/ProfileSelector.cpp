/*
 * Asks for one profile each for CMYK, RGB and grey colours and keeps the choices in three
 * properties that the caller reads. The constructor connects the pop-ups first and then opens
 * them, which fills each list and preselects the profile remembered from an earlier OK. Each later
 * selection is copied to its property at once, so OK only has to store the names for next time,
 * while Cancel has to empty the properties again.
 */
#include "ProfileSelector.h"

#include "DefaultLocalization.h"
#include "GlobalAccess.h"
#include "Localize.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "Vantor.h"

namespace {

// Under these keys the preferences hold the text shown in each pop-up, not a path; fillPopup reads
// it and OKButton_Action writes it.
const QString kCMYKKey = QStringLiteral("ProfileSelectorCMYK");
const QString kRGBKey = QStringLiteral("ProfileSelectorRGB");
const QString kGrayKey = QStringLiteral("ProfileSelectorGray");

// The style carries its own grey for the disabled state, which is what shows when the constructor
// disables a label along with its pop-up.
QLabel* whiteLabel(const QString& text, QWidget* parent, const QRect& geometry) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(geometry);
  // The size of the system's dialog text, whatever the desktop's default.
  QFont font = label->font();
  font.setPixelSize(12);
  label->setFont(font);
  label->setStyleSheet(
      QStringLiteral("QLabel { color: white; background: transparent; } QLabel:disabled { color: #8C8C8C; }"));
  return label;
}

}  // namespace

ProfileSelector::ProfileSelector(bool hasCMYK, bool hasRGB, bool hasGray, bool hasOther, QWidget* parent)
    : QDialog(parent) {
  Q_UNUSED(hasOther);
  setWindowTitle(Localize::klProfileSelector());
  // Movable and modal, without close, minimise or maximise buttons: only OK
  // and Cancel end it.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  setFixedSize(562, 228);

  Rectangle1 = new QFrame(this);
  Rectangle1->setGeometry(0, 0, 563, 228);
  Rectangle1->setFrameShape(QFrame::NoFrame);
  Rectangle1->setAutoFillBackground(true);
  QPalette fill = Rectangle1->palette();
  fill.setColor(QPalette::Window, GlobalAccess::workflowBackgroundColour());
  Rectangle1->setPalette(fill);

  // Three lines of the explanation fit above the first pop-up.
  ExplainText = whiteLabel(Localize::klProfileSelectorExplain(), Rectangle1, {20, 16, 273, 46});
  ExplainText->setWordWrap(true);
  CMYKLabel = whiteLabel(Localize::klCMYK(), Rectangle1, {20, 66, 100, 20});
  CMYKProfileSelection = new ProfilePopup(Rectangle1);
  CMYKProfileSelection->setGeometry(132, 66, 150, 20);
  RGBLabel = whiteLabel(Localize::klRGB(), Rectangle1, {20, 99, 100, 20});
  RGBProfileSelection = new ProfilePopup(Rectangle1);
  RGBProfileSelection->setGeometry(132, 98, 150, 20);
  GrayscaleLabel = whiteLabel(Localize::klGrayscale(), Rectangle1, {20, 131, 100, 20});
  GrayscaleProfileSelection = new ProfilePopup(Rectangle1);
  GrayscaleProfileSelection->setGeometry(132, 131, 150, 20);
  OKButton = new kvPushButton(Rectangle1);
  OKButton->setGeometry(311, 177, 100, 31);
  CancelButton = new kvPushButton(Rectangle1);
  CancelButton->setGeometry(443, 177, 100, 31);
  for (QWidget* control : std::initializer_list<QWidget*>{CMYKProfileSelection, RGBProfileSelection,
                                                          GrayscaleProfileSelection, OKButton, CancelButton})
    control->setFocusPolicy(Qt::NoFocus);

  // "OK" is the same word in every language.
  OKButton->captionOnInitialization([] { return QStringLiteral("OK"); });
  CancelButton->captionOnInitialization([] { return DefaultLocalization::klCancel(); });
  connect(OKButton, &kvPushButton::Action, this, &ProfileSelector::OKButton_Action);
  connect(CancelButton, &kvPushButton::Action, this, &ProfileSelector::CancelButton_Action);

  // Ties a pop-up to one property of the dialog by reference, so the property follows each
  // selection without a separate step at OK. These connections, and the Opened ones below, must be
  // in place before Event_Open runs, or the first filling and its preselection would be missed.
  const auto follow = [](ProfilePopup* popup, KvProfileRefPtr& property) {
    connect(popup, &ProfilePopup::ProfileSelected, popup,
            [popup, &property] { property = popup->GetSelectedProfile().as<KvProfileRef>(); });
  };
  follow(CMYKProfileSelection, selectedCMYKProfile);
  follow(RGBProfileSelection, selectedRGBProfile);
  follow(GrayscaleProfileSelection, selectedGrayscaleProfile);
  // CMYK colours are printed: printer profiles. RGB and grey colours of a
  // palette are mostly screen or working-space colours (sRGB among the
  // program's own profiles): profiles of every device class.
  connect(CMYKProfileSelection, &ProfilePopup::Opened, this,
          [this] { fillPopup(CMYKProfileSelection, Vantor::kvColorSpaceCMYK, QStringLiteral("prtr"), kCMYKKey); });
  connect(RGBProfileSelection, &ProfilePopup::Opened, this,
          [this] { fillPopup(RGBProfileSelection, Vantor::kvColorSpaceRGB, QString(), kRGBKey); });
  connect(GrayscaleProfileSelection, &ProfilePopup::Opened, this,
          [this] { fillPopup(GrayscaleProfileSelection, Vantor::kvColorSpaceGrey, QString(), kGrayKey); });

  // The window's controls open as it is made, so the pop-ups hold their
  // rows (and the properties their preselection) before the caller shows it.
  for (kvCanvas* control : std::initializer_list<kvCanvas*>{CMYKProfileSelection, RGBProfileSelection,
                                                            GrayscaleProfileSelection, OKButton, CancelButton})
    control->Event_Open();

  // The flags only decide what can be operated. All three pop-ups have been filled by now, so a
  // disabled one may also hold a remembered profile, and its property with it.
  CMYKProfileSelection->setEnabled(hasCMYK);
  CMYKLabel->setEnabled(hasCMYK);
  RGBProfileSelection->setEnabled(hasRGB);
  RGBLabel->setEnabled(hasRGB);
  GrayscaleProfileSelection->setEnabled(hasGray);
  GrayscaleLabel->setEnabled(hasGray);
}

ProfileSelector::~ProfileSelector() = default;

// Sets the filters first, then rebuilds the rows with Update, and only then looks for the
// remembered profile, because the search runs over the new rows.
void ProfileSelector::fillPopup(ProfilePopup* popup, qint32 colorSpace, const QString& deviceClass,
                                const QString& key) {
  popup->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  // Whoever made them.
  popup->SetType(deviceClass);
  popup->SetVantorOnly(false);
  popup->SetColorSpace(colorSpace);
  popup->Update();
  // Without a preferences object, or before anything was stored, the text is empty and the
  // selection stays as Update left it.
  const QString remembered = Preferences::userPrefs ? Preferences::userPrefs->StringValue(key) : QString();
  if (remembered.isEmpty())
    return;
  // The search goes by description: if rows 2 and 5 both carry the remembered one, row 2 is
  // chosen. Rows without a profile are passed over, and a profile that is no longer listed leaves
  // the selection alone.
  for (qint64 row = 0; row < popup->ListCount(); ++row) {
    const auto profile = popup->RowTag(row).as<KvProfileRef>();
    if (profile && profile->GetDescription() == remembered) {
      popup->setListIndex(row);
      return;
    }
  }
}

// Stores all three texts, including those of disabled pop-ups. fillPopup compares them with
// GetDescription(), so a profile is found again only if its row shows exactly its description.
// Without a preferences object the dialog still accepts, but nothing is remembered.
void ProfileSelector::OKButton_Action() {
  if (Preferences::userPrefs) {
    Preferences::userPrefs->StringValue(kGrayKey, GrayscaleProfileSelection->Text());
    Preferences::userPrefs->StringValue(kCMYKKey, CMYKProfileSelection->Text());
    Preferences::userPrefs->StringValue(kRGBKey, RGBProfileSelection->Text());
  }
  // Hidden, and the window's result tells OK from Cancel.
  accept();
}

// The preselection may have set the properties before the user touched anything, so they are
// emptied here; a caller that reads them after Cancel finds no profile.
void ProfileSelector::CancelButton_Action() {
  selectedCMYKProfile.reset();
  selectedRGBProfile.reset();
  selectedGrayscaleProfile.reset();
  reject();
}
