/*
 * Builds a modal window for entering a colour and leaves the result in public fields for the
 * opener. The chosen profile decides which of three value pages is shown: CMYK, RGB, or Lab for
 * anything else. Edits run through UpdateColour and OK through OKButton_Action; both call
 * enteredColour, which clamps the shown page's fields and converts CMYK and RGB to Lab. The
 * constructor has to create the controls before the open handlers run, because selecting the
 * remembered profile may switch the page.
 */
#include "AddColour.h"

#include "DefaultLocalization.h"
#include "Extensions.h"
#include "GlobalAccess.h"
#include "KvTransformRef.h"
#include "Localize.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "Vantor.h"

#include <algorithm>

namespace {

// The key under which OK stores the pop-up's text and the open handler looks for it again.
const QString kPickerProfileKey = QStringLiteral("PickerProfile");
constexpr Vantor::KvRenderingIntent kRelativeColorimetric = 1;

// The page numbers of the value panel.
constexpr int kLabPage = 0;
constexpr int kCMYKPage = 1;
constexpr int kRGBPage = 2;

// Trimmed, "." as decimal point, the leading number counts, none gives 0;
// then kept within the field's range.
double enteredValue(const SelfValidating* field) {
  // The lower bound is applied first, then the upper. In the a* field, limited to -128..127, an
  // entry of -130 counts as -128 and 200 as 127; the text in the field stays as typed.
  const double value = Extensions::LeadingNumber(field->text().trimmed());
  return std::min(std::max(value, field->minValue()), field->maxValue());
}

void numericField(SelfValidating* field, const QRect& geometry, double minimum, double maximum,
                  const QString& pattern) {
  field->setGeometry(geometry);
  field->setFrame(true);
  field->setStyleSheet(QStringLiteral("QLineEdit { color: black; background: white; }"));
  field->setup(minimum, maximum, pattern);
}

}  // namespace

QString AddColour::automaticName() { return QStringLiteral("<Name Automatically>"); }

AddColour::AddColour(QWidget* parent) : QDialog(parent) {
  Layout();
  CreateControls();
  colourRef.reset();
  colourName.clear();
}

AddColour::~AddColour() = default;

void AddColour::Layout() {
  setWindowTitle(Localize::klAddColor());
  // Movable and modal, without close, minimise or maximise buttons: only OK
  // and Cancel end it.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  setFixedSize(562, 270);
}

