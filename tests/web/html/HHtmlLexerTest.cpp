/*
 * Feeds small pages held in memory, plus one temporary file, to the lexers and compares what comes
 * out with literal expectations. The table tests flatten a whole token stream into one string with
 * describeTokens; tests that look at offsets, source text or reference counts pull tokens
 * themselves through nextToken until isEnd. The body lexer and the text stream built on it are
 * checked for what they hide as well as for what they pass on. Readers are declared before the
 * lexers that point at them, so they are destroyed after them.
 */
#include "web/html/HHtmlLexer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/io/HStringReader.h"
#include "foundation/text/HStringBuilder.h"
#include "htmlTokens.h"
#include "tests/support/TempFolder.h"
#include "web/html/HHtmlBodyLexer.h"
#include "web/html/HHtmlFileLexer.h"
#include "web/html/HHtmlTag.h"
#include "web/html/HHtmlTextStream.h"
#include "web/html/HHtmlToken.h"

namespace {
std::string lex(const char* page) {
  HStringReader reader(page);
  HHtmlLexer lexer(&reader);
  return describeTokens(lexer);
}

// Copies tokens out until the end token, which is not included. One token object is refilled by
// each nextToken call, so the vector depends on its entries keeping their own text and their own
// hold on a tag.
std::vector<HHtmlToken> allTokens(HHtmlTokenStream& stream) {
  std::vector<HHtmlToken> tokens;
  HHtmlToken token;
  for (;;) {
    stream.nextToken(token);
    if (token.isEnd()) break;
    tokens.push_back(token);
  }
  return tokens;
}
}  // namespace

TEST(HHtmlLexer, TokensOfPages) {
  struct Case {
    const char* page;
    const char* tokens;
  };
  const Case cases[] = {
      {"", ""},
      {"plain  text\n", "plain  text\n"},
      {"a\rb", "a\rb"},  // CR is no delimiter, but a character
      {"<a href=\"x.html\">Go</a>", "{A|HREF=\"x.html\"}Go{/A}"},
      {"<IMG SRC=pic.gif Width=20>", "{IMG|SRC=pic.gif|WIDTH=20}"},
      {"<td colspan=2 nowrap 3 =x>", "{TD|COLSPAN=2|NOWRAP|X}"},
      {"<a href=/go?id=5&x=1 target=_top>", "<a href=/go?id=5&x=1 target=_top>"},  // '&': no tag
      {"<a href=/go?id=5;x=1 target=_top>", "{A|HREF=/go?id=5;x=1|TARGET=_top}"},  // a bare value with '='
      {"<a href = \"q=1\"=2 b==c d= e>", "{A|HREF=\"q=1\"|B==c|D=e}"},
      {"<a title=\"1>2\">t", "{A|TITLE=\"1>2\"}t"},  // '>' inside double quotes
      {"<a title='1>2'>t", "{A|TITLE='1>2'}t"},      // and inside single quotes, which stay
      {"<a&b>", "<a&b>"},                            // an unquoted '&' keeps it from being a tag
      {"a < b", "a < b"},
      {"<<b>>", "{<B}>"},  // the first '<' opens the tag
      {"<", "<"},
      {"x<y", "x<y"},
      {"<!DOCTYPE html>", "<!DOCTYPE html>"},
      {"-->", "{-}"},  // outside a comment: a tag
      {"a<!-- b <i> -->c", "a{!-- b <i> --}c"},
      {"<!--x<b -->y", "{!--x<b --}y"},  // ends in the tag-like piece
      {"<!-- never closed <b>", "{!-- never closed <b}"},
      {"&lt;&gt;&quot;&amp;&copy;", "<>\"&c"},
      {"&Auml;&auml;&Ouml;&uuml;", "\xC4\xE4\xD6\xFC"},
      {"&LT;&Gt;&AMP;&EGRAVE;", "<>&\xE8"},  // another letter case: the same byte
      {"&nbsp;&NBSP;&Nbsp;", "{&nbsp;}{&nbsp;}{&nbsp;}"},
      {"&#65;&#300;&#255;", "A \xFF"},
      {"&#0;z", " z"},  // 0 would end the stream
      {"&#99999999999999999999999;z", " z"},
      {"&#;&#x41;", "&#;&#x41;"},
      {"&lt", "&lt"},
      {"&unknown;", "&unknown;"},
  };
  for (const Case& c : cases) EXPECT_EQ(lex(c.page), c.tokens) << c.page;
}

