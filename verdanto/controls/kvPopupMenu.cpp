/*
 * Paints a drop-down control from shared pictures and runs its native menu. A press marks the
 * control open, redraws it and starts the timer; the timer calls pop(), which builds a QMenu from
 * the rows, waits in showMenu and hands the choice to setListIndex, which emits Change. The rows
 * and one selected index feed both the painting and the menu, and index -1 means no selection.
 * Pictures, font and colours are static: the first construction loads them, and a later change
 * affects every control of the class.
 */
#include "kvPopupMenu.h"

#include "Extensions.h"
#include "GraphicsLibrary.h"
#include "Preferences.h"

#include <QMenu>
#include <QPointer>
#include <QPainter>

bool kvPopupMenu::HasSetup = false;
QImage kvPopupMenu::PopupLeft;
QImage kvPopupMenu::PopupLeftSel;
QImage kvPopupMenu::PopupFill;
QImage kvPopupMenu::PopupFillSel;
QImage kvPopupMenu::PopupHandle;
QImage kvPopupMenu::PopupHandleSel;
QString kvPopupMenu::Font;
qint64 kvPopupMenu::FontSize = 0;
QColor kvPopupMenu::TextColor = QColor(0, 0, 0);
QColor kvPopupMenu::TextColorDisabled = QColor(0, 0, 0);
std::function<QAction*(QMenu&, const QPoint&)> kvPopupMenu::showMenu = [](QMenu& menu, const QPoint& at) {
  return menu.exec(at);
};

// The timer gets no QObject parent, so the menu control owns it and deletes it in its destructor.
// A second start within the 5 ms restarts the wait instead of opening two menus.
PopupTimer::PopupTimer(kvPopupMenu* menu) : myMenu(menu) {
  setSingleShot(true);
  setInterval(5);
  connect(this, &QTimer::timeout, this, &PopupTimer::Action);
}

PopupTimer::~PopupTimer() { myMenu = nullptr; }

void PopupTimer::fire() { start(); }

void PopupTimer::Action() {
  // pop() can end with the control destroyed, and this timer with it, so no member may be touched
  // after the call.
  if (myMenu)
    myMenu->pop();
}

kvPopupMenu::kvPopupMenu(QWidget* parent) : kvCanvas(parent) {
  if (!HasSetup)
    Setup();
  myTimer_ = new PopupTimer(this);
}

kvPopupMenu::~kvPopupMenu() {
  myTimer_->stop();
  delete myTimer_;
}

void kvPopupMenu::Setup() {
  const QString group = QStringLiteral("popup");
  PopupFill = GraphicsLibrary::NamedImage(QStringLiteral("PopupFill"), group);
  PopupFillSel = GraphicsLibrary::NamedImage(QStringLiteral("PopupFillSel"), group);
  PopupLeft = GraphicsLibrary::NamedImage(QStringLiteral("PopupLeft"), group);
  PopupLeftSel = GraphicsLibrary::NamedImage(QStringLiteral("PopupLeftSel"), group);
  PopupHandle = GraphicsLibrary::NamedImage(QStringLiteral("PopupHandle"), group);
  PopupHandleSel = GraphicsLibrary::NamedImage(QStringLiteral("PopupHandleSel"), group);
  Font = Preferences::gui().StringValue(QStringLiteral("UITextFont"));
  FontSize = Preferences::gui().IntegerValue(QStringLiteral("UITextSize"));
  TextColor = Preferences::gui().ColorValue(QStringLiteral("popupMenuTextcolor"));
  TextColorDisabled = Preferences::gui().ColorValue(QStringLiteral("popupMenuTextColorDisabled"));
  // Set last, so that a lookup that throws leaves it false and the next constructor tries again.
  HasSetup = true;
}

void kvPopupMenu::addRow(const QString& text) { rows_.append({text, kvTag::text(QString())}); }

void kvPopupMenu::addSeparator() { rows_.append({QStringLiteral("-"), kvTag()}); }

void kvPopupMenu::DeleteAllRows() {
  // The rows go first, so handlers of the Change raised by setListIndex already see an empty list.
  rows_.clear();
  setListIndex(-1);
}

void kvPopupMenu::InsertRow(qint64 index, const QString& text) {
  if (index < 0)
    return;
  if (index >= rows_.size()) {
    addRow(text);
    return;
  }
  rows_.insert(int(index), {text, kvTag::text(QString())});
  // The index moves along with its row: with row 2 selected, an insertion at 0 makes it 3. No
  // Change is raised, since the same row stays selected.
  if (index < selIndex_)
    ++selIndex_;
  redraw();
}

