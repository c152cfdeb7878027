// Every way out of readings that no file keeps, found on the window rather
// than listed: from a workflow's measured state, each enabled control the
// main window shows and each enabled item of its menus is pressed in turn,
// each item of a combo box chosen, each spin box and field stepped or typed,
// each slider moved a step, each row of a list or tree clicked and
// double-clicked. A setting the
// question did not come over is put back; after Stay it is as it was.
// A dialog that opens a file gets the walk's file of the kind it asks for;
// whatever other box or dialog a press opens is cancelled, as a user who
// changes their mind does, and the question about the readings is answered
// Yes (stay). Each file is dropped too, as from the file manager, on every
// step button and on every page that takes drops. After each press the
// workflow is still open, and the readings are still the program's to ask
// about; the walk then takes the user back to the measured step, the fresh
// state of the next press. Last, a pass the measured step offers is started,
// read part-way and cancelled: the readings held before stay as they were,
// the pass's are kept as the page says, and the saves at the walk's end must
// keep what is held then.
#include "DisplayWalk.h"

#include "TestSupport.h"
#include "app/MainFrame.h"
#include "measurement/MeasurementWidgetForm.h"
#include "widgets/iPhotoButton.h"
#include "workflow/WorkflowButton.h"
#include "workflow/WorkflowModel.h"
#include "workflow/WorkflowView.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QCloseEvent>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QWindow>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QCheckBox>
#include <QPushButton>
#include <QComboBox>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QDoubleValidator>
#include <QIntValidator>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <cmath>

#include <cstddef>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

namespace walk {

namespace {

struct DoorOfTheWindow {
  QString name;
  std::function<bool()> offered;  // shown and enabled now
  std::function<void()> press;
  const QObject* control = nullptr;  // the control or item pressed
  // Which of the control's doors: an item of a combo box or a list, a
  // step of a spin box; 0 for a control of one door.
  int part = 0;
};
using DoorKey = std::pair<const QObject*, int>;
DoorKey keyOf(const DoorOfTheWindow& door) { return {door.control, door.part}; }

void addSettingDoors(MainFrame* frame, std::vector<DoorOfTheWindow>& doors);

// Every enabled control of the main window and every enabled menu item, as
// the window shows them now.
std::vector<DoorOfTheWindow> doorsOfTheFrame(MainFrame* frame) {
  std::vector<DoorOfTheWindow> doors;
  for (QAbstractButton* button : frame->findChildren<QAbstractButton*>()) {
    if (!button->isVisible() || !button->isEnabled() || button->width() < 4 || button->height() < 4)
      continue;
    QPointer<QAbstractButton> held = button;
    doors.push_back({QStringLiteral("%1 %2 \"%3\"")
                         .arg(QLatin1String(button->metaObject()->className()), button->objectName(),
                              plain(button->text())),
                     [held] { return held && held->isVisible() && held->isEnabled(); },
                     [held] { clickAsTheUser(held); }, button});
  }
  // The program's own picture buttons: Home, Load and Save Workflow, the
  // status bar's.
  for (iPhotoButton* button : frame->findChildren<iPhotoButton*>()) {
    if (!button->isVisible() || !button->isEnabled())
      continue;
    QPointer<iPhotoButton> held = button;
    doors.push_back({QStringLiteral("iPhotoButton %1 \"%2\"").arg(button->objectName(), button->textLabel() ? button->textLabel()->text() : QString()),
                     [held] { return held && held->isVisible() && held->isEnabled(); }, [held] { click(held); },
                     button});
  }
  std::function<void(QMenu*, const QString&)> items = [&](QMenu* menu, const QString& path) {
    for (QAction* item : menu->actions()) {
      if (item->isSeparator())
        continue;
      const QString caption = path + QStringLiteral(" > ") + plain(item->text());
      if (item->menu()) {
        items(item->menu(), caption);
        continue;
      }
      if (!item->isEnabled() || !item->isVisible())
        continue;
      QPointer<QAction> held = item;
      doors.push_back({QStringLiteral("menu ") + caption, [held] { return held && held->isEnabled(); },
                       [held] { held->trigger(); }, item});
    }
  };
  for (QAction* title : static_cast<QMainWindow*>(frame)->menuBar()->actions())
    if (title->menu() && title->isVisible())
      items(title->menu(), plain(title->text()));
  // The window manager's close request.
  doors.push_back({QStringLiteral("the close request"), [frame] { return frame->isVisible(); },
                   [frame] { QCoreApplication::postEvent(frame->windowHandle(), new QCloseEvent); }});
  addSettingDoors(frame, doors);
  return doors;
}

// ---- The setting controls: each item of each combo box, each spin box
// stepped and typed, each line edit typed, each list and tree item clicked
// and double-clicked. What they show is read before a press, so that a
// setting the question did not come over is put back by the user, and a
// setting the question came over is seen to be as it was after Stay.

// A control as the walk names it: its class and object name, else those of
// the nearest named widget it is part of.
QString nameOfControl(const QWidget* control) {
  QString name = QLatin1String(control->metaObject()->className());
  for (const QWidget* w = control; w; w = w->parentWidget())
    if (!w->objectName().isEmpty())
      return name + QLatin1Char(' ') + (w == control ? w->objectName() : QStringLiteral("in ") + w->objectName());
  return name;
}

// A control of the main window a user reaches now: shown, enabled, of some
// size, not inside a popup.
bool reachable(const QWidget* control, const MainFrame* frame) {
  return control && control->isVisible() && control->isEnabled() && control->width() >= 4 && control->height() >= 4 &&
         control->window() == frame;
}

// A line edit that holds a setting of its own: not the field of a spin or
// combo box, and open to typing.
bool settingField(const QLineEdit* field) {
  if (field->isReadOnly() || field->echoMode() != QLineEdit::Normal)
    return false;
  for (const QWidget* w = field->parentWidget(); w; w = w->parentWidget())
    if (qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w))
      return false;
  return true;
}

// An item view of the window itself, not a combo box's list.
bool windowItemView(const QAbstractItemView* view, const MainFrame* frame) {
  return view->window() == frame && view->model() && !qobject_cast<const QComboBox*>(view->parentWidget());
}

// The rows of an item view the user sees now, trees' open children included,
// in the order shown.
QList<QPersistentModelIndex> rowsShown(QAbstractItemView* view) {
  QList<QPersistentModelIndex> rows;
  const QRect seen = view->viewport()->rect();
  std::function<void(const QModelIndex&)> under = [&](const QModelIndex& parent) {
    QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(parent) && rows.size() < 200; ++row) {
      const QModelIndex index = model->index(row, 0, parent);
      const QRect place = view->visualRect(index);
      if (place.isValid() && seen.intersects(place) && (index.flags() & Qt::ItemIsEnabled))
        rows << QPersistentModelIndex(index);
      if (model->hasChildren(index))
        under(index);
    }
  };
  under(view->rootIndex());
  return rows;
}

// A combo box's row chosen as a user chooses it: the list opened by its
// arrow, the row gone to with the keys and taken with Return.
void chooseRow(QComboBox* box, int row) {
  ASSERT_NE(box, nullptr);
  QStyleOptionComboBox option;
  option.initFrom(box);
  option.editable = box->isEditable();
  const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
  ASSERT_NO_FATAL_FAILURE(click(box, arrow.isValid() ? arrow.center() : QPoint()));
  QAbstractItemView* list = box->view();
  if (!waitUntil([&] { return list->isVisible(); }, 5000))
    box->showPopup();
  ASSERT_TRUE(waitUntil([&] { return list->isVisible(); }, 5000)) << nameOfControl(box).toStdString();
  list->setCurrentIndex(box->model()->index(row, box->modelColumn(), box->rootModelIndex()));
  QTest::keyClick(list, Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return !list->isVisible(); }, 5000)) << nameOfControl(box).toStdString();
}

// The text typed into a field, then Tab, as a user types a setting and goes
// on to the next.
void typeAndGoOn(QWidget* field, const QString& text) {
  ASSERT_NO_FATAL_FAILURE(click(field));
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
    spin->selectAll();
  else if (auto* line = qobject_cast<QLineEdit*>(field))
    line->selectAll();
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClicks(field, text);
  QTest::keyClick(field, Qt::Key_Tab);
}

// A number of the field's range other than the one it holds, half way to
// the end of the range, as a user tries another; empty where none is.
QString anotherNumber(double now, double bottom, double top, int decimals, QLocale locale) {
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  // A field of no range of its own (a validator's default) is tried at twice
  // what it holds, as a user tries a bigger one.
  top = std::min(top, std::abs(now) * 2 + 10);
  bottom = std::max(bottom, -std::abs(now) * 2 - 10);
  double other = now < top ? now + (top - now) / 2 : now - (now - bottom) / 2;
  if (decimals == 0)
    other = std::round(other);
  if (other == now || other < bottom || other > top)
    return {};
  return locale.toString(other, 'f', decimals);
}

QString anotherValueFor(QAbstractSpinBox* box) {
  if (auto* spin = qobject_cast<QSpinBox*>(box))
    return anotherNumber(spin->value(), spin->minimum(), spin->maximum(), 0, spin->locale());
  if (auto* spin = qobject_cast<QDoubleSpinBox*>(box))
    return anotherNumber(spin->value(), spin->minimum(), spin->maximum(), spin->decimals(), spin->locale());
  return {};
}

QString anotherValueFor(QLineEdit* field) {
  bool number = false;
  const double now = field->locale().toDouble(field->text(), &number);
  if (auto* range = qobject_cast<const QIntValidator*>(field->validator()); range && number)
    return anotherNumber(now, range->bottom(), range->top(), 0, field->locale());
  if (auto* range = qobject_cast<const QDoubleValidator*>(field->validator()); range && number)
    return anotherNumber(now, range->bottom(), range->top(), std::min(range->decimals(), 3), field->locale());
  if (number)
    return anotherNumber(now, -1e9, 1e9, field->text().contains(field->locale().decimalPoint()) ? 2 : 0, field->locale());
  return field->text() + QStringLiteral("2");
}

// Whether the spin box has a step that way from what it holds.
bool canStep(const QAbstractSpinBox* box, int way) {
  if (auto* spin = qobject_cast<const QSpinBox*>(box))
    return way > 0 ? spin->value() < spin->maximum() : spin->value() > spin->minimum();
  if (auto* spin = qobject_cast<const QDoubleSpinBox*>(box))
    return way > 0 ? spin->value() < spin->maximum() : spin->value() > spin->minimum();
  return true;
}

// A slider that holds a setting: not a scroll bar.
bool settingSlider(const QAbstractSlider* slider) { return !qobject_cast<const QScrollBar*>(slider); }

// The slider moved a step that way as a user moves it: a click on its
// groove on that side of the handle.
void stepSlider(QAbstractSlider* slider, int way) {
  ASSERT_NE(slider, nullptr);
  const QRect groove = slider->rect();
  const bool horizontal = slider->orientation() == Qt::Horizontal;
  // Qt draws a vertical slider's minimum at the bottom.
  const bool towardsTheEnd = horizontal ? way > 0 : way < 0;
  const QPoint at = horizontal ? QPoint(towardsTheEnd ? groove.right() - 1 : groove.left() + 1, groove.center().y())
                               : QPoint(groove.center().x(), towardsTheEnd ? groove.bottom() - 1 : groove.top() + 1);
  ASSERT_NO_FATAL_FAILURE(click(slider, at));
}

