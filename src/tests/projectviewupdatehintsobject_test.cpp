/*
 * Checks that a view can read an update hint back out of a plain toolkit object. A null pointer,
 * an object of a foreign class and a hint made through the toolkit's class table must all read as
 * the default hint.
 */
#include "document/projectviewupdatehintsobject.h"

#include <gtest/gtest.h>

#include <memory>

TEST(ProjectViewUpdateHintsObject, AViewReadsTheCarriedHintAndTheDefaultForAnythingElse) {
  const orvanto::ProjectViewUpdateHints carried(editing::ProjectViewUpdateHints::ReorganizedAllToSelection,
                                                "activity create command do");
  const wxObject other;
  // wxCreateDynamicObject looks the class up by its registered name and gives null when there is
  // none, so the assertion below has to pass before created is dereferenced.
  std::unique_ptr<wxObject> created(wxCreateDynamicObject("ProjectViewUpdateHints"));
  ASSERT_NE(dynamic_cast<orvanto::ProjectViewUpdateHints*>(created.get()), nullptr);
  struct Case {
    const char* name;
    const wxObject* hint;
    editing::ProjectViewUpdateHints expected;
  };
  const Case cases[] = {
      {"a hint", &carried, {editing::ProjectViewUpdateHints::ReorganizedAllToSelection, "activity create command do"}},
      {"no hint", nullptr, {editing::ProjectViewUpdateHints::DefaultFlags, "default"}},
      {"an object of another class", &other, {editing::ProjectViewUpdateHints::DefaultFlags, "default"}},
      {"a hint the toolkit created by its class name",
       created.get(),
       {editing::ProjectViewUpdateHints::DefaultFlags, "default"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(orvanto::hintsOf(c.hint), c.expected);
  }
  EXPECT_STREQ(created->GetClassInfo()->GetClassName(), L"ProjectViewUpdateHints");
}
