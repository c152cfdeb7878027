/*
 * Wraps the framework's array: an operation looks up its exported function and calls it with this
 * wrapper's handle. Numbers and texts are first made into framework strings and then take the same
 * path as objects. Reading goes the other way, through valueAtIndex and the string form of what it
 * finds.
 */
#include "KvArrayRef.h"
#include "ExportedFunctions.h"

#include "KvFramework.h"
#include "KvStringRef.h"

KvArrayRef::KvArrayRef() { adopt(kvfw::function(VDT_FN(KvArrayCreate))(), true); }

// The delegated constructor makes the array before the loop starts. Once it has finished, the
// destructor runs even if an append throws.
KvArrayRef::KvArrayRef(const std::vector<double>& numbers) : KvArrayRef() {
  for (double n : numbers)
    appendValue(n);
}

KvArrayRef::KvArrayRef(const QStringList& texts) : KvArrayRef() {
  for (const QString& t : texts)
    appendValue(t);
}

std::shared_ptr<KvArrayRef> KvArrayRef::fromObjects(const std::vector<std::shared_ptr<KvTypeRef>>& objects) {
  auto array = std::make_shared<KvArrayRef>();
  for (const auto& o : objects)
    array->appendValue(o);
  return array;
}

// The temporary string wrapper lives until the whole call has ended, so its handle is still held
// while the framework appends it.
void KvArrayRef::appendValue(double value) { appendValue(std::shared_ptr<KvTypeRef>(KvStringRef::fromNumber(value))); }
void KvArrayRef::appendValue(const QString& value) { appendValue(std::shared_ptr<KvTypeRef>(KvStringRef::fromText(value))); }

void KvArrayRef::appendValue(const std::shared_ptr<KvTypeRef>& value) {
  auto fn = kvfw::function(VDT_FN(KvArrayAppendValue));
  // An absent value fails in handleOf before the framework is called, so the array stays as it
  // was.
  fn(handle(), kvfw::handleOf(value, "value"));
}

// Searches for the number's string form, since that is how appendValue stores numbers.
bool KvArrayRef::containsValue(double value) const {
  return containsValue(std::shared_ptr<KvTypeRef>(KvStringRef::fromNumber(value)));
}
bool KvArrayRef::containsValue(const QString& value) const {
  return containsValue(std::shared_ptr<KvTypeRef>(KvStringRef::fromText(value)));
}

bool KvArrayRef::containsValue(const std::shared_ptr<KvTypeRef>& value) const {
  auto fn = kvfw::function(VDT_FN(KvArrayContainsValue));
  return fn(handle(), kvfw::handleOf(value, "value"));
}

int64_t KvArrayRef::count() const { return kvfw::function(VDT_FN(KvArrayGetCount))(handle()); }

int64_t KvArrayRef::indexOfValue(const std::shared_ptr<KvTypeRef>& value) const {
  auto fn = kvfw::function(VDT_FN(KvArrayGetIndexOfValue));
  return fn(handle(), kvfw::handleOf(value, "value"));
}

void KvArrayRef::insertValueAtIndex(const std::shared_ptr<KvTypeRef>& value, int64_t index) {
  auto fn = kvfw::function(VDT_FN(KvArrayInsertValueAtIndex));
  fn(handle(), index, kvfw::handleOf(value, "value"));
}

void KvArrayRef::setValueAtIndex(const std::shared_ptr<KvTypeRef>& value, int64_t index) {
  auto fn = kvfw::function(VDT_FN(KvArraySetValueAtIndex));
  fn(handle(), index, kvfw::handleOf(value, "value"));
}

void KvArrayRef::removeValueAtIndex(int64_t index) {
  kvfw::function(VDT_FN(KvArrayRemoveValueAtIndex))(handle(), index);
}

void KvArrayRef::removeAllValues() { kvfw::function(VDT_FN(KvArrayRemoveAllValues))(handle()); }

std::shared_ptr<KvTypeRef> KvArrayRef::valueAtIndex(int64_t index) const {
  auto fn = kvfw::function(VDT_FN(KvArrayGetValueAtIndex));
  return kvWrapOrNull<KvTypeRef>(fn(handle(), index), false);
}

QString KvArrayRef::stringValueAtIndex(int64_t index) const {
  const auto value = valueAtIndex(index);
  return value ? value->toKvString()->toText() : QString();
}

// A result of 0 can mean a stored zero or no value; use valueAtIndex where the difference matters.
double KvArrayRef::doubleValueAtIndex(int64_t index) const {
  const auto value = valueAtIndex(index);
  return value ? value->toKvString()->toDouble() : 0.0;
}

std::vector<double> KvArrayRef::toDoubles() const {
  std::vector<double> out;
  // The count is read once, so the array must not change length during the loop. Missing values
  // become 0.0 and keep their place: the result has n elements.
  const int64_t n = count();
  for (int64_t i = 0; i < n; ++i)
    out.push_back(doubleValueAtIndex(i));
  return out;
}

std::vector<std::shared_ptr<KvTypeRef>> KvArrayRef::toObjects() const {
  std::vector<std::shared_ptr<KvTypeRef>> out;
  const int64_t n = count();
  // Empty elements keep their index here, but fromObjects fails on them, so such a list cannot be
  // turned straight back into an array.
  for (int64_t i = 0; i < n; ++i)
    out.push_back(valueAtIndex(i));
  return out;
}
