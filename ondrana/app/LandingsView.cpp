/*
 * Builds and runs the start page: user mode, default display instrument, version line, and the
 * settings, video and online buttons. The form class creates and names the widgets; the page's
 * constructor then adds whatever depends on the customisation and the stored settings, and the
 * slots write changes back to WorkflowSettings and DeviceSettings. The instrument list stays empty
 * until the page is shown: showEvent fills it and then selects the default, while two flags decide
 * which selection changes get stored. Many slots are found by name, so object names and slot names
 * have to change together.
 */
#include "app/LandingsView.h"
#include "common/Pictures.h"

#include "Binder.h"
#include "widgets/ComboPickerDialog.h"
#include "common/ConnectionHelpers.h"
#include "app/Customization.h"
#include "core/Product.h"
#include "instruments/DeviceCustomization.h"
#include "settings/DeviceSettings.h"
#include "widgets/KvDReconnectWidget.h"
#include "core/Logger.h"
#include "app/MainFrame.h"
#include "app/MainFramePages.h"
#include "settings/ProductInfo.h"
#include "engine/ProductVersion.h"
#include "settings/SettingsDialog.h"
#include "settings/Utilities.h"
#include "settings/VideoLink.h"
#include "widgets/WaitingSpinnerWidget.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <mutex>

// The constructor leaves this pointer alone; the destructor clears it only when it names the page
// being destroyed.
LandingsView* gLandingsView = nullptr;

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser, which
// must not end up inside a namespace. The static library's pictures are
// registered by hand, once, before the first page shows them.
static void initLandingImages() { Q_INIT_RESOURCE(LandingImages); }

// Every page constructor calls this, but call_once lets just the first call register the pictures,
// even if two threads arrive together.
static void registerLandingImages() {
  static std::once_flag once;
  std::call_once(once, initLandingImages);
}

namespace Ui {

// The form holds plain pointers and deletes nothing: each widget has a Qt parent inside the page,
// which owns it. The object names given here are also what the automatic slot connection at the
// end of setupUi searches for.
class LandingsViewForm {
 public:
  QVBoxLayout* verticalLayout = nullptr;
  QLabel* lblOndranaLogo = nullptr;
  QLabel* _labelLineLeft = nullptr;
  QLabel* _labelLineCenter = nullptr;
  QLabel* _labelLineRight = nullptr;
  QLabel* _labelLineLeft_2 = nullptr;
  QLabel* _labelLineCenter_2 = nullptr;
  QLabel* _labelLineRight_2 = nullptr;
  QLabel* label = nullptr;
  QRadioButton* _easyModeButton = nullptr;
  QRadioButton* _proModeButton = nullptr;
  QLabel* _labelLineCenter_3 = nullptr;
  QLabel* _labelLineCenter_10 = nullptr;
  QWidget* deviceDiagButtonWidget = nullptr;
  QPushButton* _deviceApplicationSettings = nullptr;
  QLabel* label_6 = nullptr;
  QComboBox* cboDefaultDisplayDevice = nullptr;
  QWidget* widgetApplicationSettings = nullptr;
  QLabel* deviceLabel = nullptr;
  QLabel* _labelLineLeft_3 = nullptr;
  QLabel* _labelLineCenter_6 = nullptr;
  QLabel* _labelLineRight_3 = nullptr;
  QPushButton* _appInfoButton = nullptr;
  QLabel* _lblApplicationInfoTitle = nullptr;
  QWidget* widgetApplicationInfo = nullptr;
  QLabel* lblCopyright = nullptr;
  QLabel* _labelLineLeft_4 = nullptr;
  QLabel* _labelLineCenter_4 = nullptr;
  QLabel* _labelLineRight_4 = nullptr;
  QWidget* widgetApplicationHelp = nullptr;
  QWidget* widget_3 = nullptr;
  QPushButton* _appHelpBtn = nullptr;
  // Stays empty in setupUi; the page's constructor puts the reconnect widget into it, because that
  // widget needs the page's device status.
  QHBoxLayout* _restartKvDLayout3 = nullptr;
  QWidget* widget4 = nullptr;
  QPushButton* _settingsBtn = nullptr;
  QLabel* label_2 = nullptr;
  QWidget* widget = nullptr;
  QPushButton* _trainingVideoBtn = nullptr;
  QLabel* label_3 = nullptr;
  QWidget* widget_2 = nullptr;
  QPushButton* _onlineInfoBtn = nullptr;
  QLabel* label_4 = nullptr;

