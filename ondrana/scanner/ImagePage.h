#pragma once
// Plain data classes of scanner profiling: one page of images and the model
// of profile image generation.

#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>

class ImagePage : public QObject {
  Q_OBJECT
 public:
  explicit ImagePage(const QString& name);
  // Takes the name, the first text, the factor and the value; the rest
  // starts as after construction.
  ImagePage(const ImagePage& other);
  ImagePage& operator=(const ImagePage&) = delete;

  QString name() const { return name_; }
  QString firstText() const { return firstText_; }
  void setFirstText(const QString& text) { firstText_ = text; }
  QString secondText() const { return secondText_; }
  void setSecondText(const QString& text) { secondText_ = text; }
  double factor() const { return factor_; }
  void setFactor(double factor) { factor_ = factor; }
  const QSize& value() const { return value_; }
  void setValue(const QSize& value) { value_ = value; }
  bool flag() const { return flag_; }
  void setFlag(bool flag) { flag_ = flag; }
  int64_t number() const { return number_; }
  void setNumber(int64_t number) { number_ = number; }
  QList<QRect> entries() const { return entries_; }
  void setEntries(const QList<QRect>& entries);
  void clearEntries() { entries_.clear(); }

 private:
  QString name_;
  QString firstText_;
  QString secondText_;
  double factor_ = 1.0;
  QSize value_{0, 0};
  bool flag_ = false;
  int64_t number_ = 0;
  QList<QRect> entries_;
};

class ProfileImageGenerationModel : public QObject {
  Q_OBJECT
 public:
  explicit ProfileImageGenerationModel(QObject* parent = nullptr) : QObject(parent) {}
};
