#pragma once
// How every wrapper reaches the instrument framework: each call looks its
// function up by name at that moment (nothing is cached), so a missing library
// or function raises vdt::binder::FunctionNotFoundException at that call,
// before anything is sent.

#include "Binder.h"
#include "Errors.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace kvfw {

// The exported function of the framework, looked up now, with the signature
// its header declares (VDT_FN).
template <typename Signature>
Signature* function(vdt::binder::Exported<Signature> fn) {
  return vdt::binder::korvelDevice().function(fn);
}

// The handle of an argument object; an absent one raises the missing-object
// failure, naming the argument.
template <typename T>
int64_t handleOf(const std::shared_ptr<T>& object, const char* what) {
  if (!object)
    throw vdt::shell::MissingObjectException(std::string("Missing object: ") + what);
  return object->handle();
}

// Calls a setter of the form f(receiver, object handle).
template <typename T, typename Receiver, typename Object>
void setObject(vdt::binder::Exported<void(Receiver, Object)> fn, int64_t receiver, const std::shared_ptr<T>& value,
               const char* what) {
  function(fn)(receiver, handleOf(value, what));
}

// Leading and trailing white space removed.
inline QString trimmed(const QString& text) { return text.trimmed(); }

// The program's text equality: letter case ignored.
inline bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace kvfw
