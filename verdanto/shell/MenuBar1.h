#pragma once
// The main program's one menu bar, built in code on first use: File, Edit,
// Measurements and Help. Every item is reached by its name; handlers and
// enabling passes are registered by name, the window-specific ones with the
// window (or a widget in it) as owner.

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;

class MenuBar1 : public QObject {
  Q_OBJECT
 public:
  // The single bar; the first call builds it.
  static MenuBar1& instance();
  // Tests: builds a fresh bar.
  static void rebuildForTests();

  // The item of that name (titles and submenus included), or null.
  QAction* item(const QString& name) const;
  // The menu of a title or submenu item, or null.
  QMenu* menu(const QString& name) const;
  // The four menu titles, in order.
  QList<QMenu*> menus() const { return titles_; }
  // The shortcut as the menus name it ("Cmd+Shift+X"), empty for none.
  QString shortcutText(const QString& name) const { return shortcuts_.value(name); }
  // Puts the four menus into a window's menu bar.
  void attach(QMenuBar* bar);

  // Cmd is Ctrl and Option is Alt on this desktop.
  static QKeySequence keySequence(const QString& text);

  using Handler = std::function<bool()>;
  // A handler of an item; with an owner it serves only while the owner's
  // window is the active window, and goes with the owner.
  void setHandler(const QString& name, Handler handler, QObject* owner = nullptr);
  bool hasHandler(const QString& name) const;
  // Runs the item's command: window handlers first, then the application's,
  // then the standard editing commands. True when one handled it.
  bool trigger(const QString& name);

  using Enabler = std::function<void()>;
  void addEnabler(Enabler pass, QObject* owner = nullptr);
  // Automatic enabling (items with a handler are enabled, others disabled),
  // then every enabling pass; runs whenever a menu is about to show and when
  // the focus moves.
  void enableMenuItems();

  // Appends an item or a submenu at the end of a menu (chart folders, the
  // serial instrument). A separator has the caption "-".
  void appendItem(const QString& menuName, QAction* action);

  ~MenuBar1() override;

 private:
  MenuBar1();
  QMenu* addTitle(const QString& name, const QString& caption);
  QAction* addItem(const QString& menuName, const QString& name, const QString& caption,
                   const QString& shortcut = QString(), int role = 0);
  QMenu* addSubmenu(const QString& menuName, const QString& name, const QString& caption);
  void FileMenu();
  void EditMenu();
  void InstrumentMenu();
  void HelpMenu();
  bool standardEdit(const QString& name);
  bool ownerActive(QObject* owner) const;

  // An owner that is a widget scopes the entry to its window; any owner ends
  // the entry when it is destroyed.
  struct RegisteredHandler {
    QPointer<QObject> owner;
    bool owned = false;
    bool windowScoped = false;
    Handler handler;
    bool alive() const { return !owned || owner; }
  };
  struct RegisteredEnabler {
    QPointer<QObject> owner;
    bool owned = false;
    Enabler pass;
    bool alive() const { return !owned || owner; }
  };
  QList<QMenu*> titles_;
  QHash<QString, QAction*> items_;
  QHash<QString, QMenu*> menus_;
  QHash<QString, QString> shortcuts_;
  QHash<QString, QList<RegisteredHandler>> handlers_;
  QList<RegisteredEnabler> enablers_;
};
