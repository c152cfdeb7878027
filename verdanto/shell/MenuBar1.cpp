/*
 * Builds the menus in code and routes their commands by item name. Choosing an item calls trigger,
 * which offers the command to the handlers registered under that name and then, for the standard
 * edits, to the focused widget. Lookups, enabling and later additions work from the name tables
 * filled while building, so a title has to be added before its items. Enabled states are worked
 * out afresh when a menu opens or the focus moves, and the registered passes have the last word.
 */
#include "MenuBar1.h"

#include "DefaultLocalization.h"
#include "Localize.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <memory>

namespace {
std::unique_ptr<MenuBar1>& holder() {
  static std::unique_ptr<MenuBar1> bar;
  return bar;
}
const QStringList standardEditItems = {QStringLiteral("EditCut"), QStringLiteral("EditCopy"),
                                       QStringLiteral("EditPaste"), QStringLiteral("EditClear"),
                                       QStringLiteral("EditSelectAll")};
// A separator that keeps its "-" caption is drawn as a heading with that
// text by styles that draw separators' texts.
void makeSeparator(QAction* action) {
  action->setSeparator(true);
  action->setText(QString());
}
} // namespace

MenuBar1& MenuBar1::instance() {
  if (!holder()) {
    holder().reset(new MenuBar1());
    // The menus are widgets: they go while the application object still exists.
    static bool cleanupAdded = false;
    // Registered once, since the routine clears whichever bar the holder has by then, also one
    // made by rebuildForTests.
    if (!cleanupAdded && QCoreApplication::instance()) {
      cleanupAdded = true;
      qAddPostRoutine([] { holder().reset(); });
    }
    // Build after the holder is set, so the constructor's builders can look
    // the bar up; a failure leaves the items made so far.
    holder()->FileMenu();
    holder()->EditMenu();
    holder()->InstrumentMenu();
    holder()->HelpMenu();
  }
  return *holder();
}

void MenuBar1::rebuildForTests() {
  holder().reset();
  instance();
}

MenuBar1::MenuBar1() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
    connect(app, &QApplication::focusChanged, this, [this] { enableMenuItems(); });
}

// Titles have no parent, so they are deleted here; the items and submenus built by addItem and
// addSubmenu are their children and go with them.
MenuBar1::~MenuBar1() {
  for (QMenu* m : titles_)
    delete m;
}

// Splits at the plus signs, takes the last part as the key and translates the modifiers:
// "Cmd+Shift+Option+X" becomes "Ctrl+Shift+Alt+X" and "Cmd+i" becomes "Ctrl+I". The plus key
// itself cannot be written this way.
QKeySequence MenuBar1::keySequence(const QString& text) {
  if (text.isEmpty())
    return QKeySequence();
  QStringList parts = text.split(QLatin1Char('+'));
  QString key = parts.takeLast();
  QStringList mods;
  for (const QString& m : parts) {
    if (m == QLatin1String("Cmd"))
      mods << QStringLiteral("Ctrl");
    else if (m == QLatin1String("Option"))
      mods << QStringLiteral("Alt");
    else
      mods << m;
  }
  mods << key.toUpper();
  return QKeySequence(mods.join(QLatin1Char('+')));
}

QMenu* MenuBar1::addTitle(const QString& name, const QString& caption) {
  auto* m = new QMenu(caption);
  m->setObjectName(name);
  m->menuAction()->setObjectName(name);
  m->menuAction()->setVisible(true);
  connect(m, &QMenu::aboutToShow, this, &MenuBar1::enableMenuItems);
  titles_ << m;
  items_.insert(name, m->menuAction());
  menus_.insert(name, m);
  return m;
}

// The menu name must already be in menus_, because the parent found there is used directly.
QAction* MenuBar1::addItem(const QString& menuName, const QString& name, const QString& caption,
                           const QString& shortcut, int role) {
  QMenu* parent = menus_.value(menuName);
  auto* a = new QAction(caption, parent);
  a->setObjectName(name);
  if (caption == QLatin1String("-"))
    makeSeparator(a);
  a->setVisible(true);
  // Set explicitly, because a new action starts with the text heuristic role, by which macOS may
  // move an item according to its caption.
  a->setMenuRole(QAction::MenuRole(role));
  if (!shortcut.isEmpty()) {
    a->setShortcut(keySequence(shortcut));
    shortcuts_.insert(name, shortcut);
  }
  // Only the name is captured; handlers are looked up at each choice, so they may be registered
  // long after the item is made.
  if (!a->isSeparator())
    connect(a, &QAction::triggered, this, [this, name] { trigger(name); });
  parent->addAction(a);
  items_.insert(name, a);
  return a;
}