void addSettingDoors(MainFrame* frame, std::vector<DoorOfTheWindow>& doors) {
  for (QComboBox* box : frame->findChildren<QComboBox*>()) {
    if (!reachable(box, frame))
      continue;
    QPointer<QComboBox> held = box;
    for (int row = 0; row < box->count(); ++row) {
      if (row == box->currentIndex() || !(box->model()->index(row, box->modelColumn(), box->rootModelIndex()).flags() & Qt::ItemIsEnabled))
        continue;
      const QString text = box->itemText(row);
      doors.push_back({QStringLiteral("%1 item %2 \"%3\"").arg(nameOfControl(box)).arg(row).arg(text),
                       [held, frame, row, text] {
                         return reachable(held, frame) && held->currentIndex() != row && row < held->count() &&
                                held->itemText(row) == text;
                       },
                       [held, row] { chooseRow(held, row); }, box, row + 1});
    }
  }
  for (QAbstractSpinBox* spin : frame->findChildren<QAbstractSpinBox*>()) {
    if (!reachable(spin, frame) || spin->isReadOnly())
      continue;
    QPointer<QAbstractSpinBox> held = spin;
    const auto offered = [held, frame] { return reachable(held, frame); };
    const auto step = [held](Qt::Key key) {
      ASSERT_NO_FATAL_FAILURE(click(held));
      QTest::keyClick(held, key);
      QTest::keyClick(held, Qt::Key_Tab);
    };
    const QString name = nameOfControl(spin);
    if (canStep(spin, 1))
      doors.push_back({name + QStringLiteral(" stepped up"), offered, [step] { step(Qt::Key_Up); }, spin, 1});
    if (canStep(spin, -1))
      doors.push_back({name + QStringLiteral(" stepped down"), offered, [step] { step(Qt::Key_Down); }, spin, 2});
    if (const QString typed = anotherValueFor(spin); !typed.isEmpty())
      doors.push_back({name + QStringLiteral(" typed \"%1\"").arg(typed), offered,
                       [held, typed] { typeAndGoOn(held, typed); }, spin, 3});
  }
  // A slider is clicked on its groove beside the handle, as a user moves it
  // a step; its scroll-bar kin are no settings.
  for (QAbstractSlider* slider : frame->findChildren<QAbstractSlider*>()) {
    if (!reachable(slider, frame) || !settingSlider(slider))
      continue;
    QPointer<QAbstractSlider> held = slider;
    const int way = slider->value() < slider->maximum() ? 1 : -1;
    if (slider->minimum() == slider->maximum())
      continue;
    doors.push_back({nameOfControl(slider) + (way > 0 ? QStringLiteral(" moved up") : QStringLiteral(" moved down")),
                     [held, frame] { return reachable(held, frame); },
                     [held, way] { ASSERT_NO_FATAL_FAILURE(stepSlider(held, way)); }, slider, 1});
  }
  for (QLineEdit* field : frame->findChildren<QLineEdit*>()) {
    if (!reachable(field, frame) || !settingField(field))
      continue;
    QPointer<QLineEdit> held = field;
    const QString typed = anotherValueFor(field);
    if (typed.isEmpty())
      continue;
    doors.push_back({nameOfControl(field) + QStringLiteral(" typed \"%1\"").arg(typed),
                     [held, frame] { return reachable(held, frame) && !held->isReadOnly(); },
                     [held, typed] { typeAndGoOn(held, typed); }, field, 1});
  }
  for (QAbstractItemView* view : frame->findChildren<QAbstractItemView*>()) {
    if (!reachable(view, frame) || !windowItemView(view, frame))
      continue;
    QPointer<QAbstractItemView> held = view;
    const QList<QPersistentModelIndex> rows = rowsShown(view);
    for (int i = 0; i < rows.size(); ++i) {
      const QPersistentModelIndex item = rows[i];
      const QString name = QStringLiteral("%1 row \"%2\"").arg(nameOfControl(view), item.data().toString());
      const auto offered = [held, frame, item] {
        return reachable(held, frame) && item.isValid() && held->visualRect(item).isValid();
      };
      doors.push_back({name + QStringLiteral(" clicked"), offered,
                       [held, item] { click(held->viewport(), held->visualRect(item).center()); }, view, 2 * i + 1});
      doors.push_back({name + QStringLiteral(" double-clicked"), offered,
                       [held, item] {
                         QWidget* window = held->window();
                         if (QApplication::activeWindow() != window)
                           window->activateWindow();
                         QTest::mouseDClick(held->viewport(), Qt::LeftButton, {}, held->visualRect(item).center());
                       },
                       view, 2 * i + 2});
    }
  }
}

// The names of the Cancel a page offers while it measures.
const QStringList& cancelButtonNames() {
  static const QStringList names{QStringLiteral("cancelMeasurementButton"), QStringLiteral("cancelButton")};
  return names;
}

// A measurement a press started on the page itself (a white point or an
// illuminant to be measured, a pass of the chart reader): the user who
// changes their mind cancels it.
void cancelMeasuringOnThePage(MainFrame* frame, const std::function<void()>& settle) {
  for (const QString& name : cancelButtonNames())
    for (QAbstractButton* cancel : frame->findChildren<QAbstractButton*>(name))
      if (reachable(cancel, frame)) {
        ASSERT_NO_FATAL_FAILURE(click(cancel));
        settle();
      }
}

// Whether the page measures now: its Cancel is offered.
bool measuringOnThePage(MainFrame* frame) {
  for (const QString& name : cancelButtonNames())
    for (QAbstractButton* cancel : frame->findChildren<QAbstractButton*>(name))
      if (reachable(cancel, frame))
        return true;
  return false;
}

// What kind of door it is, as the walk's tally counts them.
std::string kindOf(const DoorOfTheWindow& door) {
  const auto* control = qobject_cast<const QWidget*>(door.control);
  if (qobject_cast<const QComboBox*>(control))
    return "combo box items";
  if (qobject_cast<const QAbstractSpinBox*>(control))
    return "spin box steps";
  if (qobject_cast<const QLineEdit*>(control))
    return "fields typed";
  if (qobject_cast<const QAbstractItemView*>(control))
    return "list and tree items";
  if (qobject_cast<const QAbstractSlider*>(control))
    return "sliders moved";
  if (qobject_cast<const QAbstractButton*>(control) && static_cast<const QAbstractButton*>(control)->isCheckable())
    return "check and radio boxes";
  return "buttons, menu items and the close request";
}

// What the setting controls of the window show, each as the user reads it.
struct SettingShown {
  QPointer<QWidget> control;
  QString value;
  int row = -1;                   // a combo box's row
  QPersistentModelIndex current;  // an item view's current item
};

QString valueShown(QWidget* control) {
  if (auto* box = qobject_cast<QComboBox*>(control))
    return QString::number(box->currentIndex()) + QLatin1Char(' ') + box->currentText();
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
    return spin->text();
  if (auto* field = qobject_cast<QLineEdit*>(control))
    return field->text();
  if (auto* view = qobject_cast<QAbstractItemView*>(control))
    return view->currentIndex().isValid() ? view->currentIndex().data().toString() + QStringLiteral(" at row ") +
                                                QString::number(view->currentIndex().row())
                                          : QStringLiteral("none");
  if (auto* slider = qobject_cast<QAbstractSlider*>(control))
    return QString::number(slider->value());
  if (auto* box = qobject_cast<QAbstractButton*>(control); box && box->isCheckable())
    return box->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
  return {};
}

// A check box or radio button of the page: a setting the pairs compare.
bool settingBox(const QWidget* control) {
  return qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control);
}

// The kinds of which the pairs take one control a step: sliders, check
// boxes, radio buttons; empty for the others, each control of which is
// paired.
std::string kindOfSetting(const QWidget* control) {
  if (qobject_cast<const QAbstractSlider*>(control))
    return "slider";
  if (qobject_cast<const QCheckBox*>(control))
    return "check box";
  if (qobject_cast<const QRadioButton*>(control))
    return "radio button";
  return {};
}

// With every kind, the sliders, check boxes and radio buttons too: what the
// pairs compare.
std::vector<SettingShown> settingsShown(MainFrame* frame, bool everyKind = false) {
  std::vector<SettingShown> shown;
  for (QWidget* control : frame->findChildren<QWidget*>()) {
    if (!reachable(control, frame))
      continue;
    auto* field = qobject_cast<QLineEdit*>(control);
    auto* view = qobject_cast<QAbstractItemView*>(control);
    if ((field && !settingField(field)) || (view && !windowItemView(view, frame)))
      continue;
    auto* slider = qobject_cast<QAbstractSlider*>(control);
    const bool ofEveryKind = everyKind && ((slider && settingSlider(slider)) || settingBox(control));
    if (!field && !view && !qobject_cast<QComboBox*>(control) && !qobject_cast<QAbstractSpinBox*>(control) &&
        !ofEveryKind)
      continue;
    SettingShown setting{control, valueShown(control)};
    if (auto* box = qobject_cast<QComboBox*>(control))
      setting.row = box->currentIndex();
    if (view)
      setting.current = view->currentIndex();
    shown.push_back(setting);
  }
  return shown;
}

// Those that show another value now, as "name: before → now".
QStringList settingsChangedFrom(const std::vector<SettingShown>& before, MainFrame* frame) {
  QStringList changed;
  for (const SettingShown& setting : before)
    if (reachable(setting.control, frame) && valueShown(setting.control) != setting.value)
      changed << QStringLiteral("%1: \"%2\" → \"%3\"")
                     .arg(nameOfControl(setting.control), setting.value, valueShown(setting.control));
  return changed;
}

// Those offered now that were not: a control a Stay left open to the user.
QStringList settingsOfferedSince(const std::vector<SettingShown>& before, MainFrame* frame) {
  std::set<const QWidget*> there;
  for (const SettingShown& setting : before)
    there.insert(setting.control.data());
  QStringList offered;
  for (const SettingShown& now : settingsShown(frame, true))
    if (!there.count(now.control.data()))
      offered << QStringLiteral("%1 offered: \"%2\"").arg(nameOfControl(now.control), now.value);
  return offered;
}

