/*
 * Shows what a CMYK printer profile will do, as eight predicted colours on one page and as a
 * simulated verification on the other. SetProfile checks the profile, converts the fixed ink mixes
 * to Lab, fills the first page and refreshes the reference list. On the second page a change of
 * reference, proofing tick or simulation profile leads to UpdateVerificationResults, which writes
 * predicted colours into the chart's patches as if they had been measured. showResults then runs
 * the chart's tolerance sets over them. Both pages work from LoadedICCProfile; without it the
 * verification report stays empty.
 */
#include "ProfileReview.h"

#include "GlobalAccess.h"
#include "Extensions.h"
#include "KvTransformRef.h"
#include "Lab2SRGBTransformer.h"
#include "Localize.h"
#include "kvLabel.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "ReviewHooks.h"
#include "Vantor.h"

#include <QApplication>
#include <QMessageBox>
#include <QResizeEvent>

#include <exception>

std::function<void(const QString&)> ProfileReview::messageHandler;

namespace {
// Shared by the colours of the first page and the predictions of the second, so a change here
// moves both together.
constexpr Vantor::KvRenderingIntent kReviewIntent = 3;

QLabel* whiteLabel(QWidget* parent, const QString& text, const QRect& place, bool bold = false) {
  return kvLabel::white(text, parent, place, bold);
}
} // namespace

const std::array<std::array<double, 4>, 8>& ProfileReview::reviewCmyk() {
  // Inks in percent, in the order C, M, Y, K within a row. The row index also picks the caption,
  // Lab text and swatch, so the order must match the names in the constructor: row 5 is {0, 100,
  // 100, 0}, magenta plus yellow, and its caption is Red.
  static const std::array<std::array<double, 4>, 8> colours{{{0, 0, 0, 0},
                                                              {100, 0, 0, 0},
                                                              {0, 100, 0, 0},
                                                              {0, 0, 100, 0},
                                                              {0, 0, 0, 100},
                                                              {0, 100, 100, 0},
                                                              {100, 0, 100, 0},
                                                              {100, 100, 0, 0}}};
  return colours;
}