QMenu* MenuBar1::addSubmenu(const QString& menuName, const QString& name, const QString& caption) {
  QMenu* parent = menus_.value(menuName);
  auto* m = new QMenu(caption, parent);
  m->setObjectName(name);
  m->menuAction()->setObjectName(name);
  connect(m, &QMenu::aboutToShow, this, &MenuBar1::enableMenuItems);
  parent->addMenu(m);
  items_.insert(name, m->menuAction());
  menus_.insert(name, m);
  return m;
}

void MenuBar1::FileMenu() {
  addTitle(QStringLiteral("FileMenu"), Localize::klFile());
  const QString m = QStringLiteral("FileMenu");
  addItem(m, QStringLiteral("FileAbout"), DefaultLocalization::klAbout(), QString(), QAction::AboutRole);
  addItem(m, QStringLiteral("FileRebuildProfile"), Localize::klRebuildProfile(), QStringLiteral("Cmd+O"));
  addItem(m, QStringLiteral("FileProfileInfo"), Localize::KLProfileInfo(), QStringLiteral("Cmd+i"));
  addItem(m, QStringLiteral("FileGamutViewer"), Localize::klProfileViewer(), QStringLiteral("Cmd+G"));
  addItem(m, QStringLiteral("UntitledSeparator"), QStringLiteral("-"));
  addItem(m, QStringLiteral("FilePreferences"), Localize::klPreferences(), QStringLiteral("Cmd+P"),
          QAction::NoRole);
  addItem(m, QStringLiteral("UntitledItem1"), QStringLiteral("-"));
  addItem(m, QStringLiteral("FileQuit"), Localize::klFileMenu_Quit(), QStringLiteral("Cmd+Q"), QAction::QuitRole);
}

void MenuBar1::EditMenu() {
  addTitle(QStringLiteral("EditMenu"), Localize::klEdit());
  const QString m = QStringLiteral("EditMenu");
  addItem(m, QStringLiteral("EditCut"), Localize::klCut(), QStringLiteral("Cmd+X"));
  addItem(m, QStringLiteral("EditCopy"), Localize::klCopy(), QStringLiteral("Cmd+C"));
  addItem(m, QStringLiteral("EditPaste"), Localize::klPaste(), QStringLiteral("Cmd+V"));
  addItem(m, QStringLiteral("EditClear"), Localize::klDelete());
  addItem(m, QStringLiteral("UntitledMenu0"), QStringLiteral("-"));
  addItem(m, QStringLiteral("EditSelectAll"), Localize::klSelectAll(), QStringLiteral("Cmd+A"));
}

void MenuBar1::InstrumentMenu() {
  addTitle(QStringLiteral("InstrumentMenu"), Localize::klMeasurements());
  const QString m = QStringLiteral("InstrumentMenu");
  addItem(m, QStringLiteral("InstrumentClearPage"), Localize::klClearPageMeasurements(),
          QStringLiteral("Cmd+Shift+Option+X"));
  addItem(m, QStringLiteral("InstrumentClearAllMeasurements"), Localize::klClearAllMeasurements(),
          QStringLiteral("Cmd+Shift+X"));
  addItem(m, QStringLiteral("UntitledSeparator3"), QStringLiteral("-"));
  addItem(m, QStringLiteral("MeasurementsRowIdentificationThreshold"), Localize::klRowIdentificationThreshold(),
          QStringLiteral("Cmd+3"));
  addItem(m, QStringLiteral("PreconfiguredPrintableChartsSeparator"), QStringLiteral("-"));
  addSubmenu(m, QStringLiteral("MeasurementsPreconfiguredPrintTargets"), Localize::klPreconfiguredPrintableCharts());
}

void MenuBar1::HelpMenu() {
  addTitle(QStringLiteral("HelpMenu"), Localize::klHelp());
  const QString m = QStringLiteral("HelpMenu");
  addItem(m, QStringLiteral("HelpDocumentation"), Localize::klDocumentation(), QStringLiteral("Cmd+?"));
  addItem(m, QStringLiteral("HelpReleaseNotes"), Localize::klReleaseNotes());
  addItem(m, QStringLiteral("UntitledSeparator4"), QStringLiteral("-"));
  addItem(m, QStringLiteral("HelpKorvelOnline"), QStringLiteral("www.korvel.example"));
  addItem(m, QStringLiteral("HelpVerdantoHomePage"), Localize::klVerdantoHomePage());
  addItem(m, QStringLiteral("UntitledSeparator5"), QStringLiteral("-"));
  addItem(m, QStringLiteral("HelpCheckForUpdates"), Localize::klCheckForUpdates());
  // Just the initial state: nothing in this class loads or saves the check mark, so a handler or
  // an enabling pass has to set it.
  QAction* launch = addItem(m, QStringLiteral("HelpAutoUpdateCheckatLaunch"), Localize::klAutoUpdateCheckatLaunch());
  launch->setCheckable(true);
  launch->setChecked(false);
}

QAction* MenuBar1::item(const QString& name) const { return items_.value(name); }
QMenu* MenuBar1::menu(const QString& name) const { return menus_.value(name); }

