/*
 * Gives the profile page direct access to its widgets and layouts through plain pointers. The page
 * calls setupUi in its constructor and from then on works through these members: it folds
 * sections, switches the pages of the stacked widgets, and shows or hides warnings and buttons.
 * The widget classes are merely forward declared, so code that touches a member has to include
 * that widget's header itself. What the user picks lives in the widgets until a slot of the page
 * passes it to the model.
 */
#pragma once
// The ICC profile page's form: a control column of fixed width (title,
// name, version, distribution, reminder and ambient-light sections) and the
// result area (the build states and, inside them, the result views) with the
// action buttons under it. Written in code in the shape a form compiler
// would produce: setupUi builds the tree on the page under the object names
// the page's slots are bound by, and retranslateUi sets the translatable
// texts in the "IccProfileForm" context.

#include <QtGlobal>

class ChromaticityWidget;
class GamutWindow;
class KvShrinkWidget;
class LutsPlot;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;
class ReflectionContainerWidget;

namespace Ui {

// Every pointer starts as null, so reading a member before setupUi has run is a null dereference.
// The struct has no destructor and deletes nothing; it must not be used once the page that carries
// the tree is gone.
class IccProfileForm {
 public:
  // The page calls this before it touches any widget. Renaming an object here without renaming the
  // matching on_name_signal slot cuts that slot off without a compile error.
  void setupUi(QWidget* page);
  void retranslateUi(QWidget* page);

  // ---- the page and the two columns
  QVBoxLayout* verticalLayout_30 = nullptr;
  QHBoxLayout* horizontalLayout_5 = nullptr;
  QVBoxLayout* verticalLayout_5 = nullptr;
  QHBoxLayout* _3 = nullptr;
  QWidget* _controlWidget = nullptr;
  QVBoxLayout* verticalLayout_31 = nullptr;

  // ---- title and name section
  QHBoxLayout* titleLayout = nullptr;
  QLabel* label = nullptr;
  // Holds a heading chosen by workflow kind when the page is shown, and the profile's name after
  // the page is reset.
  QLabel* _titleLabel = nullptr;
  QFrame* line1 = nullptr;
  QHBoxLayout* profileNameLayout = nullptr;
  QPushButton* profileNameButton = nullptr;
  // The folding body of the name section. Its button flips it, and the arrow icon on the button
  // has to be changed in the same step to stay true.
  KvShrinkWidget* profileNameWidget = nullptr;
  QVBoxLayout* verticalLayout = nullptr;
  QHBoxLayout* horizontalLayout_2 = nullptr;
  QLabel* labelProfileName = nullptr;
  // May hold text the model has refused, so it can differ from the model's profile name. The page
  // compares the two before it starts a build.
  QLineEdit* profileNameLineEdit = nullptr;
  QWidget* includecxfWidget = nullptr;
  QHBoxLayout* horizontalLayout = nullptr;
  QLabel* enableCxfLbl = nullptr;
  QCheckBox* _enableCxfChk = nullptr;
  // This icon and the label after it are hidden at first and appear together when the check box
  // above is cleared.
  QLabel* _disableCxfWarningIcn = nullptr;
  QLabel* _disableCxfWarningLbl = nullptr;
  QFrame* measurementLine = nullptr;

  // ---- version section
  QHBoxLayout* profileVersionLayout = nullptr;
  QPushButton* profileVersionButton = nullptr;
  KvShrinkWidget* profileVersionWidget = nullptr;
  QVBoxLayout* verticalLayout_2 = nullptr;
  QHBoxLayout* horizontalLayout_28 = nullptr;
  QLabel* versionLabel = nullptr;
  QComboBox* versionComboBox = nullptr;
  QFrame* versionLine = nullptr;