TEST(HHtmlLexer, TokenTextsPositionsAndCounts) {
  const char* page = "ab <B>&amp;&nbsp;<!--c-->";
  HStringReader reader(page);
  HHtmlLexer lexer(&reader);
  std::vector<HHtmlToken> tokens = allTokens(lexer);
  struct Expected {
    const char* text;
    int position;
  };
  // The position is a byte offset into the page, so each one is the sum of the lengths before it:
  // the B tag starts at 3 and has 3 bytes, which puts the ampersand entity at 6, and its 5 bytes
  // put the next token at 11. The text is the source spelling, not the decoded character.
  const Expected expected[] = {{"a", 0},     {"b", 1},       {" ", 2},        {"<B>", 3},
                               {"&amp;", 6}, {"&nbsp;", 11}, {"<!--c-->", 17}};
  ASSERT_EQ(tokens.size(), std::size(expected));
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    EXPECT_STREQ(tokens[i].text().text(), expected[i].text) << i;
    EXPECT_EQ(tokens[i].length(), static_cast<int>(std::strlen(expected[i].text))) << i;
    EXPECT_EQ(tokens[i].position(), expected[i].position) << i;
  }
  // A non-breaking space comes as a tag token named after the entity, not as a character.
  EXPECT_STREQ(tokens[5].tag()->name(), "&nbsp;");
  // The lexer's own position counts tokens handed out, the end not included, while tell counts
  // bytes: seven tokens cover 17 + 8 = 25 bytes.
  EXPECT_EQ(lexer.position(), 7);
  EXPECT_EQ(lexer.tell(), 25);

  lexer.rewind();
  EXPECT_EQ(lexer.position(), 0);
  EXPECT_EQ(allTokens(lexer).size(), tokens.size());
}

TEST(HHtmlLexer, TagsAreSharedByTokenCopies) {
  HStringReader reader("<p>");
  HHtmlLexer lexer(&reader);
  HHtmlToken token;
  lexer.nextToken(token);
  HHtmlTag* tag = token.tag();
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->refCount(), 1);
  {
    HHtmlToken copy = token;
    HHtmlToken assigned;
    assigned = copy;
    // Self-assignment must leave the count alone. The token, the copy and the assigned one hold
    // the tag, so an extra or a lost hold would show as something other than 3.
    assigned = assigned;
    EXPECT_EQ(tag->refCount(), 3);
  }
  EXPECT_EQ(tag->refCount(), 1);
  lexer.nextToken(token);  // the end: the tag goes (the leak checker watches)
  EXPECT_TRUE(token.isEnd());
}

// Tags are kept for reuse by the lexer that made them; one that a token
// still holds when the lexer goes stays valid, and goes with the token (the
// leak checker watches).
TEST(HHtmlLexer, TagsOutliveTheirLexer) {
  // Declared outside the block so that these two are still holding tags after the lexer and the
  // reader are destroyed.
  HHtmlToken kept;
  HHtmlToken other;
  {
    HStringReader reader("<a href=x>t</a><img src=\"p.gif\">");
    HHtmlLexer lexer(&reader);
    HHtmlToken token;
    lexer.nextToken(token);
    kept = token;
    // Steps over the character t and stops at the closing A tag.
    for (int i = 0; i < 2; ++i) lexer.nextToken(token);
    other = token;
    // The lexer moves on to the image tag while two earlier tags are still held, so it must not
    // reuse either of them: the attribute of the first is read again right after.
    lexer.nextToken(token);
    EXPECT_STREQ(kept.tag()->attribute("HREF"), "x");
    EXPECT_STREQ(token.tag()->attribute("SRC"), "p.gif");
  }
  EXPECT_STREQ(kept.tag()->name(), "A");
  EXPECT_STREQ(kept.tag()->attribute("HREF"), "x");
  EXPECT_STREQ(other.tag()->name(), "/A");
  // This drops the last hold on the closing tag when its lexer no longer exists, and leaves the A
  // tag with two holders.
  other = kept;
  EXPECT_EQ(kept.tag()->refCount(), 2);
}

