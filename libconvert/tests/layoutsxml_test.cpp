/*
 * Checks how a project's layouts are written to the project file's XML and what the reader makes
 * of old, hand-made or broken values. Typically a test builds a project, writes it, changes the
 * parsed XML in a callback, reads the result and looks at the layouts that come back. The starting
 * point is either the small project with one layout or the same project with a second, heavily
 * edited and active one. Tolerated values end in a checked layout, while values that do not
 * convert must refuse the whole file, with an error that says where they stood. The remaining
 * tests cover an old format version, a file without storepoints and a comma-decimal locale.
 */
#include "native/layoutsxml.h"

#include "commalocale.h"
#include "editedfile.h"
#include "globallocale.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "native/conversionerror.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using converttest::editedBytes;
using converttest::readBack;
using converttest::readEdited;
using projectfiletest::refusalOf;
using projectfiletest::smallProject;
using schedule::Layout;
using schedule::ProjectManager;
using schedule::rgb_t;
using schedule::ScheduleOptions;
using tinyxml2::XMLElement;

// Goes through <layouts> without a null check, so the tree must still have that element. The
// edited project's second layout is the next <layout> sibling of the one returned here.
XMLElement* firstLayout(XMLElement* root) { return root->FirstChildElement("layouts")->FirstChildElement("layout"); }

// The small project with a second layout whose every file attribute differs
// from a new layout's; that layout is active.
std::unique_ptr<ProjectManager> projectWithEditedLayout() {
  auto project = smallProject();
  auto layout = std::make_unique<Layout>("Review", schedule::newUuid());
  // Taken before the layout is moved into the project, since the pointer is empty after the move
  // and the uuid is still needed to make the layout active.
  const schedule::Uuid uuid = layout->getUuid();
  ScheduleOptions& options = layout->getScheduleOptions();
  options.statusMode = ScheduleOptions::StatusOnMaster;
  options.outOfSequenceLogic = ScheduleOptions::ProgressOverride;
  options.durationMode = ScheduleOptions::Interruptible;
  // The file stores these two flags the other way round: useActuals 0 is written as
  // ignore_actuals="true", and useDataDate 1 as ignore_data_date="false".
  options.useActuals = 0;
  options.useDataDate = 1;
  layout->setWorkRemaining(true);
  // Must be on for the row size below to come back, because the reader skips custom_row_size when
  // auto row sizing is not set.
  layout->setAutoRowSizing(true);
  // A new layout reads back as 18, so 31 can only come from the file.
  layout->setCustomRowSize(31);
  schedule::font_t font = layout->getRowFont();
  font.face = "Liberation Serif";
  font.points = 11;
  layout->setRowFont(font);
  // Colours are fractions of 255 because the file holds whole channels: 128 / 255.0 is written as
  // 128 and reads back as the same fraction. A channel such as 0.3, which is 76.5 of 255, could
  // not return equal.
  layout->setRowForeground(rgb_t(1.0, 0.0, 128 / 255.0, 1.0));
  layout->setRowBackground(rgb_t(10 / 255.0, 20 / 255.0, 30 / 255.0, 1.0));
  layout->setRowGridLinesColor(rgb_t(0.0, 1.0, 0.0, 1.0));
  layout->setShowRelationships(false);
  layout->setShowNonDrivingRelationships(false);
  layout->setShowRetainedLogicRelationships(false);
  layout->setViewKind(Layout::Network);
  project->addLayout(std::move(layout));
  project->setActiveLayout(uuid);
  return project;
}

