#pragma once
// The information panel of the asset side pane: the picture of the kind,
// the name, the created and modified times of the workspace file last
// clicked in the asset tree, and for an ICC profile its version and colour
// space. It only reads.

#include <QFrame>

class AssetsModel;
class QLabel;
class QModelIndex;

class InfoView : public QFrame {
  Q_OBJECT
  Q_PROPERTY(AssetsModel* assetsModel MEMBER assetsModel)
 public:
  explicit InfoView(QWidget* parent = nullptr);
  ~InfoView() override;

  // The program's catalogue; not owned, null until the frame sets it.
  AssetsModel* assetsModel = nullptr;

  QLabel* label(const char* objectName) const;

 public slots:
  void onFileSelected(const QModelIndex& index);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The folder, ending in a separator, of a file by its ending and the
  // current workflow kind; its picture through picture. Empty when the
  // ending is none of the panel's.
  QString folderOf(const QString& name, QString& picture) const;

  QWidget* widget_ = nullptr;
  QLabel* image_ = nullptr;
  QLabel* fileName_ = nullptr;
  QLabel* created_ = nullptr;
  QLabel* modified_ = nullptr;
  QLabel* versionTitle_ = nullptr;
  QLabel* version_ = nullptr;
  QLabel* colorSpaceTitle_ = nullptr;
  QLabel* colorSpace_ = nullptr;
  QLabel* extra_ = nullptr;
};
