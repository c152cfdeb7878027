/*
 * Keeps an ordered list of entries beside a hash from key to list position. Each change must leave
 * both agreeing, since lookups go through the hash and enumeration through the list.
 */
#include "Dictionary.h"

namespace Extensions {

QStringList Dictionary::keys() const {
  QStringList out;
  out.reserve(entries_.size());
  for (const auto& e : entries_)
    out << e.first;
  return out;
}

QVariant Dictionary::value(const QString& key) const {
  const auto it = index_.constFind(key);
  return it == index_.constEnd() ? QVariant() : entries_.at(*it).second;
}

void Dictionary::setValue(const QString& key, const QVariant& value) {
  const auto it = index_.constFind(key);
  if (it != index_.constEnd()) {
    entries_[*it].second = value;
    return;
  }
  index_.insert(key, int(entries_.size()));
  entries_.append({key, value});
}

bool Dictionary::remove(const QString& key) {
  const auto it = index_.constFind(key);
  if (it == index_.constEnd())
    return false;
  const int at = *it;
  entries_.removeAt(at);
  index_.erase(it);
  // Positions behind the gap move down by one: removing the first of a, b, c turns b from 1 into 0
  // and c from 2 into 1.
  for (auto i = index_.begin(); i != index_.end(); ++i)
    if (*i > at)
      --*i;
  return true;
}

void Dictionary::clear() {
  entries_.clear();
  index_.clear();
}

} // namespace Extensions