// Menus already in the bar are skipped, so a repeated call adds nothing. The window's bar does not
// take ownership, and the same menus can sit in several bars.
void MenuBar1::attach(QMenuBar* bar) {
  if (!bar)
    return;
  for (QMenu* m : titles_)
    if (!bar->actions().contains(m->menuAction()))
      bar->addMenu(m);
}

// The parent menu does not take ownership, so the action must live as long as the tables point to
// it. It is not connected to trigger and acts through its own signal. A named plain item falls
// under automatic enabling and needs a handler or an enabling pass to stay enabled; an unnamed one
// is left alone.
void MenuBar1::appendItem(const QString& menuName, QAction* action) {
  QMenu* parent = menus_.value(menuName);
  if (!parent || !action)
    return;
  if (action->text() == QLatin1String("-") || action->isSeparator())
    makeSeparator(action);
  parent->addAction(action);
  // The first item of a name keeps it, so an appended one does not hide a built-in item.
  if (!action->objectName().isEmpty() && !items_.contains(action->objectName()))
    items_.insert(action->objectName(), action);
  if (action->menu()) {
    menus_.insert(action->objectName(), action->menu());
    connect(action->menu(), &QMenu::aboutToShow, this, &MenuBar1::enableMenuItems);
  }
}

void MenuBar1::setHandler(const QString& name, Handler handler, QObject* owner) {
  // The owned flag is stored beside the pointer because a QPointer to a destroyed owner is null,
  // just like one that never had an owner; alive() tells the two apart by it.
  handlers_[name].append({QPointer<QObject>(owner), owner != nullptr, owner && owner->isWidgetType(), std::move(handler)});
}

bool MenuBar1::hasHandler(const QString& name) const {
  for (const auto& h : handlers_.value(name))
    if (h.alive())
      return true;
  return false;
}

// When the program has no active window at all, as when another program is in front, the owner's
// window counts as active.
bool MenuBar1::ownerActive(QObject* owner) const {
  if (!owner)
    return false;
  QWidget* w = owner->isWidgetType() ? static_cast<QWidget*>(owner)->window() : nullptr;
  return w && (w == QApplication::activeWindow() || QApplication::activeWindow() == nullptr);
}

// A handler that returns false declines the command, which passes to the next older one. With two
// live handlers owned by the active window, the later is asked first and the earlier only if it
// declines.
bool MenuBar1::trigger(const QString& name) {
  // A copy, so a handler may register others while the loops run; those take part from the next
  // call.
  auto list = handlers_.value(name);
  // Window handlers first, latest first; then the application's.
  for (int i = list.size() - 1; i >= 0; --i)
    if (list[i].windowScoped && list[i].alive() && ownerActive(list[i].owner) && list[i].handler &&
        list[i].handler())
      return true;
  for (int i = list.size() - 1; i >= 0; --i)
    if (!list[i].windowScoped && list[i].alive() && list[i].handler && list[i].handler())
      return true;
  return standardEdit(name);
}

bool MenuBar1::standardEdit(const QString& name) {
  if (!standardEditItems.contains(name))
    return false;
  QWidget* focus = QApplication::focusWidget();
  if (!focus)
    return false;
  // Delete goes to the widget as a key press and release instead of a slot call, and counts as
  // handled whatever the widget does with it.
  if (name == QLatin1String("EditClear")) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(focus, &press);
    QApplication::sendEvent(focus, &release);
    return true;
  }
  const char* slot = name == QLatin1String("EditCut")    ? "cut"
                     : name == QLatin1String("EditCopy") ? "copy"
                     : name == QLatin1String("EditPaste") ? "paste"
                                                          : "selectAll";
  // False when the focused widget has no such slot, so trigger reports the command as unhandled.
  return QMetaObject::invokeMethod(focus, slot);
}

void MenuBar1::addEnabler(Enabler pass, QObject* owner) {
  enablers_.append({QPointer<QObject>(owner), owner != nullptr, std::move(pass)});
}

void MenuBar1::enableMenuItems() {
  QWidget* focus = QApplication::focusWidget();
  for (auto it = items_.constBegin(); it != items_.constEnd(); ++it) {
    QAction* a = it.value();
    if (a->isSeparator() || a->menu())
      continue;
    // This counts any live handler, whichever window is active; finer rules belong in an enabling
    // pass, which runs below and can override the state set here.
    bool on = hasHandler(it.key());
    // One probe serves all the standard edit items: a copy() slot marks the focused widget as one
    // that takes them.
    if (standardEditItems.contains(it.key()))
      on = on || (focus && focus->metaObject()->indexOfSlot("copy()") >= 0);
    a->setEnabled(on);
  }
  // Passes may be dropped with their owners; copy first.
  const auto passes = enablers_;
  for (const auto& e : passes)
    if (e.alive() && e.pass)
      e.pass();
}