  // ---- distribution section
  QHBoxLayout* profileDistributionLayout = nullptr;
  QPushButton* profileDistributionButton = nullptr;
  KvShrinkWidget* profileDistributionWidget = nullptr;
  QVBoxLayout* verticalLayout_3 = nullptr;
  QWidget* userLevelWidget = nullptr;
  QHBoxLayout* horizontalLayout_8 = nullptr;
  QLabel* userLevelLabel = nullptr;
  QCheckBox* userLevelCheckBox = nullptr;
  // Shown when the user's profiles folder cannot be written; the check box of that folder is then
  // disabled and cleared.
  QWidget* userLevelWarning = nullptr;
  QHBoxLayout* horizontalLayout_16 = nullptr;
  QLabel* _disableCxfWarningIcn_2 = nullptr;
  QLabel* _disableCxfWarningLbl_2 = nullptr;
  // Hidden by the page's constructor. The check box inside it still exists and keeps its state,
  // and the page still reads and sets it while the row is hidden.
  QWidget* sysLevelWidget = nullptr;
  QHBoxLayout* horizontalLayout_11 = nullptr;
  QLabel* label_10 = nullptr;
  QCheckBox* systemLevelCheckBox = nullptr;
  QWidget* systemLevelWarning = nullptr;
  QHBoxLayout* horizontalLayout_19 = nullptr;
  QLabel* _disableCxfWarningIcn_3 = nullptr;
  QLabel* _disableCxfWarningLbl_3 = nullptr;
  // The opposite of the reminder section: shown for layouts that are not for a display, hidden for
  // those that are.
  QWidget* hotFolderWidget = nullptr;
  QHBoxLayout* horizontalLayout_3 = nullptr;
  QLabel* label_9 = nullptr;
  // Contains an entry "None" that stands for no folder. The model decides whether the current
  // entry is a real folder.
  QComboBox* cbHotFolder = nullptr;
  QPushButton* btnHotFolferPlus = nullptr;
  QPushButton* btnHotFolferMinus = nullptr;
  QWidget* hotFolderWarning = nullptr;
  QHBoxLayout* horizontalLayout_20 = nullptr;
  QLabel* _disableCxfWarningIcn_4 = nullptr;
  QLabel* _disableCxfWarningLbl_4 = nullptr;
  QFrame* line_3 = nullptr;

  // ---- reminder and ambient light
  QWidget* profileReminderWidget = nullptr;
  QVBoxLayout* verticalLayout_18 = nullptr;
  QWidget* reminderWidget = nullptr;
  QHBoxLayout* horizontalLayout_6 = nullptr;
  QPushButton* profileReminder = nullptr;
  QComboBox* cbProfileReminder = nullptr;
  QFrame* line_4 = nullptr;
  // Shown together with ambientMonitoringWidget, and by the model's answer on ambient monitoring
  // rather than by the display layout.
  QWidget* ambientLightButtonWidget = nullptr;
  QHBoxLayout* profileDistributionLayout_2 = nullptr;
  QPushButton* ambientMonitoringButton = nullptr;
  QLabel* lblAmbientMode = nullptr;
  QWidget* ambientMonitoringWidget = nullptr;
  QVBoxLayout* verticalLayout_21 = nullptr;
  QHBoxLayout* horizontalLayout_9 = nullptr;
  QLabel* label_4 = nullptr;
  QComboBox* cbAmbientMonitorMode = nullptr;
  QWidget* checkIntervalWidget = nullptr;
  QVBoxLayout* verticalLayout_22 = nullptr;
  QHBoxLayout* horizontalLayout_15 = nullptr;
  QLabel* label_13 = nullptr;
  QComboBox* cbMonitorInterval = nullptr;

