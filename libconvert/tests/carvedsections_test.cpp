// The activities and relationships carved out and streamed in pieces must
// reach the readers exactly as the children of their sections would; any text
// the carving could misread must be left to the whole-document parser.

#include "native/carvedsections.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>
#include <vector>

using prj_convert::CarvedSections;

namespace {

// Every piece as small as the cutting allows.
constexpr std::size_t kTinyPieces = 1;

// The name is copied into a std::string so that == compares the text; comparing the C strings
// directly would compare pointers.
bool isSection(const tinyxml2::XMLElement* e) {
  const std::string name = e->Name();
  return name == "activities" || name == "relationships";
}

// Walks the tree depth first and lists a section before any section inside it, so the result is in
// document order. Both tests' views rest on this: the same index means the same section in two
// documents parsed from one text.
std::vector<const tinyxml2::XMLElement*> sectionsOf(const tinyxml2::XMLNode* node) {
  std::vector<const tinyxml2::XMLElement*> sections;
  for (const auto* child = node->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
    if (isSection(child)) sections.push_back(child);
    const auto inner = sectionsOf(child);
    sections.insert(sections.end(), inner.begin(), inner.end());
  }
  return sections;
}

// A child element of a section: its name, "id" or "predecessor", and its own
// children's names after "/".
std::string itemText(const prj_convert::RecordedElement& e) {
  std::string text = std::string(e.name()) + ":";
  // An element with neither attribute adds nothing after the colon. Activity A of kProject becomes
  // "activity:A/constraint/code_assignment ".
  if (const char* key = e.attributeOr("id", "predecessor")) text += key;
  for (const auto* c = e.firstChild(); c != nullptr; c = c->nextSibling()) text += "/" + std::string(c->name());
  // The closing space ends each item, so joining the items gives the same text wherever the pieces
  // were cut.
  return text + " ";
}

// What the readers see of each section, carved or not.
std::vector<std::string> readerView(const tinyxml2::XMLDocument& document, const CarvedSections* carved) {
  // Holds one string for each section, in the order of sectionsOf.
  std::vector<std::string> view;
  for (const tinyxml2::XMLElement* section : sectionsOf(&document)) {
    std::string text;
    // A null carved has to give a null list here, because the branch below dereferences carved.
    // The else branch then reads the children from the document itself.
    if (const std::vector<std::size_t>* pieces = prj_convert::carvedPieces(carved, section)) {
      // The pieces are streamed in the order listed and appended to one string, so a piece out of
      // place or streamed twice changes the text and fails the comparison.
      for (const std::size_t piece : *pieces)
        carved->streamPiece(piece, [&text](const prj_convert::RecordedElement& e) { text += itemText(e); });
    } else {
      // One recorder serves the whole section. Its root is turned into text before the next record
      // call, so nothing recorded is kept across elements.
      prj_convert::ElementRecorder recorder;
      for (const auto* e = section->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
        recorder.record(*e);
        text += itemText(recorder.root());
      }
    }
    // An empty section still adds an empty string, which keeps the indexes of the view and of
    // sectionsOf in step.
    view.push_back(text);
  }
  return view;
}

// Called with 40 for the opening and again for the closing tags, it builds a balanced nest, so
// depth alone sets that case apart.
std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// Line breaks between attributes are the file's layout, not its values.
const std::string kProject =
    R"(<?xml version="1.0" encoding="UTF-8"?><project version="4.6"><storepoints>)"
    R"(<storepoint name="Current"><activities numitems="3">)"
    R"(<activity id="A" description="a &gt; b"><constraint type="x"/><code_assignment/></activity>)"
    "<activity id=\"B\"\n\tnotes=\"b\"/> "
    R"(<activity id="C" notes="&lt;activity id=&quot;fake&quot;/&gt;"><user_defined/></activity>)"
    R"(</activities><relationships><relationship predecessor="A" successor="B"/><other predecessor="B"/>)"
    R"(<relationship predecessor="C" successor="B"/></relationships></storepoint>)"
    R"(<storepoint name="Empty"><activities/><relationships/></storepoint>)"
    R"(<storepoint name="Odd"><activities numitems="1" note="a>b"><activity id="D"/></activities></storepoint>)"
    R"(</storepoints><update_storepoint><activities><activity id="U"/></activities></update_storepoint></project>)";

}  // namespace

