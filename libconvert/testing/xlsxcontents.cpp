/*
 * Reads an xlsx workbook back into plain maps, so that tests can ask for its sheets, defined names
 * and cells. XlsxContents::open unpacks the zip, parses the workbook part and its relationships,
 * and loads the shared strings and style formats before it walks the sheets, because cells refer
 * to both by index. Each cell is resolved as it is read, so no XML is kept and the lookups only
 * search the maps that open filled.
 */
#include "xlsxcontents.h"

#include "zipentries.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <memory>

namespace converttest {

namespace {

using tinyxml2::XMLElement;

// Null stands both for a part that is not there and for one that does not parse. The caller
// decides which parts it can do without.
std::unique_ptr<tinyxml2::XMLDocument> parsed(const std::map<std::string, std::string>& entries,
                                              const std::string& name) {
  const auto found = entries.find(name);
  if (found == entries.end()) return nullptr;
  auto document = std::make_unique<tinyxml2::XMLDocument>();
  if (document->Parse(found->second.data(), found->second.size()) != tinyxml2::XML_SUCCESS) return nullptr;
  return document;
}

// The text of an <si> or <is> element: its <t>, or its runs' <t> in order.
std::string stringItemText(const XMLElement* item) {
  std::string text;
  if (const XMLElement* t = item->FirstChildElement("t")) return t->GetText() ? t->GetText() : "";
  for (const XMLElement* run = item->FirstChildElement("r"); run; run = run->NextSiblingElement("r"))
    if (const XMLElement* t = run->FirstChildElement("t"); t && t->GetText()) text += t->GetText();
  return text;
}

// tinyxml2 answers null for an attribute that is not there, and a std::string must not be made
// from null.
const char* attribute(const XMLElement* element, const char* name) {
  const char* value = element->Attribute(name);
  return value ? value : "";
}

}  // namespace

// Letters have no zero, hence the n - 1 at each step. Column 27 starts with n = 28: 27 % 26 = 1
// gives B, then n = 27 / 26 = 1 gives A in front, so "AB". A column of -1 gives an empty name.
std::string excelColumnName(int column) {
  std::string letters;
  for (int n = column + 1; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters;
}

std::optional<XlsxContents> XlsxContents::open(const std::string& path) {
  const auto entries = readZipEntries(readWholeFile(path));
  if (!entries) return std::nullopt;
  const auto workbook = parsed(*entries, "xl/workbook.xml");
  const auto relations = parsed(*entries, "xl/_rels/workbook.xml.rels");
  // Without these two no sheet can be found. Shared strings and styles may be missing, and only
  // the cells that refer to them show it.
  if (!workbook || !relations) return std::nullopt;

  // A cell refers to a string by its place in this list, so an empty item is pushed too; leaving
  // it out would shift those after it.
  std::vector<std::string> sharedStrings;
  if (const auto strings = parsed(*entries, "xl/sharedStrings.xml"))
    for (const XMLElement* item = strings->RootElement()->FirstChildElement("si"); item;
         item = item->NextSiblingElement("si"))
      sharedStrings.push_back(stringItemText(item));

  // In file order, since a cell's s attribute counts these entries. One without numFmtId gives 0.
  std::vector<int> styleFormats;
  if (const auto styles = parsed(*entries, "xl/styles.xml"))
    if (const XMLElement* xfs = styles->RootElement()->FirstChildElement("cellXfs"))
      for (const XMLElement* xf = xfs->FirstChildElement("xf"); xf; xf = xf->NextSiblingElement("xf"))
        styleFormats.push_back(xf->IntAttribute("numFmtId"));

  // From relationship ID to part path. The path is taken as relative to xl/, so
  // "worksheets/sheet1.xml" is looked up as "xl/worksheets/sheet1.xml".
  std::map<std::string, std::string> targets;
  for (const XMLElement* relation = relations->RootElement()->FirstChildElement("Relationship"); relation;
       relation = relation->NextSiblingElement("Relationship"))
    targets[attribute(relation, "Id")] = attribute(relation, "Target");

  XlsxContents contents;
  const XMLElement* root = workbook->RootElement();
  if (const XMLElement* names = root->FirstChildElement("definedNames"))
    for (const XMLElement* name = names->FirstChildElement("definedName"); name;
         name = name->NextSiblingElement("definedName"))
      contents.definedNames_.push_back(
          {attribute(name, "name"), name->IntAttribute("localSheetId", -1), name->GetText() ? name->GetText() : ""});

  const XMLElement* sheets = root->FirstChildElement("sheets");
  if (!sheets) return std::nullopt;
  for (const XMLElement* sheet = sheets->FirstChildElement("sheet"); sheet;
       sheet = sheet->NextSiblingElement("sheet")) {
    const std::string name = attribute(sheet, "name");
    contents.sheetNames_.push_back(name);
    // An unknown relationship ID yields an empty target, which names no part, so the whole open
    // answers none.
    const auto xml = parsed(*entries, "xl/" + targets[attribute(sheet, "r:id")]);
    if (!xml) return std::nullopt;
    std::map<std::string, XlsxCell>& cells = contents.sheets_[name];
    const XMLElement* data = xml->RootElement()->FirstChildElement("sheetData");
    for (const XMLElement* row = data ? data->FirstChildElement("row") : nullptr; row;
         row = row->NextSiblingElement("row"))
      for (const XMLElement* c = row->FirstChildElement("c"); c; c = c->NextSiblingElement("c")) {
        XlsxCell cell;
        cell.type = attribute(c, "t");
        const XMLElement* v = c->FirstChildElement("v");
        cell.text = v && v->GetText() ? v->GetText() : "";
        if (cell.type == "s") {
          // A negative index turns into a huge one here and so also ends at the placeholder, which
          // shows up in a test's comparison instead of stopping the read.
          const auto index = static_cast<std::size_t>(std::atoi(cell.text.c_str()));
          cell.text = index < sharedStrings.size() ? sharedStrings[index] : "<missing shared string>";
        } else if (cell.type == "inlineStr") {
          const XMLElement* is = c->FirstChildElement("is");
          cell.text = is ? stringItemText(is) : "";
        }
        if (const XMLElement* f = c->FirstChildElement("f"); f && f->GetText()) cell.formula = f->GetText();
        // A cell without an s attribute has style 0. A style outside the list, as in a workbook
        // without a styles part, gives -1.
        const auto style = static_cast<std::size_t>(c->IntAttribute("s", 0));
        cell.numberFormat = style < styleFormats.size() ? styleFormats[style] : -1;
        cells[attribute(c, "r")] = cell;
      }
  }
  return contents;
}

// Answers a copy, so the result may outlive the contents.
std::optional<XlsxCell> XlsxContents::cell(const std::string& sheet, const std::string& reference) const {
  const auto found = sheets_.find(sheet);
  if (found == sheets_.end()) return std::nullopt;
  const auto cell = found->second.find(reference);
  if (cell == found->second.end()) return std::nullopt;
  return cell->second;
}

const std::map<std::string, XlsxCell>& XlsxContents::cells(const std::string& sheet) const {
  // The result is a reference, so the empty map for an unknown sheet has to outlive the call.
  static const std::map<std::string, XlsxCell> none;
  const auto found = sheets_.find(sheet);
  return found == sheets_.end() ? none : found->second;
}

// Asks for A2, B2, C2 and so on for row 2. A cell that is present but empty adds an empty text and
// does not end the row.
std::vector<std::string> XlsxContents::rowTexts(const std::string& sheet, int row) const {
  std::vector<std::string> texts;
  for (int column = 0;; ++column) {
    const auto found = cell(sheet, excelColumnName(column) + std::to_string(row));
    if (!found) return texts;
    texts.push_back(found->text);
  }
}

}  // namespace converttest
