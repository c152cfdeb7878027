#pragma once
// A patch collection shown as colour samples in columns of 3000 units.
// The patches come from a patch-list source the owning page sets before each
// drawing: the patch list of one collection of its patch set.

#include <QGraphicsScene>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace KvCT {
class Patch;
}

class PatchSetScene : public QGraphicsScene {
  Q_OBJECT
 public:
  // The patch list of a collection ("Image", ...) of the shown patch set.
  using PatchListSource = std::function<QList<KvCT::Patch>(const QString& collection)>;

  static constexpr int kSampleSize = 3000;

  explicit PatchSetScene(QObject* parent = nullptr);

  void setPatchListSource(PatchListSource source) { source_ = std::move(source); }
  // The page that owns the scene; not used for drawing.
  void setPage(QWidget* page) { page_ = page; }
  QWidget* page() const { return page_; }

  // Clears the scene and places one sample per patch, perColumn to a column
  // from the top, columns from the left. Stops at the first patch without a
  // target colour; the samples placed before it stay.
  void drawPatchesByColumn(const QString& collection, int perColumn);

 private:
  PatchListSource source_;
  QPointer<QWidget> page_;
};
