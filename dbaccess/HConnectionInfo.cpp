/*
 * Turns a connection text or registry values into separate heap strings and passes them to the
 * desktop when a database is opened. The tokenizer cuts up the part of the text before the
 * database, and parse turns its tokens into driver, user and password. What follows the '@' is
 * taken unsplit as the database. Parsing and loading both clear the four texts first and leave the
 * desktop alone, so open gives null on an object made from a text.
 */
#include "dbaccess/HConnectionInfo.h"

#include <string>

#include "dbaccess/HDatabaseDesktop.h"
#include "foundation/io/HRegistry.h"
#include "foundation/text/heapStrings.h"

namespace {

bool isNameChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.';
}

// The tokens of the part before the database: runs of name characters and
// the single characters ':', '/' and '@'. Anything else separates tokens.
class ConnectionTokens {
 public:
  // A null text reads as an empty one. The characters are not copied, so the text must outlive the
  // tokenizer.
  explicit ConnectionTokens(const char* text) : text_(text ? text : "") {}

  // False at the end of the text.
  bool next(std::string& token) {
    while (text_[at_] && !isNameChar(text_[at_]) && !isMark(text_[at_])) ++at_;
    if (!text_[at_]) return false;
    const std::size_t start = at_;
    if (isMark(text_[at_]))
      ++at_;
    else
      while (isNameChar(text_[at_])) ++at_;
    token.assign(text_ + start, at_ - start);
    return true;
  }
  // What follows the last token, as it stands.
  const char* rest() const { return text_ + at_; }

 private:
  static bool isMark(char c) { return c == ':' || c == '/' || c == '@'; }

  const char* text_;
  std::size_t at_ = 0;
};

}  // namespace

const char* HConnectionInfo::defaultDriver() { return "ORACLE"; }

HConnectionInfo::HConnectionInfo() : driver(strDup(defaultDriver())) {}

HConnectionInfo::HConnectionInfo(HDatabaseDesktop* owner, const char* userName, const char* secret,
                                 const char* databaseName)
    : database(strDup(databaseName)), password(strDup(secret)), user(strDup(userName)), desktop(owner) {}

HConnectionInfo::HConnectionInfo(const char* connectionText) { parse(connectionText); }

HConnectionInfo::~HConnectionInfo() {
  // The object owns its four texts and its desktop, so a caller must not delete either.
  clearTexts();
  delete desktop;
}

void HConnectionInfo::clearTexts() {
  for (char** text : {&driver, &database, &password, &user}) {
    delete[] * text;
    *text = nullptr;
  }
}

void HConnectionInfo::parse(const char* text) {
  // The fields start out as null, which makes this valid from the constructor too.
  clearTexts();
  ConnectionTokens tokens(text);
  std::string first, second, foundDriver, foundUser, foundPassword;
  bool haveDriver = false, haveUser = false, havePassword = false, haveDatabase = false;
  std::string foundDatabase;
  while (!haveUser) {
    // Tokens are read in pairs, a name and the mark after it. "oracle:scott/tiger@db" gives
    // "oracle" ":" for the driver, then "scott" "/" for the user, which ends the loop. "tiger" and
    // "@" are read below, and "db" is the rest.
    if (!tokens.next(first) || !tokens.next(second)) break;
    if (second[0] == '/') {
      foundUser = first;
      haveUser = true;
    } else if (second[0] == ':') {
      foundDriver = first;
      haveDriver = true;
    } else {
      break;
    }
  }
  std::string token;
  if (haveUser && tokens.next(token)) {
    // An empty password: the '@' follows the '/' at once.
    if (token == "@") {
      havePassword = true;
    } else {
      foundPassword = token;
      havePassword = true;
      // At the end of the text the token still holds the password, so it is cleared to keep the
      // test below from looking at it.
      if (!tokens.next(token)) token.clear();
    }
    if (!token.empty() && token[0] == '@') {
      // The path as it stands: blanks, back-slashes and colons belong to it.
      foundDatabase = tokens.rest();
      haveDatabase = true;
    }
  }
  // Parts that were not found stay null. No default driver is filled in here, unlike in load.
  if (haveDriver) driver = strUpper(strDup(foundDriver.c_str()));
  if (haveUser) user = strDup(foundUser.c_str());
  if (havePassword) password = strDup(foundPassword.c_str());
  if (haveDatabase) database = strDup(foundDatabase.c_str());
}

void HConnectionInfo::load(HRegistry& registry, HRegistryKey* key) {
  clearTexts();
  driver = registry.getString(key, "database", nullptr);
  // A missing and an empty value both fall back to the default; the empty heap string has to be
  // freed first.
  if (!driver || !*driver) {
    delete[] driver;
    driver = strDup(defaultDriver());
  }
  database = registry.getString(key, "filename", nullptr);
  user = registry.getString(key, "username", nullptr);
}

void HConnectionInfo::save(HRegistry& registry, HRegistryKey* key) const {
  registry.setString(key, "database", driver);
  registry.setString(key, "filename", database);
  registry.setString(key, "username", user);
}

HDatabase* HConnectionInfo::open() { return desktop ? desktop->open(user, password, database) : nullptr; }
