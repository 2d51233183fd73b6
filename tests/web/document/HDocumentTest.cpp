#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/io/HStringReader.h"
#include "foundation/notify/HDeferredCalls.h"
#include "tests/support/TempFolder.h"
#include "tests/web/document/documentTestKit.h"
#include "web/document/HDocument.h"
#include "web/document/HDocumentLink.h"
#include "web/document/HDocumentManager.h"
#include "web/document/HDocumentSourceFactory.h"
#include "web/document/HFileSourceFactory.h"
#include "web/document/HMemorySource.h"
#include "web/document/HNullCallFactory.h"
#include "web/document/HPlainDocument.h"
#include "web/document/HPropertyNode.h"
#include "web/net/HUrl.h"
#include "window/views/scene/HLayoutItem.h"

namespace {
using Log = std::vector<LoggingRequester::Entry>;

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Returns a source that nobody owns yet. A document made with it takes it over; otherwise the
// caller has to delete it.
HMemorySource* memorySource(const char* url, const std::string& text) {
  auto* source = new HMemorySource(HUrl(url), 64);
  source->memoryStream().write(text.data(), static_cast<int>(text.size()));
  return source;
}

// Counts the sources alive, so that a test sees one that nobody deleted.
class CountedSource : public HMemorySource {
 public:
  // The counter is held by reference and must outlive every source made with it, as the tests
  // ensure by declaring it before the documents.
  explicit CountedSource(int& alive) : HMemorySource(HUrl("count://x"), 16), alive_(alive) { ++alive_; }
  ~CountedSource() override { --alive_; }

 private:
  int& alive_;
};

// Opens every rest as a counted source of the given type code, through the
// base class's immediate openAsync.
class CountingFactory : public HDocumentSourceFactory {
 public:
  CountingFactory(int& alive, int code) : alive_(alive), code_(code) {}
  // Ignores the rest of the URL and reports the code given to the constructor, so a test decides
  // whether the manager can make a document from the source.
  HDocumentSource* open(const char*, int& typeCode) override {
    typeCode = code_;
    return new CountedSource(alive_);
  }
  HString schemeName() const override { return HString("count"); }

 private:
  int& alive_;
  int code_;
};

// Holds every asynchronous request until the test ends it.
class LaterFactory : public HDocumentSourceFactory {
 public:
  HDocumentSource* open(const char*, int&) override { return nullptr; }
  // Takes over the requester, which stays alive until finish deletes it. Returning without an
  // answer is what leaves the document's link pending.
  int openAsync(const char* rest, HDocumentManager*, HCallFactory* requester, int) override {
    rests.push_back(rest ? rest : "");
    requesters.push_back(requester);
    return 0;
  }
  HString schemeName() const override { return HString("later"); }

  // Ends the oldest request with the document, as a real loader would.
  void finish(HDocument* document) {
    // The request leaves the list before its callback runs, so a callback that starts another load
    // may add to the list without disturbing this one. The rests are kept, so their indexes go on
    // counting all requests ever made.
    HCallFactory* requester = requesters.front();
    requesters.erase(requesters.begin());
    // A requester may decline by returning null, as one does whose document is gone. It is deleted
    // in either case.
    HCallback* call = requester->makeCall(document);
    if (call) {
      call->invoke();
      delete call;
    }
    delete requester;
  }

  std::vector<std::string> rests;
  std::vector<HCallFactory*> requesters;
};

// A text document whose type code is plain text, so that its copy is a
// plain document.
class TextDocument : public HDocument {
 public:
  TextDocument(HDocumentSource* source, HDocumentManager* owner) : HDocument(source, owner) {}
  HCharStream* textStream() override { return source() ? source()->textStream() : nullptr; }
  int typeCode() override { return HDocumentManager::kPlainText; }
};
}  // namespace

