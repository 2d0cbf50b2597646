/*
 * Checks that parsing YAML text gives nodes that keep their kind, text, quoting and place, and
 * that unacceptable input is refused with a ParseError. The tests feed short strings to
 * Document::parse and walk the nodes it returns, or catch the error and look at its message and
 * line. Limits passed to the parser bound the size of the text and the number of values.
 */
#include "platform/scenefile/yaml_document.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::yaml {
namespace {

TEST(YamlDocument, KeepsKindsTextsAndPlaces) {
  const Document d = Document::parse(
      "name: remy\n"
      "speed: 1.5\n"
      "label: \"1.5\"\n"
      "empty:\n"
      "tilde: ~\n"
      "list: [1, two]\n");
  ASSERT_EQ(d.documents().size(), 1u);
  const Node root = d.documents()[0];
  ASSERT_TRUE(root.isMap());
  const auto entries = root.entries();
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries[0].first.text(), "name");
  EXPECT_EQ(entries[0].second.text(), "remy");
  // Quoting is what separates the number 1.5 from the text "1.5", as text() is the same for both.
  EXPECT_FALSE(entries[1].second.quoted());
  EXPECT_TRUE(entries[2].second.quoted());
  EXPECT_EQ(entries[2].second.text(), "1.5");
  EXPECT_TRUE(entries[3].second.isNull());
  EXPECT_TRUE(entries[4].second.isNull());
  const Node list = entries[5].second;
  ASSERT_TRUE(list.isList());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].text(), "two");
  // Reading one past the end gives an undefined node, not an error.
  EXPECT_FALSE(list[2].isDefined());
  // Marks count from zero: the list is on the sixth line, so 5, and the t of two follows ten
  // characters, so 10.
  EXPECT_EQ(list[1].mark().line, 5);
  EXPECT_EQ(list[1].mark().column, 10);
}

TEST(YamlDocument, CountsDocumentsAndKeepsRepeatedKeys) {
  EXPECT_TRUE(Document::parse("").documents().empty());
  EXPECT_EQ(Document::parse("a: 1\n---\nb: 2\n").documents().size(), 2u);
  // Saying a key twice is the reader's error to report, with both places at hand.
  EXPECT_EQ(Document::parse("a: 1\na: 2\n").documents()[0].entries().size(), 2u);
  // An explicit string tag counts as quoting, so this 12 stays text.
  EXPECT_TRUE(Document::parse("!!str 12").documents()[0].quoted());
}

struct Refused {
  const char* what;
  std::string text;
  const char* message;  // a part of it
  // Counted from zero, like the marks.
  int line;
};

TEST(YamlDocument, RefusesMalformedAndHostileFilesAtTheirPlace) {
  const std::string deep(300, '[');
  const Refused cases[] = {
      {"a lone comma", ",", "not valid YAML", 0},
      {"an unclosed quote", "a: \"open\n", "not valid YAML", 1},
      {"a tab for indentation", "a:\n\t- 1\n", "not valid YAML", 1},
      {"invalid UTF-8", "a: \xff\xfe\n", "not valid YAML", 0},
      {"an anchor", "a: &x [1, 2]\nb: *x\n", "anchors and aliases", 0},
      {"an alias", "b: *x\n", "anchors and aliases", 0},
      {"a tag of its own", "a: !thing 1\n", "the tag '!thing'", 0},
      {"nesting past the limit", deep, "nested more than 256 deep", 0},
  };
  for (const Refused& c : cases) {
    try {
      Document::parse(c.text);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const ParseError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
      EXPECT_EQ(e.at.line, c.line) << c.what;
    }
  }
}

TEST(YamlDocument, HoldsFilesToTheirSizeAndValueLimits) {
  Limits small;
  small.bytes = 16;
  // The text is 23 bytes long against a limit of 16.
  EXPECT_THROW(Document::parse("a: 12345678901234567890", small), ParseError);
  Limits few;
  few.nodes = 3;
  EXPECT_NO_THROW(Document::parse("a: 1", few));
  // A list with three items makes four values, one over the limit, while the map above with its
  // key and value makes at most three.
  EXPECT_THROW(Document::parse("[1, 2, 3]", few), ParseError);
}

}  // namespace
}  // namespace engine::yaml