void AddColour::CreateControls() {
  Rectangle1 = new QFrame(this);
  Rectangle1->setGeometry(0, 0, 563, 270);
  Rectangle1->setFrameShape(QFrame::NoFrame);
  Rectangle1->setAutoFillBackground(true);
  QPalette fill = Rectangle1->palette();
  fill.setColor(QPalette::Window, QColor(64, 64, 64));
  Rectangle1->setPalette(fill);

  ProfileSelection = new ProfilePopup(Rectangle1);
  ProfileSelection->setGeometry(132, 20, 150, 20);
  ProfileSelection->setFocusPolicy(Qt::NoFocus);
  OKButton = new kvPushButton(Rectangle1);
  OKButton->setGeometry(311, 219, 100, 31);
  CancelButton = new kvPushButton(Rectangle1);
  CancelButton->setGeometry(443, 219, 100, 31);
  for (kvPushButton* button : {OKButton, CancelButton})
    button->setFocusPolicy(Qt::NoFocus);
  ProfileLabel = kvLabel::white(Localize::klProfile(), Rectangle1, {20, 20, 100, 20});

  // The pages hold their controls in window coordinates less the panel's place.
  const QPoint panelAt(20, 82);
  // The three pages share this one area, and the stack shows one at a time.
  ColourPanel = new QStackedWidget(Rectangle1);
  ColourPanel->setGeometry(QRect(panelAt, QSize(279, 168)));
  QWidget* pages[3];
  // The reference matters: it stores each new page in the array, from which the labels and fields
  // below take their parents.
  for (QWidget*& page : pages) {
    page = new QWidget(ColourPanel);
    page->setAttribute(Qt::WA_TranslucentBackground);
    ColourPanel->addWidget(page);
  }
  ColourPanel->setCurrentIndex(kLabPage);
  // Turns window coordinates into page coordinates. A field placed at 152, 101 in the window lands
  // at 132, 19 on its page, because the panel starts at 20, 82.
  const auto at = [&panelAt](int left, int top, int width, int height) {
    return QRect(left - panelAt.x(), top - panelAt.y(), width, height);
  };
  const auto label = [&at](const QString& text, QWidget* page, int top) {
    return kvLabel::white(text, page, at(40, top, 100, 20));
  };
  // Fields share one column and one size; the caller gives the row, the range and the display
  // pattern. The range set here is the one enteredValue later clamps to.
  const auto field = [&at](QWidget* page, int top, double minimum, double maximum, const QString& pattern) {
    auto* f = new SelfValidating(page);
    numericField(f, at(152, top, 80, 22), minimum, maximum, pattern);
    return f;
  };
  const QString whole = QStringLiteral("##0");
  const QString lightness = QStringLiteral("##0.00");
  const QString opponent = QStringLiteral("-##0.00");

  LabLLabel = label(Localize::klLabL(), pages[kLabPage], 102);
  CMYKCLabel = label(Localize::klCMYKC(), pages[kCMYKPage], 102);
  LabALabel = label(Localize::klLabA(), pages[kLabPage], 134);
  LabBLabel = label(Localize::klLabB(), pages[kLabPage], 166);
  CMYKMLabel = label(Localize::klCMYKM(), pages[kCMYKPage], 134);
  CMYKYLabel = label(Localize::klCMYKY(), pages[kCMYKPage], 166);
  CMYKKLabel = label(Localize::klCMYKK(), pages[kCMYKPage], 198);
  CMYKC = field(pages[kCMYKPage], 101, 0, 100, whole);
  CMYKM = field(pages[kCMYKPage], 133, 0, 100, whole);
  CMYKY = field(pages[kCMYKPage], 165, 0, 100, whole);
  CMYKK = field(pages[kCMYKPage], 197, 0, 100, whole);
  LABL = field(pages[kLabPage], 101, 0, 100, lightness);
  // 127, not 128: the largest a* and b* the engine's Lab encoding keeps.
  LABA = field(pages[kLabPage], 133, -128, 127, opponent);
  LABB = field(pages[kLabPage], 165, -128, 127, opponent);
  RGBGLabel = label(Localize::klRGBG(), pages[kRGBPage], 134);
  RGBBLabel = label(Localize::klRGBB(), pages[kRGBPage], 166);
  RGBR = field(pages[kRGBPage], 101, 0, 255, whole);
  RGBG = field(pages[kRGBPage], 133, 0, 255, whole);
  RGBB = field(pages[kRGBPage], 165, 0, 255, whole);
  RGBRLabel = label(Localize::klRGBR(), pages[kRGBPage], 102);

  ColourNameLabel = kvLabel::white(Localize::klName(), Rectangle1, {20, 50, 100, 20});
  ColName = new QLineEdit(automaticName(), Rectangle1);
  ColName->setGeometry(132, 49, 299, 22);
  ColName->setStyleSheet(QStringLiteral("QLineEdit { color: black; background: white; }"));
  ColourSample = new SampleColour(Rectangle1);
  ColourSample->setGeometry(373, 82, 100, 100);
  ColourSample->setFillColor(QColor(255, 255, 255));
  ColourSample->setBorderWidth(1);

  // Down the shown page's fields, then to the name.
  for (const auto& chain : {std::initializer_list<QWidget*>{LABL, LABA, LABB, ColName},
                            std::initializer_list<QWidget*>{CMYKC, CMYKM, CMYKY, CMYKK, ColName},
                            std::initializer_list<QWidget*>{RGBR, RGBG, RGBB, ColName}}) {
    // Links each widget to the one before it; the first has no predecessor and is skipped. The
    // name field closes all three chains, so it follows the last value field of whichever page is
    // visible.
    const QWidget* previous = nullptr;
    for (QWidget* w : chain) {
      if (previous)
        setTabOrder(const_cast<QWidget*>(previous), w);
      previous = w;
    }
  }

  // Connected before the open handlers run at the end of this method, so that the pop-up's own
  // opening reaches ProfileSelection_Open.
  connect(ProfileSelection, &ProfilePopup::Opened, this, &AddColour::ProfileSelection_Open);
  connect(ProfileSelection, &ProfilePopup::ProfileSelected, this, &AddColour::ProfileSelection_ProfileSelected);
  // "OK" is the same word in every language.
  OKButton->captionOnInitialization([] { return QStringLiteral("OK"); });
  CancelButton->captionOnInitialization([] { return DefaultLocalization::klCancel(); });
  connect(OKButton, &kvPushButton::Action, this, &AddColour::OKButton_Action);
  connect(CancelButton, &kvPushButton::Action, this, &AddColour::CancelButton_Action);
  // Connected after setup has given the fields their ranges. One slot serves all ten fields,
  // because it reads the whole visible page anew and does not need to know which field changed.
  for (SelfValidating* f : {CMYKC, CMYKM, CMYKY, CMYKK, LABL, LABA, LABB, RGBR, RGBG, RGBB})
    connect(f, &SelfValidating::TextChange, this, &AddColour::UpdateColour);

  // Every control exists now: the open handlers run, the pop-up's last, as
  // it may switch the page.
  fill.setColor(QPalette::Window, GlobalAccess::workflowBackgroundColour());
  Rectangle1->setPalette(fill);
  for (kvCanvas* control : std::initializer_list<kvCanvas*>{ProfileSelection, OKButton, CancelButton})
    control->Event_Open();
}