TEST(HDocumentManager, CreateMakesPlainTextAndLeavesOtherCodesSourceWithTheCaller) {
  HDocumentManager manager;
  std::unique_ptr<HDocument> plain(manager.create(0x101, memorySource("file://a.txt", "text")));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->owner(), &manager);
  // The code that asks for a plain document is 0x101, yet the document made answers 0 as its own
  // type. The load test below depends on this difference.
  EXPECT_EQ(plain->typeCode(), 0);
  EXPECT_EQ(readAll(plain->textStream()), "text");
  // The text stream belongs to the source, so the document must not delete it as well.
  EXPECT_FALSE(static_cast<HPlainDocument*>(plain.get())->ownsTextStream());

  EXPECT_EQ(manager.create(0x101, nullptr), nullptr);
  for (int code : {0x103, 0x100, 0x300, 0, -1}) {
    // The unique_ptr keeps ownership during the call: create must leave a source alone when it
    // makes nothing of it, or it would be deleted twice here.
    std::unique_ptr<HMemorySource> source(memorySource("file://a", "x"));
    EXPECT_EQ(manager.create(code, source.get()), nullptr) << code;
  }
}

TEST(HDocumentManager, OpensFilesByUrlAndNothingElse) {
  TempFolder folder;
  const std::string path = folder.file("notes.txt");
  writeFile(path, "hello\tworld");
  writeFile(folder.file("notes.dat"), "bytes");
  HDocumentManager manager;
  ASSERT_NE(manager.factory(HString("file")), nullptr);

  std::unique_ptr<HDocument> document(manager.open(HUrl("file", path.c_str())));
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(readAll(document->textStream()), "hello        world");
  HUrl url;
  EXPECT_STREQ(document->url(url).rest().text(), path.c_str());

  EXPECT_EQ(manager.open(HUrl("file", folder.file("missing.txt").c_str())), nullptr);
  // This file exists, but its extension gives type code 0, for which create makes no document.
  EXPECT_EQ(manager.open(HUrl("file", folder.file("notes.dat").c_str())), nullptr);
  EXPECT_EQ(manager.open(HUrl("gopher", "host/notes.txt")), nullptr);
}

TEST(HDocumentManager, AddFactoryReplacesTheSchemesFactory) {
  HDocumentManager manager;
  int alive = 0;
  manager.addFactory(new CountingFactory(alive, 0x101));
  auto* second = new CountingFactory(alive, 0x101);
  manager.addFactory(second);
  // The manager owns its factories and keeps one per scheme, so the later one takes the place of
  // the earlier.
  EXPECT_EQ(manager.factory(HString("count")), second);
  std::unique_ptr<HDocument> document(manager.open(HUrl("count://anything")));
  EXPECT_NE(document, nullptr);
  EXPECT_EQ(alive, 1);
  // Deleting the document must bring the count back to 0, which shows that it owned its source.
  document.reset();
  EXPECT_EQ(alive, 0);
}

TEST(HDocumentSourceFactory, OpenAsyncDeletesTheSourceOfWhichNoDocumentIsMade) {
  HDocumentManager manager;
  int alive = 0;
  // The manager makes nothing of code 0x300, so openAsync is left holding a source without a
  // document. It has to delete the source and still answer the requester, with null.
  manager.addFactory(new CountingFactory(alive, 0x300));
  Log log;
  int deleted = 0;
  EXPECT_EQ(manager.openAsync(HUrl("count://x"), new LoggingRequester(log, "r", &deleted), 0), 0);
  EXPECT_EQ(alive, 0);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].document, nullptr);
  EXPECT_EQ(deleted, 1);

  // A requester that makes no call leaves the document to be deleted.
  manager.addFactory(new CountingFactory(alive, 0x101));
  // Without a callback there is nobody to receive the finished document, so it must be deleted
  // along with its source.
  class NoCall : public HCallFactory {
   public:
    HCallback* makeCall(void*) override { return nullptr; }
  };
  manager.openAsync(HUrl("count://x"), new NoCall, 0);
  EXPECT_EQ(alive, 0);
}

TEST(HDocumentManager, OpenAsyncWithoutFactoryAnswersNull) {
  HDocumentManager manager;
  Log log;
  int deleted = 0;
  // Even with no factory for the scheme the requester is answered once and deleted, so a caller
  // never waits for an answer that cannot come.
  EXPECT_EQ(manager.openAsync(HUrl("none://x"), new LoggingRequester(log, "r", &deleted), 0), 0);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].document, nullptr);
  EXPECT_EQ(deleted, 1);
}