  // Adds the rows from top to bottom, so the order of the addLayout, addWidget and addItem calls
  // on verticalLayout is the order on screen. Run it once per form, since it creates every widget
  // anew.
  void setupUi(QWidget* form) {
    if (form->objectName().isEmpty())
      form->setObjectName(QStringLiteral("LandingsViewForm"));
    form->resize(872, 764);
    form->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
    form->setMaximumSize(4400, 2200);
    form->setAutoFillBackground(false);
    form->setStyleSheet(QStringLiteral("setuppage"));
    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    // 1: the logo at the right.
    auto* logoRow = new QHBoxLayout();
    logoRow->setSpacing(0);
    logoRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    lblOndranaLogo = named<QLabel>(form, "lblOndranaLogo");
    logoRow->addWidget(lblOndranaLogo);
    verticalLayout->addLayout(logoRow);

    // 2 to 4
    addRule(form, _labelLineLeft, _labelLineCenter, _labelLineRight, "");
    // This expanding spacer takes the page's spare height, which keeps the logo at the top and the
    // rows from the user mode downwards at the bottom.
    verticalLayout->addItem(new QSpacerItem(20, 229, QSizePolicy::Minimum, QSizePolicy::Expanding));
    addRule(form, _labelLineLeft_2, _labelLineCenter_2, _labelLineRight_2, "_2");

    // 5: the user mode.
    auto* modeRow = new QHBoxLayout();
    modeRow->setSpacing(0);
    modeRow->addItem(new QSpacerItem(12, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    label = named<QLabel>(form, "label");
    label->setStyleSheet(QStringLiteral("noneexpandablebutton"));
    modeRow->addWidget(label);
    modeRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    _easyModeButton = modeButton(form, "_easyModeButton");
    modeRow->addWidget(_easyModeButton);
    modeRow->addItem(new QSpacerItem(7, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    _proModeButton = modeButton(form, "_proModeButton");
    // Both mode buttons are children of the form, so Qt treats them as one exclusive group:
    // checking one unchecks the other.
    _proModeButton->setAutoExclusive(true);
    modeRow->addWidget(_proModeButton);
    verticalLayout->addLayout(modeRow);

    // 6, 7
    _labelLineCenter_3 = ruleCentre(form, "_labelLineCenter_3");
    verticalLayout->addWidget(_labelLineCenter_3);
    _labelLineCenter_10 = ruleCentre(form, "_labelLineCenter_10");
    verticalLayout->addWidget(_labelLineCenter_10);

    // 8: the application settings' expander and the instrument list.
    deviceDiagButtonWidget = named<QWidget>(form, "deviceDiagButtonWidget");
    auto* deviceRow = new QHBoxLayout(deviceDiagButtonWidget);
    deviceRow->setSpacing(7);
    deviceRow->setContentsMargins(0, 0, 0, 0);
    _deviceApplicationSettings = expander(deviceDiagButtonWidget, "_deviceApplicationSettings");
    deviceRow->addWidget(_deviceApplicationSettings);
    deviceRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    label_6 = named<QLabel>(deviceDiagButtonWidget, "label_6");
    deviceRow->addWidget(label_6);
    cboDefaultDisplayDevice = named<QComboBox>(deviceDiagButtonWidget, "cboDefaultDisplayDevice");
    cboDefaultDisplayDevice->setMinimumSize(175, 22);
    deviceRow->addWidget(cboDefaultDisplayDevice);
    verticalLayout->addWidget(deviceDiagButtonWidget);

    // 9: the instrument's picture.
    widgetApplicationSettings = named<QWidget>(form, "widgetApplicationSettings");
    auto* settingsRow = new QHBoxLayout(widgetApplicationSettings);
    settingsRow->addItem(new QSpacerItem(537, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    deviceLabel = named<QLabel>(widgetApplicationSettings, "deviceLabel");
    // The limit equals the height of the 64x52 picture, and with scaling off the picture is drawn
    // at its own size. It is a first picture only; selecting an instrument replaces it.
    deviceLabel->setMaximumHeight(52);
    deviceLabel->setPixmap(pictures::pixmap(QStringLiteral(":/Qeg2style/Devices/Device-Status-not-connected-64x52.png")));
    deviceLabel->setScaledContents(false);
    settingsRow->addWidget(deviceLabel);
    verticalLayout->addWidget(widgetApplicationSettings);

    // 10 to 12: the information line and the rights notice.
    addRule(form, _labelLineLeft_3, _labelLineCenter_6, _labelLineRight_3, nullptr);
    auto* infoRow = new QHBoxLayout();
    infoRow->setSpacing(0);
    _appInfoButton = expander(form, "_appInfoButton");
    infoRow->addWidget(_appInfoButton);
    infoRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    _lblApplicationInfoTitle = named<QLabel>(form, "_lblApplicationInfoTitle");
    setPointSize(_lblApplicationInfoTitle, 10, false);
    _lblApplicationInfoTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The version line is long: it wraps rather than widening the page, which
    // would take its width from the workflow selector beside it. It takes the
    // row's spare width first, so it stays on one line wherever it fits.
    _lblApplicationInfoTitle->setWordWrap(true);
    infoRow->addWidget(_lblApplicationInfoTitle, 1);
    verticalLayout->addLayout(infoRow);
    widgetApplicationInfo = named<QWidget>(form, "widgetApplicationInfo");
    auto* infoColumn = new QVBoxLayout(widgetApplicationInfo);
    infoColumn->setContentsMargins(0, 0, 0, 0);
    lblCopyright = named<QLabel>(widgetApplicationInfo, "lblCopyright");
    lblCopyright->setMinimumSize(500, 22);
    lblCopyright->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    infoColumn->addWidget(lblCopyright);
    verticalLayout->addWidget(widgetApplicationInfo);

    // 13, 14: the help row.
    addRule(form, _labelLineLeft_4, _labelLineCenter_4, _labelLineRight_4, "_4");
    widgetApplicationHelp = named<QWidget>(form, "widgetApplicationHelp");
    widgetApplicationHelp->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum));
    // With 35 pixels taken by an icon button, 21 remain for the caption below it and the spacing
    // between them.
    widgetApplicationHelp->setMaximumHeight(56);
    auto* helpRow = new QHBoxLayout(widgetApplicationHelp);
    helpRow->setSpacing(0);
    helpRow->setContentsMargins(0, 0, 0, 0);
    helpRow->addItem(new QSpacerItem(12, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    widget_3 = named<QWidget>(widgetApplicationHelp, "widget_3");
    auto* captionColumn = new QVBoxLayout(widget_3);
    captionColumn->setSpacing(0);
    captionColumn->setContentsMargins(0, 0, 0, 0);
    _appHelpBtn = named<QPushButton>(widget_3, "_appHelpBtn");
    _appHelpBtn->setFlat(true);
    _appHelpBtn->setFixedHeight(24);
    _appHelpBtn->setMaximumWidth(202);
    setPointSize(_appHelpBtn, 11, true);
    _appHelpBtn->setStyleSheet(QStringLiteral("expandablebutton"));
    // The what's-this text carries a help topic key rather than a sentence for the user.
    _appHelpBtn->setWhatsThis(LandingsView::helpTopic());
    _appHelpBtn->setCheckable(false);
    captionColumn->addWidget(_appHelpBtn);
    // The spacer below the button pushes it to the top of the row, level with the icon buttons
    // rather than centred beside them.
    captionColumn->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    helpRow->addWidget(widget_3);
    helpRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    _restartKvDLayout3 = new QHBoxLayout();
    _restartKvDLayout3->setObjectName(QStringLiteral("_restartKvDLayout3"));
    helpRow->addLayout(_restartKvDLayout3);
    widget4 = iconColumn(widgetApplicationHelp, "widget4", _settingsBtn, "_settingsBtn", label_2, "label_2");
    widget4->setMinimumWidth(67);
    _settingsBtn->setIcon(pictures::icon(QStringLiteral(":/Qeg2style/LandingPage/Gear_Icon_23x23.png")));
    _settingsBtn->setIconSize(QSize(23, 23));
    helpRow->addWidget(widget4);
    // The icon and caption of this column are left out here because the constructor takes both
    // from the customisation.
    widget = iconColumn(widgetApplicationHelp, "widget", _trainingVideoBtn, "_trainingVideoBtn", label_3, "label_3");
    helpRow->addWidget(widget);
    helpRow->addItem(new QSpacerItem(16, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    widget_2 = iconColumn(widgetApplicationHelp, "widget_2", _onlineInfoBtn, "_onlineInfoBtn", label_4, "label_4");
    _onlineInfoBtn->setIcon(pictures::icon(QStringLiteral(":/Qeg2style/LandingPage/WWW_Icon_23x23.png")));
    _onlineInfoBtn->setIconSize(QSize(23, 23));
    helpRow->addWidget(widget_2);
    verticalLayout->addWidget(widgetApplicationHelp);

    retranslateUi(form);
    // This has to come last: it looks among the form's existing children for object names that
    // match slots called on_, object name, underscore, signal. The button "_settingsBtn" therefore
    // needs on__settingsBtn_clicked, with two underscores. Renaming either side still compiles but
    // breaks the connection.
    QMetaObject::connectSlotsByName(form);
  }

  // Sets only the fixed texts. The captions of the video and online buttons come from the
  // customisation, the version line from updateApplicationInfoTitle and the rights notice from
  // showEvent, so calling this again leaves those as they are.
  void retranslateUi(QWidget* form) {
    form->setWindowTitle(text("Form"));
    label->setText(text("User Mode:"));
    _easyModeButton->setText(text("Basic"));
    _proModeButton->setText(text("Advanced"));
    _deviceApplicationSettings->setText(text("Application Settings:"));
    label_6->setText(text("Default display device:"));
    _appInfoButton->setText(text("Application Info:"));
    _appHelpBtn->setText(text("Application Help:"));
    label_2->setText(text("Settings"));
  }

 private:
  // The context and the exact source text together form the translation key. If no translation is
  // found, Qt returns the source text itself.
  static QString text(const char* source) { return QCoreApplication::translate("LandingsViewForm", source); }

  // The parent given here owns the new widget, so callers keep the pointer without deleting it. T
  // needs a constructor that accepts just a parent.
  template <typename T>
  static T* named(QWidget* parent, const char* name) {
    auto* made = new T(parent);
    made->setObjectName(QLatin1String(name));
    return made;
  }

  // Works on a copy of the widget's current font, so the family and the other attributes survive
  // and only size and weight change.
  static void setPointSize(QWidget* widget, int points, bool bold) {
    QFont font = widget->font();
    font.setPointSize(points);
    font.setBold(bold);
    widget->setFont(font);
  }

  static QLabel* rulePart(QWidget* parent, const QString& name, const char* picture) {
    auto* part = new QLabel(parent);
    part->setObjectName(name);
    part->setPixmap(pictures::pixmap(QLatin1String(picture)));
    // Scaling lets a picture 20 pixels wide fill whatever width the layout gives its label, so one
    // small image can draw a line across the page.
    part->setScaledContents(true);
    return part;
  }

  static QLabel* ruleCentre(QWidget* parent, const char* name) {
    return rulePart(parent, QLatin1String(name), ":/Qeg2style/Spacer-center-20x2.png");
  }

  // Three pictures side by side; suffix null gives the third rule's names,
  // whose centre is "_labelLineCenter_6".
  void addRule(QWidget* form, QLabel*& left, QLabel*& centre, QLabel*& right, const char* suffix) {
    // The suffix is appended to the three base names: "_4" gives _labelLineLeft_4,
    // _labelLineCenter_4 and _labelLineRight_4. A null suffix gives _labelLineLeft_3,
    // _labelLineCenter_6 and _labelLineRight_3, which is why the centre has a variable of its own.
    const QString end = suffix ? QLatin1String(suffix) : QStringLiteral("_3");
    const QString middle = suffix ? QLatin1String(suffix) : QStringLiteral("_6");
    auto* row = new QHBoxLayout();
    row->setSpacing(0);
    left = rulePart(form, QStringLiteral("_labelLineLeft") + end, ":/Qeg2style/Spacer-left-20x2.png");
    centre = rulePart(form, QStringLiteral("_labelLineCenter") + middle, ":/Qeg2style/Spacer-center-20x2.png");
    right = rulePart(form, QStringLiteral("_labelLineRight") + end, ":/Qeg2style/Spacer-right-20x2.png");
    // Only the two ends are held to the 20 pixels of their pictures; the centre keeps its flexible
    // width and stretches between them.
    for (QLabel* endLabel : {left, right}) {
      endLabel->setSizePolicy(QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred));
      endLabel->setMaximumWidth(20);
    }
    // Keeps the row at least as high as the 2 pixel picture, so that a crowded layout cannot
    // squeeze the line away.
    right->setMinimumHeight(2);
    row->addWidget(left);
    row->addWidget(centre);
    row->addWidget(right);
    verticalLayout->addLayout(row);
  }

  static QRadioButton* modeButton(QWidget* parent, const char* name) {
    auto* button = named<QRadioButton>(parent, name);
    setPointSize(button, 10, false);
    button->setMaximumSize(600, 600);
    button->setCheckable(true);
    return button;
  }

  // A checkable flat button whose checked state means that its panel is open. It only changes its
  // own state and icon; the clicked slots of the page show or hide the panel.
  static QPushButton* expander(QWidget* parent, const char* name) {
    auto* button = named<QPushButton>(parent, name);
    button->setFlat(true);
    button->setCheckable(true);
    button->setChecked(false);
    button->setFixedHeight(24);
    setPointSize(button, 11, true);
    button->setMouseTracking(true);
    button->setStyleSheet(QStringLiteral("expandablebutton"));
    button->setWhatsThis(LandingsView::helpTopic());
    QIcon icon;
    // The Off picture belongs to the unchecked, closed state and the On picture to the checked
    // one. Qt swaps them by itself, so no slot has to change the icon.
    icon.addPixmap(pictures::pixmap(QStringLiteral(":/Expert close.png")), QIcon::Normal, QIcon::Off);
    icon.addPixmap(pictures::pixmap(QStringLiteral(":/Expert open.png")), QIcon::Normal, QIcon::On);
    button->setIcon(icon);
    return button;
  }

  // An icon button between two spacers above its centred caption.
  static QWidget* iconColumn(QWidget* parent, const char* name, QPushButton*& button, const char* buttonName,
                             QLabel*& caption, const char* captionName) {
    // The button and the caption are handed back through the reference parameters, which fill the
    // form's fields, while the column itself is the return value.
    auto* column = named<QWidget>(parent, name);
    column->setSizePolicy(QSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout();
    row->setSpacing(0);
    // Two 10 pixel spacers around the 35 pixel button make the row 55 pixels wide at its preferred
    // size, so neighbouring buttons do not touch.
    row->addItem(new QSpacerItem(10, 20));
    button = named<QPushButton>(column, buttonName);
    button->setFlat(true);
    button->setFixedSize(35, 35);
    button->setStyleSheet(QStringLiteral("btn_workflow"));
    row->addWidget(button);
    row->addItem(new QSpacerItem(10, 20));
    layout->addLayout(row);
    caption = named<QLabel>(column, captionName);
    caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(caption);
    return column;
  }
};

} // namespace Ui

namespace {

// A local static is created on first use, so a reader can be set before any page exists. Returning
// a reference lets the setter replace the one reader that all pages share.
LandingsView::BundleVersionReader& landingVersionReader() {
  static LandingsView::BundleVersionReader reader;
  return reader;
}

// Tells whether a bundle version could be read, not which version it is. Without an installed
// reader the question goes to WorkspaceUtilities.
bool landingReadBundleVersion() {
  const LandingsView::BundleVersionReader& reader = landingVersionReader();
  return reader ? reader() : WorkspaceUtilities::bundleVersion();
}

// Source titles of the tutorial videos and their names on the video server.
const struct {
  // The untranslated text, marked so that the translation tools collect it under the LandingsView
  // context. The translation itself happens in initVideoTitles, when the page is built.
  const char* title;
  const char* name;
} kLandingVideos[] = {
    {QT_TRANSLATE_NOOP("LandingsView", "About Ondrana"), "v1"},
    {QT_TRANSLATE_NOOP("LandingsView", "Printer Profiling with Ondrana (Basic Mode)"), "v7"},
    {QT_TRANSLATE_NOOP("LandingsView", "Display Profiling with Ondrana (Basic Mode)"), "v2"},
    {QT_TRANSLATE_NOOP("LandingsView", "Display Quality with Ondrana (Advanced Mode)"), "v4"},
    {QT_TRANSLATE_NOOP("LandingsView", "Data Analysis with Ondrana (Advanced Mode)"), "v12"},
    {QT_TRANSLATE_NOOP("LandingsView", "Printer Quality with Ondrana (Advanced Mode)"), "v11"},
    {QT_TRANSLATE_NOOP("LandingsView", "Printer Profiling with Ondrana (Advanced Mode)"), "v8"},
    {QT_TRANSLATE_NOOP("LandingsView", "Printer Options with Ondrana (Advanced Mode)"), "v9"},
    {QT_TRANSLATE_NOOP("LandingsView", "Display Profiling with Ondrana (Advanced Mode)"), "v3"},
    {QT_TRANSLATE_NOOP("LandingsView", "Display Quality Trending with Ondrana"), "v5"},
    {QT_TRANSLATE_NOOP("LandingsView", "Projector Profiling with Ondrana (Advanced Mode)"), "v10"},
    {QT_TRANSLATE_NOOP("LandingsView", "Display Uniformity with Ondrana"), "v6"},
};

} // namespace

// Takes effect the next time a version line is composed; lines already on display stay as they
// are. Passing an empty reader brings back the default lookup.
void LandingsView::setBundleVersionReader(BundleVersionReader reader) { landingVersionReader() = std::move(reader); }

LandingsView::LandingsView(QWidget* parent) : LandingsView(parent, Customization::instance()) {}

// The customisation is kept as a bare pointer and used until the page's end, so it must outlive
// the page. The instrument list is not touched here; showEvent takes care of it.
LandingsView::LandingsView(QWidget* parent, Customization* customization)
    : QWidget(parent), ui_(std::make_unique<Ui::LandingsViewForm>()), customization_(customization) {
  // Has to run before setupUi, which already loads pictures by their resource paths.
  registerLandingImages();
  ui_->setupUi(this);

  ui_->label_4->setText(customization_->onlineLabelText());
  ui_->label_3->setText(customization_->trainingVideoTitle());
  ui_->_trainingVideoBtn->setIcon(pictures::icon(customization_->trainingVideoIconPath()));
  ui_->_trainingVideoBtn->setIconSize(QSize(23, 23));

  onText_ = tr("ON");
  offText_ = tr("OFF");
  errorText_ = tr("ERROR");
  unknownText_ = tr("<unknown>");
  // Replaces the name setupUi gave the page, which sets one only if none exists.
  setObjectName(QStringLiteral("_landingsView"));

  WorkflowSettings* settings = WorkflowSettings::instance();
  // The Lanterna edition starts in basic mode whatever the settings hold.
  bool easyMode = Product::isLanternaEdition() ? true : settings->useEasyMode();
  if (!customization_->showProModeButton()) {
    ui_->_proModeButton->hide();
    // With the advanced button hidden the user could not leave or even see that mode, so basic
    // mode is forced here as well.
    easyMode = true;
  }

  // The main frame hears the mode signals before the page keeps the two
  // buttons opposite and stores the mode.
  assertConnect(ui_->_proModeButton, SIGNAL(toggled(bool)), this, SIGNAL(sgProModeButtonToggled(bool)));
  assertConnect(ui_->_easyModeButton, SIGNAL(toggled(bool)), this, SIGNAL(sgEasyModeButtonToggled(bool)));
  assertConnect(ui_->_proModeButton, SIGNAL(toggled(bool)), this, SLOT(onProModeButtonToggled(bool)));
  assertConnect(ui_->_easyModeButton, SIGNAL(toggled(bool)), this, SLOT(onEasyModeButtonToggled(bool)));
  // Both buttons start unchecked, so only the one set to true emits toggled. In basic mode the
  // easy button fires and its slot stores the mode again; in advanced mode only the other one
  // fires and nothing is written, as the easy button was already off.
  ui_->_easyModeButton->setChecked(easyMode);
  ui_->_proModeButton->setChecked(!easyMode);

  ui_->widgetApplicationInfo->hide();
  ui_->widgetApplicationSettings->hide();
  ui_->widgetApplicationHelp->setVisible(customization_->showLandingHelpRow());

  // Must be read before the first updateApplicationInfoTitle call, which writes this member back
  // to the settings and would otherwise overwrite the stored choice.
  _checkUpdatesAtStartup = settings->checkUpdatesAtStartup();
  if (settings->appSettingsNode()) {
    // setChecked does not emit clicked, so the slot that opens the panel does not run and the
    // panel is shown explicitly in the next step.
    ui_->_deviceApplicationSettings->setChecked(true);
    ui_->widgetApplicationSettings->show();
  }

  // Only the missing library function is caught; any other exception leaves the constructor. An
  // initialize call that returns false leads to the same ERROR text as the exception.
  try {
    _updaterReady = _updater.initialize(customization_->updateUrl());
  } catch (const vdt::binder::FunctionNotFoundException& missing) {
    // Without the update framework the page still opens; the line says ERROR.
    logError(LOG_LOCATION,
             QStringLiteral("Auto-update library not available: %1").arg(QString::fromUtf8(missing.what())));
    _updaterReady = false;
  }
  updateApplicationInfoTitle(_updaterReady, false);

  ui_->lblOndranaLogo->setPixmap(QPixmap(customization_->landingPageResourcePrefix() +
                                         QStringLiteral("Ondrana-Logo-275x60.png")));
  initVideoTitles();

  // The widget gets the address of the page's own device status. Adding it to the layout gives it
  // a parent, so the page owns it, and it stays invisible while the help row is hidden.
  auto* reset = new KvDReconnectWidget(&_deviceStatus, true);
  ui_->_restartKvDLayout3->addWidget(reset);
  reset->setVisible(true);

  // The cast yields null when there is no main frame or when it is of another class, and the
  // logging is then skipped.
  if (auto* frame = qobject_cast<MainFrame*>(gMainFrame)) frame->logProductInformation();
}

LandingsView::~LandingsView() {
  // Another page may have been assigned in the meantime; the comparison keeps this destructor from
  // clearing that page's pointer.
  if (gLandingsView == this)
    gLandingsView = nullptr;
}

// Composes the whole line afresh on each call. The unnamed second argument has no influence on the
// text.
void LandingsView::updateApplicationInfoTitle(bool updaterReady, bool) {
  // The program's one version, whether the information panel is open or
  // not: the one its product information gives.
  QString version = tr("v");
  if (landingReadBundleVersion())
    version += Utilities::applicationShortVersion();
  else
    version += unknownText_;
  const QString deviceServices = ProductInfo::deviceFrameworkVersion();
  // Without a main frame the engine's version is not asked for, and a translated "Not defined"
  // takes its place.
  const QString engine = QStringLiteral("Vantor Version: ") + (gMainFrame ? productVersionText() : tr("Not defined"));
  // ERROR takes precedence: if the updater is not ready, the stored ON or OFF does not appear.
  const QString updates = !updaterReady ? errorText_ : (_checkUpdatesAtStartup ? onText_ : offText_);
  // One arg call with four values fills all places in a single pass, so a percent sign inside a
  // version text cannot be mistaken for a placeholder.
  ui_->_lblApplicationInfoTitle->setText(
      tr("%1 | KvD Version: %2 | %3 | Check for update: %4").arg(version, deviceServices, engine, updates));
  WorkflowSettings::instance()->setCheckUpdatesAtStartup(_checkUpdatesAtStartup);
}

void LandingsView::onEasyModeButtonToggled(bool checked) {
  // Setting a button to the state it already has emits nothing, so the two slots calling each
  // other come to rest after one round.
  ui_->_proModeButton->setChecked(!checked);
  // The mode is stored only here. A click on the advanced button gets here too, because unchecking
  // the easy button emits toggled(false), which stores false.
  WorkflowSettings::instance()->setUseEasyMode(checked);
}

void LandingsView::onProModeButtonToggled(bool checked) { ui_->_easyModeButton->setChecked(!checked); }

// Runs on a click, not on setChecked. The stored state is what the constructor reads to reopen the
// panel on the next start.
void LandingsView::on__deviceApplicationSettings_clicked(bool checked) {
  ui_->widgetApplicationSettings->setVisible(checked);
  WorkflowSettings::instance()->setAppSettingsNode(checked);
}

void LandingsView::on__appInfoButton_clicked(bool checked) {
  // This state is not stored, unlike that of the application settings, so every new page starts
  // with the panel closed.
  ui_->widgetApplicationInfo->setVisible(checked);
  updateApplicationInfoTitle(_updaterReady, ui_->widgetApplicationInfo->isVisibleTo(this));
}

// A HelpView turns a topic into a page name by adding ".htm", here intelligentpatchgeneration.htm.
QString LandingsView::helpTopic() { return QStringLiteral("intelligentpatchgeneration"); }

void LandingsView::fillDefaultDisplayDeviceList() {
  // Clearing the list and adding its first item both change the current index and so call the
  // change slot. While this flag is false the slot returns at once; otherwise the first type could
  // be stored as if the user had chosen it.
  _deviceListFilled = false;
  QComboBox* list = ui_->cboDefaultDisplayDevice;
  list->clear();
  // Each entry shows a readable name and carries the type as its data. Searches and storage use
  // the data, so the wording shown can change freely.
  for (const QString& type : customization_->displayDeviceTypes())
    list->addItem(customization_->deviceTypeName(type), type);
  _deviceListFilled = true;
}

// A null customisation stands for the process-wide one.
void LandingsView::installDeviceCustomization(const QString& deviceType, Customization* customization) {
  (customization ? customization : Customization::instance())
      ->setDeviceCustomization(DeviceCustomization::create(deviceType));
}

// Maps the stored name to an instrument type and installs the matching customisation; an empty
// name counts as kQeDisplayDeviceName. It touches no widget and stores nothing.
void LandingsView::applyStoredDeviceCustomization(Customization* customization) {
  const QString stored = WorkflowSettings::instance()->defaultDisplayDeviceName(QString());
  QString type;
  if (stored.isEmpty() || stored == kQeDisplayDeviceName)
    type = kQeDisplayDeviceName;
  else if (stored == kQeDisplayPlusDeviceName)
    type = kQeDisplayPlusDeviceName;
  // Every other stored value gets the plain customisation.
  installDeviceCustomization(type, customization);
}

// Expects a filled list, so showEvent fills it first. If a connected instrument causes the call
// before the first show, the list is empty and nothing is found; showEvent then repeats the
// selection.
void LandingsView::selectDefaultDisplayDevice() {
  applyStoredDeviceCustomization(customization_);
  const QString name = DeviceSettings::instance()->defaultDisplayDeviceRecord();
  QComboBox* list = ui_->cboDefaultDisplayDevice;
  int index = -1;
  for (int i = 0; i < list->count(); ++i) {
    if (list->itemData(i).toString() == name) {
      index = i;
      break;
    }
  }
  // Before the first show the list starts without selection, so the choice
  // below always reaches the change slot once.
  if (!_shownOnce)
    list->setCurrentIndex(-1);
  // Until a choice is stored the list shows the fallback without storing it:
  // the first instrument attached then becomes the default (a first start
  // chooses what is attached, not the fallback).
  _storesSelection = DeviceSettings::instance()->hasDefaultDisplayDevice();
  if (index == -1) {
    const int colorimeter = list->findData(kQeDisplayDeviceName);
    ui_->deviceLabel->setPixmap(customization_->deviceStatusImage(colorimeter));
    list->setCurrentIndex(0);
  } else {
    list->setCurrentIndex(index);
    // On later shows refilling has already left the list at entry 0. Selecting entry 0 then
    // changes nothing and the slot stays silent, so the picture is set here directly.
    ui_->deviceLabel->setPixmap(customization_->deviceStatusImage(index));
  }
  // Later changes come from the user and have to be stored again.
  _storesSelection = true;
}

// Serves both the user's choice and the selection made by the page. Index -1 arrives when the list
// is cleared or deselected and means that there is no instrument to act on.
void LandingsView::on_cboDefaultDisplayDevice_currentIndexChanged(int deviceIndex) {
  if (deviceIndex == -1 || !_deviceListFilled)
    return;
  const QString type = ui_->cboDefaultDisplayDevice->itemData(deviceIndex).toString();
  // Only the storing depends on the flag; the picture and the device customisation follow every
  // valid selection, so even an unstored fallback takes effect.
  if (_storesSelection)
    DeviceSettings::instance()->setDefaultDisplayDeviceName(type);
  ui_->deviceLabel->setPixmap(customization_->deviceStatusImage(deviceIndex));
  installDeviceCustomization(type, customization_);
}

void LandingsView::onDisplayDeviceConnected(QString deviceName) {
  DeviceSettings* devices = DeviceSettings::instance();
  // An attached instrument never overrides the user's choice.
  if (devices->hasDefaultDisplayDevice())
    return;
  // The identifier has to be stored before the selection runs, because the selection reads the
  // default back from the settings.
  devices->setDefaultDisplayDeviceIdentifier(deviceName);
  selectDefaultDisplayDevice();
}

void LandingsView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Filling comes before selecting, as it discards the previous selection. This happens at every
  // show, so the list follows the customisation's current types.
  fillDefaultDisplayDeviceList();
  selectDefaultDisplayDevice();
  ui_->lblCopyright->setText(customization_->rightsNoticeText());
  // Set last, because selectDefaultDisplayDevice tests it to recognise the first show.
  _shownOnce = true;
}

void LandingsView::onDisplayDiscontinuedWarning(QString text) {
  Utilities::showMessageWithDontAsk(text, QStringLiteral(":/deviceimages/Zadav.png"), QString());
}

void LandingsView::on__settingsBtn_clicked() {
  // show returns at once, so the dialog lives on the heap and deletes itself when closed. If the
  // page goes first, it takes the dialog along as its child.
  auto* dialog = new SettingsDialog(this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setModal(false);
  dialog->show();
}

void LandingsView::on__onlineInfoBtn_clicked() { Utilities::openUrl(customization_->supportPageUrl()); }

void LandingsView::initVideoTitles() {
  // The translated title is the key under which the chosen video is looked up again, so titles
  // must stay distinct in every language. Untranslated, "About Ondrana" leads to "v1".
  for (const auto& video : kLandingVideos)
    _videoTitles.insert(tr(video.title), QLatin1String(video.name));
}

void LandingsView::on__trainingVideoBtn_clicked() {
  // Without training videos the same button opens the home page instead.
  if (!customization_->hasTrainingVideos()) {
    Utilities::openUrl(customization_->homePageUrl());
    return;
  }
  const QString title = pickVideo(_videoTitles.keys());
  // pickVideo returns an empty title when the user cancels, so nothing is played.
  if (title.isEmpty())
    return;
  VideoLink::instance(qobject_cast<QWidget*>(gMainFrame))->playVideo(_videoTitles.value(title));
}

QString LandingsView::pickVideo(QStringList vtitles) {
  ComboPickerDialog picker(this);
  picker.setModal(true);
  picker.setWindowTitle(QObject::tr("Play Video"));
  picker.setLabelText(QObject::tr("Select a video title to play:\n"));
  picker.addItems(vtitles);
  // 1 is the value of QDialog::Accepted; any other result counts as cancelled.
  if (picker.exec() != 1)
    return QString();
  // value gives an empty string for an index outside the list, such as -1 when nothing is
  // selected, and the caller treats that like a cancelled dialog.
  return vtitles.value(picker.currentIndex());
}