void AddColour::ProfileSelection_Open() {
  ProfileSelection->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  // Every profile of every maker, class and colour space.
  ProfileSelection->SetVantorOnly(false);
  ProfileSelection->SetColorSpace(Vantor::kvColorSpaceNone);
  ProfileSelection->Update();
  // Without a preference store the remembered name is empty. The list has to be filled by Update
  // before its rows can be searched.
  const QString remembered =
      Preferences::userPrefs ? Preferences::userPrefs->StringValue(kPickerProfileKey) : QString();
  for (qint64 row = 0; row < ProfileSelection->ListCount(); ++row) {
    // Rows whose tag holds no profile are passed over. The first description that matches,
    // regardless of case, wins; without a match the selection stays as Update left it.
    const auto profile = ProfileSelection->RowTag(row).as<KvProfileRef>();
    if (profile && profile->GetDescription().compare(remembered, Qt::CaseInsensitive) == 0) {
      ProfileSelection->setListIndex(row);
      return;
    }
  }
}

void AddColour::ProfileSelection_ProfileSelected() {
  // Kept in a member because OK converts with this profile.
  selectedProfile = ProfileSelection->GetSelectedProfile().as<KvProfileRef>();
  // Lab is the fallback for no profile and for profiles of other colour spaces, such as grey,
  // since there are no fields for those.
  int page = kLabPage;
  if (selectedProfile) {
    const Vantor::KvColorSpace space = selectedProfile->GetColorSpace();
    if (space == Vantor::kvColorSpaceCMYK)
      page = kCMYKPage;
    else if (space == Vantor::kvColorSpaceRGB)
      page = kRGBPage;
  }
  ColourPanel->setCurrentIndex(page);
  ColourPanel->repaint();
}

KvColorRefPtr AddColour::enteredColour(const KvProfileRefPtr& source) const {
  // Collects the clamped values in the order given, which is the channel order of the colour built
  // from them.
  const auto values = [](std::initializer_list<const SelfValidating*> fields) {
    QVector<double> v;
    for (const SelfValidating* f : fields)
      v.append(enteredValue(f));
    return v;
  };
  // Shared by the CMYK and RGB pages. It gives null when either profile is missing or the engine
  // returns no valid colour, and both callers of enteredColour accept null.
  const auto throughProfile = [&source](const QVector<double>& coordinates,
                                        Vantor::KvColorSpace space) -> KvColorRefPtr {
    const KvProfileRefPtr labProfile = Vantor::getLabProfile();
    if (!source || !labProfile)
      return nullptr;
    // Runs from the source profile to the Lab profile, with relative colorimetric intent given for
    // both.
    const KvTransformRef transform({source, labProfile}, {kRelativeColorimetric, kRelativeColorimetric}, false);
    const KvColorRefPtr converted =
        transform.DoTransform(std::make_shared<KvColorRef>(coordinates, space));
    return converted && converted->isValid() ? converted : nullptr;
  };
  switch (ColourPanel->currentIndex()) {
    case kLabPage:
      // Lab values are used as entered, so this page works without any profile.
      return std::make_shared<KvColorRef>(values({LABL, LABA, LABB}), Vantor::kvColorSpaceLab);
    case kCMYKPage:
      return throughProfile(values({CMYKC, CMYKM, CMYKY, CMYKK}), Vantor::kvColorSpaceCMYK);
    case kRGBPage:
      return throughProfile(values({RGBR, RGBG, RGBB}), Vantor::kvColorSpaceRGB);
    default:
      return nullptr;
  }
}

void AddColour::UpdateColour() {
  const KvColorRefPtr colour = enteredColour(ProfileSelection->GetSelectedProfile().as<KvProfileRef>());
  if (!colour) {
    // Nothing to show: white, as before the first colour.
    ColourSample->refColour.reset();
    // Dropping the sample's colour does not redraw it, so a repaint is requested here.
    ColourSample->ping();
    return;
  }
  ColourSample->SetSample(colour);
}

void AddColour::OKButton_Action() {
  // The profile choice is remembered even if the values give no colour. Only OK does this; Cancel
  // leaves the preference alone.
  if (Preferences::userPrefs)
    Preferences::userPrefs->StringValue(kPickerProfileKey, ProfileSelection->Text());
  // Results of an earlier use are cleared first, so a failed conversion cannot leave an old colour
  // or name behind.
  colourRef.reset();
  colourName.clear();
  // Read exactly as the sample was, so OK keeps the colour the user saw.
  colourRef = enteredColour(selectedProfile);
  // The placeholder text, in any case, leaves the name empty, and so does an emptied field.
  // Without a colour no name is kept either.
  if (colourRef && ColName->text().compare(automaticName(), Qt::CaseInsensitive) != 0)
    colourName = ColName->text();
  hide();
}

void AddColour::CancelButton_Action() {
  // The opener recognises Cancel by the missing colour, so a colour left from an earlier OK must
  // go.
  colourRef.reset();
  hide();
}