void kvPopupMenu::removeRow(qint64 index) {
  if (index < 0 || index >= rows_.size())
    return;
  rows_.remove(int(index));
  // With row 3 of four selected, removing row 1 makes the index 2. If the last row is selected and
  // removed, the clamp below picks the new last row, or -1 when none is left; Change is not raised
  // here.
  if (index < selIndex_)
    --selIndex_;
  if (selIndex_ > rows_.size() - 1)
    selIndex_ = rows_.size() - 1;
  redraw();
}

QString kvPopupMenu::List(qint64 index) const {
  if (index < 0 || index >= rows_.size())
    return QString();
  return rows_[int(index)].text;
}

void kvPopupMenu::setListIndex(qint64 value) {
  if (value < -1)
    value = -1;
  // With three rows a request for 7 becomes 2. With no rows the upper bound is -1, so even 0 ends
  // as no selection.
  if (value > rows_.size() - 1)
    value = rows_.size() - 1;
  selIndex_ = value;
  redraw();
  emit Change();
}

kvTag kvPopupMenu::RowTag(qint64 index) const {
  if (index < 0 || index >= rows_.size())
    return kvTag();
  return rows_[int(index)].tag;
}

void kvPopupMenu::setRowTag(qint64 index, const kvTag& tag) {
  if (index < 0 || index >= rows_.size())
    return;
  rows_[int(index)].tag = tag;
}

QString kvPopupMenu::Text() const { return List(selIndex_); }

bool kvPopupMenu::MouseDown(int x, int y) {
  if (!(x >= 0 && x <= width() && y >= 0 && y <= height() && isEnabled()))
    return false;
  // The flag must precede the redraw, because doDraw picks the "Sel" pictures by it. It stays set
  // until pop() has its answer from the menu.
  isOpen_ = true;
  redraw();
  myTimer_->fire();
  return true;
}

void kvPopupMenu::Paint(QPainter& g) { doDraw(g); }

void kvPopupMenu::doDraw(QPainter& g) {
  if (!visibleFlag())
    return;
  if (repress && repress())
    return;
  const int gw = g.device() ? g.device()->width() : width();
  const int gh = g.device() ? g.device()->height() : height();
  if (gw < 1 || gh < 1)
    return;
  // The composing picture follows the control's size.
  if (p_.isNull() || p_.width() != gw || p_.height() != gh) {
    p_ = QImage(gw, gh, QImage::Format_ARGB32_Premultiplied);
    kvSkinResolution(p_);
  }
  QPainter p(&p_);
  p.fillRect(0, 0, gw, gh, backgroundColor_);
  const QImage& left = isOpen_ ? PopupLeftSel : PopupLeft;
  const QImage& fill = isOpen_ ? PopupFillSel : PopupFill;
  const QImage& handle = isOpen_ ? PopupHandleSel : PopupHandle;
  // A missing skin piece leaves its place empty; the rest still shows.
  const int leftWidth = left.isNull() ? 0 : left.width();
  const int handleWidth = handle.isNull() ? 0 : handle.width();
  if (!left.isNull())
    p.drawImage(0, 0, left);
  if (!fill.isNull()) {
    // The fill is stretched in width only: a 120 pixel control with an 8 pixel cap and a 20 pixel
    // handle leaves 92 pixels, starting at 8.
    const int fillWidth = p_.width() - (leftWidth + handleWidth);
    if (fillWidth > 0)
      p.drawImage(QRect(leftWidth, 0, fillWidth, fill.height()), fill, fill.rect());
  }
  if (!handle.isNull())
    p.drawImage(p_.width() - handleWidth, 0, handle);

  if (selIndex_ != -1 && selIndex_ <= rows_.size() - 1 && !rows_[int(selIndex_)].text.trimmed().isEmpty()) {
    QFont font = p.font();
    if (!Font.isEmpty())
      font.setFamily(Font);
    if (FontSize > 0)
      font.setPointSize(int(FontSize));
    p.setFont(font);
    p.setPen(isEnabled() ? TextColor : TextColorDisabled);
    const QFontMetricsF fm(font, &p_);
    // The height of the normal fill serves in both states, so the text does not shift when the
    // control opens. With an ascent of 10 and a fill of 22 the baseline lies at 3.5 + 11 = 14.5.
    const double fillHeight = PopupFill.isNull() ? gh : PopupFill.height();
    const double y = fm.ascent() * 0.35 + fillHeight / 2;
    // The text starts at 10, so this limit ends it at least 4 pixels before the handle: at width
    // 120 with a 20 pixel handle the limit is 86, the text ends by 96 and the handle starts at
    // 100.
    const double limit = p_.width() - (handleWidth + 14);
    const QString text = rows_[int(selIndex_)].text;
    p.drawText(QPointF(10, y), fm.elidedText(text, Qt::ElideRight, qMax(0.0, limit)));
  }
  p.end();
  g.drawImage(0, 0, p_);
}