// Compares literal values where they are simple, and the written layout's own getters for fonts
// and colours. The byte comparison at the end also catches differences in settings that no single
// check names.
TEST(LayoutsXml, RoundTripsTheActiveLayoutItsOptionsAndTableSettings) {
  const auto project = projectWithEditedLayout();
  // The edited layout was added last, so back() finds it in the written project and, as file order
  // is kept, in the read one too.
  const Layout& written = *project->getLayouts().back();
  const auto back = readBack(*project);
  // Stops the test here if a layout was lost, since front() and back() below rely on there being
  // two.
  ASSERT_EQ(back->getLayouts().size(), 2u);
  EXPECT_EQ(back->getLayouts().front()->getName(), "Default Layout");
  const Layout& read = *back->getLayouts().back();
  EXPECT_EQ(back->getActiveLayoutUuid(), written.getUuid());
  EXPECT_EQ(read.getName(), "Review");
  EXPECT_EQ(read.getUuid(), written.getUuid());
  const ScheduleOptions& options = read.getScheduleOptions();
  EXPECT_EQ(options.statusMode, ScheduleOptions::StatusOnMaster);
  EXPECT_EQ(options.outOfSequenceLogic, ScheduleOptions::ProgressOverride);
  EXPECT_EQ(options.durationMode, ScheduleOptions::Interruptible);
  EXPECT_EQ(options.useActuals, 0);
  EXPECT_EQ(options.useDataDate, 1);
  EXPECT_TRUE(read.getWorkRemaining());
  EXPECT_TRUE(read.getAutoRowSizing());
  EXPECT_EQ(read.getCustomRowSize(), 31);
  EXPECT_EQ(read.getRowFont(), written.getRowFont());
  EXPECT_EQ(read.getRowForeground(), written.getRowForeground());
  EXPECT_EQ(read.getRowBackground(), written.getRowBackground());
  EXPECT_EQ(read.getRowGridLinesColor(), written.getRowGridLinesColor());
  EXPECT_FALSE(read.getShowRelationships());
  EXPECT_FALSE(read.getShowNonDrivingRelationships());
  EXPECT_FALSE(read.getShowRetainedLogicRelationships());
  EXPECT_EQ(read.getViewKind(), Layout::Network);
  // Setting values while reading must not leave a layout marked as changed, or a freshly opened
  // project would look edited.
  for (const auto& layout : back->getLayouts()) EXPECT_FALSE(layout->isModified());
  // What was read writes the very file it was read from.
  EXPECT_EQ(projectfiletest::fileBytes(*back, false), projectfiletest::fileBytes(*project, false));
}

// The model holds one mode where the file holds two flags, such as contiguous and interruptible.
// Interruptible must therefore come out as contiguous="false" with interruptible="true", never as
// both or neither.
TEST(LayoutsXml, WritesExactlyOneMemberOfEachExclusivePairTrue) {
  const auto project = projectWithEditedLayout();
  tinyxml2::XMLDocument document;
  ASSERT_EQ(document.Parse(projectfiletest::fileBytes(*project, false).c_str()), tinyxml2::XML_SUCCESS);
  // The first <layout> is the unedited default one, so the edited layout is its next sibling.
  const XMLElement* layout = firstLayout(document.RootElement())->NextSiblingElement("layout");
  ASSERT_NE(layout, nullptr);
  // The values follow from projectWithEditedLayout. For example, the foreground (1.0, 0.0,
  // 128/255) is written as "rgb(255, 0, 128)", with a blank after each comma, and the Network view
  // kind becomes the lower-case "network".
  const std::vector<std::pair<const char*, const char*>> expected = {
      {"name", "Review"},
      {"active", "true"},
      {"status_on_master", "true"},
      {"ignore_actuals", "true"},
      {"ignore_data_date", "false"},
      {"status_on_current", "false"},
      {"retained_logic", "false"},
      {"progress_override", "true"},
      {"contiguous", "false"},
      {"interruptible", "true"},
      {"work_remaining", "true"},
      {"auto_row_sizing", "true"},
      {"custom_row_size", "31"},
      {"row_foreground", "rgb(255, 0, 128)"},
      {"row_background", "rgb(10, 20, 30)"},
      {"row_grid_lines_color", "rgb(0, 255, 0)"},
      {"show_relationships", "false"},
      {"layout_style", "network"},
  };
  for (const auto& [name, value] : expected) {
    SCOPED_TRACE(name);
    // Attribute() returns null for a missing attribute, so a name that was not written ends the
    // test under its trace instead of showing up as a mere difference in value.
    ASSERT_NE(layout->Attribute(name), nullptr);
    EXPECT_STREQ(layout->Attribute(name), value);
  }
  // The inactive layout states its flag as well; it is not left out when false.
  EXPECT_STREQ(firstLayout(document.RootElement())->Attribute("active"), "false");
  // The file's own attributes come first, the layout's own after them.
  const tinyxml2::XMLAttribute* first = layout->FirstAttribute();
  EXPECT_STREQ(first->Name(), "name");
  EXPECT_STREQ(first->Next()->Name(), "uuid");
}