// The user puts back each setting that shows another value now, as they
// changed it; `then` follows each (the boxes it brings answered).
void putSettingsBack(const std::vector<SettingShown>& before, MainFrame* frame, const std::function<void()>& then) {
  for (const SettingShown& setting : before) {
    QWidget* control = setting.control;
    if (!reachable(control, frame) || valueShown(control) == setting.value)
      continue;
    if (auto* box = qobject_cast<QComboBox*>(control)) {
      if (setting.row < 0 || setting.row >= box->count())
        continue;
      ASSERT_NO_FATAL_FAILURE(chooseRow(box, setting.row));
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control)) {
      QString typed = setting.value;
      if (auto* numbers = qobject_cast<QSpinBox*>(spin))
        typed = typed.mid(numbers->prefix().size(), typed.size() - numbers->prefix().size() - numbers->suffix().size());
      else if (auto* numbers = qobject_cast<QDoubleSpinBox*>(spin))
        typed = typed.mid(numbers->prefix().size(), typed.size() - numbers->prefix().size() - numbers->suffix().size());
      ASSERT_NO_FATAL_FAILURE(typeAndGoOn(spin, typed.trimmed()));
    } else if (auto* field = qobject_cast<QLineEdit*>(control)) {
      ASSERT_NO_FATAL_FAILURE(typeAndGoOn(field, setting.value));
    } else if (auto* view = qobject_cast<QAbstractItemView*>(control)) {
      if (!setting.current.isValid() || !view->visualRect(setting.current).isValid())
        continue;
      ASSERT_NO_FATAL_FAILURE(click(view->viewport(), view->visualRect(setting.current).center()));
    } else if (auto* slider = qobject_cast<QAbstractSlider*>(control)) {
      const int wanted = setting.value.toInt();
      for (int tries = 0; tries < 20 && reachable(slider, frame) && slider->value() != wanted; ++tries) {
        ASSERT_NO_FATAL_FAILURE(stepSlider(slider, wanted > slider->value() ? 1 : -1));
        then();
      }
      continue;
    } else if (auto* box = qobject_cast<QAbstractButton*>(control)) {
      // A radio button is put back by the one that was chosen.
      if (qobject_cast<QRadioButton*>(box) && setting.value != QLatin1String("checked"))
        continue;
      ASSERT_NO_FATAL_FAILURE(clickAsTheUser(box));
    }
    then();
  }
}

// Where a door walk's time goes, by what it waits on: told at its end, so
// that a walk that grows slow shows why.
class TimeSpent {
 public:
  void add(const std::string& what, qint64 ms) { spent_[what] += ms; }
  template <class Act>
  void on(const std::string& what, Act&& act) {
    QElapsedTimer clock;
    clock.start();
    act();
    add(what, clock.elapsed());
  }
  // The time until the scope's end, whichever way it ends.
  class Scope {
   public:
    Scope(TimeSpent& spent, std::string what) : spent_(spent), what_(std::move(what)) { clock_.start(); }
    ~Scope() { spent_.add(what_, clock_.elapsed()); }

   private:
    TimeSpent& spent_;
    std::string what_;
    QElapsedTimer clock_;
  };
  Scope during(const std::string& what) { return Scope(*this, what); }
  std::string told() const {
    std::string text;
    for (const auto& [what, ms] : spent_)
      text += (text.empty() ? "" : ", ") + what + " " + std::to_string(ms / 1000.0).substr(0, 5) + " s";
    return text;
  }

 private:
  std::map<std::string, qint64> spent_;
};

// Where the step stands in the order of the workflow pane's steps, left to
// right; -1 when the pane does not show it.
int placeInTheWorkflow(int step) {
  auto* pane = DisplayWalk::frame()->findChild<WorkflowView*>(QStringLiteral("_workflowFrame"));
  if (!pane)
    return -1;
  const QList<WorkflowButton*>& order = pane->stepOrder();
  for (int i = 0; i < order.size(); ++i)
    if (toNumber(order[i]->step) == step)
      return i;
  return -1;
}

// The walk's file that an open dialog asks for: the first whose ending its
// name filters list, or whose words its title holds. None for a dialog that
// saves, or that asks for a folder.
QString fileAskedFor(const QFileDialog& dialog, const std::vector<DoorOptions::File>& files) {
  if (dialog.acceptMode() != QFileDialog::AcceptOpen || dialog.fileMode() == QFileDialog::Directory)
    return {};
  const QString filters = dialog.nameFilters().join(QLatin1Char(' '));
  for (const DoorOptions::File& file : files) {
    if (!file.askedBy.isEmpty() && dialog.windowTitle().contains(file.askedBy, Qt::CaseInsensitive))
      return file.path;
    const QString suffix = QRegularExpression::escape(QFileInfo(file.path).suffix());
    const QRegularExpression ending(QStringLiteral("\\*\\.%1(?![\\w])").arg(suffix),
                                    QRegularExpression::CaseInsensitiveOption);
    if (filters.contains(ending))
      return file.path;
  }
  return {};
}

// Where the readings read back from a file first differ from those held
// by more than the file's text rounds (a place or a value; its L*a*b* to two
// decimals), -1 where nowhere.
qsizetype differsBeyondAFilesRounding(const HeldReadings& read, const HeldReadings& held) {
  for (qsizetype i = 0; i < std::max(read.values.size(), held.values.size()); ++i)
    if (i >= read.values.size() || i >= held.values.size() ||
        std::fabs(read.values[i] - held.values[i]) > 0.005 + 1e-4 * std::fabs(held.values[i]))
      return i;
  return -1;
}

// The values from a few before that one to a few after, as the walk tells
// them.
QString valuesNear(const HeldReadings& readings, qsizetype at) {
  QStringList near;
  for (qsizetype i = std::max<qsizetype>(0, at - 3); i < std::min<qsizetype>(readings.values.size(), at + 6); ++i)
    near << QString::number(readings.values[i], 'g', 8);
  return QStringLiteral("[%1] of %2").arg(near.join(QStringLiteral(", "))).arg(readings.values.size());
}

// The titles of the save dialogs the doors opened, in turn.
QStringList& saveDialogsSeen() {
  static QStringList seen;
  return seen;
}

// The kinds a save dialog of that title offered when the doors first opened
// it, the one it showed first.
struct SaveKinds {
  QStringList offered;
  QString shown;
};
std::map<QString, SaveKinds>& saveKindsSeen() {
  static std::map<QString, SaveKinds> seen;
  return seen;
}

// The files of the walk's home of that name, whatever their ending: those a
// save under that bare name wrote, in whichever of the program's folders
// (hidden ones of the home among them) its dialog proposed.
QStringList filesNamedInTheHome(const QString& name) {
  QStringList found;
  QDirIterator files(vdt::test::homeFolder(), {name + QStringLiteral("*")}, QDir::Files | QDir::Hidden,
                     QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString file = files.next();
    const QString base = QFileInfo(file).completeBaseName();
    // A save of several pages names each file after the name.
    if ((base == name || base.startsWith(name + QLatin1Char('_'))) && QFileInfo(file).size() > 0)
      found << file;
  }
  return found;
}

// The dialogs a press opens (two at most) that open a file get the walk's
// file of that kind, typed in as the user does; each is told in the log.
// One the walk has no file for is cancelled, and told in the log with what
// it asked for, so that a walk's output shows the kinds it does not give.
void answerTheFileDialogs(const DoorOptions& options, const std::shared_ptr<QStringList>& cancelled) {
  const std::vector<DoorOptions::File> files = options.files;
  // A save dialog is cancelled too, and its title kept: the walk's end
  // answers it with a name.
  for (int i = 0; i < 2; ++i)
    answers::expect({[](QWidget* modal) {
                       auto* dialog = qobject_cast<QFileDialog*>(modal);
                       return dialog && dialog->acceptMode() == QFileDialog::AcceptSave;
                     },
                     [cancelled](QWidget* modal) {
                       auto* dialog = static_cast<QFileDialog*>(modal);
                       saveDialogsSeen() << dialog->windowTitle();
                       saveKindsSeen().insert({dialog->windowTitle(), {dialog->nameFilters(), dialog->selectedNameFilter()}});
                       *cancelled << QStringLiteral("a %1 \"%2\"").arg(QLatin1String(modal->metaObject()->className()),
                                                                     modal->windowTitle());
                       dialog->reject();
                     }});
  for (int i = 0; i < 2; ++i)
    answers::fileDialogAsking([files](const QFileDialog& dialog) { return fileAskedFor(dialog, files); },
                              [](const QString& title, const QString& file) {
                                std::fprintf(stderr, "door walk: the dialog \"%s\" given %s\n", qPrintable(title),
                                             qPrintable(QFileInfo(file).fileName()));
                              });
  for (int i = 0; i < 2; ++i)
    answers::expect({[](QWidget* modal) {
                       auto* dialog = qobject_cast<QFileDialog*>(modal);
                       return dialog && dialog->acceptMode() == QFileDialog::AcceptOpen &&
                              dialog->fileMode() != QFileDialog::Directory;
                     },
                     [cancelled](QWidget* modal) {
                       auto* dialog = qobject_cast<QFileDialog*>(modal);
                       std::fprintf(stderr, "door walk: the dialog \"%s\" given no file, it asks for %s\n",
                                    qPrintable(dialog->windowTitle()),
                                    qPrintable(dialog->nameFilters().join(QStringLiteral(";;"))));
                       *cancelled << QStringLiteral("a %1 \"%2\"").arg(QLatin1String(modal->metaObject()->className()),
                                                                     modal->windowTitle());
                       dialog->reject();
                     }});
}

// The files a walk drops: its files of the steps' kinds.
QStringList filesToDrop(const DoorOptions& options) {
  QStringList files;
  for (const DoorOptions::File& file : options.files)
    files << file.path;
  return files;
}

// The drops a target took, of those the walk made: none would say the walk
// made none at all.
int& dropsTaken() {
  static int taken = 0;
  return taken;
}

// A drop of each file on each target, as a door: the drag from the file
// manager let go over the target's middle.
std::vector<DoorOfTheWindow> dropsOn(const std::vector<std::pair<QPointer<QWidget>, QString>>& targets,
                                     const QStringList& files) {
  std::vector<DoorOfTheWindow> doors;
  for (const QString& file : files)
    for (const auto& [target, name] : targets) {
      const QPointer<QWidget> held = target;
      doors.push_back({QStringLiteral("a drop of \"%1\" on %2").arg(QFileInfo(file).fileName(), name),
                       [held] { return held && held->isVisible() && held->isEnabled(); },
                       [held, file] {
                         if (dropFiles(held, {file}))
                           ++dropsTaken();
                       },
                       target});
    }
  return doors;
}

// Every step button of the workflow pane, as drop targets. A workflow file
// is read alike whichever button it is dropped on, before the step's own
// rules: it goes on the first only.
std::vector<DoorOfTheWindow> dropsOnTheSteps(MainFrame* frame, const DoorOptions& options) {
  std::vector<std::pair<QPointer<QWidget>, QString>> targets;
  if (auto* pane = frame->findChild<WorkflowView*>(QStringLiteral("_workflowFrame")))
    for (WorkflowButton* button : pane->stepOrder())
      if (button->isVisible())
        targets.emplace_back(button, QStringLiteral("the step button of step %1").arg(toNumber(button->step)));
  std::vector<DoorOfTheWindow> drops = dropsOn(targets, filesToDrop(options));
  if (!options.workflowFile.isEmpty() && !targets.empty())
    for (DoorOfTheWindow& drop : dropsOn({targets.front()}, {options.workflowFile}))
      drops.push_back(std::move(drop));
  return drops;
}