TEST(CarvedSections, TheReadersSeeTheSectionsAsTheWholeDocumentHasThem) {
  // Both documents are parsed with the same entity and whitespace settings, so a difference
  // between the views comes from the carving.
  tinyxml2::XMLDocument whole(true, tinyxml2::PRESERVE_WHITESPACE);
  ASSERT_EQ(whole.Parse(kProject.data(), kProject.size()), tinyxml2::XML_SUCCESS);

  tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  CarvedSections carved(kTinyPieces);
  ASSERT_TRUE(carved.parse(document, kProject));

  const auto expected = readerView(whole, nullptr);
  // The whole-document view is first checked against literal text, since two views that were wrong
  // in the same way would still be equal. The six entries are the two sections of "Current", the
  // two empty ones of "Empty", then D and U. The "fake" activity is escaped text inside C's notes
  // and must not appear.
  ASSERT_EQ(expected,
            (std::vector<std::string>{"activity:A/constraint/code_assignment activity:B activity:C/user_defined ",
                                      "relationship:A other:B relationship:C ", "", "", "activity:D ", "activity:U "}));
  EXPECT_EQ(readerView(document, &carved), expected);
  // The sections' own attributes and their neighbours stay in the document,
  // and their children are in the pieces only.
  const auto sections = sectionsOf(&document);
  // Stops the test on a mismatch, because the fixed indexes 0, 1 and 4 below need all six
  // sections.
  ASSERT_EQ(sections.size(), expected.size());
  EXPECT_STREQ(sections[0]->Attribute("numitems"), "3");
  EXPECT_STREQ(sections[4]->Attribute("note"), "a>b");
  EXPECT_EQ(sections[0]->FirstChildElement(), nullptr);
  // Cut as small as asked.
  EXPECT_GT(carved.piecesOf(sections[0])->size(), 1u);
  EXPECT_GT(carved.piecesOf(sections[1])->size(), 1u);
  EXPECT_TRUE(carved.allPiecesStreamable());
}

TEST(CarvedSections, LeavesTextItCouldMisreadToTheWholeDocumentParser) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t smallestPiece = kTinyPieces;
  };
  // Puts the first argument inside the activities section, ahead of a well-formed activity Z, and
  // the second before the storepoint, outside any section.
  const auto project = [](const std::string& inside, const std::string& outside = "") {
    return R"(<?xml version="1.0"?><project>)" + outside + R"(<storepoint><activities>)" + inside +
           R"(<activity id="Z"/></activities></storepoint></project>)";
  };
  // The line break cases use ordinary literals because a raw string would keep \n and \r as a
  // backslash and a letter. They place the break inside a value, whereas kProject has one between
  // attributes and must be carved. In the 64 byte case the section holds two activities of 18
  // bytes each, 36 in all, less than one piece of the size asked for.
  const Case cases[] = {
      {"a comment outside the sections", project(R"(<activity id="A"/>)", "<!-- <activities> -->")},
      {"a comment hiding an activity", project(R"(<!-- <activity id="A"/> --><activity id="B"/>)")},
      {"CDATA hiding an activity", project(R"(<activity id="A"><![CDATA[ <activity id="B"/> ]]></activity>)")},
      {"a processing instruction", project(R"(<activity id="A"/>)", "<?job <activities> ?>")},
      {"activities inside activities",
       project(R"(<activity id="A"><activities><activity id="B"/></activities></activity>)")},
      {"relationships inside activities",
       project(R"(<activity id="A"><relationships><relationship/></relationships></activity>)")},
      {"an activity left open", project(R"(<activity id="A"><activity id="B"/>)")},
      {"an end tag missing", R"(<?xml version="1.0"?><project><activities><activity id="A"/><activity id="B"/>)"},
      {"too few bytes to be worth two pieces", project(R"(<activity id="A"/>)"), 64},
      {"a stray end tag", project(R"(<activity id="A"/></activity><activity id="B"/>)")},
      {"a raw line break in a value", project("<activity id=\"A\" notes=\"one\ntwo\"/>")},
      {"a raw carriage return in a value", project("<activity id=\"A\" notes='one\rtwo'/>")},
      {"elements nested deeper than the readers look",
       project("<activity id=\"A\">" + repeated("<x>", 40) + repeated("</x>", 40) + "</activity>")},
  };
  for (const Case& c : cases) {
    // Names the case in a failure message, as all cases share the one expectation below.
    SCOPED_TRACE(c.name);
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    CarvedSections carved(c.smallestPiece);
    // Either the carving gives up at once, or a piece shows it cannot be streamed.
    EXPECT_FALSE(carved.parse(document, c.text) && carved.allPiecesStreamable());
  }
}