// ---- Older and hand-made forms of one layout element ----

struct LayoutCase {
  const char* name;
  // Changes the first <layout> element of the parsed file before it is read again.
  std::function<void(XMLElement*)> edit;
  // Receives the layout that was read from the changed file. An ASSERT in here leaves just this
  // callback, so the remaining cases still run.
  std::function<void(const Layout&)> check;
};

// Each case changes the first layout of the same small project, so cases do not build on one
// another. Together they fix which flag wins in a contradiction, which spellings count as true and
// what a missing attribute leaves in place.
TEST(LayoutsXml, ReadsOlderAndHandMadeForms) {
  const auto project = smallProject();
  const std::vector<LayoutCase> cases = {
      {"progress override wins over retained logic",
       [](XMLElement* e) {
         // Both flags of the pair are true, which the writer does not produce. Progress override
         // decides.
         e->SetAttribute("retained_logic", "true");
         e->SetAttribute("progress_override", "true");
       },
       [](const Layout& l) {
         EXPECT_EQ(l.getScheduleOptions().outOfSequenceLogic, ScheduleOptions::ProgressOverride);
       }},
      {"status on current wins over status on master",
       [](XMLElement* e) {
         // Another contradictory pair: with both flags true, the current status is taken, not the
         // master's.
         e->SetAttribute("status_on_master", "true");
         e->SetAttribute("status_on_current", "true");
       },
       [](const Layout& l) { EXPECT_EQ(l.getScheduleOptions().statusMode, ScheduleOptions::StatusOnCurrent); }},
      {"yes is true for the options",
       [](XMLElement* e) {
         e->SetAttribute("status_on_master", "yes");
         // Has to be false here, because a true status_on_current would win and hide whether "yes"
         // was understood.
         e->SetAttribute("status_on_current", "false");
         e->SetAttribute("work_remaining", "yes");
       },
       [](const Layout& l) {
         EXPECT_EQ(l.getScheduleOptions().statusMode, ScheduleOptions::StatusOnMaster);
         EXPECT_TRUE(l.getWorkRemaining());
       }},
      {"on is not true for the options", [](XMLElement* e) { e->SetAttribute("work_remaining", "on"); },
       [](const Layout& l) { EXPECT_FALSE(l.getWorkRemaining()); }},
      {"on is true for the switches, yes is not",
       [](XMLElement* e) {
         // The switches understand a different set of words from the options: "on" is true and
         // "yes" is false here, while work_remaining and status_on_master take "yes" and
         // work_remaining does not take "on". Merging the two ways of parsing would change how
         // existing files read.
         e->SetAttribute("auto_row_sizing", "on");
         e->SetAttribute("show_relationships", "yes");
         e->SetAttribute("show_nondriving_relationships", "on");
       },
       [](const Layout& l) {
         EXPECT_TRUE(l.getAutoRowSizing());
         EXPECT_FALSE(l.getShowRelationships());
         EXPECT_TRUE(l.getShowNonDrivingRelationships());
       }},
      {"absent ignore flags keep the new layout's options",
       [](XMLElement* e) {
         // With the attributes gone, the new layout's own values show through: actuals used, data
         // date not used, contiguous durations.
         e->DeleteAttribute("ignore_actuals");
         e->DeleteAttribute("ignore_data_date");
         e->DeleteAttribute("contiguous");
       },
       [](const Layout& l) {
         EXPECT_EQ(l.getScheduleOptions().useActuals, 1);
         EXPECT_EQ(l.getScheduleOptions().useDataDate, 0);
         EXPECT_EQ(l.getScheduleOptions().durationMode, ScheduleOptions::Contiguous);
       }},
      {"ignore flags other than false turn the options off",
       [](XMLElement* e) {
         // These flags are compared with "false" and not with "true". "TRUE" is not "false", so
         // actuals are ignored and useActuals becomes 0; "false" itself gives useDataDate 1; and
         // "no" for contiguous is not "false" either, so the duration mode stays contiguous.
         e->SetAttribute("ignore_actuals", "TRUE");
         e->SetAttribute("ignore_data_date", "false");
         e->SetAttribute("contiguous", "no");
       },
       [](const Layout& l) {
         EXPECT_EQ(l.getScheduleOptions().useActuals, 0);
         EXPECT_EQ(l.getScheduleOptions().useDataDate, 1);
         EXPECT_EQ(l.getScheduleOptions().durationMode, ScheduleOptions::Contiguous);
       }},
      {"contiguous false is interruptible", [](XMLElement* e) { e->SetAttribute("contiguous", "false"); },
       [](const Layout& l) { EXPECT_EQ(l.getScheduleOptions().durationMode, ScheduleOptions::Interruptible); }},
      {"row size is not read without auto row sizing",
       [](XMLElement* e) {
         // Without this attribute the size text is not converted at all. That is why "not a
         // number" does no harm here, although an unreadable size refuses the file once
         // auto_row_sizing is true.
         e->DeleteAttribute("auto_row_sizing");
         e->SetAttribute("custom_row_size", "not a number");
       },
       [](const Layout& l) { EXPECT_EQ(l.getCustomRowSize(), 18); }},
      {"colours without blanks and above 255",
       [](XMLElement* e) {
         e->SetAttribute("row_foreground", "rgb(255,0,128)");
         // A channel above 255 is neither refused nor clamped: 300 becomes 300/255, about 1.18.
         e->SetAttribute("row_background", "rgb(300, 0, 0)");
       },
       [](const Layout& l) {
         EXPECT_EQ(l.getRowForeground(), rgb_t(1.0, 0.0, 128 / 255.0, 1.0));
         EXPECT_EQ(l.getRowBackground(), rgb_t(300 / 255.0, 0.0, 0.0, 1.0));
       }},
      {"Bar is the network", [](XMLElement* e) { e->SetAttribute("layout_style", "Bar"); },
       [](const Layout& l) { EXPECT_EQ(l.getViewKind(), Layout::Network); }},
      {"no uuid gives a new one", [](XMLElement* e) { e->DeleteAttribute("uuid"); },
       [&project](const Layout& l) {
         // The new uuid cannot be known beforehand, so the check is that there is one and that it
         // is not the uuid the layout had before.
         EXPECT_FALSE(l.getUuid().is_nil());
         EXPECT_NE(l.getUuid(), project->getLayouts().front()->getUuid());
       }},
      {"sort by late start, direction in any case",
       [](XMLElement* e) {
         // Removes the nested sort element so that the sort can come only from the older sort_by
         // attributes set below.
         e->DeleteChild(e->FirstChildElement("sort"));
         e->SetAttribute("sort_by", "late_start");
         // The direction is read without regard to case, unlike the column key, where "Late_Start"
         // is not recognised.
         e->SetAttribute("sort_by_ascending", "TRUE");
         e->SetAttribute("resource_graph_shown", "true");
       },
       [](const Layout& l) {
         ASSERT_EQ(l.getSortColumns().size(), 1u);
         EXPECT_EQ(l.getSortColumns().front().column->name(), std::string("Late Start"));
         EXPECT_TRUE(l.getSortColumns().front().ascending);
       }},
      {"sort by cost to date without a direction is descending",
       [](XMLElement* e) {
         e->DeleteChild(e->FirstChildElement("sort"));
         // No sort_by_ascending is given, and a missing direction counts as descending rather than
         // ascending.
         e->SetAttribute("sort_by", "cost_to_date");
       },
       [](const Layout& l) {
         ASSERT_EQ(l.getSortColumns().size(), 1u);
         EXPECT_EQ(l.getSortColumns().front().column->name(), std::string("Cost To Date"));
         EXPECT_FALSE(l.getSortColumns().front().ascending);
       }},
      {"an unknown sort by keeps the sort",
       [](XMLElement* e) {
         e->DeleteChild(e->FirstChildElement("sort"));
         // Differs from the known key late_start only in its capitals, which is enough to make it
         // unknown. The layout then stays sorted by ID instead of losing its sort or refusing the
         // file.
         e->SetAttribute("sort_by", "Late_Start");
       },
       [](const Layout& l) {
         ASSERT_EQ(l.getSortColumns().size(), 1u);
         EXPECT_EQ(l.getSortColumns().front().column->name(), std::string("ID"));
       }},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The edit is made on the XML of the unchanged project, so the project can serve all cases.
    const auto read = readEdited(*project, [&c](XMLElement* root) { c.edit(firstLayout(root)); });
    // front() on an empty list would be undefined, so a lost layout has to stop the test first.
    ASSERT_EQ(read->getLayouts().size(), 1u);
    c.check(*read->getLayouts().front());
  }
}

