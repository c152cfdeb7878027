/*
 * Exercises the profile page with a test model behind it: the form's contents, the start and end
 * of a build, the install levels and the gamuts it draws. Message boxes, questions, confirmations
 * and the file dialog are answered by callbacks that record what was asked. A start runs through
 * onCreateAndSaveProfile, which checks the name and the destination before handing the build to
 * the model; the end is delivered by calling onProfileCreationFinish. Extra gamuts go from the
 * list dialog into the page's gamutList and take one of four slots, whose channel button, table
 * row and list element have to stay in step.
 */
#include "profileviews/IccProfileView.h"

#include "widgets/ChromaticityWidget.h"
#include "widgets/ConfirmationMessage.h"
#include "profileviews/EditProfileList.h"
#include "core/GamutDescription.h"
#include "profileviews/GamutWindow.h"
#include "widgets/KvShrinkWidget.h"
#include "display/LutsPlot.h"
#include "settings/MessagePresenter.h"
#include "core/Patch.h"
#include "widgets/ReflectionContainerWidget.h"
#include "ShownWhole.h"
#include "profileviews/tests/TestIccProfileModel.h"
#include "widgets/WorkflowFileDialog.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <thread>

namespace {

// The macro has to be a string literal, since it is joined with the text after it at compile time.
// The path ends in a slash, so a file name can be appended as it is.
const QString kPageProfiles = QStringLiteral(VDT_FRAMEWORKS_DIR "/../Resources/profiles/");

// A profile page as the workflows' pages are: it reads a profile's gamut
// through the base's extra-profile path.
class TestProfilePage : public IccProfileView {
 public:
  using IccProfileView::IccProfileView;
  bool loadProfileData(const QString& path, bool replaceAll) override {
    // One default patch is passed, so the tests need no measurements of their own. The path and
    // replaceAll go through unchanged, and the base's result is returned as it comes.
    return addExtraProfileGamut({KvCT::Patch()}, true, path, replaceAll);
  }
};

// Every text of the form's context comes back marked.
class MarkingTranslator : public QTranslator {
 public:
  // No translation file is loaded, so the base class would report itself as empty, although
  // translate below does produce texts.
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char*, int) const override {
    // A null string tells Qt that there is no translation, and it falls back to the source text.
    // Other contexts thus stay as they are, and an empty source stays empty instead of turning
    // into "[]".
    if (QLatin1String(context) != QLatin1String("IccProfileForm") || !sourceText || !*sourceText)
      return QString();
    return QStringLiteral("[") + QString::fromUtf8(sourceText) + QStringLiteral("]");
  }
};

struct Box {
  QString title, text;
};

class IccProfileViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    startPrinterProfiling(systemFolder.path());
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title,
                                          const QString& text) { boxes.push_back({title, text}); });
    // Questions are answered with No unless a test sets answerYes, so a test that isn't about
    // overwriting can't overwrite by accident.
    MessagePresenter::setAsker([this](QWidget*, const QString&, const QString& text) {
      questions << text;
      return answerYes;
    });
    // Answers Ok at once, where a real box would wait for a click, and keeps the text for the
    // checks.
    ConfirmationMessage::setRunner([this](ConfirmationMessage& box) {
      dontAskTexts << box.text();
      return int(QMessageBox::Ok);
    });
    // The name is set before the page is made; StartOrderAndTheOverwriteQuestion later finds it in
    // the page's name field.
    model.name = QStringLiteral("Glossy");
    page = std::make_unique<TestProfilePage>(&model);
  }
  void TearDown() override {
    // The page goes first, while the model and the callbacks it may use are still in place.
    page.reset();
    MessagePresenter::setPresenter({});
    MessagePresenter::setAsker({});
    ConfirmationMessage::setRunner({});
    // FourExtraSlotsThroughTheListDialog installs a chooser that refers to one of its local
    // variables, so it must not outlive that test.
    WorkflowFileDialog::setChooser({});
    qunsetenv("VDT_SYSTEM_ICC_FOLDER");
  }

  Ui::IccProfileForm& ui() { return page->ui; }
  QWidget* current() { return ui().profileViewStackedWidget->currentWidget(); }
  QStringList boxTexts() const {
    QStringList out;
    for (const Box& b : boxes)
      out << b.text;
    return out;
  }

  QTemporaryDir systemFolder;
  TestIccProfileModel model;
  // Declared after the model it points to, so it would be destroyed before the model even without
  // TearDown. A pointer also lets a test destroy the page while the model lives on.
  std::unique_ptr<TestProfilePage> page;
  std::vector<Box> boxes;
  QStringList questions;
  QStringList dontAskTexts;
  bool answerYes = false;
};

} // namespace

// ---- The form

