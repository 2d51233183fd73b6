#pragma once

#include <string>
#include <vector>

#include "foundation/io/HCharStream.h"
#include "foundation/notify/HCallFactory.h"
#include "foundation/notify/HCallback.h"

class HDocument;

// Every character of a stream up to its end.
inline std::string readAll(HCharStream* stream) {
  std::string text;
  if (!stream) return text;
  stream->rewind();
  for (char c = stream->nextChar(); c; c = stream->nextChar()) text.push_back(c);
  return text;
}

// A requester whose calls append the document they were made for to a log,
// tagged with the requester's name, when they run.
class LoggingRequester : public HCallFactory {
 public:
  struct Entry {
    std::string requester;
    HDocument* document;
  };

  LoggingRequester(std::vector<Entry>& log, const char* name, int* deleted = nullptr)
      : log_(log), name_(name), deleted_(deleted) {}
  ~LoggingRequester() override {
    if (deleted_) ++*deleted_;
  }

  HCallback* makeCall(void* argument) override { return new Call(log_, name_, static_cast<HDocument*>(argument)); }

 private:
  class Call : public HCallback {
   public:
    Call(std::vector<Entry>& log, std::string name, HDocument* document)
        : log_(log), name_(std::move(name)), document_(document) {}
    int invoke() override {
      log_.push_back({name_, document_});
      return 1;
    }
    HCallback* clone() const override { return new Call(log_, name_, document_); }

   private:
    std::vector<Entry>& log_;
    std::string name_;
    HDocument* document_;
  };

  std::vector<Entry>& log_;
  std::string name_;
  int* deleted_;
};
