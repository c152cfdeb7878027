/*
 * Offers up to four displays as buttons, each with a box of technology choices, and keeps the
 * shared DisplaySelector in step with the choice. The constructor builds the form and fills the
 * selector's list if it is empty; showEvent then selects the display the widget is on and starts
 * listening to the colorimeter's controller. Controller steps request calibrations, whose keys
 * fill the boxes, and refreshTechnologyChoices decides which boxes are seen. A click on a display
 * also moves the main window to its screen. Displays are found by name and counted from 0, while
 * the technology methods count slots from 1.
 */
#include "display/MultipleDisplaySelectorWidget.h"
#include "common/Pictures.h"

#include "Binder.h"
#include "core/Product.h"
#include "instruments/DeviceIdentifiers.h"
#include "settings/DeviceSettings.h"
#include "settings/DisplaySelector.h"
#include "display/InstructionPagesResources.h"
#include "core/Logger.h"
#include "settings/MessagePresenter.h"
#include "settings/Utilities.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

using KorvelDevice::DeviceController;
using KorvelDevice::QeD3DeviceController;

namespace {
// The form builds this many slots; populateDisplays refuses a longer list, and the loops over the
// technology boxes stop here too.
constexpr int kSlots = 4;
}  // namespace

void MultipleDisplaySelectorForm::setupUi(QWidget* form) {
  form->setWindowTitle(QStringLiteral("Form"));
  auto* grid = new QGridLayout(form);
  auto* header = new QHBoxLayout;
  selectDisplayButton = new QPushButton(QObject::tr("Select your display"), form);
  // connectSlotsByName ties the button to on_selectDisplayButton_clicked through this name; with
  // another name the button would no longer fold the displays.
  selectDisplayButton->setObjectName("selectDisplayButton");
  QFont bold = selectDisplayButton->font();
  bold.setBold(true);
  bold.setPointSize(11);
  selectDisplayButton->setFont(bold);
  selectDisplayButton->setFixedHeight(24);
  selectDisplayButton->setCheckable(true);
  selectDisplayButton->setChecked(true);
  selectDisplayButton->setFlat(true);
  selectDisplayButton->setStyleSheet(QStringLiteral("expandablebutton"));
  header->addWidget(selectDisplayButton);
  header->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  grid->addLayout(header, 0, 0);

  displaysWidget = new QWidget(form);
  displaysWidget->setObjectName("displaysWidget");
  auto* row = new QHBoxLayout(displaysWidget);
  for (int k = 0; k < kSlots; ++k) {
    // Names count from 1: k = 0 gives displayButton_1 and calMatrix_1, inside widget_2.
    const QString n = QString::number(k + 1);
    auto* slot = new QWidget(displaysWidget);
    slot->setObjectName(QStringLiteral("widget_%1").arg(k + 2));
    auto* column = new QVBoxLayout(slot);
    auto* centred = new QHBoxLayout;
    centred->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    displayButton[k] = new QToolButton(slot);
    displayButton[k]->setObjectName("displayButton_" + n);
    displayButton[k]->setMaximumSize(44, 40);
    displayButton[k]->setAutoRaise(true);
    displayButton[k]->setIcon(pictures::icon(":/LCD_MonitorLarge.png"));
    displayButton[k]->setIconSize(QSize(32, 32));
    displayButton[k]->setCheckable(true);
    displayButton[k]->setStyleSheet(QStringLiteral("btn_workflow"));
    displayButton[k]->setWhatsThis("selectyourdisplay");
    centred->addWidget(displayButton[k]);
    centred->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(centred);
    displayNameLabel[k] = new QLabel(QStringLiteral("TextLabel"), slot);
    displayNameLabel[k]->setObjectName("displayNameLabel_" + n);
    displaySerialNumberLabel[k] = new QLabel(QStringLiteral("TextLabel"), slot);
    displaySerialNumberLabel[k]->setObjectName("displaySerialNumberLabel_" + n);
    for (QLabel* label : {displayNameLabel[k], displaySerialNumberLabel[k]}) {
      label->setAlignment(Qt::AlignCenter);
      label->setWhatsThis("selectyourdisplay");
      column->addWidget(label);
    }
    calMatrix[k] = new QComboBox(slot);
    calMatrix[k]->setObjectName("calMatrix_" + n);
    calMatrix[k]->setMinimumWidth(80);
    calMatrix[k]->setWhatsThis("displaytype");
    column->addWidget(calMatrix[k]);
    column->addItem(new QSpacerItem(10, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    row->addWidget(slot);
  }
  grid->addWidget(displaysWidget, 1, 0, 1, 2);

  line_7 = new QFrame(form);
  line_7->setObjectName("line_7");
  line_7->setFrameShape(QFrame::HLine);
  line_7->setFrameShadow(QFrame::Sunken);
  line_7->setMinimumHeight(10);
  line_7->setStyleSheet(QStringLiteral("imageline"));
  grid->addWidget(line_7, 2, 0);
}

MultipleDisplaySelectorWidget::MultipleDisplaySelectorWidget(QWidget* parent) : QWidget(parent) {
  registerInstructionPageImages();
  qRegisterMetaType<DisplayTechnologyInfo>("CalibrationMatrix");
  ui_.setupUi(this);
  // Looks children up by object name, so it has to follow setupUi.
  QMetaObject::connectSlotsByName(this);
  resetTechnologyChoices();
  DisplaySelector* selector = DisplaySelector::instance();
  // Without an engine (a broken installation) there is no display to list.
  if (selector->displays().isEmpty() && vdt::binder::vantor().available()) {
    QList<DisplayInfo> displays = VantorSDKWrapper::instance()->displayList();
    for (const DisplayInfo& display : displays)
      logDisplayInfo(QStringLiteral("Display Name: %1 \t %2").arg(display.name, display.hardwareId));
    // Has to happen before the list is stored: clicks and selections find a display by its name,
    // and a duplicate would lead to the first one.
    makeDisplayNamesUnique(displays);
    selector->setDisplays(displays);
  }
  populateDisplays();
}

MultipleDisplaySelectorWidget::~MultipleDisplaySelectorWidget() {
  // The controller would otherwise go on calling a destroyed widget.
  if (listeningTo_)
    listeningTo_->removeListener(this);
}

DeviceController* MultipleDisplaySelectorWidget::colorimeterController() {
  // Callers get null when the default display device is not a colorimeter and have to check for
  // it.
  if (!DeviceSettings::isColorimeterKind(DeviceSettings::instance()->defaultDisplayDeviceKind()))
    return nullptr;
  return DeviceController::controllerForDevice(KorvelDevice::kQed3DeviceIdentifier());
}

void MultipleDisplaySelectorWidget::makeDisplayNamesUnique(QList<DisplayInfo>& displays) {
  // One counter serves all names: "A", "A", "B", "B" become "A", "A(2)", "B", "B(3)", and three
  // times "A" becomes "A", "A(2)", "A(3)".
  int counter = 2;
  for (int i = 0; i < displays.size(); ++i) {
    // Compared with the name as it is now: a renamed display no longer
    // matches the ones after it.
    for (int j = i + 1; j < displays.size(); ++j) {
      if (displays[j].name == displays[i].name) {
        displays[j].name += QStringLiteral("(%1)").arg(counter);
        ++counter;
      }
    }
  }
}

void MultipleDisplaySelectorWidget::populateDisplays() {
  const QList<DisplayInfo> displays = DisplaySelector::instance()->displays();
  displayCount_ = displays.size();
  if (displays.isEmpty())
    return;
  // The group lets one button be checked at a time. It does not own the buttons, so replacing it
  // leaves them alive and drops the old click connection.
  buttons_ = std::make_unique<QButtonGroup>();
  // A disabled box means that no technologies are loaded yet: fillTechnologyChoices enables it,
  // and refreshTechnologyChoices shows only enabled ones.
  for (QComboBox* box : ui_.calMatrix) {
    box->hide();
    box->setEnabled(false);
  }
  if (displays.size() > kSlots) {
    MessagePresenter::warning(MessagePresenter::ownerWindow(), Product::applicationName(),
                              QStringLiteral("%1 displays not supported").arg(displays.size()));
    return;
  }
  for (int k = 0; k < kSlots; ++k) {
    const bool filled = k < displays.size();
    // A slot of no display takes no room from the others: the technology
    // box of a display lies whole in its slot, its arrow with it.
    ui_.displayButton[k]->parentWidget()->setVisible(filled);
    ui_.displayButton[k]->setVisible(filled);
    ui_.displayNameLabel[k]->setVisible(filled);
    ui_.displaySerialNumberLabel[k]->setVisible(filled);
    if (!filled)
      continue;
    const DisplayInfo& display = displays[k];
    // From here on the button carries the display's name as its object name, which onDeviceClicked
    // reads to tell which display was meant.
    ui_.displayButton[k]->setObjectName(display.name);
    ui_.displayNameLabel[k]->setText(display.name);
    ui_.displaySerialNumberLabel[k]->setText(display.serialNumber == "0" ? QString() : display.serialNumber);
    buttons_->addButton(ui_.displayButton[k]);
  }
  connect(buttons_.get(), qOverload<QAbstractButton*>(&QButtonGroup::buttonClicked), this,
          &MultipleDisplaySelectorWidget::onDeviceClicked);
}

DisplayTechnologyInfo MultipleDisplaySelectorWidget::technologyEntry(const QComboBox* box, int index) {
  // Covers the index -1 that an empty box reports as its current one; the caller then gets a
  // default entry instead of a failure.
  if (!box || index < 0 || index >= box->count())
    return DisplayTechnologyInfo();
  const QVariant data = box->itemData(index, Qt::UserRole);
  return data.canConvert<DisplayTechnologyInfo>() ? data.value<DisplayTechnologyInfo>() : DisplayTechnologyInfo();
}

void MultipleDisplaySelectorWidget::onDeviceClicked(QAbstractButton* button) {
  if (!button)
    return;
  onDisplaySelected(button->objectName());
  QWidget* window = Utilities::mainWindow();
  if (!window)
    return;
  QRect area;
  // The result can be ignored: when no screen matches, `area` holds the primary screen's, and the
  // window goes there.
  findScreenOfDisplay(DisplaySelector::instance()->displays(), button->objectName(), area);
  moveMainWindowToScreen(window, area);
}

void MultipleDisplaySelectorWidget::onDisplaySelected(const QString& displayName) {
  DisplaySelector* selector = DisplaySelector::instance();
  const QList<DisplayInfo>& displays = selector->displays();
  for (const DisplayInfo& display : displays) {
    if (display.name != displayName)
      continue;
    currentDisplayId_ = display.displayId;
    selectedDisplayName_ = display.name;
    // The selector's index and the slots count displays by their place in
    // the list; the engine's display id is an identity, not a place.
    selector->setSelectedIndex(display.displayIndex);
    // A copy, so the technology put in below reaches the listeners of the signal without changing
    // the selector's list. Display index 0 belongs to slot 1, hence the + 1.
    DisplayInfo chosen = display;
    if (QComboBox* box = comboOfSlot(display.displayIndex + 1))
      chosen.technologyType = technologyEntry(box, box->currentIndex()).calibrationMatrixKey();
    emit displaySelected(chosen);
    return;
  }
}

void MultipleDisplaySelectorWidget::on_selectDisplayButton_clicked(bool checked) {
  ui_.displaysWidget->setVisible(checked);
}

void MultipleDisplaySelectorWidget::technologyActivated(int slot, int index) {
  const DisplayTechnologyInfo entry = technologyEntry(comboOfSlot(slot), index);
  const QString key = entry.calibrationMatrixKey();
  DisplaySelector* selector = DisplaySelector::instance();
  const int display = slot - 1;
  // An empty key does not overwrite the technology stored for the display, though the signal below
  // is still sent with it.
  if (!key.isEmpty())
    selector->setTechnologyKey(display, key);
  // The list may be shorter than the row of slots, and at() must not be called past its end.
  if (display >= selector->displays().size())
    return;
  DisplayInfo chosen = selector->displays().at(display);
  chosen.technologyType = key;
  emit displaySelected(chosen);
}

void MultipleDisplaySelectorWidget::deviceControllerStepChanged(DeviceController* controller,
                                                                KorvelDevice::DeviceControllerStep step) {
  if (step == 0) {
    resetTechnologyChoices();
    return;
  }
  // Calibrations are requested only from a QeD3 controller; for another kind the cast gives null
  // and nothing happens.
  if (step == 1 || step == 3 || step == 6)
    if (auto* qed3 = dynamic_cast<QeD3DeviceController*>(controller))
      qed3->requestCalibrations();
}

void MultipleDisplaySelectorWidget::deviceControllerDidReceiveCalibrations(DeviceController*,
                                                                           const std::vector<std::string>& keys) {
  QList<DisplayTechnologyInfo> entries;
  for (const std::string& key : keys) {
    DisplayTechnologyInfo entry;
    entry.setCalibrationMatrix(QString::fromStdString(key));
    entries << entry;
  }
  // An empty answer leaves the boxes with the entries they have.
  if (!entries.isEmpty())
    fillTechnologyChoices(entries);
}

// The entries stay in the boxes here; clearing them is left to step 0.
void MultipleDisplaySelectorWidget::deviceControllerDidDisconnect(DeviceController*) { refreshTechnologyChoices(); }

void MultipleDisplaySelectorWidget::resetTechnologyChoices() {
  const int count = DisplaySelector::instance()->displays().size();
  for (int k = 1; k <= count && k <= kSlots; ++k) {
    comboOfSlot(k)->clear();
    comboOfSlot(k)->setEnabled(false);
  }
}

void MultipleDisplaySelectorWidget::refreshTechnologyChoices() {
  const bool colorimeter = DeviceSettings::isColorimeterKind(DeviceSettings::instance()->defaultDisplayDeviceKind());
  DisplaySelector* selector = DisplaySelector::instance();
  const QList<DisplayInfo> displays = selector->displays();
  if (auto* qed3 = dynamic_cast<QeD3DeviceController*>(colorimeterController())) {
    // addCalibrationFile takes no display, so the selector's index is set to each display in turn
    // before the call. The index is remembered here and put back afterwards, or the last display
    // would end up selected.
    const int selected = selector->selectedIndex();
    for (const DisplayInfo& display : displays) {
      selector->setSelectedIndex(display.displayIndex);
      qed3->addCalibrationFile();
    }
    selector->setSelectedIndex(selected);
  }
  bool offered = false;
  for (int k = 1; k <= displays.size() && k <= kSlots; ++k) {
    const DisplayInfo& display = displays[k - 1];
    currentDisplayId_ = display.displayId;
    QComboBox* box = comboOfSlot(k);
    if (Product::offersDisplayTechnologyChoice() && box->isEnabled()) {
      box->setVisible(Product::showsDisplayTechnologyChoice(display.name));
      offered = true;
    } else {
      box->hide();
    }
  }
  // The longer caption needs both a box with loaded technologies and a colorimeter as the default
  // device.
  ui_.selectDisplayButton->setText(offered && colorimeter ? tr("Select your display and technology type")
                                                          : tr("Select your display"));
}

void MultipleDisplaySelectorWidget::fillTechnologyChoices(const QList<DisplayTechnologyInfo>& entries) {
  const QList<DisplayInfo> displays = DisplaySelector::instance()->displays();
  for (int k = 1; k <= displays.size() && k <= kSlots; ++k) {
    QComboBox* box = comboOfSlot(k);
    // Read before the box is cleared; it is the least width the list below starts from.
    const int width = box->width();
    box->clear();
    const QString technology = displays[k - 1].technologyType;
    int preselected = 0;
    bool matched = false;
    int widest = width;
    const QFontMetrics metrics(box->font());
    for (int i = 0; i < entries.size(); ++i) {
      const DisplayTechnologyInfo& entry = entries[i];
      box->addItem(QIcon(), entry.calibrationMatrixName(), QVariant::fromValue(entry));
      widest = std::max(widest, metrics.horizontalAdvance(entry.calibrationMatrixName()));
      // The first key containing the display's technology wins, whatever the case: for "led" and
      // the keys "CCFL", "White LED", "RGB LED" index 1 is preselected. Without a match index 0
      // stays; an empty technology is contained in any key and so also gives the first entry.
      if (!matched && entry.calibrationMatrixKey().contains(technology, Qt::CaseInsensitive)) {
        preselected = i;
        matched = true;
      }
    }
    // The box is as wide as its widest technology ("White LED Type2" whole),
    // and at least 80 wide; its list likewise.
    const int room = box->count() > box->maxVisibleItems() ? 30 : 10;
    box->view()->setMinimumWidth(widest + room);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->setMinimumWidth(std::max(80, box->minimumSizeHint().width()));
    box->setCurrentIndex(preselected);
    box->setEnabled(true);
  }
  // Comes after the loop has enabled the boxes, since a disabled box would be hidden.
  refreshTechnologyChoices();
}

bool MultipleDisplaySelectorWidget::findScreenOfDisplay(const QList<DisplayInfo>& displays, const QString& name,
                                                        QRect& area) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  QWidget* window = Utilities::mainWindow();
  // A window with a native handle is asked through that handle, one without it through the widget.
  // Without a main window the value is false, and the search below ends in the warning and the
  // primary screen.
  const bool windowHasScreen = window && window->windowHandle() ? window->windowHandle()->screen() != nullptr
                                                                : window && window->screen();
  // Screens and displays are paired by their place in the two lists, so the loop ends with the
  // shorter one.
  for (int n = 0; n < screens.size() && n < displays.size(); ++n) {
    if (displays[n].name == name && windowHasScreen) {
      area = screens[n]->availableGeometry();
      return true;
    }
  }
  logDisplayInfo("Could not find correct display.");
  MessagePresenter::warning(MessagePresenter::ownerWindow(), Product::applicationName(),
                            tr("Could not find the selected display.                          This will load the "
                               "application in the primary screen."));
  area = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect();
  return false;
}

void MultipleDisplaySelectorWidget::moveMainWindowToScreen(QWidget* window, const QRect& area) {
  auto* main = qobject_cast<QMainWindow*>(window);
  if (!main)
    return;
  if (main->isFullScreen() || main->isMaximized()) {
    main->showNormal();
    return;
  }
  const QRect frame = main->frameGeometry();
  const QScreen* current = main->screen();
  const QRect screen = current ? current->geometry() : QRect();
  // Near enough to its screen's corner, the window keeps its offset. A frame 800 by 600 at 100,50
  // on a screen at 0,0 has bottom 649 and right 899, both within an area of 1920 by 1040; with
  // that area at 1920,0 the window moves to 2020,50. Otherwise it goes to the area's top left
  // corner.
  if (std::abs(screen.top() - frame.bottom()) <= area.height() && std::abs(screen.left() - frame.right()) <= area.width()) {
    main->move(area.left() + std::abs(screen.left() - frame.left()), area.top() + std::abs(screen.top() - frame.top()));
    return;
  }
  main->move(area.topLeft());
  // If either side is too large, both take the area's size.
  if (frame.width() > area.width() || frame.height() > area.height())
    main->resize(area.width(), area.height());
}

void MultipleDisplaySelectorWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  DisplaySelector* selector = DisplaySelector::instance();
  const QScreen* shown = screen();
  // The number is -1 when the widget has no screen; the selection is then left as it was.
  const int number = shown ? QGuiApplication::screens().indexOf(const_cast<QScreen*>(shown)) : -1;
  if (number >= 0) {
    currentDisplayId_ = number;
    for (const DisplayInfo& display : selector->displays()) {
      if (display.displayIndex == number) {
        selector->setSelectedIndex(number);
        onDisplaySelected(display.name);
        break;
      }
    }
  }
  if (selector->displays().isEmpty()) {
    emit noDisplaysFound();
    return;
  }
  // showEvent runs at each showing, so the pointer guards against registering twice. While no
  // colorimeter controller is found it stays null, and the next showing tries again.
  if (!listeningTo_) {
    if (DeviceController* controller = colorimeterController()) {
      listeningTo_ = controller;
      controller->addListener(this);
    }
  }
  refreshTechnologyChoices();
  // A single display needs no choice: it is taken as if clicked, which also brings the main window
  // to its screen.
  if (selector->displays().size() == 1)
    onDeviceClicked(ui_.displayButton[0]);
}