TEST_F(IccProfileViewTest, FormWidgetsTextsHelpKeysAndSizes) {
  struct Case {
    const char* name;
    const char* className;
    QString text;  // the text, or the tool tip of the mini buttons
    const char* help;
    const char* style;
    QSize minimum, maximum;  // (-1, -1): not checked
  };
  // No widget reports a negative minimum or maximum, so this value can mark a size that isn't
  // checked.
  const QSize any(-1, -1);
  // Sizes of 16777215 are Qt's largest widget size and mean that there is no upper limit in that
  // direction. The style column holds either a name or a plain style sheet text, compared as it
  // stands.
  const Case cases[] = {
      {"_titleLabel", "QLabel", "Standard Profile Distribution", "", "headline", QSize(0, 26), QSize(16777215, 52)},
      {"label", "QLabel", "", "", "", any, QSize(25, 25)},
      {"profileNameButton", "QPushButton", "Profile Name", "profilename", "expandablebutton", QSize(0, 24),
       QSize(16777215, 24)},
      {"labelProfileName", "QLabel", "File name:", "profilename", "", QSize(180, 24), QSize(180, 24)},
      {"profileNameLineEdit", "QLineEdit", "", "profilename", "", QSize(22, 20), QSize(16777215, 20)},
      {"includecxfWidget", "QWidget", "", "includecxf3data", "", any, any},
      {"enableCxfLbl", "QLabel", "Include CxF data:", "includecxf3data", "", QSize(180, 22), QSize(180, 50)},
      {"_enableCxfChk", "QCheckBox", "", "includecxf3data", "", QSize(22, 22), QSize(16777215, 22)},
      {"_disableCxfWarningLbl", "QLabel", "The profile will not be\neditable or optimizable.", "includecxf3data", "",
       QSize(175, 0), any},
      {"profileVersionButton", "QPushButton", "Profile Version", "iccprofileversion", "expandablebutton", any, any},
      {"versionLabel", "QLabel", "ICC Profile Version:", "iccprofileversion", "", QSize(180, 24), QSize(180, 24)},
      {"versionComboBox", "QComboBox", "", "iccprofileversion", "", QSize(170, 22), QSize(16777215, 22)},
      {"profileDistributionButton", "QPushButton", "Profile Distribution", "profiledistribution", "expandablebutton",
       any, any},
      {"userLevelLabel", "QLabel", "User level:", "userlevel", "", QSize(180, 0), QSize(180, 24)},
      {"userLevelCheckBox", "QCheckBox", "", "userlevel", "", any, QSize(22, 22)},
      {"_disableCxfWarningLbl_2", "QLabel", "Not writable", "", "", QSize(175, 0), any},
      {"_disableCxfWarningIcn_3", "QLabel", "", "", "", QSize(27, 0), QSize(27, 27)},
      {"label_10", "QLabel", "System level:", "systemlevel", "", QSize(180, 24), QSize(180, 24)},
      {"systemLevelCheckBox", "QCheckBox", "", "systemlevel", "", any, QSize(22, 22)},
      {"label_9", "QLabel", "Hot folder:", "hotfolder", "", QSize(180, 24), QSize(180, 24)},
      {"cbHotFolder", "QComboBox", "None", "hotfolder", "", QSize(190, 22), QSize(190, 22)},
      {"btnHotFolferPlus", "QPushButton", "", "hotfolder", "btn_plus", QSize(22, 22), QSize(22, 22)},
      {"btnHotFolferMinus", "QPushButton", "", "hotfolder", "btn_minus", QSize(22, 22), QSize(22, 22)},
      {"profileReminder", "QPushButton", "Profile Reminder", "profilereminder", "expandablebutton", QSize(175, 0),
       QSize(16777215, 24)},
      {"cbProfileReminder", "QComboBox", "None", "profilereminder", "", QSize(190, 22), QSize(190, 22)},
      {"ambientMonitoringButton", "QPushButton", "Ambient Light Monitoring", "monitoring", "expandablebutton", any,
       any},
      {"lblAmbientMode", "QLabel", "Off", "monitoring", "", any, any},
      {"ambientMonitoringWidget", "QWidget", "", "ambientMonitoring", "", any, any},
      {"label_4", "QLabel", "Monitoring mode:", "ambientMonitoringModeTypes", "", QSize(180, 0), any},
      {"cbAmbientMonitorMode", "QComboBox", "Off", "ambientMonitoringModeTypes", "", QSize(190, 22), QSize(190, 22)},
      {"label_13", "QLabel", "Frequency of ambient\n checks:", "ambientCheckIntervals", "", QSize(180, 0), any},
      {"cbMonitorInterval", "QComboBox", "60 minutes", "ambientCheckIntervals", "", QSize(190, 22), QSize(190, 22)},
      {"label_5", "QLabel", "Click the button below to begin creating your new profile.", "", "gray_text", any, any},
      {"label_7", "QLabel", "ICC profile generation in progress...", "", "gray_text", any, any},
      {"titleBarWidget", "QWidget", "", "", "minititlebar", QSize(400, 28), QSize(16777215, 28)},
      {"gamutButton", "QPushButton", "Gamut view", "", "minibutton_left", QSize(28, 22), QSize(28, 22)},
      {"resultsButton", "QPushButton", "Results view", "", "minibutton_center", QSize(26, 22), QSize(28, 22)},
      {"lutsButton", "QPushButton", "LUTs view", "", "minibutton_center", QSize(26, 22), QSize(26, 22)},
      {"baButton", "QPushButton", "Image view", "", "minibutton_right", QSize(27, 22), QSize(27, 22)},
      {"_openEditGamutListButton", "QPushButton", "Edit", "", "", any, any},
      {"beforeButton", "QRadioButton", "Before", "", "", any, any},
      {"afterButton", "QRadioButton", "After", "", "", any, any},
      {"_yellowButton", "QPushButton", "Yellow view", "", "minibutton_left", QSize(26, 22), QSize(26, 22)},
      {"_magentaButton", "QPushButton", "Magenta view", "", "minibutton_center", QSize(26, 22), QSize(26, 22)},
      {"_blackButton", "QPushButton", "Black view", "", "minibutton_center", QSize(27, 22), QSize(27, 22)},
      {"_cyanButton", "QPushButton", "Cyan view", "", "minibutton_right", QSize(26, 22), QSize(26, 22)},
      {"gamutWidget", "GamutWindow", "", "", "background-color: transparent;", QSize(200, 200), any},
      {"label_3", "QLabel",
       "Use the left mouse button to rotate the view, the right button to move and the mouse wheel to zoom in and "
       "out.",
       "", "gray_text", any, any},
      {"resultsPage", "QWidget", "", "", "background-color: rgb(48, 48, 46);", any, any},
      {"resultsWidget", "QWidget", "", "displayProfileResults", "", any, any},
      {"chromaticityWidget", "ChromaticityWidget", "", "", "", any, any},
      {"label14", "QLabel", "", "", "", QSize(0, 3), QSize(16777215, 3)},
      {"lutsWidget", "LutsPlot", "", "", "", QSize(200, 200), any},
      {"_reflectionContainerWidgetImage", "ReflectionContainerWidget", "", "", "", any, any},
      {"imgDropHintLbl", "QLabel", "Drop an image file here\n\nor load an image file by clicking the button below.", "",
       "color: rgb(80, 80, 80);\nfont: bold 14px;", any, any},
      {"label_23", "QLabel", "Target", "", "color: rgb(255, 255, 255);\nfont: bold;", QSize(120, 0), any},
      {"lblTargetWhitePoint", "QLabel", "D65", "", "color: rgb(255, 255, 255);", any, any},
      {"lblAchievedLuminance", "QLabel", "119", "", "color: rgb(255, 255, 255);", any, any},
      {"lblContrastRatio", "QLabel", "Contrast Ratio:", "", "color: rgb(255, 255, 255);\nfont: bold;", any, any},
      {"label_31", "QLabel", "Blue (x,y):", "", "color: rgb(255, 255, 255);\nfont: bold;", any, any},
      {"scannerResultsPage", "QWidget", "", "IccScannerProfile", "gray_text", any, any},
      {"label_15", "QLabel", QString::fromUtf8("Average \u0394E (CIE 1976) for all Patches:"), "", "black_text", any,
       any},
      {"lblOutGamut", "QLabel", "5%", "", "black_text", any, any},
      {"lblScanResults", "QLabel", "Scan results", "", "black_text", QSize(180, 0), any},
      {"lblProfileCreated", "QLabel", "Profile created successfully.", "", "gray_text", any, any},
      {"lblDeviceLinkProfile", "QLabel", "Device Link Profile: ", "", "gray_text", any, any},
      {"createProfileButton", "QPushButton", "Save Profile", "", "mac_btn_single", QSize(125, 0), any},
      {"compareProfileButton", "QPushButton", "Compare profile", "", "mac_btn_single", QSize(125, 0), any},
      {"cancelProfileButton", "QPushButton", "Cancel", "", "mac_btn_single", QSize(80, 0), any},
      {"btnLoadImage", "QPushButton", "Load Image...", "", "mac_btn_single", QSize(125, 0), any},
      {"btnRestoreImage", "QPushButton", "Reset Image", "", "mac_btn_single", QSize(125, 0), any},
      {"_controlWidget", "QWidget", "", "", "", QSize(450, 0), QSize(450, 16777215)},
      {"_colorChartWidget", "QWidget", "", "", "", QSize(460, 0), any},
  };
  for (const Case& c : cases) {
    // Adds the widget's name to a failure message, which would otherwise show just the line inside
    // the loop.
    SCOPED_TRACE(c.name);
    // The chromaticity widget's own form has names of its own.
    QWidget* w = nullptr;
    // A name may occur twice below the page. A candidate inside the chromaticity widget is passed
    // over, while the chromaticity widget itself has to stay findable because it has a row of its
    // own.
    for (QWidget* candidate : page->findChildren<QWidget*>(QLatin1String(c.name)))
      if (candidate == ui().chromaticityWidget || !ui().chromaticityWidget->isAncestorOf(candidate))
        w = candidate;
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->inherits(c.className));
    QString text;
    // Labels, buttons, line edits and combo boxes keep their text in different places. Check boxes
    // and radio buttons count as buttons. A plain container matches none of the casts and leaves
    // the text empty, as its row expects.
    if (auto* l = qobject_cast<QLabel*>(w))
      text = l->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
      text = b->text().isEmpty() ? b->toolTip() : b->text();
    else if (auto* e = qobject_cast<QLineEdit*>(w))
      text = e->text();
    else if (auto* box = qobject_cast<QComboBox*>(w))
      text = box->currentText();
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(w->whatsThis(), QLatin1String(c.help));
    EXPECT_EQ(w->styleSheet(), QLatin1String(c.style));
    if (c.minimum != any)
      EXPECT_EQ(w->minimumSize(), c.minimum);
    if (c.maximum != any)
      EXPECT_EQ(w->maximumSize(), c.maximum);
  }
  // Items, pages and groups.
  QStringList reminders;
  for (int i = 0; i < ui().cbProfileReminder->count(); ++i)
    reminders << ui().cbProfileReminder->itemText(i);
  EXPECT_EQ(reminders, QStringList({"None", "1 week", "2 weeks", "3 weeks", "4 weeks"}));
  // The first entry is the 10 minutes, although the table above expects "60 minutes": the combo
  // box starts on its third entry.
  EXPECT_EQ(ui().cbMonitorInterval->itemText(0), "10 minutes");
  EXPECT_EQ(ui().cbHotFolder->count(), 1);
  EXPECT_EQ(ui().cbAmbientMonitorMode->count(), 2);
  QStringList pages;
  for (int i = 0; i < ui().profileViewStackedWidget->count(); ++i)
    pages << ui().profileViewStackedWidget->widget(i)->objectName();
  EXPECT_EQ(pages, QStringList({"profileNotGenPage", "profileGenPage", "optionsPage", "scannerResultsPage",
                                "linkResultsPage"}));
  pages.clear();
  for (int i = 0; i < ui().viewStackedWidget->count(); ++i)
    pages << ui().viewStackedWidget->widget(i)->objectName();
  EXPECT_EQ(pages, QStringList({"gamutPage", "resultsPage", "lutsPage", "baPage", "customImagePage"}));
  EXPECT_EQ(ui().buttonGroup_2->buttons().size(), 4);
  EXPECT_TRUE(qobject_cast<KvShrinkWidget*>(ui().profileDistributionWidget));
  EXPECT_EQ(page->windowTitle(), "Form");
  EXPECT_EQ(page->maximumSize(), QSize(4400, 2200));
  EXPECT_TRUE(page->hasMouseTracking());
  EXPECT_TRUE(page->acceptDrops());
}

