#pragma once
// Controls placed at fixed design frames that keep their distance to the
// chosen edges of their owner when it is resized, and controls that lie on
// one page of a tab panel shown only while that page is selected. The frames
// are in the owner's coordinates; every control is a direct child of it.

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QTabWidget>
#include <QVector>
#include <QWidget>

class AnchoredLayout {
 public:
  enum Edges { Left = 1, Top = 2, Right = 4, Bottom = 8, AllEdges = 15 };

  explicit AnchoredLayout(QSize designSize) : design_(designSize) {}

  // page -1: on no tab page.
  void add(QWidget* control, const QRect& frame, int edges, int page = -1) {
    items_.push_back({control, frame, edges, page});
    control->setGeometry(frame);
  }

  // Places every control for the owner's present size.
  void apply(QSize now) const {
    const int dx = now.width() - design_.width();
    const int dy = now.height() - design_.height();
    for (const Item& item : items_) {
      if (!item.control)
        continue;
      QRect r = item.frame;
      if ((item.edges & Left) && (item.edges & Right))
        r.setWidth(std::max(0, r.width() + dx));
      else if (item.edges & Right)
        r.moveLeft(r.left() + dx);
      if ((item.edges & Top) && (item.edges & Bottom))
        r.setHeight(std::max(0, r.height() + dy));
      else if (item.edges & Bottom)
        r.moveTop(r.top() + dy);
      item.control->setGeometry(r);
    }
  }

  // Shows the controls of the selected page and hides those of the others.
  void showPage(int page) const {
    for (const Item& item : items_)
      if (item.control && item.page >= 0)
        item.control->setVisible(item.page == page);
  }

 private:
  struct Item {
    QPointer<QWidget> control;
    QRect frame;
    int edges;
    int page;
  };
  QSize design_;
  QVector<Item> items_;
};

// The system font at the size the frames were laid out for: 13 points at
// the skin's 72 dots an inch, so fixed frames hold their texts.
inline void applyDesignFont(QWidget* window) {
  QFont font = window->font();
  font.setPixelSize(13);
  window->setFont(font);
}

// A tab panel whose pages are empty: the controls of each page lie over it
// as siblings, in the owner's coordinates (AnchoredLayout::showPage).
inline QTabWidget* makeTabPanel(QWidget* owner, const char* name, const QStringList& tabs) {
  auto* panel = new QTabWidget(owner);
  panel->setObjectName(QLatin1String(name));
  for (const QString& tab : tabs)
    panel->addTab(new QWidget(), tab);
  return panel;
}