// Layouts are read in file order and a later active flag replaces an earlier one, provided that
// its layout was accepted.
TEST(LayoutsXml, TheLastAcceptedActiveLayoutIsActive) {
  const auto project = projectWithEditedLayout();
  const auto both = readEdited(*project, [](XMLElement* root) {
    firstLayout(root)->SetAttribute("active", "yes");
    // The second layout comes later in the file, so it wins even though the first one claims to be
    // active too.
    firstLayout(root)->NextSiblingElement("layout")->SetAttribute("active", "true");
  });
  EXPECT_EQ(both->getActiveLayoutUuid(), project->getLayouts().back()->getUuid());

  // A layout of a name already read is refused: its active flag names no layout.
  LogCapture log;
  // The second layout still carries active="true" and its own uuid, but now has the first one's
  // name. It is refused, so the first layout stays active. The log is expected to have a warning
  // with the repeated name and an error with the uuid that could not be made active.
  const auto duplicate = readEdited(*project, [](XMLElement* root) {
    firstLayout(root)->SetAttribute("active", "true");
    firstLayout(root)->NextSiblingElement("layout")->SetAttribute("name", "Default Layout");
  });
  ASSERT_EQ(duplicate->getLayouts().size(), 1u);
  EXPECT_EQ(duplicate->getActiveLayoutUuid(), project->getLayouts().front()->getUuid());
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "Default Layout"));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, schedule::uuidToString(project->getLayouts().back()->getUuid())));
}