// The page as small as it goes: the control column keeps its 450, the
// result area at least its 460, and the results' texts, however long, and
// the action buttons are whole within it.
TEST_F(IccProfileViewTest, TheResultsAndButtonsStayWholeWhenThePageIsAtItsLeast) {
  struct Texts {
    const char* white;
    const char* xy;
    const char* black;
  };
  // From short to long: the layout has to hold for a bare "D65" as well as for a white point name
  // of several words.
  const Texts cases[] = {
      {"D65", "D65", "n/a"},
      {"CCT: CIE Illuminant D65", "x: 0.3127, y: 0.3290", "0.931 cd/m\u00b2 (measured)"},
      {"CCT: a white point of a very long name indeed", "u': 0.1978, v': 0.4683", "From profile"},
  };
  // Both stacks have to show the page under test, as the check measures the widgets as they are
  // laid out on screen.
  ui().profileViewStackedWidget->setCurrentWidget(ui().optionsPage);
  ui().viewStackedWidget->setCurrentWidget(ui().resultsPage);
  page->show();
  for (const Texts& c : cases) {
    SCOPED_TRACE(c.white);
    for (QLabel* l : {ui().lblTargetWhitePoint, ui().lblAchievedWhitePoint})
      l->setText(QString::fromUtf8(c.white));
    for (QLabel* l : {ui().lblTargetWhitexy, ui().lblAchievedWhitexy})
      l->setText(QString::fromUtf8(c.xy));
    ui().lblAchievedBlackPoint->setText(QString::fromUtf8(c.black));
    // Less than the two columns need: 450 and 460 already make 910 across, so asking for 400
    // presses the page down to its minimum.
    page->resize(400, 300);
    // The new minimums climb the page a container at a time.
    for (int round = 0; round < 20; ++round)
      QApplication::processEvents();
    EXPECT_EQ(ui()._controlWidget->width(), 450);
    EXPECT_GE(ui()._colorChartWidget->width(), 460);
    const QStringList faults =
        vdt::test::cutShortUnder(*ui().resultsPage, {ui().createProfileButton, ui().compareProfileButton});
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
  }
}