QString kvPopupMenu::PadMenuText(const QString& text) const {
  QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
  kvSkinResolution(scratch);
  QFont font(QStringLiteral("System"));
  font.setPointSize(16);
  const QFontMetrics fm(font, &scratch);
  const int target = width() - 22;
  QString padded = text;
  // Each space must widen the text; a font that measures spaces as nothing
  // would otherwise keep this loop going for ever.
  int measured = fm.horizontalAdvance(padded);
  // For a target of 98, a text of 40 and spaces of 4, fifteen spaces are added and the result
  // measures 100. The length cap bounds the loop for very wide controls.
  while (target > measured && padded.size() < 4096) {
    padded += QLatin1Char(' ');
    const int next = fm.horizontalAdvance(padded);
    if (next <= measured)
      break;
    measured = next;
  }
  return padded;
}

void kvPopupMenu::pop() {
  // The menu's loop runs the program's events, and the page that holds this
  // control may be destroyed there. The menu is this control's child, so it
  // goes (and its loop ends) with the control; afterwards nothing of either
  // may be touched.
  const QPointer<kvPopupMenu> alive(this);
  // Deletes the menu on every way out of pop(). The QPointer turns null if the menu has already
  // gone with the control, so it is not deleted twice.
  struct Held {
    QPointer<QMenu> menu;
    ~Held() { delete menu.data(); }
  } held{new QMenu(this)};
  QMenu& menu = *held.menu;
  QVector<kvTag> carried;
  for (int i = 0; i < rows_.size(); ++i) {
    const kvPopupRow& row = rows_[i];
    if (row.text == QLatin1String("-")) {
      menu.addSeparator();
      continue;
    }
    QAction* entry = menu.addAction(row.text);
    entry->setCheckable(i == selIndex_);
    entry->setChecked(i == selIndex_);
    entry->setData(i);
    // Separators add nothing here, so positions count real entries only: for rows A, "-", B the
    // entry B carries index 2 but its tag is at position 1.
    carried.append(row.tag);
  }
  int x = 0, y = 0;
  Extensions::ControlAbsolutePosition(this, x, y);
  if (!menu.actions().isEmpty())
    menu.actions().first()->setText(PadMenuText(menu.actions().first()->text()));
  // Entries come with their own row index: several rows may hold one tag
  // object, and the chosen row is the one the user picked.
  QAction* chosen = showMenu(menu, QPoint(x, y));
  if (!alive)
    return;
  isOpen_ = false;
  // The control survived but its menu did not, so neither the menu reference nor the chosen action
  // may be read.
  if (!held.menu) {
    redraw();
    return;
  }
  if (chosen && chosen->data().isValid()) {
    const int index = chosen->data().toInt();
    kvTag tag;
    // Counts k over the non-separator actions, in step with how the tags were collected above.
    for (int i = 0, k = 0; i < menu.actions().size(); ++i)
      if (!menu.actions()[i]->isSeparator()) {
        if (menu.actions()[i] == chosen)
          tag = carried[k];
        ++k;
      }
    // The index is trusted only if it is still in range and its row still holds the tag from when
    // the menu was built.
    if (index >= 0 && index < rows_.size() && rows_[index].tag.sameObject(tag)) {
      setListIndex(index);
    } else {
      // The rows changed while the menu was open: find the row by its tag.
      for (int i = 0; i < rows_.size(); ++i)
        if (tag && rows_[i].tag.sameObject(tag)) {
          setListIndex(i);
          break;
        }
    }
    // A Change handler may have destroyed the page as well.
    if (!alive)
      return;
  }
  redraw();
}