// After the layouts, a project always has an active layout: the first one when
// the file names none, the default layout when the file has none.
TEST(LayoutsXml, AProjectWithoutAnActiveLayoutShowsItsFirstOrTheDefaultLayout) {
  const auto project = projectWithEditedLayout();
  const auto noneActive = readEdited(*project, [](XMLElement* root) {
    // Clears the flag on both layouts, as the edited one was written as active.
    for (XMLElement* l = firstLayout(root); l != nullptr; l = l->NextSiblingElement("layout"))
      l->SetAttribute("active", "false");
  });
  ASSERT_EQ(noneActive->getLayouts().size(), 2u);
  EXPECT_EQ(noneActive->getActiveLayoutUuid(), project->getLayouts().front()->getUuid());
  // An active layout must also give the project an activity manager; having the right uuid alone
  // is not enough.
  EXPECT_NE(noneActive->getActiveActivityManager(), nullptr);

  // Removes the whole <layouts> element, not just its children, so there is no layout left to fall
  // back on and the default one has to be supplied.
  const auto noLayouts =
      readEdited(*project, [](XMLElement* root) { root->DeleteChild(root->FirstChildElement("layouts")); });
  ASSERT_EQ(noLayouts->getLayouts().size(), 1u);
  EXPECT_EQ(noLayouts->getLayouts().front()->getName(), "Default Layout");
  EXPECT_EQ(noLayouts->getActiveLayoutUuid(), noLayouts->getLayouts().front()->getUuid());
  EXPECT_NE(noLayouts->getActiveActivityManager(), nullptr);
}