TEST(HHtmlLexer, TagsWrittenBack) {
  struct Case {
    const char* page;
    const char* written;
  };
  // Names come back in upper case and in source order, with quotes where the source had them. An
  // attribute with an empty quoted value is written as a bare name, and the entity tag as its
  // lower-case name without angle brackets.
  const Case cases[] = {
      {"<a href=\"x.html\">", "<A HREF=\"x.html\">"},
      {"<td nowrap colspan=2 bgcolor=\"\">", "<TD NOWRAP COLSPAN=2 BGCOLOR>"},
      {"&NBSP;", "&nbsp;"},
      {"<!-- note -->", "<!-- note -->"},
  };
  for (const Case& c : cases) {
    HStringReader reader(c.page);
    HHtmlLexer lexer(&reader);
    HHtmlToken token;
    lexer.nextToken(token);
    ASSERT_TRUE(token.isTag()) << c.page;
    HStringBuilder out;
    token.tag()->writeTo(out);
    EXPECT_STREQ(out.text(), c.written) << c.page;
  }
}

TEST(HHtmlTag, AttributesAndImageReferences) {
  struct Case {
    const char* page;
    const char* image;
  };
  // The attribute that counts depends on the tag: src for an image, background for a cell or the
  // body. The same attributes on other tags give null.
  const Case cases[] = {
      {"<img src=\"a.gif\">", "a.gif"}, {"<td background=b.jpg>", "b.jpg"}, {"<body background=c.bmp>", "c.bmp"},
      {"<img alt=x>", nullptr},         {"<a src=d.gif>", nullptr},         {"<table background=e.gif>", nullptr},
  };
  for (const Case& c : cases) {
    HStringReader reader(c.page);
    HHtmlLexer lexer(&reader);
    HHtmlToken token;
    lexer.nextToken(token);
    ASSERT_TRUE(token.isTag());
    const char* image = token.tag()->imageReference();
    if (c.image) {
      EXPECT_STREQ(image, c.image) << c.page;
    } else {
      EXPECT_EQ(image, nullptr) << c.page;
    }
  }
  HHtmlTag* tag = new HHtmlTag("td", true);
  tag->attributes().add(new HHtmlAttribute("colspan", "1"));
  // With a duplicate name the first value wins.
  tag->attributes().add(new HHtmlAttribute("colspan", "2"));
  EXPECT_STREQ(tag->name(), "TD");
  EXPECT_STREQ(tag->attribute("COLSPAN"), "1");
  // Names are stored in upper case and the lookup compares them as they are, so a lower-case query
  // finds nothing.
  EXPECT_EQ(tag->attribute("colspan"), nullptr);
  // Setting a value in double quotes strips them and records them in the quoted flag.
  tag->attributes().at(0)->setValue("\"7\"");
  EXPECT_STREQ(tag->attribute("COLSPAN"), "7");
  EXPECT_TRUE(tag->attributes().at(0)->quoted());
  tag->release();
}

// Each "<" that no ">" follows once cost a scan to the end of the page; the
// tokens stay the same, in one pass.
TEST(HHtmlLexer, ManyOpenBracketsWithoutClose) {
  // A rescan for each bracket would read about 50000 * 50000 / 2, or 1.25 billion, characters
  // here.
  std::string page(50000, '<');
  page += "x";
  EXPECT_EQ(lex(page.c_str()), page);
  std::string mixed;
  // Each piece adds one double quote, so the brackets are met in turn outside and inside a quoted
  // run that no closing bracket ends.
  for (int i = 0; i < 20000; ++i) mixed += "<a \"";
  EXPECT_EQ(lex(mixed.c_str()), mixed);
}

