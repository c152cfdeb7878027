#pragma once
// A value of any type held by reference: the tag of a pop-up row or a label.
// Two tags are the same when they hold the very same object.

#include <QMetaType>
#include <QString>

#include <memory>
#include <typeindex>
#include <typeinfo>

class kvTag {
 public:
  kvTag() = default;
  template <typename T>
  static kvTag of(std::shared_ptr<T> object) {
    kvTag tag;
    tag.object_ = std::move(object);
    tag.type_ = std::type_index(typeid(T));
    return tag;
  }
  // A new object holding the text.
  static kvTag text(const QString& value) { return of(std::make_shared<QString>(value)); }

  explicit operator bool() const { return bool(object_); }
  bool isNone() const { return !object_; }
  // The object when it is of type T, else none.
  template <typename T>
  std::shared_ptr<T> as() const {
    if (!object_ || type_ != std::type_index(typeid(T)))
      return nullptr;
    return std::static_pointer_cast<T>(object_);
  }
  template <typename T>
  bool holds() const {
    return object_ && type_ == std::type_index(typeid(T));
  }
  const void* identity() const { return object_.get(); }
  bool sameObject(const kvTag& other) const { return object_.get() == other.object_.get(); }

 private:
  std::shared_ptr<void> object_;
  std::type_index type_ = std::type_index(typeid(void));
};

Q_DECLARE_METATYPE(kvTag)