// The widgets of the page in view that take drops, outside the workflow
// pane, that were not dropped on before: each a drop target.
std::vector<DoorOfTheWindow> dropsOnThePage(MainFrame* frame, const DoorOptions& options,
                                            std::set<const QWidget*>& droppedOn) {
  std::vector<std::pair<QPointer<QWidget>, QString>> targets;
  auto* pane = frame->findChild<WorkflowView*>(QStringLiteral("_workflowFrame"));
  for (QWidget* widget : frame->findChildren<QWidget*>())
    if (widget->acceptDrops() && widget->isVisible() && widget->isEnabled() && !(pane && pane->isAncestorOf(widget)) &&
        widget != pane && droppedOn.insert(widget).second)
      targets.emplace_back(widget, QStringLiteral("the page's %1 %2 on step %3")
                                       .arg(QLatin1String(widget->metaObject()->className()), widget->objectName())
                                       .arg(currentStep()));
  return dropsOn(targets, filesToDrop(options));
}

// The window's Load, as a door of the step in view: it opens the step's
// own dialog, so it is pressed on every step the walk has files for, though
// the measured step pressed it first.
std::vector<DoorOfTheWindow> loadOfTheStep(MainFrame* frame, const DoorOptions& options) {
  auto* load = frame->findChild<QAbstractButton*>(QStringLiteral("_importButton"));
  if (options.files.empty() || !load || !load->isVisible() || !load->isEnabled())
    return {};
  QPointer<QAbstractButton> held = load;
  return {{QStringLiteral("the window's Load on step %1").arg(currentStep()),
           [held] { return held && held->isVisible() && held->isEnabled(); }, [held] { click(held); }, load}};
}

}  // namespace

// Every item of a tree, depth first.
QStringList itemTexts(QTreeView* tree, const QModelIndex& parent) {
  QStringList texts;
  QAbstractItemModel* model = tree ? tree->model() : nullptr;
  for (int row = 0; model && row < model->rowCount(parent); ++row) {
    const QModelIndex item = model->index(row, 0, parent);
    texts << item.data().toString();
    texts << itemTexts(tree, item);
  }
  return texts;
}

// The saved workflow of that file name opened from the landing page: its
// saved workflows shown and the file clicked in their list.
void openTheSavedWorkflow(DisplayWalk& walk, const QString& fileName) {
  ASSERT_NO_FATAL_FAILURE(walk.waitForLandingPage());
  // Back from a workflow the landing page shows its workflows again once the
  // mode is chosen.
  if (!DisplayWalk::shown(QStringLiteral("btnSwitchToSavedWorkflow")))
    ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_proModeButton")));
  // The switch above the left pane turns between the preset and the saved
  // workflows, from whichever the pane shows.
  for (int turn = 0; turn < 2 && !DisplayWalk::shown(QStringLiteral("workflowAssetTreeView")); ++turn) {
    ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("btnSwitchToSavedWorkflow")));
    waitUntil([] { return DisplayWalk::shown(QStringLiteral("workflowAssetTreeView")) != nullptr; }, 3000);
  }
  QTreeView* tree = nullptr;
  QModelIndex item;
  ASSERT_TRUE(waitUntil(
      [&] {
        tree = DisplayWalk::shown<QTreeView>(QStringLiteral("workflowAssetTreeView"));
        if (!tree || !tree->model())
          return false;
        tree->expandAll();
        const QModelIndexList found = tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, fileName, 1,
                                                           Qt::MatchExactly | Qt::MatchRecursive);
        item = found.isEmpty() ? QModelIndex() : found.first();
        return item.isValid();
      },
      20000))
      << fileName.toStdString() << " is not among the saved workflows: " << itemTexts(tree).join('|').toStdString()
      << "\n" << DisplayWalk::describeScreen();
  tree->scrollTo(item);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(item).center());
}