TEST(HHtmlBodyLexer, HidesTextOutsideBodyAndInScriptStyleSelect) {
  const char* page =
      "<html><head><title>T</title><script>h</script></head>"
      "<body>A<script>x<b>y</script>B<style>s</style><select>o</select>C</script>D</body>E";
  struct Case {
    bool all;
    const char* tokens;
  };
  // With filtering, text outside the body goes but the tags there stay, even the script pair in
  // the head. Inside the body the script, style and select tags vanish along with their text, yet
  // the B tag within the script still comes through. The second closing script tag has no opening
  // one and is passed on.
  const Case cases[] = {
      {false, "{HTML}{HEAD}{TITLE}{/TITLE}{SCRIPT}{/SCRIPT}{/HEAD}{BODY}A{B}BC{/SCRIPT}D{/BODY}"},
      {true,
       "{HTML}{HEAD}{TITLE}T{/TITLE}{SCRIPT}h{/SCRIPT}{/HEAD}{BODY}A{SCRIPT}x{B}y{/SCRIPT}B{STYLE}s{/STYLE}"
       "{SELECT}o{/SELECT}C{/SCRIPT}D{/BODY}E"},
  };
  for (const Case& c : cases) {
    HStringReader reader(page);
    HHtmlBodyLexer lexer(&reader);
    lexer.setAllTokens(c.all);
    EXPECT_EQ(describeTokens(lexer), c.tokens) << c.all;
    // The state is tracked in both modes, so showing all tokens does not stop the lexer from
    // noticing the end of the body.
    EXPECT_EQ(lexer.state(), HHtmlBodyLexer::kAfterBody);
    lexer.rewind();
    EXPECT_EQ(lexer.state(), HHtmlBodyLexer::kBeforeBody);
  }
}

TEST(HHtmlTextStream, GivesTheBodyCharacters) {
  HStringReader reader("<title>no</title><body bgcolor=red>a&amp;<b>b</b>&#67;</body>after");
  HHtmlBodyLexer lexer(&reader);
  HHtmlTextStream text(&lexer);
  std::string out;
  // A zero character marks the end of the stream, so no character of the page may decode to zero.
  for (char c = text.nextChar(); c != '\0'; c = text.nextChar()) out.push_back(c);
  EXPECT_EQ(out, "a&bC");
  // Counts characters given out, not bytes of the page: the two entities count as one each, and
  // the final zero is not counted.
  EXPECT_EQ(text.position(), 4);
  text.rewind();
  EXPECT_EQ(text.position(), 0);
  EXPECT_EQ(text.nextChar(), 'a');
}

TEST(HHtmlFileLexer, ReadsAFileWithItsTabsExpanded) {
  TempFolder temp;
  const std::string path = temp.file("page.html");
  // Binary mode keeps the CR LF pair as written, and the temporary stream closes at the end of the
  // statement, so the file is complete before the lexer opens it.
  std::ofstream(path, std::ios::binary) << "<title>t</title><body>a\tb\r\n<i>c</i></body>";
  HHtmlFileLexer lexer(path.c_str());
  // The tab becomes eight spaces whatever its column; a tab stop after one character would give
  // seven. The CR is dropped, and the title text shows because this lexer does not filter by body.
  EXPECT_EQ(describeTokens(lexer), "{TITLE}t{/TITLE}{BODY}a        b\n{I}c{/I}{/BODY}");
  lexer.rewind();
  EXPECT_EQ(describeTokens(lexer, 2), "{TITLE}t");
  HHtmlFileTextStream text(path.c_str());
  std::string out;
  for (char c = text.nextChar(); c != '\0'; c = text.nextChar()) out.push_back(c);
  EXPECT_EQ(out, "a        b\nc");
  // A file that cannot be opened acts as an empty page: the first token is already the end.
  HHtmlFileLexer missing(temp.file("missing.html").c_str());
  EXPECT_EQ(describeTokens(missing), "");
}