TEST(HDocument, LoadCopiesTheContentIntoMemoryWithTheSameUrl) {
  HDocumentManager manager;
  // 20,003 characters, with a distinct ending, so that a copy cut short at some buffer size would
  // be noticed.
  std::string text(20000, 'q');
  text += "end";
  TextDocument document(memorySource("http://host/dir/page.txt", text), &manager);
  std::unique_ptr<HDocument> copy(document.load());
  ASSERT_NE(copy, nullptr);
  // load makes the copy through the owner from the document's type code. TextDocument answers
  // kPlainText, hence a plain document, now over a memory source of its own.
  EXPECT_NE(dynamic_cast<HPlainDocument*>(copy.get()), nullptr);
  EXPECT_NE(dynamic_cast<HMemorySource*>(copy->source()), nullptr);
  EXPECT_NE(copy->source(), document.source());
  EXPECT_EQ(readAll(copy->textStream()), text);
  // url() fills the object it is given and returns it, so two are needed; with one the comparison
  // would be of an object with itself.
  HUrl a, b;
  EXPECT_TRUE(copy->url(a).equals(document.url(b)));

  // With no manager there is nothing to create the copy, and load answers null.
  TextDocument orphan(memorySource("http://host/x.txt", "x"), nullptr);
  EXPECT_EQ(orphan.load(), nullptr);
  // A plain document answers 0 as its type, of which nothing is made.
  std::unique_ptr<HDocument> plain(manager.create(0x101, memorySource("http://host/y.txt", "y")));
  EXPECT_EQ(plain->load(), nullptr);
}

TEST(HDocument, PropertiesUrlAndLayoutOfTheBase) {
  TextDocument document(nullptr, nullptr);
  HPropertyNode* root = document.properties();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(document.properties(), root);
  EXPECT_EQ(root->childList().count(), 0);
  // Starts with a real address to show that a document without a source overwrites it with an
  // empty URL.
  HUrl url("http://x/y");
  EXPECT_TRUE(document.url(url).equals(HUrl()));
  EXPECT_EQ(document.partTree(), nullptr);
  EXPECT_TRUE(document.linkedDocumentsLoaded());

  TextDocument text(memorySource("file://a.txt", "one\ntwo"), nullptr);
  std::unique_ptr<HLayoutItem> box(text.createLayout());
  EXPECT_NE(box, nullptr);
  // The queue is shared by the whole process, so the test compares with the count before instead
  // of expecting 1. The call given is queued, not run during the layout, and runAll empties the
  // queue for later tests.
  int before = HDeferredCalls::instance().count();
  std::unique_ptr<HLayoutItem> again(text.createLayoutWithCall(new HNullCall));
  EXPECT_NE(again, nullptr);
  EXPECT_EQ(HDeferredCalls::instance().count(), before + 1);
  HDeferredCalls::instance().runAll();
}

TEST(HDocument, OpenLinkedLoadsEachUrlOnceAndCallsRequestersInOrder) {
  HDocumentManager manager;
  auto* later = new LaterFactory;
  manager.addFactory(later);
  TextDocument page(memorySource("later://site/page", "page"), &manager);
  Log log;

  page.openLinked("later://site/picture", new LoggingRequester(log, "first"));
  page.openLinked("later://site/picture", new LoggingRequester(log, "second"));
  page.openLinked("later://site/other", new LoggingRequester(log, "other"));
  // Three requests lead to two loads: the second request for the picture joins the pending link of
  // the first, which then has two requesters.
  ASSERT_EQ(later->requesters.size(), 2u);
  EXPECT_EQ(later->rests[0], "site/picture");
  ASSERT_EQ(page.pendingLinks().count(), 2);
  EXPECT_EQ(page.pendingLinks().at(0)->requesters().count(), 2);
  EXPECT_FALSE(page.linkedDocumentsLoaded());
  EXPECT_TRUE(log.empty());

  auto* picture = new HPlainDocument(memorySource("later://site/picture", "pixels"), &manager);
  // Ends the oldest request, the picture's. The page keeps the loaded document from here on, so
  // the test does not delete it.
  later->finish(picture);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].requester, "first");
  EXPECT_EQ(log[1].requester, "second");
  EXPECT_EQ(log[0].document, picture);
  EXPECT_EQ(log[1].document, picture);
  ASSERT_EQ(page.loadedDocuments().count(), 1);
  EXPECT_EQ(page.loadedDocuments().at(0), picture);
  EXPECT_EQ(page.pendingLinks().count(), 1);

  // An already loaded URL is answered at once, without a new load.
  page.openLinked("later://site/picture", new LoggingRequester(log, "third"));
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[2].document, picture);
  // Only the load of "other" remains: the picture's was finished, and the third requester was
  // served from the loaded documents.
  EXPECT_EQ(later->requesters.size(), 1u);

  // A load that gives nothing answers null and adds no document.
  later->finish(nullptr);
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[3].requester, "other");
  EXPECT_EQ(log[3].document, nullptr);
  EXPECT_EQ(page.loadedDocuments().count(), 1);
  // A failed load counts as finished too; otherwise one broken link would keep the page waiting
  // forever.
  EXPECT_TRUE(page.linkedDocumentsLoaded());
}