TEST_F(IccProfileViewTest, StatesAfterConstruction) {
  EXPECT_EQ(page->objectName(), "_iccProfileView");
  EXPECT_EQ(current(), ui().profileNotGenPage);
  EXPECT_EQ(ui().viewStackedWidget->currentWidget(), ui().gamutPage);
  // Index 2 is the "60 minutes" entry of the form.
  EXPECT_EQ(ui().cbMonitorInterval->currentIndex(), 2);
  // The casts give the list one element type, which a range loop over a braced list needs. The
  // check uses isHidden, which tells whether the widget itself was hidden; isVisible would be
  // false throughout, because the page isn't shown here.
  for (QWidget* hidden :
       {static_cast<QWidget*>(ui().beforeButton), static_cast<QWidget*>(ui().afterButton),
        static_cast<QWidget*>(ui().cbPreviewImages), static_cast<QWidget*>(ui().cancelProfileButton),
        static_cast<QWidget*>(ui().btnLoadImage), static_cast<QWidget*>(ui().btnRestoreImage),
        static_cast<QWidget*>(ui()._disableCxfWarningIcn), static_cast<QWidget*>(ui()._disableCxfWarningLbl),
        ui().sysLevelWidget, ui().hotFolderWarning, static_cast<QWidget*>(ui()._openEditGamutListButton)})
    EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
  EXPECT_FALSE(ui().compareProfileButton->isEnabled());
  EXPECT_TRUE(ui()._enableCxfChk->isChecked());
  EXPECT_TRUE(ui().afterButton->isChecked());
  EXPECT_TRUE(ui().resultsButton->isChecked());
  ASSERT_EQ(page->channelButtons.size(), 4);
  // The position in channelButtons is the slot number, so slot 2 belongs to the black button. The
  // slot tests rely on this order.
  EXPECT_EQ(page->channelButtons[2], ui()._blackButton);
  for (QPushButton* b : page->channelButtons) {
    // Checked and enabled say different things: checked means that the slot's gamut is to be
    // drawn, enabled that the slot holds a profile. A free slot is therefore checked but disabled.
    EXPECT_TRUE(b->isChecked());
    EXPECT_FALSE(b->isEnabled());  // every slot free
    EXPECT_TRUE(b->isHidden());
  }
  EXPECT_EQ(ui().gamutWidget->GetBackgroundColor(), QColor(128, 128, 128));
  EXPECT_FLOAT_EQ(ui().gamutWidget->pointSize, 2.0f);
  // The list has no parent, so it is a window of its own and not part of the page's layout.
  EXPECT_TRUE(page->profileList()->parent() == nullptr);
  EXPECT_EQ(page->profileList()->firstFreeSlot(), 0);
  // The sections start open.
  for (QWidget* section : {ui().profileNameWidget, ui().profileVersionWidget, ui().profileDistributionWidget})
    EXPECT_FALSE(section->isHidden());
  // The CxF warning follows the box.
  page->on__enableCxfChk_clicked(false);
  EXPECT_FALSE(ui()._disableCxfWarningLbl->isHidden());
  page->on__enableCxfChk_clicked(true);
  EXPECT_TRUE(ui()._disableCxfWarningLbl->isHidden());
}

TEST_F(IccProfileViewTest, RetranslateReplacesEveryTextAndKeepsTheState) {
  // Both settings differ from the defaults. Writing the item texts anew must not put the combo box
  // back to its first entry or the radio buttons back to After.
  ui().cbProfileReminder->setCurrentIndex(3);
  ui().beforeButton->setChecked(true);
  MarkingTranslator translator;
  QCoreApplication::installTranslator(&translator);
  // The translator is installed around this one call, so the marked texts can come from nowhere
  // else.
  ui().retranslateUi(page.get());
  QCoreApplication::removeTranslator(&translator);
  EXPECT_EQ(page->windowTitle(), "[Form]");
  EXPECT_EQ(ui().createProfileButton->text(), "[Save Profile]");
  EXPECT_EQ(ui().label_13->text(), "[Frequency of ambient\n checks:]");
  EXPECT_EQ(ui()._cyanButton->toolTip(), "[Cyan view]");
  EXPECT_EQ(ui().cbHotFolder->itemText(0), "[None]");
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(ui().cbProfileReminder->itemText(i).startsWith('[')) << i;
  // Its source text is empty, so the translator leaves it alone and no brackets appear.
  EXPECT_EQ(ui().lblRedChroma->text(), "");
  EXPECT_EQ(ui().cbProfileReminder->currentIndex(), 3);
  EXPECT_EQ(ui().cbMonitorInterval->currentIndex(), 2);
  EXPECT_TRUE(ui().beforeButton->isChecked());
  EXPECT_TRUE(ui()._enableCxfChk->isChecked());
}

TEST_F(IccProfileViewTest, ShowingSetsTheTitleAndHelpKeysByKind) {
  struct Case {
    int kind;
    QString title;
    bool icon;
    QString help;
  };
  // The title and the icon change together, but the help key divides the kinds differently: kind 5
  // has the title of 3 and 4 and yet shares its help key with 6.
  const Case cases[] = {
      {1, "Standard profile distribution", true, "displayprofilename"},
      {3, "Name and save your profile", false, "displayprofilename"},
      {4, "Name and save your profile", false, "displayprofilename"},
      {5, "Name and save your profile", false, "profilename"},
      {6, "Standard profile distribution", true, "profilename"},
      {16, "Standard profile distribution", true, "scannerprofilename"},
      {17, "Standard profile distribution", true, "scannerprofilename"},
  };
  for (const Case& c : cases) {
    WorkflowModel::setWorkflowType(toWorkflowKind(c.kind), 1);
    // The texts are set when the page is shown, so the kind has to be chosen before. The hide at
    // the end of the loop makes the next show count again.
    page->show();
    EXPECT_EQ(ui()._titleLabel->text(), c.title) << c.kind;
    EXPECT_EQ(!ui().label->isHidden(), c.icon) << c.kind;
    EXPECT_EQ(ui().profileNameLineEdit->whatsThis(), c.help) << c.kind;
    EXPECT_EQ(ui().labelProfileName->whatsThis(), c.help) << c.kind;
    EXPECT_EQ(ui().profileNameButton->whatsThis(), c.help) << c.kind;
    page->hide();
  }
}

// ---- Starting a build

TEST_F(IccProfileViewTest, StartOrderAndTheOverwriteQuestion) {
  page->show();
  // The empty file makes the model report that "Glossy" exists, which is what brings up the
  // question.
  QFile(WorkspaceUtilities::colorSyncProfilesPath(1) + "Glossy.icc").open(QIODevice::WriteOnly);
  QSignalSpy timer(page.get(), &IccProfileView::sgRunProgressTimer);
  // No: the start stops, the name field has the focus with its text selected.
  answerYes = false;
  EXPECT_FALSE(page->onCreateAndSaveProfile());
  EXPECT_EQ(questions, QStringList({"<Glossy> already exists.\nOverwite?"}));
  EXPECT_FALSE(model.isProfiling());
  EXPECT_EQ(current(), ui().profileNotGenPage);
  EXPECT_TRUE(ui().cancelProfileButton->isHidden());
  EXPECT_EQ(ui().profileNameLineEdit->selectedText(), "Glossy");
  // The question comes before the progress timer is started, so a No has nothing to stop.
  EXPECT_EQ(timer.count(), 0);
  EXPECT_FALSE(page->isProfileCreationStarted());
  // Yes: the build is handed to the model.
  answerYes = true;
  EXPECT_TRUE(page->onCreateAndSaveProfile());
  EXPECT_TRUE(model.isProfiling());
  EXPECT_EQ(current(), ui().profileGenPage);
  EXPECT_FALSE(ui().cancelProfileButton->isHidden());
  EXPECT_TRUE(ui().createProfileButton->isHidden());
  ASSERT_EQ(timer.count(), 1);
  EXPECT_TRUE(timer.at(0).at(0).toBool());
  EXPECT_TRUE(page->isProfileCreationStarted());
  EXPECT_TRUE(model.temporaryProfilePath().endsWith("/Glossy.icc"));
  // The user folder outlives the test. Left there, the file would raise the question in later
  // tests that build "Glossy" with the answer still at No, and their builds wouldn't start.
  QFile::remove(WorkspaceUtilities::colorSyncProfilesPath(1) + "Glossy.icc");
}