  // ---- the result area
  QWidget* _colorChartWidget = nullptr;
  QVBoxLayout* verticalLayout_4 = nullptr;
  QWidget* widgetContainer = nullptr;
  QVBoxLayout* verticalLayout_17 = nullptr;
  // Shows the state of the build: profileNotGenPage before a build or after a failed one,
  // profileGenPage while one runs, and optionsPage once there is a result to look at.
  QStackedWidget* profileViewStackedWidget = nullptr;
  QWidget* profileNotGenPage = nullptr;
  QVBoxLayout* verticalLayout_10 = nullptr;
  QVBoxLayout* verticalLayout_9 = nullptr;
  QHBoxLayout* horizontalLayout_12 = nullptr;
  QLabel* lblIccProfileNotYetGeneratedIcon = nullptr;
  QHBoxLayout* horizontalLayout_10 = nullptr;
  QLabel* label_5 = nullptr;
  QWidget* profileGenPage = nullptr;
  QVBoxLayout* verticalLayout_14 = nullptr;
  QVBoxLayout* verticalLayout_13 = nullptr;
  QHBoxLayout* horizontalLayout_13 = nullptr;
  QLabel* lblIccProfileIcon = nullptr;
  QHBoxLayout* horizontalLayout_14 = nullptr;
  QLabel* label_7 = nullptr;
  QWidget* optionsPage = nullptr;
  QVBoxLayout* verticalLayout_19 = nullptr;
  QWidget* widget_4 = nullptr;
  QVBoxLayout* verticalLayout_16 = nullptr;
  // Visible in the display layout. Without it the view stays on the gamut page, as the buttons
  // that switch views are in this bar.
  QWidget* titleBarWidget = nullptr;
  QHBoxLayout* horizontalLayout_7 = nullptr;
  QPushButton* gamutButton = nullptr;
  QPushButton* resultsButton = nullptr;
  QPushButton* lutsButton = nullptr;
  QPushButton* baButton = nullptr;
  QPushButton* _openEditGamutListButton = nullptr;
  QComboBox* cbPreviewImages = nullptr;
  QRadioButton* beforeButton = nullptr;
  QRadioButton* afterButton = nullptr;
  // Yellow, magenta, black and cyan stand for profile slots 0, 1, 2 and 3. The page's button list
  // and its toggle slots use the same order, so a button moved in one place must move in the
  // others.
  QPushButton* _yellowButton = nullptr;
  QPushButton* _magentaButton = nullptr;
  QPushButton* _blackButton = nullptr;
  QPushButton* _cyanButton = nullptr;
  // A second stack, separate from profileViewStackedWidget: that one picks the build state, this
  // one picks which result is drawn.
  QStackedWidget* viewStackedWidget = nullptr;
  QWidget* gamutPage = nullptr;
  QVBoxLayout* verticalLayout_15 = nullptr;
  QWidget* widget_3 = nullptr;
  QVBoxLayout* verticalLayout_8 = nullptr;
  // Borrows the page's gamut descriptions. Its list has to be cleared before the page deletes
  // them.
  GamutWindow* gamutWidget = nullptr;
  QLabel* label_3 = nullptr;
  QWidget* resultsPage = nullptr;
  QVBoxLayout* verticalLayout_25 = nullptr;
  QWidget* widget_6 = nullptr;
  QVBoxLayout* verticalLayout_26 = nullptr;
  QWidget* graphAndResultsWidget = nullptr;
  QVBoxLayout* verticalLayout_11 = nullptr;
  QWidget* widget = nullptr;
  QVBoxLayout* verticalLayout_24 = nullptr;
  ::ChromaticityWidget* chromaticityWidget = nullptr;
  QLabel* label14 = nullptr;
  QWidget* resultsWidget = nullptr;
  QHBoxLayout* horizontalLayout_21 = nullptr;
  QGridLayout* gridLayout = nullptr;
  QLabel* label_23 = nullptr;
  QLabel* label_24 = nullptr;
  QLabel* label_25 = nullptr;
  QLabel* lblTargetWhitePoint = nullptr;
  QLabel* lblAchievedWhitePoint = nullptr;
  QLabel* lblTargetWhitexy = nullptr;
  QLabel* lblAchievedWhitexy = nullptr;
  QLabel* label_2 = nullptr;
  QLabel* lblTargetBlackPoint = nullptr;
  QLabel* lblAchievedBlackPoint = nullptr;
  QLabel* label_26 = nullptr;
  QLabel* lblTargetLuminance = nullptr;
  QLabel* lblAchievedLuminance = nullptr;
  QLabel* lblContrastRatio = nullptr;
  QLabel* lblTargetContrastRatio = nullptr;
  QLabel* lblAchievedContrastRatio = nullptr;
  QLabel* label_6 = nullptr;
  QLabel* label_27 = nullptr;
  QLabel* lblRedChroma = nullptr;
  QLabel* label_20 = nullptr;
  QLabel* label_29 = nullptr;
  QLabel* lblGreenChroma = nullptr;
  QLabel* label_22 = nullptr;
  QLabel* label_31 = nullptr;
  QLabel* lblBlueChroma = nullptr;
  QWidget* lutsPage = nullptr;
  QVBoxLayout* verticalLayout_12 = nullptr;
  QWidget* widget_2 = nullptr;
  QVBoxLayout* verticalLayout_27 = nullptr;
  LutsPlot* lutsWidget = nullptr;
  QWidget* baPage = nullptr;
  QVBoxLayout* verticalLayout_20 = nullptr;
  QWidget* pixmapContainer = nullptr;
  QVBoxLayout* verticalLayout_6 = nullptr;
  ReflectionContainerWidget* _reflectionContainerWidgetImage = nullptr;
  QWidget* customImagePage = nullptr;
  QVBoxLayout* verticalLayout_23 = nullptr;
  QLabel* label_8 = nullptr;
  QLabel* imgDropHintLbl = nullptr;
  QWidget* scannerResultsPage = nullptr;
  QVBoxLayout* verticalLayout_29 = nullptr;
  QVBoxLayout* verticalLayout_28 = nullptr;
  QHBoxLayout* horizontalLayout_22 = nullptr;
  QGridLayout* gridLayout_2 = nullptr;
  QLabel* label_15 = nullptr;
  QLabel* lblDeltaEAll = nullptr;
  QLabel* label_16 = nullptr;
  QLabel* lblDeltaE2000 = nullptr;
  QLabel* label_19 = nullptr;
  QLabel* lblInGamut = nullptr;
  QLabel* label_18 = nullptr;
  QLabel* lblOutGamut = nullptr;
  QLabel* label_17 = nullptr;
  QLabel* lblDeltaEInGamut = nullptr;
  QLabel* label_21 = nullptr;
  QLabel* lblDeltaE_2000InGamut = nullptr;
  QWidget* scanResultsWidget = nullptr;
  QHBoxLayout* horizontalLayout_23 = nullptr;
  QHBoxLayout* horizontalLayout_25 = nullptr;
  QLabel* _disableCxfWarningIcn_5 = nullptr;
  QLabel* lblScanResults = nullptr;
  QWidget* linkResultsPage = nullptr;
  QVBoxLayout* verticalLayout_7 = nullptr;
  QHBoxLayout* horizontalLayout_27 = nullptr;
  QLabel* lblSuccessImage = nullptr;
  QHBoxLayout* horizontalLayout_26 = nullptr;
  QLabel* lblProfileCreated = nullptr;
  QHBoxLayout* horizontalLayout_29 = nullptr;
  QLabel* lblSourceProfile = nullptr;
  QHBoxLayout* horizontalLayout_30 = nullptr;
  QLabel* lblDestinationProfile = nullptr;
  QHBoxLayout* horizontalLayout_31 = nullptr;
  QLabel* lblDeviceLinkProfile = nullptr;

  // ---- the action buttons
  QWidget* widget_5 = nullptr;
  QHBoxLayout* horizontalLayout_4 = nullptr;
  // Shares its place with cancelProfileButton: the page shows one and hides the other as a build
  // starts and ends.
  QPushButton* createProfileButton = nullptr;
  // Disabled until a build has succeeded or a loaded profile's data has been read, and disabled
  // again by a reset.
  QPushButton* compareProfileButton = nullptr;
  QPushButton* cancelProfileButton = nullptr;
  QPushButton* btnLoadImage = nullptr;
  QPushButton* btnRestoreImage = nullptr;

  // A QButtonGroup is not a widget and takes no room in a layout. It ties buttons together, for
  // instance so that checking one clears the others.
  QButtonGroup* buttonGroup = nullptr;
  QButtonGroup* buttonGroup_2 = nullptr;
};

} // namespace Ui
