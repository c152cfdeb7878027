#pragma once
// The root of every CxF3 document: one engine CxF3 stream and the moves of
// bytes and text between files and that stream. The engine makes and parses
// the CxF3 text; nothing here knows its XML.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class LogStream;

class CxfIO {
 public:
  // Opens the engine stream; when the engine refuses, the object exists with
  // every stream operation failing.
  explicit CxfIO(LogStream* log);
  virtual ~CxfIO();
  CxfIO(const CxfIO&) = delete;
  CxfIO& operator=(const CxfIO&) = delete;

  virtual bool readFile(const QString& path, QByteArray& bytes);
  // Parses `path` when set, else the held CxF3 text; false when neither.
  virtual bool parse();
  virtual bool parseFile(const QString& path);
  virtual bool parseText(const QString& text);
  // Parses the file's `bytes` (read from path()) into the stream now, without
  // a report on failure, so that the next parse() takes the stream as it
  // stands instead of reading the file again. Touches only this object and
  // the engine, so another thread may run it.
  bool parseAhead(const QByteArray& bytes);
  // Keeps the file's `bytes` (read from path()) for the next parse(), which
  // then parses them, with its reports, instead of reading the file again.
  void holdFileBytes(const QByteArray& bytes) {
    heldBytes_ = bytes;
    heldPath_ = path_;
  }
  virtual bool writeFile(const QString& path);
  virtual bool write();

  // The stream as CxF3 text; empty on an engine failure, which is logged.
  QString toText();
  // The colours of one colour group in `colorSpace` (an engine colour-space
  // code), one per object that holds a value in it, whatever other values
  // the object lists first; false when none does. The colours belong to the
  // caller. With `quiet`, a group the engine cannot read answers true
  // without a report.
  bool getColorObjects(const QString& objectType, int colorSpace, const int64_t*& colors, int32_t& count,
                       bool quiet);
  bool getObjectTypes(QStringList& names);
  // The colour groups holding values in any of `colorSpaces`.
  bool getObjectTypesForColorSpaces(const QList<int>& colorSpaces, QStringList& names);
  // Fills (or makes, when 0) the display-profile parameters kept with the
  // document, with the document's custom attributes.
  bool readDisplayProfileParams(int64_t& params);
  // Adds the document's custom attributes to the caller's engine map.
  bool getCustomAttributes(int64_t map);
  bool addColors(const QString& objectType, const int64_t* colors, int32_t count, int64_t params);
  bool addProfileParams(int64_t params);
  bool addCustomAttributes(int64_t map);
  // Device channels of an engine device colour space; -1 for any other code.
  static int channelCount(int colorSpace);

  // Tells the user, once, that the document at `path` (none: a document
  // without a file) is damaged and was not read, and why; the text as shown.
  static QString showDamage(const QString& path, const QString& what);
  // How many such boxes the process has shown: a caller that sees the count
  // grow while a file was read knows the user was told why it was refused.
  static int damageBoxesShown();

  // The file as UTF-8 text up to its first NUL byte.
  static bool readTextFile(const QString& path, QString& text);
  // The creator, application and version stamped in a CxF3 text; the outputs
  // stay unchanged when the engine cannot read them.
  static bool getFileVersionFromText(const QString& cxfText, QString& creator, QString& application,
                                     QString& version);
  static bool getFileVersionFromUtf8(const char* utf8, QString& creator, QString& application, QString& version);
  static bool getFileVersion(const QString& path, QString& creator, QString& application, QString& version);

  int64_t stream() const { return stream_; }
  LogStream* log() const { return log_; }
  QString path() const { return path_; }
  void setPath(const QString& path) { path_ = path; }
  // What made the last parse or read refuse the document as damaged (the
  // values the engine left out, a place list or count that does not match);
  // empty when it was not refused so.
  QString damage() const { return damage_; }
  // True once the user was told that this document is damaged: its caller
  // then says nothing more of it.
  bool damageShown() const { return damageShown_; }
  // Why the last save refused to write the document, in the user's words
  // for the save's box; empty when no save was refused so.
  QString saveRefusal() const { return saveRefusal_; }
  // True when the last parse read the document's text but the engine did
  // not read it as a CxF3 document.
  bool refusedByEngine() const { return refusedByEngine_; }
  // Why the engine did not read the last text (the element, value or XML
  // error it names); empty when it read it.
  QString engineRefusal() const { return engineRefusal_; }
  // A text the engine did not read, as the damage it is, with the reason.
  QString unreadTextDamage() const;
  // The document's CxF3 text: what was last parsed or set.
  QString cxfText() const;
  void setCxfText(const QString& text) {
    cxfText_ = text;
    cxfBytes_ = QByteArray();
  }

 protected:
  void reportError(const QString& location, const QString& text) const;
  // Refuses the document as damaged: `what` names the damage; it is logged
  // and shown to the user once per document.
  void reportDamage(const QString& location, const QString& what);
  // A text the engine did not read is damage too, with the engine's reason,
  // unless the document was refused already for a named damage.
  void reportUnreadText(const QString& location);
  // Refuses the document as damaged, logged, for a caller that tells the
  // user itself: damage() names it, and no box is shown here.
  void noteDamage(const QString& location, const QString& what);
  // Refuses a save: `why` is logged and kept for the save's box.
  void refuseSave(const QString& location, const QString& why) {
    saveRefusal_ = why;
    reportError(location, why);
  }

  int64_t stream_ = 0;
  LogStream* log_ = nullptr;
  QString path_;

 private:
  bool parseBytes(const QByteArray& bytes, const QString& path, bool report);
  // The values the engine left out of the document just parsed, one per
  // line; empty when it took every value.
  QString refusedValues() const;
  // The engine's reason for refusing the text of the last read.
  QString engineReadFailure() const;
  // A document is read whole or not at all: one that lost a value on the
  // way is refused, with the reason shown when `report` says so.
  bool acceptParsed(const QString& path, bool report);

  // The text of a parsed file is kept as its bytes and decoded only when
  // asked for: most documents never need it, and decoding megabytes of
  // measurements took a tenth of the parse.
  mutable QString cxfText_;
  mutable QByteArray cxfBytes_;
  bool parsedAhead_ = false;
  QByteArray heldBytes_;
  QString heldPath_;  // the path heldBytes_ were read from
  QString damage_;
  bool damageShown_ = false;
  QString saveRefusal_;
  bool refusedByEngine_ = false;
  QString engineRefusal_;
};
