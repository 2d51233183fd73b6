#pragma once

class HCharStream;
class HHtmlToken;

// The walk of a character stream, for HTML tokens.
class HHtmlTokenStreamBase {
 public:
  // Tokens delivered so far.
  virtual int position() const = 0;
  // The lexers give their character position here.
  virtual int tell() const { return position(); }
  virtual bool seek(int /*position*/) { return false; }
  virtual void rewind() = 0;
  virtual int toggleDirection() = 0;
  virtual int direction() const = 0;
  virtual int length() const { return 0; }
  virtual ~HHtmlTokenStreamBase() = default;

 protected:
  HHtmlTokenStreamBase() = default;
  HHtmlTokenStreamBase(const HHtmlTokenStreamBase&) = default;
  HHtmlTokenStreamBase& operator=(const HHtmlTokenStreamBase&) = default;
};

class HHtmlTokenStream : public HHtmlTokenStreamBase {
 public:
  // Fills the token with the next one; the end token at the end.
  virtual void nextToken(HHtmlToken& token) = 0;
};

// A token stream made from the characters of another stream.
class HHtmlTokenFilter : public HHtmlTokenStream {
 public:
  HCharStream* source() const { return source_; }

 protected:
  explicit HHtmlTokenFilter(HCharStream* source) : source_(source) {}
  void setSourcePointer(HCharStream* source) { source_ = source; }

 private:
  HCharStream* source_;  // not owned
};