// Unlike the tolerated forms above, these values end the reading. The colour case shows that the
// rgb prefix must be lower-case, and the uuid case that a malformed uuid is not replaced by a new
// one as a missing uuid is.
TEST(LayoutsXml, ValuesThatDoNotConvertRefuseTheWholeFile) {
  const auto project = smallProject();
  struct Case {
    const char* name;
    const char* attribute;
    const char* value;
  };
  const std::vector<Case> cases = {
      {"upper-case colour", "row_foreground", "RGB(255, 0, 128)"},
      {"malformed uuid", "uuid", "1234"},
      {"row size", "custom_row_size", "tall"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = editedBytes(*project, [&c](XMLElement* root) {
      // Needed for the row size case, since custom_row_size is not looked at otherwise. It makes
      // no difference to the other two.
      firstLayout(root)->SetAttribute("auto_row_sizing", "true");
      firstLayout(root)->SetAttribute(c.attribute, c.value);
    });
    // Any exception will do here; its type and content are checked in the next test.
    EXPECT_ANY_THROW(converttest::readBytes(bytes));
  }
}

// Whether the layout's own readers or the file's reader meet it, a value that
// does not convert reaches the caller as the file's conversion error, with
// the attribute, its element and the element's line.
TEST(LayoutsXml, AValueThatDoesNotConvertNamesItsAttributeElementAndLine) {
  const auto project = smallProject();
  struct Case {
    const char* name;
    // The element under the layout, or the layout itself for "".
    const char* element;
    // Also the field name that the error must report.
    const char* attribute;
    const char* value;
  };
  // The cases reach the layout's own attributes and several elements below it. The text of each
  // value must not occur elsewhere in the file for the same attribute, because the expected line
  // is found by searching for the pair.
  const std::vector<Case> cases = {
      {"a row colour", "", "row_foreground", "RGB(255, 0, 128)"},
      {"the row size", "", "custom_row_size", "tall"},
      {"the layout's uuid", "", "uuid", "1234"},
      {"the row font's points", "", "row_font", "face: Arial; points: big;"},
      {"the critical threshold", "", "critical_threshold", "ten"},
      {"the network line height", "", "network_line_height", "40px"},
      {"a sightline's spread", "sightlines", "major_spread", "one"},
      {"the table's padding", "columns", "nest_padding", "wide"},
      {"the page layout's fit", "page_layout", "fit_pages", "all"},
      {"the currency's digits", "currency", "digits", "two"},
      {"a timescale unit", "timescale/tier", "unit", "Fortnights"},
      {"a bar's height", "bars/bar_group/bar", "height", "7.5"},
      {"a bar's fill", "bars/bar_group/bar", "body_color", "green"},
      {"a bar's outline width", "bars/bar_group/bar", "outline_width", "thin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The element name that the error should give. It stays "layout" when the attribute sits on
    // the layout itself, and otherwise ends as the last name in the path, such as "tier" for
    // "timescale/tier".
    std::string record = "layout";
    const std::string bytes = converttest::editedBytesOnLines(*project, [&](XMLElement* root) {
      XMLElement* element = firstLayout(root);
      element->SetAttribute("auto_row_sizing", "true");
      std::string path = c.element;
      while (!path.empty()) {
        const std::string name = path.substr(0, path.find('/'));
        // Drops the name just used and the slash after it, if there is one. "bars/bar_group/bar"
        // loses 5 characters and becomes "bar_group/bar", then loses 10 and becomes "bar", and
        // then loses 3 and is empty, which ends the loop.
        path.erase(0, name.size() + (name.size() < path.size() ? 1 : 0));
        element = element->FirstChildElement(name.c_str());
        // Leaves just the callback when an element is missing. The file then stays without the bad
        // value.
        ASSERT_NE(element, nullptr) << name;
        record = name;
      }
      element->SetAttribute(c.attribute, c.value);
    });
    try {
      converttest::readBytes(bytes);
      // Reached only when the reading went through, which would mean that the bad value was
      // silently accepted.
      ADD_FAILURE() << "no failure";
    } catch (const prj_convert::conversion_error& failure) {
      EXPECT_NE(std::string(failure.what()).find(c.value), std::string::npos) << failure.what();
      EXPECT_EQ(failure.location().field, c.attribute);
      EXPECT_EQ(failure.location().record, record);
      // Searches the same bytes that were read for text such as unit="Fortnights", so the expected
      // line does not depend on how many lines come before the layout.
      EXPECT_EQ(failure.location().line, converttest::lineOf(bytes, std::string(c.attribute) + "=\"" + c.value + "\""));
    }
  }
}

// Calls the reader directly, because the format version is an argument here. The same XML is
// offered as 0.24 and then as 0.25, so the version alone decides the outcome.
TEST(LayoutsXml, FilesBeforeSectionsExistedKeepTheProjectsLayouts) {
  const auto project = projectWithEditedLayout();
  tinyxml2::XMLDocument document;
  ASSERT_EQ(document.Parse(projectfiletest::fileBytes(*project, false).c_str()), tinyxml2::XML_SUCCESS);
  auto target = smallProject();
  // Remembered so that the check below can tell the untouched layout from one that was replaced by
  // another of the same name.
  const schedule::Uuid kept = target->getLayouts().front()->getUuid();
  LogCapture log;
  EXPECT_FALSE(prj_convert::deserializeLayouts(document.RootElement(), *target, prj_convert::FormatVersion{0, 24}));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "<layouts> not loaded"));
  ASSERT_EQ(target->getLayouts().size(), 1u);
  EXPECT_EQ(target->getLayouts().front()->getUuid(), kept);
  // Has to come last, as this call is accepted and reads the file's layouts into the target, after
  // which the checks for an unchanged project would no longer hold.
  EXPECT_TRUE(prj_convert::deserializeLayouts(document.RootElement(), *target, prj_convert::FormatVersion{0, 25}));
}

}  // namespace

