#pragma once
// The receipt that a send hands back: ticket, source and context texts.
// The program drops every receipt at once; responses are told apart by device,
// command name and the command's "note".

#include "KvStringRef.h"

class KvReceiptRef : public KvTypeRef {
 public:
  using KvTypeRef::KvTypeRef;
  // KvReceiptCreate with no text, owned.
  KvReceiptRef();
  // KvReceiptCreate with the text, owned.
  explicit KvReceiptRef(const std::shared_ptr<KvStringRef>& text);

  std::shared_ptr<KvStringRef> context() const;
  std::shared_ptr<KvStringRef> source() const;
  std::shared_ptr<KvStringRef> ticket() const;
  void setContext(const std::shared_ptr<KvStringRef>& text);
  // -1 for no receipt (the framework is not asked); otherwise
  // KvCompareObjects, asked also for this very receipt. 0 means equal.
  int64_t compare(const std::shared_ptr<KvReceiptRef>& other) const;
  using KvTypeRef::compare;
};