QString shippedProfileInTheHome(const QString& shipped, const QString& name) {
  const QString kept = vdt::test::homeFolder() + QLatin1Char('/') + name;
  if (!QFileInfo::exists(kept))
    EXPECT_TRUE(QFile::copy(
        QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources/profiles/") + shipped, kept))
        << shipped.toStdString();
  return kept;
}

void DisplayWalk::expectReadingsAskedAbout(const QString& question, const std::string& after) {
  const auto asked = answers::message(question, QStringLiteral("Yes"));
  EXPECT_FALSE(MeasurementWidgetForm::confirmLeaving()) << after << ": the readings are no longer asked about";
  EXPECT_TRUE(*asked) << after << ": nothing asked; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  answers::forgetExpected();
}

void DisplayWalk::everyDoorKeepsTheReadings(const std::function<void()>& measureAfresh, int step, const QString& question,
                                            const DoorOptions& options) {
  TimeSpent spent;
  QElapsedTimer walkClock;
  walkClock.start();
  const auto measured = [&] { spent.on("measuring", measureAfresh); };
  ASSERT_NO_FATAL_FAILURE(measured());
  ASSERT_EQ(currentStep(), step) << describeScreen();
  ASSERT_NO_FATAL_FAILURE(expectReadingsAskedAbout(question, "the measured state"));
  const WorkflowKind kind = WorkflowModel::workflowKind();
  HeldReadings held = options.readingsHeld ? options.readingsHeld() : HeldReadings{};
  if (options.readingsHeld)
    ASSERT_GT(held.patches, 0) << "the measured state holds no reading";
  keepScreenshot();
  std::vector<DoorOfTheWindow> doors = doorsOfTheFrame(frame());
  std::set<DoorKey> known;
  for (const DoorOfTheWindow& door : doors)
    known.insert(keyOf(door));
  int pressed = 0, asked = 0, remade = 0, stepsRead = 0, remeasured = 0, pairs = 0;
  std::map<std::string, int> kinds;
  // Told however the walk ends.
  const std::shared_ptr<void> tell(nullptr, [&](void*) {
    std::cout << "The doors: " << pressed << " pressed on " << stepsRead + 1 << " steps in " << walkClock.elapsed() / 1000
              << " s (" << remade << " made afresh, " << remeasured << " measured again after a finding, " << pairs << " pairs); ";
    for (const auto& [kind, count] : kinds)
      std::cout << count << ' ' << kind << ", ";
    std::cout << spent.told() << std::endl;
  });
  dropsTaken() = 0;
  saveDialogsSeen().clear();
  saveKindsSeen().clear();
  // The setting doors pressed, by the step they were pressed on (empty: the
  // measured one) and what they did: kept the readings without a question,
  // or asked, and Stay kept both. The doors in pairs are pressed from them.
  struct SettingPressed {
    DoorOfTheWindow door;
    QPointer<QWidget> control;
    bool asked = false;
  };
  std::map<QString, std::vector<SettingPressed>> settingsPressed;
  // The first door of each save dialog the doors opened, and the step it is
  // on (null: the measured one).
  struct SaveDoor {
    DoorOfTheWindow door;
    QPointer<WorkflowButton> stepButton;
    QString title;
    QString kind;  // the kind chosen in its dialog; empty: the one it showed first
  };
  std::vector<SaveDoor> saveDoors;
  QPointer<WorkflowButton> stepInView;

  const auto leftOut = [&](const DoorOfTheWindow& door) {
    return (door.control && options.leftOut.contains(door.control->objectName())) ||
           std::any_of(options.leftOutDoors.begin(), options.leftOutDoors.end(), [&](const QString& name) {
             return door.name.section(QLatin1Char(' '), 1).startsWith(name);
           });
  };
  // The answers still expected are given up, but a step's notice on entry
  // stays answered.
  const auto forget = [&] {
    answers::forgetExpected();
    for (const QString& notice : options.notices)
      answers::message(notice, QStringLiteral("OK"));
  };
  forget();
  // Whatever box a page shows once it is up is answered, and the walk waits
  // until the program has nothing left pending that could bring one: no box,
  // no timer of its due, no job of its running.
  const auto settle = [&spent] { spent.on("settling", [] { waitUntilQuiet(); }); };
  // Back to the measured step: by its step button where the pane offers it,
  // else by the steps between. True once there; a step that keeps the walk
  // from it is told, not fatal: the door that led there is the finding.
  const auto reachTheMeasuredStep = [&](const std::string& what) -> bool {
    const auto timing = spent.during("back to the measured step");
    if (currentStep() != step)
      if (auto* pane = frame()->findChild<WorkflowView*>(QStringLiteral("_workflowFrame")))
        for (WorkflowButton* button : pane->stepOrder())
          if (toNumber(button->step) == step && button->isVisible() && button->isEnabled()) {
            const auto told = std::make_shared<QStringList>();
            answers::cancelNext(told);
            click(button);
            waitUntil([&] { return currentStep() == step; }, 10000);
            settle();
            forget();
            break;
          }
    for (int tries = 0; currentStep() != step && tries < 8; ++tries) {
      const int now = currentStep();
      const auto told = std::make_shared<QStringList>();
      answers::cancelNext(told);
      const bool before = placeInTheWorkflow(now) < placeInTheWorkflow(step);
      QWidget* way = nullptr;
      waitUntil([&] {
        way = shown(before ? QStringLiteral("_nextButton") : QStringLiteral("_backButton"));
        return way && way->isEnabled();
      }, 10000);
      if (!way || !way->isEnabled())
        break;
      click(way);
      waitUntil([&] { return currentStep() != now; }, 10000);
      settle();
      forget();
    }
    EXPECT_EQ(currentStep(), step) << what << ": the measured step is out of reach\n" << describeScreen();
    return currentStep() == step;
  };
  const auto backToTheMeasuredStep = [&](const std::string& what) { ASSERT_TRUE(reachTheMeasuredStep(what)); };
  // After a door found at fault (told where it was found), the walk goes on
  // from the state made afresh, so that one walk tells every such door: the
  // readings left go, the user measures again.
  const auto measureAfterAFinding = [&] {
    const auto timing = spent.during("measuring again after a finding");
    forget();
    answers::message(question, QStringLiteral("No"));
    auto told = std::make_shared<QStringList>();
    for (int i = 0; i < 4; ++i)
      answers::cancelNext(told);
    if (!shown(QStringLiteral("_landingsView")))
      ASSERT_NO_FATAL_FAILURE(clickHome());
    ASSERT_TRUE(waitUntil([] { return shown(QStringLiteral("_landingsView")) != nullptr; }, 20000)) << describeScreen();
    settle();
    forget();
    ASSERT_NO_FATAL_FAILURE(measured());
    ASSERT_EQ(currentStep(), step) << describeScreen();
    if (options.readingsHeld)
      held = options.readingsHeld();
    ++remeasured;
  };
  // The user puts back each setting that shows another value than before,
  // each box it brings cancelled.
  const auto putTheSettingsBack = [&](const std::vector<SettingShown>& settingsBefore,
                                      const std::shared_ptr<QStringList>& cancelled) {
    for (int i = 0; i < 4; ++i)
      answers::cancelNext(cancelled);
    ASSERT_NO_FATAL_FAILURE(putSettingsBack(settingsBefore, frame(), [&] {
      settle();
      forget();
      for (int i = 0; i < 4; ++i)
        answers::cancelNext(cancelled);
    }));
    forget();
  };
  // One door pressed, from the step it is on, and its answer read on the
  // measured step.
  const auto pressTheDoor = [&](const DoorOfTheWindow& door, const QString& onStep) {
    const std::string what = (onStep.isEmpty() ? door.name : onStep + QStringLiteral(": ") + door.name).toStdString();
    SCOPED_TRACE(what);
    forget();
    std::set<QWidget*> before;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible())
        before.insert(top);
    const auto stayed = answers::message(question, QStringLiteral("Yes"));
    if (!options.workflowFile.isEmpty())
      answers::fileDialog(options.workflowFile, {}, QStringLiteral("Load Workflow File"));
    auto cancelled = std::make_shared<QStringList>();
    answerTheFileDialogs(options, cancelled);
    for (int i = 0; i < 4; ++i)
      answers::cancelNext(cancelled);
    // The check and radio boxes, and the plain buttons that open a section,
    // as the step shows them: a press the question did not come over is put
    // back, so that no setting outlives its door and a section it closed
    // shows its controls to the doors after it.
    std::vector<std::pair<QPointer<QAbstractButton>, bool>> checks;
    for (QAbstractButton* box : frame()->findChildren<QAbstractButton*>())
      if (box->isCheckable() && box->isVisible())
        checks.emplace_back(box, box->isChecked());
    const std::vector<SettingShown> settingsBefore = settingsShown(frame());
    const qsizetype unexpectedBefore = answers::unexpected().size();
    const qsizetype savesBefore = saveDialogsSeen().size();
    const QPointer<QWidget> control = qobject_cast<QWidget*>(const_cast<QObject*>(door.control));
    spent.on("pressing", door.press);
    ++pressed;
    ++kinds[kindOf(door)];
    settle();
    forget();
    for (const QString& title : saveDialogsSeen().mid(savesBefore))
      if (std::none_of(saveDoors.begin(), saveDoors.end(), [&](const SaveDoor& save) { return save.title == title; }))
        saveDoors.push_back({door, stepInView, title});
    ASSERT_NO_FATAL_FAILURE(cancelMeasuringOnThePage(frame(), settle));
    // A setting pressed on the measured step without the question keeps
    // the readings where they are before it is put back: putting it back
    // may lay them out as they were and hide that they moved.
    if (!*stayed && options.readingsHeld && currentStep() == step && !shown(QStringLiteral("_landingsView")))
      ASSERT_TRUE(options.readingsHeld() == held)
          << what << ": nothing was asked and the readings held changed in value or place";
    if (*stayed) {
      ++asked;
      // Stay leaves the setting as it was.
      const QStringList changed = settingsChangedFrom(settingsBefore, frame());
      EXPECT_TRUE(changed.isEmpty()) << what << ": Yes was answered and a setting stayed changed: "
                                     << changed.join(QLatin1Char('|')).toStdString();
    } else {
      ASSERT_NO_FATAL_FAILURE(putTheSettingsBack(settingsBefore, cancelled));
    }
    if (!*stayed)
      for (const auto& [box, wasChecked] : checks)
        if (box && box->isVisible() && box->isEnabled() && box->isChecked() != wasChecked &&
            (qobject_cast<QCheckBox*>(box.data()) || box->metaObject() == &QPushButton::staticMetaObject ||
             (wasChecked && qobject_cast<QRadioButton*>(box.data())))) {
          for (int i = 0; i < 4; ++i)
            answers::cancelNext(cancelled);
          clickAsTheUser(box);
          settle();
          forget();
        }
    // Windows the press opened beside the main one go, as the user closes
    // them; a display run one started is stopped.
    answers::message(QStringLiteral("Closing its window stops it"), QStringLiteral("OK"));
    std::vector<QPointer<QWidget>> closed;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible() && top != frame() && !before.count(top)) {
        closed.emplace_back(top);
        top->close();
      }
    // Only where a window went can a box of its going come.
    if (!closed.empty()) {
      waitUntil([&] { return std::none_of(closed.begin(), closed.end(), [](const QPointer<QWidget>& w) { return w && w->isVisible(); }); },
                20000);
      settle();
    }
    forget();
    ASSERT_TRUE(frame() && frame()->isVisible()) << what << ": the window went";
    if (options.afterPress)
      ASSERT_NO_FATAL_FAILURE(options.afterPress()) << what;
    const bool onTheLandingPage = shown(QStringLiteral("_landingsView")) != nullptr;
    ASSERT_FALSE(onTheLandingPage)
        << what << (*stayed ? ": Yes was answered and" : ": nothing was asked and")
        << " the workflow was left for the landing page; cancelled " << cancelled->join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(toNumber(WorkflowModel::workflowKind()), toNumber(kind))
        << what << (*stayed ? ": Yes was answered and" : ": nothing was asked and")
        << " another workflow took this one's place; cancelled " << cancelled->join(QLatin1Char('|')).toStdString();
    // A press that kept the readings in a file (a profile saved) leaves
    // nothing to ask about: the state is made afresh.
    const bool keptInAFile = std::any_of(cancelled->begin(), cancelled->end(), [&](const QString& text) {
      return std::any_of(options.keptBy.begin(), options.keptBy.end(),
                         [&](const QString& words) { return text.contains(words, Qt::CaseInsensitive); });
    });
    if (!reachTheMeasuredStep(what)) {
      ASSERT_NO_FATAL_FAILURE(measureAfterAFinding());
      return;
    }
    if (keptInAFile) {
      ++remade;
      ASSERT_NO_FATAL_FAILURE(clickHome());
      ASSERT_NO_FATAL_FAILURE(measured());
      if (options.readingsHeld)
        held = options.readingsHeld();
      return;
    }
    if (options.readingsHeld) {
      HeldReadings now;
      spent.on("reading the readings", [&] { now = options.readingsHeld(); });
      EXPECT_EQ(now.patches, held.patches) << what << ": readings went, the workflow still open\n" << describeScreen();
      qsizetype differ = 0;
      while (differ < now.values.size() && differ < held.values.size() && now.values[differ] == held.values[differ])
        ++differ;
      EXPECT_TRUE(now == held || now.patches != held.patches)
          << what << ": the readings held changed in value or place, the workflow still open (" << now.values.size()
          << " values, " << held.values.size() << " before; the first to differ at " << differ << ": "
          << (differ < now.values.size() ? now.values[differ] : -1.0) << " where it was "
          << (differ < held.values.size() ? held.values[differ] : -1.0) << ")";
      if (!(now == held)) {
        ASSERT_NO_FATAL_FAILURE(measureAfterAFinding());
        return;
      }
    }
    ASSERT_NO_FATAL_FAILURE(expectReadingsAskedAbout(question, what));
    EXPECT_EQ(answers::unexpected().size(), unexpectedBefore)
        << what << ": a window nobody expected: " << answers::unexpected().mid(unexpectedBefore).join(QLatin1Char('|')).toStdString();
    const std::string kindPressed = kindOf(door);
    const bool dropOrLoad = door.name.startsWith(QLatin1String("a drop of")) || door.name.startsWith(QLatin1String("the window's Load"));
    if (control && !dropOrLoad &&
        (kindPressed == "combo box items" || kindPressed == "spin box steps" || kindPressed == "fields typed" ||
         kindPressed == "sliders moved" || settingBox(control)))
      settingsPressed[onStep].push_back({door, control, *stayed});
  };

  // The doors in pairs on the step they were pressed on, from the measured
  // state: each setting that kept the readings, then one that asks, answered
  // Stay. The first shows what the user chose and the second what it showed
  // before: Stay puts back its own setting alone. Each keeping control is
  // paired once, with the asking control nearest it on the page (their
  // common group the deepest): the one a Stay that puts back more would
  // take with it. The pairs of another step are pressed on it in one visit,
  // and the readings compared on the measured step after them: the walk's
  // time is the CI's.
  int pairRounds = 0;
  std::set<const QWidget*> measuredAndKept;
  const auto pressInPairs = [&](const QString& onStep, const std::function<bool()>& goThere) {
    const std::vector<SettingPressed> found = settingsPressed[onStep];
    // One door of each control that asks, the first pressed.
    std::vector<const SettingPressed*> askingOnes;
    std::set<const QWidget*> seen;
    for (const SettingPressed& setting : found)
      if (setting.asked && setting.control && seen.insert(setting.control).second)
        askingOnes.push_back(&setting);
    if (askingOnes.empty())
      return;
    QStringList pairsHere;
    int pairStep = -1;
    const auto readingsKeptAfter = [&](const QString& pressed) -> bool {
      if (!options.readingsHeld || currentStep() != step || options.readingsHeld() == held)
        return true;
      ADD_FAILURE() << pressed.toStdString() << ": the readings held changed in value or place";
      return false;
    };
    // A control may keep the readings on one item and ask on another: its
    // keeping door is paired as well. Of the sliders, check boxes and radio
    // buttons one of each kind is paired on a step, another on each step
    // the walk pairs on (the walk's time is the CI's).
    std::set<const QWidget*> keptPaired;
    std::map<std::string, std::vector<const QWidget*>> ofAKind;
    for (const SettingPressed& keeping : found) {
      const std::string kind = kindOfSetting(keeping.control);
      auto& controls = ofAKind[kind];
      if (!kind.empty() && !keeping.asked && keeping.control &&
          std::find(controls.begin(), controls.end(), keeping.control.data()) == controls.end())
        controls.push_back(keeping.control);
    }
    const int round = pairRounds++;
    const auto pairedThisRound = [&](const QWidget* control) {
      const std::string kind = kindOfSetting(control);
      if (kind.empty())
        return true;
      const auto& controls = ofAKind[kind];
      return !controls.empty() && controls[std::size_t(round) % controls.size()] == control;
    };
    for (const SettingPressed& keeping : found) {
      if (keeping.asked || !keeping.control || !pairedThisRound(keeping.control) ||
          !keptPaired.insert(keeping.control).second)
        continue;
      // The asking controls, nearest the keeping one first.
      const auto depthShared = [&](const QWidget* asking) {
        int depth = 0;
        for (const QWidget* w = asking->parentWidget(); w; w = w->parentWidget())
          if (w->isAncestorOf(keeping.control))
            ++depth;
        return depth;
      };
      std::vector<const SettingPressed*> nearest;
      for (const SettingPressed* asking : askingOnes)
        if (asking->control && asking->control != keeping.control)
          nearest.push_back(asking);
      std::stable_sort(nearest.begin(), nearest.end(), [&](const SettingPressed* a, const SettingPressed* b) {
        return depthShared(a->control) > depthShared(b->control);
      });
      if (nearest.empty())
        continue;
      const std::string first = ((onStep.isEmpty() ? QString() : onStep + QStringLiteral(": ")) + keeping.door.name).toStdString();
      SCOPED_TRACE(first);
      if (goThere && currentStep() != pairStep) {
        if (!goThere()) {
          ADD_FAILURE() << first << ": the step is out of reach part-way through its pairs";
          return;
        }
        pairStep = currentStep();
      }
      if (!keeping.door.offered() || !keeping.control)
        continue;
      forget();
      auto cancelled = std::make_shared<QStringList>();
      const auto keptAsked = answers::message(question, QStringLiteral("Yes"));
      answerTheFileDialogs(options, cancelled);
      for (int i = 0; i < 4; ++i)
        answers::cancelNext(cancelled);
      const std::vector<SettingShown> settingsBefore = settingsShown(frame());
      const std::vector<SettingShown> everySettingBefore = settingsShown(frame(), true);
      spent.on("pressing", keeping.door.press);
      settle();
      forget();
      const bool keptAskedNow = *keptAsked;
      // A choice that starts a measurement on the page ("Measure..."): the
      // reading is taken and kept, once for each such choice, and its Keep
      // is the door that asks, answered Stay. One question, and the page as
      // it was before the choice; the user then puts back what Keep did
      // without a question.
      if (measuringOnThePage(frame()) && !measuredAndKept.count(keeping.control) &&
          reachable(frame()->findChild<QAbstractButton*>(QStringLiteral("measureButton")), frame())) {
        measuredAndKept.insert(keeping.control);
        const std::string what = first + ", measured, then Keep Measurement";
        std::fprintf(stderr, "door walk: the pair %s\n", what.c_str());
        auto* measure = frame()->findChild<QAbstractButton*>(QStringLiteral("measureButton"));
        ASSERT_NO_FATAL_FAILURE(click(measure));
        QAbstractButton* keep = nullptr;
        const bool taken = waitUntil(
            [&] {
              keep = frame()->findChild<QAbstractButton*>(QStringLiteral("keepMeasurementButton"));
              return reachable(keep, frame());
            },
            60000);
        const int questionsBefore = MeasurementWidgetForm::readingsQuestionsAsked();
        const auto stayed = answers::message(question, QStringLiteral("Yes"));
        for (int i = 0; i < 4; ++i)
          answers::cancelNext(cancelled);
        if (taken) {
          spent.on("pressing", [&] { click(keep); });
          settle();
        } else {
          ADD_FAILURE() << what << ": the reading was never offered to keep\n" << describeScreen();
        }
        forget();
        ASSERT_NO_FATAL_FAILURE(cancelMeasuringOnThePage(frame(), settle));
        pressed += 2;
        const int askedHere = MeasurementWidgetForm::readingsQuestionsAsked() - questionsBefore;
        EXPECT_LE(askedHere, 1) << what << ": one Keep asked " << askedHere << " questions; cancelled "
                                << cancelled->join(QLatin1Char('|')).toStdString();
        if (*stayed) {
          ++pairs;
          pairsHere << QString::fromStdString(what);
          const QStringList changed = settingsChangedFrom(everySettingBefore, frame());
          const QStringList offered = settingsOfferedSince(everySettingBefore, frame());
          EXPECT_TRUE(changed.isEmpty() && offered.isEmpty())
              << what << ": Stay left the page other than before the measurement: "
              << (changed + offered).join(QLatin1Char('|')).toStdString();
        }
        ASSERT_NO_FATAL_FAILURE(putTheSettingsBack(settingsBefore, cancelled));
        if (goThere && currentStep() == pairStep)
          continue;
        if (!reachTheMeasuredStep(what) || !readingsKeptAfter(QString::fromStdString(what))) {
          ASSERT_NO_FATAL_FAILURE(measureAfterAFinding());
          pairStep = -1;
          continue;
        }
        ASSERT_NO_FATAL_FAILURE(expectReadingsAskedAbout(question, what));
        continue;
      }
      // Otherwise the user who changes their mind cancels it.
      if (measuringOnThePage(frame())) {
        std::fprintf(stderr, "door walk: %s starts a measurement: no pair\n", first.c_str());
        ASSERT_NO_FATAL_FAILURE(cancelMeasuringOnThePage(frame(), settle));
        forget();
        ++pressed;
        ASSERT_NO_FATAL_FAILURE(putTheSettingsBack(settingsBefore, cancelled));
        continue;
      }
      const QString chosen = keeping.control ? valueShown(keeping.control) : QString();
      // Every setting of the page as the first door left it: what Stay on
      // the second must leave.
      const std::vector<SettingShown> everySettingChosen = settingsShown(frame(), true);
      // The first setting may take a second's choice away (another unit
      // lists other sizes): the nearest still offered is taken.
      const SettingPressed* asking = nullptr;
      for (const SettingPressed* candidate : nearest)
        if (!asking && candidate->control && candidate->door.offered())
          asking = candidate;
      const std::string what =
          first + (asking ? ", then " + asking->door.name.toStdString() : std::string());
      QString askingShowed;
      for (const SettingShown& setting : everySettingBefore)
        if (asking && setting.control == asking->control)
          askingShowed = setting.value;
      const auto stayed = answers::message(question, QStringLiteral("Yes"));
      answerTheFileDialogs(options, cancelled);
      for (int i = 0; i < 4; ++i)
        answers::cancelNext(cancelled);
      const bool secondOffered = !keptAskedNow && asking;
      if (secondOffered) {
        std::fprintf(stderr, "door walk: the pair %s\n", what.c_str());
        spent.on("pressing", asking->door.press);
        settle();
        forget();
        ASSERT_NO_FATAL_FAILURE(cancelMeasuringOnThePage(frame(), settle));
      } else
        std::fprintf(stderr, "door walk: %s: no setting that asks is offered after it\n", what.c_str());
      pressed += secondOffered ? 2 : 1;
      pairs += secondOffered;
      EXPECT_FALSE(keptAskedNow) << what << ": the first setting asked this time";
      EXPECT_TRUE(!secondOffered || *stayed) << what << ": the second setting asked nothing after the first";
      if (secondOffered && *stayed) {
        pairsHere << QString::fromStdString(what);
        EXPECT_TRUE(keeping.control && valueShown(keeping.control) == chosen)
            << what << ": Stay put the first setting back too: \"" << chosen.toStdString() << "\" became \""
            << (keeping.control ? valueShown(keeping.control) : QString()).toStdString() << "\"";
        EXPECT_TRUE(asking->control && valueShown(asking->control) == askingShowed)
            << what << ": Stay left the second setting changed: \"" << askingShowed.toStdString() << "\" became \""
            << (asking->control ? valueShown(asking->control) : QString()).toStdString() << "\"";
        const QStringList changed = settingsChangedFrom(everySettingChosen, frame());
        const QStringList offered = settingsOfferedSince(everySettingChosen, frame());
        EXPECT_TRUE(changed.isEmpty() && offered.isEmpty())
            << what << ": Stay changed the page beyond its own setting: "
            << (changed + offered).join(QLatin1Char('|')).toStdString();
      }
      // The user puts the first setting back, as after any door.
      ASSERT_NO_FATAL_FAILURE(putTheSettingsBack(settingsBefore, cancelled));
      if (goThere && currentStep() == pairStep)
        continue;
      if (!reachTheMeasuredStep(what)) {
        ASSERT_NO_FATAL_FAILURE(measureAfterAFinding());
        pairStep = -1;
        continue;
      }
      if (!readingsKeptAfter(QString::fromStdString(what))) {
        ASSERT_NO_FATAL_FAILURE(measureAfterAFinding());
        pairStep = -1;
        continue;
      }
      ASSERT_NO_FATAL_FAILURE(expectReadingsAskedAbout(question, what));
    }
    // The pairs of another step: the readings, on the measured step, are as
    // before them.
    if (goThere && pairStep != -1 && !pairsHere.isEmpty()) {
      const std::string what = (onStep + QStringLiteral(", after the pairs ") + pairsHere.join(QStringLiteral("; "))).toStdString();
      if (!reachTheMeasuredStep(what)) {
        ASSERT_NO_FATAL_FAILURE(measureAfterAFinding());
        return;
      }
      if (!readingsKeptAfter(QString::fromStdString(what))) {
        ASSERT_NO_FATAL_FAILURE(measureAfterAFinding());
        return;
      }
      ASSERT_NO_FATAL_FAILURE(expectReadingsAskedAbout(question, what));
    }
  };

  for (std::size_t next = 0; options.part == 0 && next < doors.size(); ++next) {
    // A press may show controls the state did not (a section of the
    // workflow selector opened): they are doors too.
    if (next > 0)
      for (DoorOfTheWindow& found : doorsOfTheFrame(frame()))
        if (known.insert(keyOf(found)).second)
          doors.push_back(std::move(found));
    const DoorOfTheWindow door = doors[next];
    if (!door.offered() || leftOut(door))
      continue;
    ASSERT_NO_FATAL_FAILURE(pressTheDoor(door, QString()));
  }
  if (options.part == 0)
    ASSERT_NO_FATAL_FAILURE(pressInPairs(QString(), {}));
  // The walk's files dropped on every step button and on the measured
  // page, from the measured step, by the part that presses its doors.
  std::set<const QWidget*> droppedOn;
  if (options.part == 0) {
    std::vector<DoorOfTheWindow> drops = dropsOnTheSteps(frame(), options);
    for (DoorOfTheWindow& drop : dropsOnThePage(frame(), options, droppedOn))
      drops.push_back(std::move(drop));
    for (const DoorOfTheWindow& drop : drops)
      if (drop.offered())
        ASSERT_NO_FATAL_FAILURE(pressTheDoor(drop, QString()));
  }

  // Every other step the workflow pane reaches from the measured state: the
  // walk goes there by its step button and presses the controls that step
  // shows and the measured one did not (the window's own were pressed
  // above), each from that step, coming back to the measured one after each.
  auto* pane = frame()->findChild<WorkflowView*>(QStringLiteral("_workflowFrame"));
  QList<QPointer<WorkflowButton>> steps;
  if (pane && options.otherSteps)
    for (WorkflowButton* button : pane->stepOrder())
      if (toNumber(button->step) != step)
        steps << button;
  // A walk in parts takes its share of them, in the pane's order.
  {
    const qsizetype all = steps.size();
    steps = steps.mid(options.part * all / options.parts,
                      (options.part + 1) * all / options.parts - options.part * all / options.parts);
    // A part that presses nothing tests nothing.
    if (options.part > 0)
      EXPECT_FALSE(steps.isEmpty()) << "part " << options.part << " of " << options.parts << " holds none of the "
                                    << all << " other steps";
  }
  const auto goToStep = [&](const QPointer<WorkflowButton>& stepButton) -> bool {
      const auto timing = spent.during("to the other steps");
      if (!stepButton || !stepButton->isVisible() || !stepButton->isEnabled())
        return false;
      const int there = toNumber(stepButton->step);
      forget();
      const auto stayed = answers::message(question, QStringLiteral("Yes"));
      auto told = std::make_shared<QStringList>();
      for (int i = 0; i < 4; ++i)
        answers::cancelNext(told);
      click(stepButton);
      waitUntil([&] { return currentStep() == there; }, 10000);
      // A step's notice on entry comes a moment after it shows, by a timer
      // the wait sees.
      settle();
      forget();
      return currentStep() == there;
  };
  // The saves the doors found, each answered with a name this time, those
  // that write no workflow file first. After each the program's own leave
  // check is asked, answered Stay: where it would let the user go unasked,
  // the readings are in the files the program marked as keeping them. The
  // walk leaves by Home and opens every file written so far in a fresh
  // workflow (a workflow file from the landing page's saved workflows, any
  // other by the measured step's Load in the workflow saved before the
  // readings), and each list held must come back from one of them by value
  // and place; a list in no file fails. The measured state is made again
  // where saves are left. A way out that asks is answered No at the end.
  const auto saveThenLeave = [&] {
    const auto timing = spent.during("saving, leaving and opening the files again");
    const auto listsNow = [&]() -> ListsHeld {
      if (options.listsHeld)
        return options.listsHeld();
      if (options.readingsHeld)
        return {{QStringLiteral("the readings"), options.readingsHeld()}};
      return {};
    };
    // Each dialog in the kind it showed first, and before it in each kind
    // that holds a reading in part (L*a*b* without the spectrum it was
    // worked out of), which must not count as keeping it.
    std::vector<SaveDoor> saves;
    for (const SaveDoor& save : saveDoors) {
      const SaveKinds& kinds = saveKindsSeen()[save.title];
      for (const QString& kind : kinds.offered)
        if (kind.contains(QLatin1String("CIELab")) && kind != kinds.shown) {
          saves.push_back(save);
          saves.back().kind = kind;
        }
      saves.push_back(save);
      saves.back().kind = kinds.shown;
    }
    std::stable_partition(saves.begin(), saves.end(), [](const SaveDoor& save) {
      return !save.title.contains(QLatin1String("Workflow"), Qt::CaseInsensitive);
    });
    // Home, answered No where it asks.
    const auto leave = [&](const std::string& what, bool& wasAsked) {
      forget();
      const auto homeQuestion = answers::message(question, QStringLiteral("No"));
      auto told = std::make_shared<QStringList>();
      for (int i = 0; i < 4; ++i)
        answers::cancelNext(told);
      ASSERT_NO_FATAL_FAILURE(clickHome()) << what << "\n" << describeScreen();
      EXPECT_TRUE(waitUntil([] { return shown(QStringLiteral("_landingsView")) != nullptr; }, 20000))
          << what << ": Home" << (*homeQuestion ? ", answered No," : "") << " left the workflow open; told "
          << told->join(QLatin1Char('|')).toStdString() << "\n" << describeScreen();
      settle();
      wasAsked = *homeQuestion;
      forget();
    };
    // The lists held, each looked for in the files reopened: a file gives a
    // list back where it holds every reading of it by place and value, to
    // the file's rounding.
    struct Sought {
      HeldReadings held;
      bool found = false;
      QStringList differences;
    };
    const auto compareWith = [&](std::map<QString, Sought>& sought, const std::string& what) {
      const ListsHeld read = listsNow();
      for (auto& [name, list] : sought) {
        const auto back = read.find(name);
        const HeldReadings none;
        const HeldReadings& got = back == read.end() ? none : back->second;
        const qsizetype differ = differsBeyondAFilesRounding(got, list.held);
        if (differ == -1 && got.patches == list.held.patches) {
          list.found = true;
          continue;
        }
        list.differences << QString::fromStdString(what) +
                                QStringLiteral(": %1 patches read back of %2 held, the first to differ at %3 where %4 "
                                               "were held")
                                    .arg(got.patches)
                                    .arg(list.held.patches)
                                    .arg(valuesNear(got, differ), valuesNear(list.held, differ));
      }
    };
    // Every file written so far, opened in a fresh workflow, against the
    // lists held before the way out.
    struct Written {
      QString path;
      QPointer<WorkflowButton> stepButton;  // the step it was saved on; null: the measured one
      int writtenOver = 0;                  // the measured state it was written over
    };
    int measuredStates = 0;
    const auto askTheFiles = [&](const QStringList& workflowFiles, const std::vector<Written>& otherFiles,
                                 const ListsHeld& before) {
      std::map<QString, Sought> sought;
      for (const auto& [name, list] : before)
        if (list.patches > 0)
          sought[name].held = list;
      QStringList notOpened, noFreshWorkflow;
      for (const QString& file : workflowFiles) {
        const std::string what = QFileInfo(file).fileName().toStdString() + " opened in a fresh workflow";
        SCOPED_TRACE(what);
        forget();
        auto told = std::make_shared<QStringList>();
        for (int i = 0; i < 4; ++i)
          answers::cancelNext(told);
        ASSERT_NO_FATAL_FAILURE(openTheSavedWorkflow(*this, QFileInfo(file).fileName()));
        ASSERT_TRUE(waitUntil([&] { return !shown(QStringLiteral("_landingsView")) && currentStep() >= 0; }, 20000))
            << what << ": no workflow opened\n" << describeScreen();
        settle();
        forget();
        ASSERT_EQ(toNumber(WorkflowModel::workflowKind()), toNumber(kind)) << what << ": another workflow opened";
        if (reachTheMeasuredStep(what))
          compareWith(sought, what);
        bool askedAgain = false;
        ASSERT_NO_FATAL_FAILURE(leave(what, askedAgain));
      }
      // The others by the Load of the step they were saved on, in the
      // workflow saved before the readings: one the Load does not ask for (a
      // report, a picture of the chart) gives nothing back.
      for (const auto& [file, savedOn, writtenOver] : otherFiles) {
        const std::string what = QFileInfo(file).fileName().toStdString() + " loaded in a fresh workflow";
        SCOPED_TRACE(what);
        if (options.workflowFile.isEmpty()) {
          noFreshWorkflow << QFileInfo(file).fileName();
          continue;
        }
        forget();
        auto told = std::make_shared<QStringList>();
        for (int i = 0; i < 4; ++i)
          answers::cancelNext(told);
        ASSERT_NO_FATAL_FAILURE(openTheSavedWorkflow(*this, QFileInfo(options.workflowFile).fileName()));
        ASSERT_TRUE(waitUntil([&] { return !shown(QStringLiteral("_landingsView")) && currentStep() >= 0; }, 20000))
            << what << ": no workflow opened\n" << describeScreen();
        settle();
        forget();
        const bool there = savedOn ? goToStep(savedOn) : reachTheMeasuredStep(what);
        // The window's Load, or where a page hides it (the light-box
        // pages), the page's own.
        QAbstractButton* load = nullptr;
        for (const char* name : {"_importButton", "importMeasureDataBtn"})
          if (there && !load)
            load = shown<QAbstractButton>(QLatin1String(name));
        bool given = false;
        if (load && load->isEnabled()) {
          const std::vector<DoorOptions::File> asked{{file, {}}};
          answers::fileDialogAsking([asked](const QFileDialog& dialog) { return fileAskedFor(dialog, asked); },
                                    [&given](const QString&, const QString&) { given = true; });
          for (int i = 0; i < 4; ++i)
            answers::cancelNext(told);
          click(load);
          settle();
          forget();
          ASSERT_NO_FATAL_FAILURE(cancelMeasuringOnThePage(frame(), settle));
        }
        if (given && reachTheMeasuredStep(what))
          compareWith(sought, what);
        else
          notOpened << QFileInfo(file).fileName();
        bool askedAgain = false;
        ASSERT_NO_FATAL_FAILURE(leave(what, askedAgain));
      }
      std::cout << "The files asked: "
                << workflowFiles.size() + otherFiles.size() - notOpened.size() - noFreshWorkflow.size()
                << " opened again";
      if (!notOpened.isEmpty())
        std::cout << ", not opened (no Load of their step takes them): "
                  << notOpened.join(QStringLiteral(", ")).toStdString();
      std::cout << std::endl;
      // Those written over the readings held now.
      QStringList results;
      for (const Written& file : otherFiles)
        if (file.writtenOver == measuredStates && options.resultKeptIn.contains(QFileInfo(file.path).suffix(), Qt::CaseInsensitive))
          results << QFileInfo(file.path).fileName();
      if (!results.isEmpty()) {
        std::cout << "The files asked: the result kept by " << results.join(QStringLiteral(", ")).toStdString()
                  << ", which the program reads back nowhere" << std::endl;
        return;
      }
      // A walk that saved no workflow before its readings has none to load
      // a file in: what those files hold is told, not looked for.
      if (!noFreshWorkflow.isEmpty() &&
          std::any_of(sought.begin(), sought.end(), [](const auto& list) { return !list.second.found; })) {
        std::cout << "The files asked: not loaded, the walk has no workflow saved before its readings: "
                  << noFreshWorkflow.join(QStringLiteral(", ")).toStdString() << std::endl;
        return;
      }
      for (const auto& [name, list] : sought)
        EXPECT_TRUE(list.found) << "the way out asked nothing, and " << name.toStdString() << " ("
                                << list.held.patches << " readings) is in no file written: "
                                << (list.differences.isEmpty() ? QStringLiteral("no file gave it back")
                                                               : list.differences.join(QStringLiteral("; ")))
                                       .toStdString();
    };
    QStringList workflowFiles;
    std::vector<Written> otherFiles;
    int number = 0, reopened = 0;
    bool measuredAgain = true;
    bool wayOutAsks = true;
    for (std::size_t at = 0; at < saves.size(); ++at) {
      const SaveDoor& save = saves[at];
      const std::string what = (save.door.name + QStringLiteral(" answered with a name") +
                                (save.kind.isEmpty() ? QString() : QStringLiteral(" as ") + save.kind))
                                   .toStdString();
      SCOPED_TRACE(what);
      if (!measuredAgain) {
        ASSERT_NO_FATAL_FAILURE(measured());
        ASSERT_EQ(currentStep(), step) << describeScreen();
        if (options.readingsHeld)
          held = options.readingsHeld();
        measuredAgain = true;
        ++measuredStates;
      }
      if ((save.stepButton && !goToStep(save.stepButton)) || !save.door.offered()) {
        ADD_FAILURE() << what << ": out of reach at the walk's end\n" << describeScreen();
        ASSERT_NO_FATAL_FAILURE(backToTheMeasuredStep(what));
        continue;
      }
      // A first letter of its own: the dialog's completer offers no other
      // file of the walk for the name typed.
      const QString name = QStringLiteral("%1%2 kept by the doors").arg(QChar(u'K' + number++)).arg(options.part);
      const QString title = save.title;
      const QString kindChosen = save.kind;
      forget();
      answers::message(question, QStringLiteral("Yes"));
      answers::fileDialogAsking(
          [name, title, kindChosen](const QFileDialog& dialog) {
            if (dialog.acceptMode() != QFileDialog::AcceptSave || dialog.windowTitle() != title)
              return QString();
            // The user picks the kind in the dialog before typing the name.
            if (!kindChosen.isEmpty() && dialog.nameFilters().contains(kindChosen) &&
                dialog.selectedNameFilter() != kindChosen)
              const_cast<QFileDialog&>(dialog).selectNameFilter(kindChosen);
            return name;
          },
          [](const QString& asked, const QString& file) {
            std::fprintf(stderr, "door walk: the dialog \"%s\" given the name %s\n", qPrintable(asked), qPrintable(file));
          });
      auto told = std::make_shared<QStringList>();
      for (int i = 0; i < 4; ++i)
        answers::cancelNext(told);
      spent.on("pressing", save.door.press);
      ++pressed;
      settle();
      forget();
      ASSERT_NO_FATAL_FAILURE(cancelMeasuringOnThePage(frame(), settle));
      const QStringList made = filesNamedInTheHome(name);
      for (const QString& file : made)
        if (title.contains(QLatin1String("Workflow"), Qt::CaseInsensitive))
          workflowFiles << file;
        else
          otherFiles.push_back({file, save.stepButton, measuredStates});
      std::fprintf(stderr, "door walk: %s wrote %s\n", what.c_str(),
                   made.isEmpty() ? qPrintable(QStringLiteral("nothing; told ") + told->join(QLatin1Char('|')))
                                  : qPrintable(made.join(QStringLiteral(", "))));
      ASSERT_NO_FATAL_FAILURE(backToTheMeasuredStep(what));
      // The way out as the program checks it, answered Stay.
      forget();
      const auto leaveAsked = answers::message(QStringLiteral("lost when"), QStringLiteral("Yes"));
      wayOutAsks = !MeasurementWidgetForm::confirmLeaving();
      EXPECT_EQ(wayOutAsks, *leaveAsked) << what << ": the leave check stayed without asking";
      forget();
      if (wayOutAsks)
        continue;
      // Silent: the user leaves, and the files are asked.
      const ListsHeld before = listsNow();
      bool homeAsked = false;
      ASSERT_NO_FATAL_FAILURE(leave(what + ", then Home", homeAsked));
      ++pressed;
      EXPECT_FALSE(homeAsked) << what << ": the leave check was silent, and Home asked";
      ++reopened;
      ASSERT_NO_FATAL_FAILURE(askTheFiles(workflowFiles, otherFiles, before));
      measuredAgain = false;
    }
    std::cout << "The files asked: " << saves.size() << " saves answered with a name (" << workflowFiles.size()
              << " workflow files, " << otherFiles.size() << " others); " << reopened
              << " silent ways out after a save" << std::endl;
    if (measuredAgain) {
      // The walk's way out: Home, answered No where it asks.
      bool homeAsked = true;
      ASSERT_NO_FATAL_FAILURE(leave("the walk's end", homeAsked));
      ++pressed;
      EXPECT_EQ(homeAsked, wayOutAsks) << "the walk's end: Home and the leave check differ";
    }
    if (options.averaged.size() < 2 || workflowFiles.isEmpty())
      return;
    // Over readings a file keeps, the drops that read files again: the
    // first file alone (kept by it), then the average of both, which is in
    // neither and must be asked about, or else be in a file reopened.
    const std::string what = "a drop of two measurement files over readings a file keeps";
    SCOPED_TRACE(what);
    forget();
    {
      auto told = std::make_shared<QStringList>();
      for (int i = 0; i < 4; ++i)
        answers::cancelNext(told);
      ASSERT_NO_FATAL_FAILURE(openTheSavedWorkflow(*this, QFileInfo(workflowFiles.last()).fileName()));
      ASSERT_TRUE(waitUntil([&] { return !shown(QStringLiteral("_landingsView")) && currentStep() >= 0; }, 20000))
          << what << ": no workflow opened\n" << describeScreen();
      settle();
      forget();
    }
    ASSERT_TRUE(reachTheMeasuredStep(what)) << describeScreen();
    WorkflowButton* measuredButton = nullptr;
    if (auto* pane = frame()->findChild<WorkflowView*>(QStringLiteral("_workflowFrame")))
      for (WorkflowButton* button : pane->stepOrder())
        if (button->isVisible() && toNumber(button->step) == currentStep())
          measuredButton = button;
    ASSERT_TRUE(measuredButton) << what << ": no button of the measured step\n" << describeScreen();
    const auto dropThem = [&](const QStringList& files, const std::string& drop) {
      forget();
      answers::message(QStringLiteral("copy this file to the"), QStringLiteral("No"));
      answers::message(QStringLiteral("successfully completed"), QStringLiteral("OK"));
      auto told = std::make_shared<QStringList>();
      for (int i = 0; i < 4; ++i)
        answers::cancelNext(told);
      EXPECT_TRUE(dropFiles(measuredButton, files)) << drop << ": the drop was not taken";
      ++pressed;
      settle();
      forget();
      EXPECT_TRUE(told->isEmpty()) << drop << ": told " << told->join(QLatin1Char('|')).toStdString();
      answers::forgetExpected();
    };
    ASSERT_NO_FATAL_FAILURE(dropThem({options.averaged.first()}, what + ": the first alone"));
    EXPECT_TRUE(MeasurementWidgetForm::confirmLeaving()) << what << ": the file dropped alone is asked about";
    answers::forgetExpected();
    const ListsHeld first = listsNow();
    ASSERT_NO_FATAL_FAILURE(dropThem(options.averaged, what));
    const ListsHeld average = listsNow();
    EXPECT_NE(average, first) << what << ": the files give one average of what either holds";
    forget();
    const auto leaveAsked = answers::message(QStringLiteral("lost when"), QStringLiteral("Yes"));
    const bool averageAsks = !MeasurementWidgetForm::confirmLeaving();
    EXPECT_EQ(averageAsks, *leaveAsked) << what << ": the leave check stayed without asking";
    forget();
    if (!averageAsks) {
      bool homeAsked = false;
      ASSERT_NO_FATAL_FAILURE(leave(what + ", then Home", homeAsked));
      ++pressed;
      EXPECT_FALSE(homeAsked) << what << ": the leave check was silent, and Home asked";
      ASSERT_NO_FATAL_FAILURE(askTheFiles(workflowFiles, otherFiles, average));
      return;
    }
    // Asked: Home, answered No, lets the average go.
    forget();
    const auto homeQuestion = answers::message(QStringLiteral("lost when"), QStringLiteral("No"));
    ASSERT_NO_FATAL_FAILURE(clickHome()) << what << "\n" << describeScreen();
    EXPECT_TRUE(waitUntil([] { return shown(QStringLiteral("_landingsView")) != nullptr; }, 20000))
        << what << ": Home, answered No, left the workflow open\n" << describeScreen();
    ++pressed;
    settle();
    EXPECT_TRUE(*homeQuestion) << what << ": the leave check asked, and Home did not";
    forget();
  };
  for (const QPointer<WorkflowButton>& stepButton : steps) {
    const auto goThere = [&] { return goToStep(stepButton); };
    if (!goThere()) {
      // A step the pane does not let the user go to from here (it waits
      // for another): nothing of it to press, and the measured step kept.
      ASSERT_NO_FATAL_FAILURE(backToTheMeasuredStep("the step button of step " + std::to_string(toNumber(stepButton ? stepButton->step : Step{}))));
      continue;
    }
    ++stepsRead;
    const QString onStep = QStringLiteral("on step %1").arg(currentStep());
    std::vector<DoorOfTheWindow> there;
    for (DoorOfTheWindow& found : doorsOfTheFrame(frame()))
      if (known.insert(keyOf(found)).second)
        there.push_back(std::move(found));
    for (DoorOfTheWindow& load : loadOfTheStep(frame(), options))
      there.push_back(std::move(load));
    for (DoorOfTheWindow& drop : dropsOnThePage(frame(), options, droppedOn))
      there.push_back(std::move(drop));
    ASSERT_NO_FATAL_FAILURE(backToTheMeasuredStep(onStep.toStdString()));
    stepInView = stepButton;
    for (const DoorOfTheWindow& door : there) {
      if (!goThere()) {
        ADD_FAILURE() << onStep.toStdString() << ": out of reach part-way through its doors, before " << door.name.toStdString()
                      << "\n" << describeScreen();
        break;
      }
      if (!door.offered() || leftOut(door))
        continue;
      ASSERT_NO_FATAL_FAILURE(pressTheDoor(door, onStep));
    }
    ASSERT_NO_FATAL_FAILURE(pressInPairs(onStep, goThere));
    stepInView = nullptr;
    ASSERT_NO_FATAL_FAILURE(backToTheMeasuredStep(onStep.toStdString()));
  }

  // Cancel during a pass, the measured step's last door: what it leaves
  // held is what the saves above must then keep.
  if (options.part == 0 && options.cancelDuringAPass) {
    const std::string what = "Cancel during a pass";
    SCOPED_TRACE(what);
    forget();
    const qsizetype unexpectedBefore = answers::unexpected().size();
    DoorOptions::PassCancelled pass;
    {
      const auto timing = spent.during("cancelling a pass");
      ASSERT_NO_FATAL_FAILURE(options.cancelDuringAPass(pass)) << describeScreen();
      settle();
    }
    forget();
    ++pressed;
    ++kinds["passes cancelled"];
    ASSERT_TRUE(frame() && frame()->isVisible()) << what << ": the window went";
    ASSERT_FALSE(shown(QStringLiteral("_landingsView"))) << what << ": the workflow was left for the landing page";
    ASSERT_EQ(toNumber(WorkflowModel::workflowKind()), toNumber(kind)) << what << ": another workflow opened";
    // The page the pass ran on tells what it kept.
    if (pass.rowsHeld >= 0) {
      const auto* message = shown<QLabel>(QStringLiteral("_messageLabel"));
      const QString says = message ? message->text() : QString();
      EXPECT_TRUE(says.contains(QStringLiteral("The %1 rows measured so far are kept").arg(pass.rowsHeld)))
          << what << ": " << pass.rowsHeld << " rows are held, and the page says \"" << says.toStdString() << "\"";
    }
    // Over readings let go the measured step may be out of reach: the
    // readings are then read where the pass left the user.
    if (!pass.heldLetGo)
      ASSERT_NO_FATAL_FAILURE(backToTheMeasuredStep(what));
    const HeldReadings now = options.readingsHeld ? options.readingsHeld() : HeldReadings{};
    if (pass.heldLetGo) {
      EXPECT_EQ(now.patches, 0) << what << ": readings the user let go are still held";
    } else if (options.readingsHeld) {
      // The pass reads on after the readings held: they stand first, as
      // they were.
      EXPECT_GE(now.patches, held.patches) << what << ": readings held before went";
      const HeldReadings first{held.patches, now.values.mid(0, held.values.size())};
      const qsizetype differ = first.values == held.values ? -1 : differsBeyondAFilesRounding(first, held);
      EXPECT_TRUE(first.values == held.values)
          << what << ": the readings held before changed in value or place; " << valuesNear(now, differ).toStdString()
          << " where " << valuesNear(held, differ).toStdString() << " were held";
    }
    if (now.patches > 0) {
      ASSERT_NO_FATAL_FAILURE(expectReadingsAskedAbout(question, what));
      held = now;
    } else {
      EXPECT_TRUE(MeasurementWidgetForm::confirmLeaving()) << what << ": nothing is held and leaving asks about it";
      answers::forgetExpected();
      ASSERT_NO_FATAL_FAILURE(measured());
      ASSERT_EQ(currentStep(), step) << describeScreen();
      if (options.readingsHeld)
        held = options.readingsHeld();
      ++remade;
    }
    EXPECT_EQ(answers::unexpected().size(), unexpectedBefore)
        << what << ": a window nobody expected: "
        << answers::unexpected().mid(unexpectedBefore).join(QLatin1Char('|')).toStdString();
  }

  ASSERT_NO_FATAL_FAILURE(saveThenLeave());

  // The window offers its doors: Back, Next, Home, the workflow pane, the menus.
  if (options.part == 0) {
    EXPECT_GE(pressed, 6);
    // Home and the close request at least asked.
    EXPECT_GE(asked, 2);
    // The step buttons took the drops: a walk that made none tested none.
    if (!filesToDrop(options).isEmpty() || !options.workflowFile.isEmpty())
      EXPECT_GT(dropsTaken(), 0);
  }
  EXPECT_LE(remade, 2);
  EXPECT_GT(pressed, 1) << "the walk pressed no door but Home";
  // The pane reaches at least one other step from the measured one.
  if (options.otherSteps && !steps.isEmpty())
    EXPECT_GE(stepsRead, 1);
  answers::forgetExpected();
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

} // namespace walk