namespace {

// The file still has two layouts, yet the error is expected once: the reading stops at the first
// layout that cannot load and does not go on to the second.
TEST(LayoutsXml, ALayoutWithoutAnyStorepointStopsTheReadingAndTheFileIsRefused) {
  const auto project = projectWithEditedLayout();
  LogCapture log;
  const std::string refusal = refusalOf(editedBytes(*project, [](XMLElement* root) {
    XMLElement* storepoints = root->FirstChildElement("storepoints");
    // Empties the element but leaves it in place, so what is missing is the storepoints and not
    // their section.
    storepoints->DeleteChildren();
  }));
  EXPECT_EQ(refusal, "File is missing essential data. File may be corrupt.");
  EXPECT_EQ(log.count(google::GLOG_ERROR, "<layout> not self loaded"), 1);
}

}  // namespace

namespace {

TEST(LayoutsXml, TheViewSectionsAreTheSameUnderACommaDecimalLocale) {
  const auto project = projectWithEditedLayout();
  // Must be written before the locale changes, since it is the reference for the bytes written
  // afterwards.
  const std::string classic = projectfiletest::fileBytes(*project, false);
  // Stays in force to the end of the test, so the writing and the reading below both run with a
  // decimal comma. Number formatting that followed the global locale would turn 0.5 into 0,5 and
  // change the file.
  const scheduletest::GlobalLocaleScope commas(scheduletest::commaDecimalLocale());
  EXPECT_EQ(projectfiletest::fileBytes(*project, false), classic);
  const auto back = readBack(*project);
  // Equal bytes only prove the writer, so a colour and a size are read back to cover the parsing
  // as well.
  EXPECT_EQ(back->getLayouts().back()->getRowForeground(), project->getLayouts().back()->getRowForeground());
  EXPECT_EQ(back->getLayouts().back()->getCustomRowSize(), 31);
}

}  // namespace