// What leaving a workflow asks of the page and its model: the model's data,
// whether the page started a build, and the page's build; a page that is
// gone counts as built, a model that is gone has no data.
TEST_F(IccProfileViewTest, TheLeaveCheckAsksThePageAndItsModel) {
  page->show();
  const WorkflowView::LeaveCheck check = IccProfileView::leaveCheck(page.get(), &model);
  // The three members are checked before they are called, since calling an empty function would
  // throw.
  ASSERT_TRUE(check.isDataComplete && check.isProfileCreated && check.createAndSaveProfile);
  model.dataComplete = false;
  EXPECT_FALSE(check.isDataComplete());
  model.dataComplete = true;
  EXPECT_TRUE(check.isDataComplete());
  EXPECT_FALSE(check.isProfileCreated());
  // The page's own build, as Save Profile starts it.
  check.createAndSaveProfile();
  EXPECT_TRUE(model.isProfiling());
  // Started counts as created: no end of the build has been delivered at this point.
  EXPECT_TRUE(check.isProfileCreated());
  page.reset();
  // The check outlives the page, so it has to notice that the page is gone instead of reaching
  // into it. Asking it to build must then do nothing, as must the check made from two null
  // pointers.
  EXPECT_TRUE(check.isProfileCreated());
  check.createAndSaveProfile();

  const WorkflowView::LeaveCheck none = IccProfileView::leaveCheck(nullptr, nullptr);
  EXPECT_FALSE(none.isDataComplete());
  EXPECT_TRUE(none.isProfileCreated());
  none.createAndSaveProfile();
}

// A second build from the page under a newly typed name: the model still
// holds the last build's name, the question and the build are the new one's.
TEST_F(IccProfileViewTest, ASecondBuildUnderANewNameAsksAboutThatName) {
  page->show();
  const QString profiles = WorkspaceUtilities::colorSyncProfilesPath(1);
  // The new name taken: the question names it; No starts nothing.
  QFile(profiles + "Matte.icc").open(QIODevice::WriteOnly);
  // setText doesn't emit editingFinished, so the typed name hasn't reached the model through that
  // slot. The start has to read the field itself.
  ui().profileNameLineEdit->setText("Matte");
  answerYes = false;
  EXPECT_FALSE(page->onCreateAndSaveProfile());
  EXPECT_EQ(questions, QStringList({"<Matte> already exists.\nOverwite?"}));
  EXPECT_FALSE(model.isProfiling());
  QFile::remove(profiles + "Matte.icc");
  // The last build's file there, the new name free: no question, the new one built.
  questions.clear();
  model.name = QStringLiteral("Glossy");
  // A start that asked about the model's old name would find this file and put a question, and
  // with the answer at No nothing would be built. The empty question list proves that the new name
  // was used.
  QFile(profiles + "Glossy.icc").open(QIODevice::WriteOnly);
  ui().profileNameLineEdit->setText("Matte");
  EXPECT_TRUE(page->onCreateAndSaveProfile());
  EXPECT_TRUE(questions.isEmpty()) << questions.join('|').toStdString();
  EXPECT_TRUE(model.isProfiling());
  EXPECT_EQ(model.name, "Matte");
  EXPECT_TRUE(model.temporaryProfilePath().endsWith("/Matte.icc"));
  EXPECT_TRUE(boxes.empty());
  QFile::remove(profiles + "Glossy.icc");
}

TEST_F(IccProfileViewTest, StartRefusals) {
  // Nowhere to install: no build, no message.
  WorkflowSettings::instance()->setSaveToUserFolder(false);
  EXPECT_FALSE(page->onCreateAndSaveProfile());
  EXPECT_TRUE(boxes.empty());
  // The settings are a shared instance, so the level goes back on; without a destination the names
  // below would be refused for a different reason.
  WorkflowSettings::instance()->setSaveToUserFolder(true);
  // A name with a separator or another of the nine characters, whatever its
  // origin (here a loaded profile's description), builds nothing.
  for (const QString name : {"Proof/Glossy", "a:b", "x<y", "q?", "star*", "pipe|", "quote\"", "back\\slash", "gt>"}) {
    boxes.clear();
    model.name = name;
    // The name goes into the model and the field alike, so the refusal doesn't depend on which of
    // the two is read.
    ui().profileNameLineEdit->setText(name);
    EXPECT_FALSE(page->onCreateAndSaveProfile()) << name.toStdString();
    EXPECT_FALSE(model.isProfiling());
    // Checked with ASSERT because the next line reads the first box and must not do so when the
    // list is empty.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith("Filename contains one or more of the following illegal characters: "));
  }
  // A name typed into the field is checked as well.
  model.name = "Glossy";
  ui().profileNameLineEdit->setText("Glossy/../../x");
  // Made after the loop above, so it counts the signals of this one start.
  QSignalSpy timer(page.get(), &IccProfileView::sgRunProgressTimer);
  boxes.clear();
  EXPECT_FALSE(page->onCreateAndSaveProfile());
  EXPECT_FALSE(model.isProfiling());
  // The refused text must not reach the model, which keeps its last good name.
  EXPECT_EQ(model.name, "Glossy");
  EXPECT_EQ(current(), ui().profileNotGenPage);
  // This refusal comes after the timer was started, so a second signal has to switch it off again.
  // A No to the overwrite question sends neither.
  ASSERT_EQ(timer.count(), 2);
  EXPECT_FALSE(timer.at(1).at(0).toBool());
}

TEST_F(IccProfileViewTest, TheNameFieldRefusesIllegalCharacters) {
  struct Case {
    QString text;
    bool accepted;
  };
  // Dots and spaces are allowed. A slash, a colon or a quotation mark is enough to refuse the
  // whole text; it isn't trimmed to its good part.
  const Case cases[] = {{"Glossy v2.1 final", true}, {"Proof/Glossy", false}, {"C:Proof", false},
                        {"Matte \"new\"", false},     {"Semi matte", true}};
  for (const Case& c : cases) {
    // Every row starts from the same known name, so a refused edit shows as "Before" and an
    // accepted one as the typed text.
    model.name = "Before";
    boxes.clear();
    ui().profileNameLineEdit->setText(c.text);
    // Called by hand, because a text set by code doesn't count as finished editing in Qt.
    page->on_profileNameLineEdit_editingFinished();
    EXPECT_EQ(model.name, c.accepted ? c.text : QString("Before")) << c.text.toStdString();
    EXPECT_EQ(boxes.size(), c.accepted ? 0u : 1u) << c.text.toStdString();
    if (!c.accepted)
      EXPECT_EQ(boxTexts().value(0),
                "Filename contains one or more of the following illegal characters: <>:|\"/\\?*");
  }
}