ProfileReview::ProfileReview(QWidget* parent) : kvContainerControl(parent) {
  // The page is still hidden here, so Qt holds the resize event back until it is about to be
  // shown; resizeEvent, which uses the child controls, therefore runs after they have been made.
  resize(kDesignWidth, kDesignHeight);
  setFocusPolicy(Qt::NoFocus);
  S_ICCProfile = whiteLabel(this, Localize::klIccProfile(), {20, 6, 96, 20}, true);
  S_ProfileName = whiteLabel(this, Localize::klNA(), {128, 6, 452, 20});
  ReviewTypePanel = new QStackedWidget(this);
  ReviewTypePanel->setGeometry(0, 66, 600, 357);
  auto* general = new QWidget(ReviewTypePanel);
  auto* simulation = new QWidget(ReviewTypePanel);
  ReviewTypePanel->addWidget(general);
  ReviewTypePanel->addWidget(simulation);
  // Places are given in the page's coordinates; the panel starts at 66.
  auto onPanel = [](int left, int top, int w, int h) { return QRect(left, top - 66, w, h); };

  const QString names[8] = {Localize::klPaper(), Localize::klCyan(),  Localize::klMagenta(), Localize::klYellow(),
                            Localize::klBlack(), Localize::klRed(),   Localize::klGreen(),   Localize::klBlue()};
  const int captionTop[8] = {78, 101, 124, 147, 171, 194, 217, 241};
  const int swatchTop[8] = {80, 103, 126, 149, 172, 195, 218, 241};
  // With the panel's offset taken off, Paper's caption at page height 78 sits at 78 - 66 = 12
  // inside the panel.
  for (int i = 0; i < 8; ++i) {
    captions[i] = whiteLabel(general, names[i], onPanel(20, captionTop[i], 80, 20));
    captions[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labTexts[i] = whiteLabel(general, Localize::klNA(), onPanel(165, captionTop[i], 131, 20));
  }
  for (int i = 0; i < 8; ++i) {
    swatches[i] = new ReviewSwatch(general);
    swatches[i]->setGeometry(onPanel(112, swatchTop[i], 41, 18));
  }
  BG_Settings = new blackGenerationPlot(general);
  BG_Settings->setGeometry(onPanel(322, 78, 270, 270));

  vResults = new VerificationResults(simulation);
  vResults->setGeometry(onPanel(1, 141, 598, 280));
  S_Proofing = whiteLabel(simulation, QStringLiteral("Proofing"), onPanel(20, 96, 76, 20));
  PM_SimulationProfile = new ProfilePopup(simulation);
  PM_SimulationProfile->setGeometry(onPanel(128, 95, 169, 20));
  // Stays disabled until CB_Proofing_Action lets it follow the proofing tick.
  PM_SimulationProfile->setEnabled(false);
  CB_Proofing = new kvCheckButton(simulation);
  CB_Proofing->setGeometry(onPanel(108, 97, 16, 16));
  CB_Proofing->setBackgroundColour = [] { return GlobalAccess::workflowBackgroundColour(); };
  S_Target = whiteLabel(simulation, Localize::klTarget(), onPanel(20, 72, 96, 20), true);
  PM_VerificationTarget = new verificationList(simulation);
  PM_VerificationTarget->setGeometry(onPanel(128, 72, 169, 20));
  S_Directions = whiteLabel(simulation, Localize::klProofingExplanation(), onPanel(309, 72, 280, 64));
  S_Directions->setWordWrap(true);
  S_Directions->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  S_Information = whiteLabel(this, Localize::klInformation(), {20, 33, 96, 20}, true);
  PM_TheTest = new kvPopupMenu(this);
  PM_TheTest->setGeometry(128, 34, 190, 20);
  PB_OpenInViewer = new kvPushButton(this);
  PB_OpenInViewer->setGeometry(386, 28, 194, 31);
  ReviewTypePanel->setCurrentIndex(0);

  PB_OpenInViewer->captionOnInitialization([] { return Localize::klOpenInProfileViewer(); });
  connect(PB_OpenInViewer, &kvPushButton::Action, this, &ProfileReview::PB_OpenInViewer_Action);
  connect(PM_TheTest, &kvPopupMenu::Change, this, &ProfileReview::PM_TheTest_Change);
  connect(PM_VerificationTarget, &verificationList::selectionChanged, this,
          &ProfileReview::PM_VerificationTarget_selectionChanged);
  connect(CB_Proofing, &kvCheckButton::Action, this, &ProfileReview::CB_Proofing_Action);
  // The list is refreshed when the pop-up reports that it has opened. The colour space and the
  // type, "prtr" being the ICC class of output profiles, are set before Update so that the refresh
  // can go by them.
  connect(PM_SimulationProfile, &ProfilePopup::Opened, this, [this] {
    PM_SimulationProfile->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
    PM_SimulationProfile->SetColorSpace(Vantor::kvColorSpaceCMYK);
    PM_SimulationProfile->SetType(QStringLiteral("prtr"));
    PM_SimulationProfile->Update();
  });
  connect(PM_SimulationProfile, &ProfilePopup::ProfileSelected, this,
          [this] { PM_SimulationProfile_ProfileSelected(); });
}

ProfileReview::~ProfileReview() = default;

void ProfileReview::Open() {
  PM_TheTest->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  // Clearing first keeps a second Open from doubling the rows. Their order must be that of the
  // pages in ReviewTypePanel, because PM_TheTest_Change uses the row number as the page number.
  PM_TheTest->DeleteAllRows();
  PM_TheTest->addRow(Localize::klGeneralInfo());
  PM_TheTest->addRow(Localize::klVerificationSimulation());
  PM_TheTest->setListIndex(0);
  PM_VerificationTarget->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  showResults(nullptr);
}

void ProfileReview::resizeEvent(QResizeEvent* event) {
  kvContainerControl::resizeEvent(event);
  // The differences from the design size are negative in a smaller host. At 577 x 420 they are -23
  // and -3, so the name is 429 wide, the viewer button starts at 363 and the results are 575 x
  // 277. The lower bound of 0 keeps a very small host from giving negative sizes.
  const int dw = width() - kDesignWidth, dh = height() - kDesignHeight;
  S_ProfileName->resize(std::max(0, 452 + dw), 20);
  PB_OpenInViewer->move(386 + dw, 28);
  ReviewTypePanel->resize(std::max(0, 600 + dw), std::max(0, 357 + dh));
  vResults->resize(std::max(0, 598 + dw), std::max(0, 280 + dh));
  // Both workflow pages embed the page narrower than it is designed: the
  // plot then keeps the design's margin to the panel's right edge rather
  // than running under it (its numbers on the right cut off), never coming
  // nearer the Lab texts than their end, nor going right of its place.
  const QRect lab = labTexts[0]->geometry();
  // The 270 wide plot keeps 8 to the right edge. The Lab texts end at 165 + 131 = 296. At width
  // 577 the plot goes to 577 - 278 = 299, at 617 it stays at 322, and below 574 it stops at 296.
  BG_Settings->move(std::max(lab.x() + lab.width(), std::min(322, 600 + dw - 270 - 8)),
                    BG_Settings->pos().y());
}

void ProfileReview::moveEvent(QMoveEvent* event) {
  kvContainerControl::moveEvent(event);
  // Qt sends a child no move event when only its parent moves, so the page passes its own move on
  // to the swatches.
  for (ReviewSwatch* swatch : swatches)
    swatch->ping();
}

void ProfileReview::showMessage(const QString& text) {
  // A message box needs a QApplication; with neither a handler nor a QApplication the message is
  // dropped.
  if (messageHandler)
    messageHandler(text);
  else if (qobject_cast<QApplication*>(QCoreApplication::instance()))
    QMessageBox::warning(window(), QString(), text);
}

void ProfileReview::SetProfile(const KvProfileRefPtr& profile) {
  // Both refusals come before the first assignment, so the profile shown earlier stays loaded and
  // on view.
  if (!profile || !profile->isValid()) {
    showMessage(QStringLiteral("The profile could not be opened for review."));
    return;
  }
  if (profile->GetColorSpace() != Vantor::kvColorSpaceCMYK) {
    showMessage(QStringLiteral("\"%1\" is not a CMYK printer profile and cannot be reviewed here.")
                    .arg(profile->GetDescription()));
    return;
  }
  LoadedICCProfile = profile;
  S_ProfileName->setText(profile->GetDescription());
  // One transform serves all eight colours; the list of intents has one entry for each profile in
  // the chain.
  const KvTransformRef toLab(QVector<KvProfileRefPtr>{profile, Vantor::getLabProfile()},
                             {kReviewIntent, kReviewIntent}, false);
  // Emptied first, since the loop appends: a second profile would otherwise leave sixteen entries
  // and break the match between index and colour.
  reviewColours.clear();
  for (int i = 0; i < 8; ++i) {
    const auto& ink = reviewCmyk()[size_t(i)];
    const auto source =
        std::make_shared<KvColorRef>(QVector<double>{ink[0], ink[1], ink[2], ink[3]}, Vantor::kvColorSpaceCMYK);
    const KvColorRefPtr lab = toLab.DoTransform(source);
    if (!lab)
      Vantor::missing("ProfileReview.SetProfile: the profile gives no colour");
    reviewColours << lab;
    labTexts[size_t(i)]->setText(Vantor::DoubleArrayToLabString(lab->getCoordinates()));
    swatches[size_t(i)]->SetColour(lab);
  }
  BG_Settings->SetProfile(LoadedICCProfile);
  updateReferenceList();
}

void ProfileReview::HideGamutButton() {
  gamutHidden_ = true;
  PB_OpenInViewer->setVisible(false);
}

void ProfileReview::HideTestSelector() {
  // The selector and its label go together; the panel stays on the page it is showing.
  PM_TheTest->setVisible(false);
  S_Information->setVisible(false);
}

void ProfileReview::updateReferenceList() { PM_VerificationTarget->updateList(); }

void ProfileReview::PM_TheTest_Change() {
  // A list without a selected row gives an index below 0; the page in view is then kept.
  if (PM_TheTest->ListIndex() >= 0 && PM_TheTest->ListIndex() < ReviewTypePanel->count())
    ReviewTypePanel->setCurrentIndex(int(PM_TheTest->ListIndex()));
}

void ProfileReview::PM_VerificationTarget_selectionChanged() { UpdateVerificationResults(); }

void ProfileReview::CB_Proofing_Action() {
  // Unticking also needs the update below, which leaves the simulation out when the box is not
  // set, even if a profile is still selected.
  PM_SimulationProfile->setEnabled(CB_Proofing->Value());
  UpdateVerificationResults();
}

void ProfileReview::PM_SimulationProfile_ProfileSelected() {
  if (PM_SimulationProfile->ListIndex() == -1)
    return;
  // Only the storing depends on the preferences being there; the results are brought up to date
  // either way.
  if (Preferences::userPrefs)
    Preferences::userPrefs->StringValue(QStringLiteral("SimulationProfile"), PM_SimulationProfile->Text());
  UpdateVerificationResults();
}

void ProfileReview::PB_OpenInViewer_Action() {
  // Does nothing before a profile is loaded or while no viewer is hooked in.
  if (LoadedICCProfile && ReviewHooks::showProfileInGamutViewer)
    ReviewHooks::showProfileInGamutViewer(LoadedICCProfile);
}

void ProfileReview::showResults(const std::shared_ptr<kvChartMeasurementGrid>& chart) {
  QCGroupPtr group;
  if (chart) {
    try {
      group = chart->getQCGroup();
    } catch (const std::exception&) {
      // The tolerance file went out of reach since the list was made: the
      // empty report, as for a chart without sets.
      group.reset();
    }
  }
  if (group)
    for (int64_t i = 0; i <= group->maxQCs(); ++i)
      if (const QCPtr set = group->fetchQC(i))
        set->Run();
  vResults->SetTargetGroup(group);
}

void ProfileReview::UpdateVerificationResults() {
  const qint64 row = PM_VerificationTarget->ListIndex();
  // Row 0 counts as no reference, just like -1 for no selection; charts are looked for from row 1
  // on.
  if (row <= 0) {
    showResults(nullptr);
    return;
  }
  const auto chart = PM_VerificationTarget->RowTag(row).as<kvChartMeasurementGrid>();
  if (!chart || !LoadedICCProfile) {
    showResults(nullptr);
    return;
  }
  const KvProfileRefPtr lab = Vantor::getLabProfile();
  const KvTransformRef print(QVector<KvProfileRefPtr>{LoadedICCProfile, lab}, {kReviewIntent, kReviewIntent}, false);
  std::unique_ptr<KvTransformRef> simulate;
  // For a proof the patch values are read as inks of the simulated condition and converted to inks
  // of the loaded profile, which the print transform then turns into Lab. If the selected row
  // yields no profile, simulate stays empty and the prediction goes on without proofing.
  if (CB_Proofing->Value() && PM_SimulationProfile->ListIndex() != -1) {
    const auto simulation = PM_SimulationProfile->GetSelectedProfile().as<KvProfileRef>();
    if (simulation)
      simulate = std::make_unique<KvTransformRef>(QVector<KvProfileRefPtr>{simulation, LoadedICCProfile},
                                                  QVector<Vantor::KvRenderingIntent>{kReviewIntent, kReviewIntent},
                                                  false);
  }
  const auto screen = Vantor::getLab2SRGBTransform();
  for (const kvMeasuredPatchPtr& patch : chart->getMeasuredPatches(true)) {
    // Each pass starts again from the patch's source value, and only this local pointer is
    // replaced below. Switching proofing on and off therefore does not pile one conversion on
    // another.
    KvColorRefPtr source = patch->getSourceValue();
    if (simulate) {
      source = simulate->DoTransform(source);
      if (!source)
        Vantor::missing("ProfileReview: the simulation gives no colour");
    }
    const KvColorRefPtr predicted = print.DoTransform(source);
    if (!predicted)
      Vantor::missing("ProfileReview: the profile gives no colour");
    // Overwrites the patch's measured value with the prediction, which is what the tolerance sets
    // then judge. Without a screen transform the display colour is plain white; the Lab value is
    // not affected.
    patch->setMeasuredValue(predicted, screen ? screen->doTransform(predicted) : QColor(255, 255, 255), nullptr);
  }
  // Comes after the loop because the sets must see the new value of every patch.
  showResults(chart);
}