TEST(HDocument, OpenLinkedOfFilesResolvesAgainstThePageAndAnswersAtOnce) {
  TempFolder folder;
  writeFile(folder.file("page.txt"), "page");
  writeFile(folder.file("note.txt"), "note");
  HDocumentManager manager;
  std::unique_ptr<HDocument> page(manager.open(HUrl("file", folder.file("page.txt").c_str())));
  ASSERT_NE(page, nullptr);
  Log log;
  // The relative name is resolved against the page's own URL. Files are opened immediately, so the
  // log is filled by the time openLinked returns.
  page->openLinked("note.txt", new LoggingRequester(log, "a"));
  ASSERT_EQ(log.size(), 1u);
  ASSERT_NE(log[0].document, nullptr);
  EXPECT_EQ(readAll(log[0].document->textStream()), "note");
  page->openLinked("note.txt", new LoggingRequester(log, "b"));
  ASSERT_EQ(log.size(), 2u);
  // The same pointer shows that the second request was served by the document already loaded, not
  // by opening the file again.
  EXPECT_EQ(log[1].document, log[0].document);
  page->openLinked("missing.txt", new LoggingRequester(log, "c"));
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[2].document, nullptr);
  EXPECT_EQ(page->loadedDocuments().count(), 1);
  EXPECT_TRUE(page->linkedDocumentsLoaded());
}

TEST(HDocument, RequestersOfAnOwnerlessOrVanishedDocumentHearNullOrNothing) {
  Log log;
  int deleted = 0;
  TextDocument orphan(memorySource("later://site/page", "page"), nullptr);
  orphan.openLinked("later://site/a", new LoggingRequester(log, "orphan", &deleted));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].document, nullptr);
  EXPECT_EQ(deleted, 1);

  HDocumentManager manager;
  auto* later = new LaterFactory;
  manager.addFactory(later);
  auto* page = new TextDocument(memorySource("later://site/page", "page"), &manager);
  page->openLinked("later://site/a", new LoggingRequester(log, "gone", &deleted));
  // The request outlives the page that made it. When the load ends, no call may reach the "gone"
  // requester, so the log stays at one entry, but the requester is still deleted, which raises the
  // shared counter from 1 to 2.
  delete page;
  later->finish(nullptr);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(deleted, 2);

  // A scheme without a factory ends the request with null at once.
  TextDocument other(memorySource("later://site/page", "page"), &manager);
  other.openLinked("none://x", new LoggingRequester(log, "none"));
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].document, nullptr);
  // The failed request must not stay behind as a pending link, or the page would never count as
  // loaded.
  EXPECT_EQ(other.pendingLinks().count(), 0);
  EXPECT_EQ(other.loadedDocuments().count(), 0);
}

TEST(HNullCallFactory, MakesCallsThatDoNothing) {
  HNullCallFactory factory;
  // The factory's own address serves merely as some non-null argument; the call made does not
  // depend on it.
  std::unique_ptr<HCallback> call(factory.makeCall(&factory));
  ASSERT_NE(call, nullptr);
  EXPECT_NE(dynamic_cast<HNullCall*>(call.get()), nullptr);
}