TEST_F(IccProfileViewTest, AnEmptyNameOrAFailedValidationStops) {
  // Stands in for a model without a name whose validation can be switched. It fills in the message
  // even when it returns true, so the first start also shows that the message is used on a refusal
  // alone.
  class Unnamed : public TestIccProfileModel {
   public:
    QString profileName() override { return QString(); }
    bool validateProfileCreation(QString& message) override {
      message = "Choose the optimisation profile.";
      return valid;
    }
    bool valid = true;
  } unnamed;
  // Made after its model and therefore destroyed before it. The fixture's own page stays with the
  // fixture's model.
  TestProfilePage other(&unnamed);
  EXPECT_FALSE(other.onCreateAndSaveProfile());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Profile file name is missing.");
  unnamed.valid = false;
  EXPECT_FALSE(other.onCreateAndSaveProfile());
  // The name is still missing, yet the validation's message is the one shown: validation is asked
  // before the name is looked at.
  EXPECT_EQ(boxes.back().text, "Choose the optimisation profile.");
}

// ---- Install levels

TEST_F(IccProfileViewTest, AFolderThatCannotBeWrittenTurnsItsLevelOff) {
  QTemporaryDir blocked;
  QFile file(blocked.filePath("not-a-folder"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // The path runs through a plain file, so no folder can be created there, whatever rights the
  // process has. This replaces the fixture's system folder and has to happen before the page is
  // shown, which is when the levels are examined.
  qputenv("VDT_SYSTEM_ICC_FOLDER", blocked.filePath("not-a-folder/Profiles").toUtf8());
  WorkflowSettings::instance()->setSaveToSystemFolder(true);
  page->show();
  EXPECT_FALSE(ui().systemLevelCheckBox->isChecked());
  EXPECT_FALSE(ui().systemLevelCheckBox->isEnabled());
  EXPECT_FALSE(ui().systemLevelWarning->isHidden());
  // The page doesn't just clear the box: the setting that was switched on above is taken back in
  // the model too, so a build won't aim at that folder.
  EXPECT_FALSE(model.isSaveToSystemFolder());
  EXPECT_TRUE(ui().userLevelCheckBox->isEnabled());
  EXPECT_TRUE(ui().userLevelWarning->isHidden());
  // The display layout chooses the system level when none is chosen.
  ui().userLevelCheckBox->setChecked(false);
  // Clearing the user box reaches the model at once, which leaves no level chosen for the step
  // that follows.
  EXPECT_FALSE(model.isSaveToUserFolder());
  page->setDisplayLayout(true);
  EXPECT_TRUE(ui().systemLevelCheckBox->isChecked());
  EXPECT_TRUE(ui().systemLevelCheckBox->isEnabled());
  EXPECT_TRUE(model.isSaveToSystemFolder());
  EXPECT_FALSE(ui().titleBarWidget->isHidden());
  EXPECT_TRUE(ui().hotFolderWidget->isHidden());
  // With a level chosen the boxes stay.
  page->setDisplayLayout(false);
  EXPECT_EQ(ui().viewStackedWidget->currentWidget(), ui().gamutPage);
  EXPECT_FALSE(ui().hotFolderWidget->isHidden());
  EXPECT_TRUE(ui().profileReminderWidget->isHidden());
}

// ---- End of a build

TEST_F(IccProfileViewTest, EndOfABuildByStatus) {
  struct Case {
    bool result;
    int status;
    QWidget* page;
    bool createEnabled, compareEnabled, iterative;
    QString message;
  };
  // The result and the status are judged together. A cancelled build arrives with a true result
  // and 53, and goes back to the start page with its own message. A failure goes back as well but
  // shows no confirmation here. Just the first row lets the user compare profiles and go on to
  // iterate.
  const Case cases[] = {
      {true, 0, ui().optionsPage, false, true, true,
       "Profile saved successfully.\nClick \"Ok\" to dismiss this dialog,\nthen click \"Home\" button to continue."},
      {true, 53, ui().profileNotGenPage, true, false, false, "Profile creation has been cancelled."},
      // A failure says no more that the profile is being generated.
      {false, 128, ui().profileNotGenPage, true, false, false, ""},
      // A failure without a code of its own is a failure: nothing saved.
      {false, 0, ui().profileNotGenPage, true, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // The rows share one page, so it is brought back to its start state. The reset also disables
    // the create button, as ResetShowsTheModelsName checks, hence the line that enables it again.
    page->onResetView();
    ui().createProfileButton->setEnabled(true);
    // Together with the visible cancel button this is how the page looks while a build runs,
    // without one being started.
    ui().profileViewStackedWidget->setCurrentWidget(ui().profileGenPage);
    ui().cancelProfileButton->show();
    dontAskTexts.clear();
    QSignalSpy progress(page.get(), &IccProfileView::sgUpdateProgressValue);
    QSignalSpy timer(page.get(), &IccProfileView::sgRunProgressTimer);
    QSignalSpy iterative(page.get(), &IccProfileView::sgEnableIterativeWorkflow);
    page->onProfileCreationFinish(c.result, c.status);
    EXPECT_EQ(current(), c.page);
    EXPECT_EQ(ui().createProfileButton->isEnabled(), c.createEnabled);
    EXPECT_EQ(ui().compareProfileButton->isEnabled(), c.compareEnabled);
    EXPECT_TRUE(ui().cancelProfileButton->isHidden());
    EXPECT_FALSE(ui().createProfileButton->isHidden());
    ASSERT_EQ(progress.count(), 1);
    // The progress is put to -1 and the timer stopped in every row, however the build ended.
    EXPECT_EQ(progress.at(0).at(0).toInt(), -1);
    ASSERT_EQ(timer.count(), 1);
    EXPECT_FALSE(timer.at(0).at(0).toBool());
    ASSERT_EQ(iterative.count(), 1);
    EXPECT_EQ(iterative.at(0).at(0).toBool(), c.iterative);
    // Without a confirmation the list is empty and value(0) gives an empty string, which matches
    // the rows that expect none.
    EXPECT_EQ(dontAskTexts.value(0), c.message);
  }
  // Accepted doesn't mean saved: a cancelled build with 53 passes, since it isn't an error. A true
  // result alone isn't enough, as status 1 shows, and neither is status 0 with a false result.
  EXPECT_TRUE(IccProfileView::isCreationAccepted(true, 53));
  EXPECT_FALSE(IccProfileView::isCreationAccepted(false, 0));
  EXPECT_FALSE(IccProfileView::isCreationAccepted(true, 1));
}

TEST_F(IccProfileViewTest, ErrorTextsOfTheEngineStatuses) {
  struct Case {
    int status;
    QString message;
  };
  // Codes 127 to 131 have texts of their own. 126, just below that range, and 1 show the engine's
  // text unchanged.
  const Case cases[] = {
      {127, "There is too much variation between identical patches."},
      {128, "The gamut of this device is not supported."},
      {129, "The test chart is missing the white patch."},
      {130, "The test chart's white patch is darker than other patches."},
      {131, "The test chart's white patch is darker than the target's black patch."},
      {126, "engine said no"},
      {1, "engine said no"},
  };
  for (const Case& c : cases) {
    boxes.clear();
    page->profileCreationErrorText("engine said no", c.status);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Error creating profile.\n\n" + c.message) << c.status;
  }
}

TEST_F(IccProfileViewTest, ResetShowsTheModelsName) {
  model.name = "Studio Matte";
  page->onResetView();
  EXPECT_EQ(ui()._titleLabel->text(), "Studio Matte");
  EXPECT_EQ(ui().profileNameLineEdit->text(), "Studio Matte");
  // After a reset the button stays off until the model reports that it is ready, which the next
  // call imitates.
  EXPECT_FALSE(ui().createProfileButton->isEnabled());
  page->onReadyToMakeProfile(true);
  EXPECT_TRUE(ui().createProfileButton->isEnabled());
  ui().createProfileButton->setText("x");
  // The caption is put back when the page changes. The detour over another page is needed because
  // a stack reports no change when it is told to show the page it already shows.
  ui().profileViewStackedWidget->setCurrentWidget(ui().optionsPage);
  ui().profileViewStackedWidget->setCurrentWidget(ui().profileNotGenPage);
  EXPECT_EQ(ui().createProfileButton->text(), "Save Profile");
}

// ---- Gamuts and the four extra slots

TEST_F(IccProfileViewTest, AProfileWithoutABoundaryLeavesAUsablePage) {
  page->show();
  model.patchCount = 10;
  // Asking for this profile's boundary ends in an exception, as AProfileWithoutADeviceGamutThrows
  // checks for the model. The page has to absorb it and stay without gamuts.
  model.setProfilePath(kPageProfiles + "Lab-Profile.icm");
  page->onUpdateGamutGraph();
  EXPECT_TRUE(page->gamutList.isEmpty());
  EXPECT_TRUE(ui().gamutWidget->gamuts().isEmpty());
  // A profile with a gamut shows faces and edges.
  model.setProfilePath(kPageProfiles + "CMYK-Profile.icc");
  page->onUpdateGamutGraph();
  ASSERT_EQ(page->gamutList.size(), 1);
  EXPECT_EQ(page->gamutList[0]->drawMode, 5);
  EXPECT_EQ(page->gamutList[0]->faceCount, 1280);
  // The drawing widget must hold the same gamuts as the page. The later checks compare the two
  // lists again after gamuts are removed.
  EXPECT_EQ(ui().gamutWidget->gamuts(), page->gamutList);
  // A reset of the kind drops it.
  page->onWorkFlowTypeChanged();
  EXPECT_TRUE(page->gamutList.isEmpty());
  EXPECT_TRUE(ui().gamutWidget->gamuts().isEmpty());
}

TEST_F(IccProfileViewTest, FourExtraSlotsThroughTheListDialog) {
  page->resize(1440, 799);
  page->show();
  EditProfileList* list = page->profileList();
  QString next;
  // The chooser refers to next, so a new value decides what the following dialog returns, and an
  // empty one acts like Cancel. The checks inside run for each dialog that is opened.
  WorkflowFileDialog::setChooser([&next](WorkflowFileDialog::Mode, QWidget*, const QString& caption,
                                         const QString&, const QString& filter) {
    EXPECT_EQ(caption, "Select Profile");
    EXPECT_EQ(filter, "Profiles (*.icc *.icm)");
    return next;
  });
  auto add = [&](const QString& name) {
    next = name.isEmpty() ? QString() : kPageProfiles + name;
    list->on__btnAddGamut_clicked();
  };
  add("CMYK-Profile.icc");
  add("sRGB-Profile.icc");
  add("CMYK_2-Profile.icc");
  add("");  // cancelled: nothing
  QTableWidget* table = list->ui.tableWidget;
  ASSERT_EQ(table->rowCount(), 3);
  ASSERT_EQ(page->gamutList.size(), 3);
  EXPECT_EQ(page->gamutList[2]->name, "CMYK_2-Profile.icc");
  // The colour goes with the slot, not with the profile: another profile put into slot 1 further
  // down gets the same one.
  EXPECT_EQ(page->gamutList[1]->faceColor, QColor(244, 109, 67));
  EXPECT_EQ(page->gamutList[2]->drawMode, 7);
  EXPECT_FALSE(ui().gamutWidget->depthTesting);
  EXPECT_TRUE(boxes.empty());
  // A file that is no profile.
  QTemporaryDir junk;
  QFile text(junk.filePath("notes.icc"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not a profile");
  text.close();
  next = junk.filePath("notes.icc");
  list->on__btnAddGamut_clicked();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Add profile error");
  // What is wrong with the file is told in the one box.
  EXPECT_EQ(boxes[0].text, "Cannot load this profile: the file holds only 13 bytes, fewer than the header of an ICC "
                           "profile.\n\n" + next);
  add("CMYK_3-Profile.icc");
  // The three good profiles and this one fill the four slots, so neither the cancelled dialog nor
  // the refused file used one up. -1 means that no slot is free.
  EXPECT_EQ(list->firstFreeSlot(), -1);
  for (QPushButton* b : page->channelButtons)
    EXPECT_TRUE(b->isEnabled());
  // A fifth is refused.
  add("CMYK_4-Profile.icc");
  EXPECT_EQ(boxes.back().text, "4 profiles are allowed to load. Delete profiles before loading.");
  EXPECT_EQ(table->rowCount(), 4);
  // Loading a profile into a full list warns and adds nothing.
  model.setProfilePath(kPageProfiles + "CMYK_4-Profile.icc");
  // This is the second way in: the model's loaded profile instead of the dialog. It meets the same
  // limit with a text of its own.
  page->onProfileLoaded();
  EXPECT_EQ(boxes.back().text, "At most 4 profiles are allowed to load: delete profiles before loading.");
  EXPECT_EQ(page->gamutList.size(), 4);
  // Delete the second row (slot 1): its button goes off, the next profile
  // takes slot 1 and row 1.
  table->setCurrentCell(1, 1);
  list->on__btnDeleteGamut_clicked();
  EXPECT_EQ(table->rowCount(), 3);
  EXPECT_EQ(page->gamutList.size(), 3);
  EXPECT_FALSE(ui()._magentaButton->isEnabled());
  // Rows close up but slots don't. After the deletion, rows 0, 1 and 2 stand for slots 0, 2 and 3,
  // so the gap at slot 1 is the first free one. The next profile goes before row 1 because one
  // used slot lies ahead of it.
  EXPECT_EQ(list->firstFreeSlot(), 1);
  EXPECT_EQ(ui().gamutWidget->gamuts(), page->gamutList);
  add("CMYK_4-Profile.icc");
  ASSERT_EQ(table->rowCount(), 4);
  // The name is shown by a label placed in the cell, so it is read from the cell's widget and not
  // from a table item.
  EXPECT_EQ(qobject_cast<QLabel*>(table->cellWidget(1, 1))->text(), "CMYK_4-Profile.icc");
  EXPECT_EQ(page->gamutList[1]->name, "CMYK_4-Profile.icc");
  EXPECT_EQ(page->gamutList[1]->faceColor, QColor(244, 109, 67));
  // Slot 2's button hides the third element; its row's box follows.
  ui()._blackButton->setChecked(false);
  // An element's index in gamutList is the number of used slots before its own. With four slots
  // filled this equals the slot number, so slot 2 is element 2.
  EXPECT_FALSE(page->gamutList[2]->visible);
  EXPECT_FALSE(list->_showCheckBoxes[2]->isChecked());
  EXPECT_TRUE(page->gamutList[1]->visible);
  // A click on a row's box works on the button of its slot.
  list->_showCheckBoxes[2]->click();
  // The link works both ways: the button sets the row's box, and a click on the box sets the
  // button, which in turn shows the gamut again.
  EXPECT_TRUE(ui()._blackButton->isChecked());
  EXPECT_TRUE(page->gamutList[2]->visible);
  // Delete without a row.
  table->setCurrentCell(-1, -1);
  // With no current row there is nothing to map to a slot, so the dialog explains itself and the
  // table stays as it is.
  list->on__btnDeleteGamut_clicked();
  EXPECT_EQ(boxes.back().title, "Delete profile error");
  EXPECT_EQ(boxes.back().text, "Select a profile to delete.");
  // VDT_PROFILE_PAGE_SCREENSHOT names a folder to keep pictures of the page
  // and the dialog in.
  const QString pictures = QString::fromLocal8Bit(qgetenv("VDT_PROFILE_PAGE_SCREENSHOT"));
  // Without the variable the path is empty and the pictures are skipped. The steps inside just
  // prepare the view and save it; nothing below depends on them.
  if (!pictures.isEmpty()) {
    ui().profileViewStackedWidget->setCurrentWidget(ui().optionsPage);
    page->setChannelButtonsVisible(true);
    page->grab().save(pictures + "/page.png");
    list->grab().save(pictures + "/list.png");
  }
  // Clearing drops every extra profile.
  page->clearExtraProfiles();
  EXPECT_EQ(table->rowCount(), 0);
  EXPECT_TRUE(page->gamutList.isEmpty());
  EXPECT_EQ(list->firstFreeSlot(), 0);
}

TEST(EditProfileList, SlotsAndRows) {
  TestIccProfileModel model;
  IccProfileView page(&model);
  EditProfileList* list = page.profileList();
  EXPECT_EQ(list->size(), QSize(662, 418));
  // Equal limits give the dialog a fixed size.
  EXPECT_EQ(list->minimumSize(), list->maximumSize());
  EXPECT_EQ(list->windowTitle(), "Edit Profile List");
  EXPECT_EQ(list->ui.tableWidget->columnCount(), 2);
  EXPECT_EQ(list->ui.tableWidget->horizontalHeaderItem(0)->text(), "Show");
  // The arguments are the slot, the name and whether the gamut is shown. Slot 1 is left free on
  // purpose, so that rows and slots no longer agree in what follows.
  list->addRow(0, "a.icc", true);
  list->addRow(2, "c.icc", false);
  struct Case {
    int n, usedBefore;
  };
  // Slots 0 and 2 are used. Before slot 2 there is one used slot, so its row is 1; before 3 or 4
  // there are two. A negative number has none before it and gives 0.
  for (const Case& c : {Case{0, 0}, Case{-1, 0}, Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{4, 2}})
    EXPECT_EQ(list->usedSlotsBefore(c.n), c.usedBefore) << c.n;
  EXPECT_EQ(list->slotForRow(0), 0);
  // The reverse of the count above: row 1 belongs to slot 2 because slot 1 is skipped. A row past
  // the end gives -1.
  EXPECT_EQ(list->slotForRow(1), 2);
  EXPECT_EQ(list->slotForRow(2), -1);
  EXPECT_EQ(list->firstFreeSlot(), 1);
  EXPECT_TRUE(list->_showCheckBoxes[0]->isChecked());
  EXPECT_FALSE(list->_showCheckBoxes[2]->isChecked());
  EXPECT_EQ(list->_showCheckBoxes[0]->palette().color(QPalette::Base), QColor(Qt::red));
  // Adding a row also enables the page's button of that slot, even for a profile that starts out
  // hidden as in slot 2.
  EXPECT_TRUE(page.channelButtons[2]->isEnabled());
  EXPECT_FALSE(page.channelButtons[1]->isEnabled());
  list->removeAllRows();
  list->reset();
  EXPECT_EQ(list->ui.tableWidget->rowCount(), 0);
  EXPECT_EQ(list->firstFreeSlot(), 0);
  // The boxes are kept by slot, so the list still has four entries when the table has no rows.
  EXPECT_EQ(list->_showCheckBoxes.size(), 4);
}

TEST(MessagePresenterQuestion, TheAskerAnswersAndOffTheUserInterfaceThreadTheAnswerIsNo) {
  QString asked;
  // There is no fixture here to clean up, so the asker, which refers to a local variable, is taken
  // away by hand further down.
  MessagePresenter::setAsker([&asked](QWidget*, const QString& title, const QString& text) {
    asked = title + "|" + text;
    return true;
  });
  EXPECT_TRUE(MessagePresenter::askYesNo(nullptr, "Ondrana", "Overwrite?"));
  EXPECT_EQ(asked, "Ondrana|Overwrite?");
  // Cleared before the worker starts, so the answer below can't come from the asker.
  MessagePresenter::setAsker({});
  // No box can be shown off the user-interface thread: the safe answer.
  bool answer = true;
  // The answer starts as true, so a call that left it untouched would fail the check. The join
  // makes sure that the worker has written it before it is read.
  std::thread worker([&answer] { answer = MessagePresenter::askYesNo(nullptr, "Ondrana", "Overwrite?"); });
  worker.join();
  EXPECT_FALSE(answer);
}
