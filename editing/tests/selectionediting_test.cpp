/*
 * Checks the rules for acting on selected activities: linking them in a chain, unlinking them, and
 * moving the selection to the next or previous row. Each test builds a small project of tasks and
 * hammocks, looks activities up by ID and passes a row list beside the selection, because the row
 * order and the set of selected activities are separate inputs. Link and unlink produce
 * relationship specs that a command then applies to the schedule; the step functions only return
 * what to do and at which row.
 */
#include "selectionrelationships.h"
#include "selectionstep.h"

#include "commandtesting.h"
#include "relationshipcommands.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using editing::RelationshipSpec;
using editing::SelectionStep;
using schedule::Activity;
using schedule::Relationship;
using namespace commandtest;

namespace {

// Activities by ID, the rows a view shows given by their IDs.
class SelectionProject : public CommandTestProject {
 public:
  // The activities must be added here before rows, select or link can find them by ID.
  SelectionProject(std::initializer_list<const char*> tasks, std::initializer_list<const char*> hammocks = {}) {
    for (const char* id : tasks) add(id);
    for (const char* id : hammocks) add(id, Activity::Hammock);
  }
  // The rows come out in the order of the IDs given, not the order in which the activities were
  // added, so a test can choose any row order.
  std::vector<Activity*> rows(const std::vector<std::string>& ids) const {
    std::vector<Activity*> shown;
    for (const std::string& id : ids) shown.push_back(find(id));
    return shown;
  }
  void select(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) edited.getSelection().addActivity(find(id));
  }
};

// Written as predecessor, type number, successor, lag count and lag unit. In "A 2 B 0/3" the 2 is
// FS and the lag count is 0; SS is 0, SF is 1 and FF is 3.
std::vector<std::string> texts(const std::vector<RelationshipSpec>& specs) {
  std::vector<std::string> out;
  for (const RelationshipSpec& spec : specs) {
    out.push_back(spec.predecessorId + " " + std::to_string(spec.type) + " " + spec.successorId + " " +
                  std::to_string(spec.lag.count) + "/" + std::to_string(static_cast<int>(spec.lag.unit)));
  }
  return out;
}

}  // namespace

TEST(LinkSelection, ChainsTheSelectedRowsInRowOrderPassingOverHammocksAndUnselectedRows) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::string> selected;
    std::int32_t type;
    std::vector<std::string> links;
  };
  // Rows that are unselected or hammocks drop out before the neighbours are paired. From A, H, B
  // only A and B remain and are linked directly; from H, A, G only A remains, and one task makes
  // no pair.
  const Case cases[] = {
      {"three give two, never the first to the last",
       {"A", "B", "C"},
       {"A", "B", "C"},
       Relationship::FS,
       {"A 2 B 0/3", "B 2 C 0/3"}},
      {"row order, not ID order", {"C", "A", "B"}, {"A", "B", "C"}, Relationship::SS, {"C 0 A 0/3", "A 0 B 0/3"}},
      {"a hammock between is passed over", {"A", "H", "B"}, {"A", "H", "B"}, Relationship::FF, {"A 3 B 0/3"}},
      {"an unselected row between is passed over", {"A", "B", "C"}, {"A", "C"}, Relationship::SF, {"A 1 C 0/3"}},
      {"one task among hammocks gives none", {"H", "A", "G"}, {"H", "A", "G"}, Relationship::FS, {}},
      {"a selected activity the rows do not show is not linked",
       {"A", "B"},
       {"A", "B", "C"},
       Relationship::FS,
       {"A 2 B 0/3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case has all five activities, whatever its rows show, so C can be selected without
    // being a row.
    SelectionProject p({"A", "B", "C"}, {"H", "G"});
    p.select(c.selected);
    EXPECT_EQ(texts(editing::chainedLinks(p.rows(c.rows), p.edited.getSelection(), c.type)), c.links);
  }
}

TEST(LinkSelection, RelationshipsTheScheduleRefusesAreSkippedWithoutAMessage) {
  SelectionProject p({"A", "B", "C"});
  p.link("A", "B");  // exists already
  p.link("C", "A");  // B to C would close a loop
  p.select({"A", "B", "C"});
  // The chain holds A to B and B to C, both of type 2 (FS), and both are refused. The message sink
  // is still passed in, so its empty list shows that nothing was reported to it.
  editing::RelationshipCreateCommand link(editing::chainedLinks(p.rows({"A", "B", "C"}), p.edited.getSelection(), 2),
                                          &p.messages, false);
  // With no relationship left to create, the command as a whole reports failure and the two old
  // relationships stay as they were.
  EXPECT_FALSE(p.edited.doCommand(link).succeeded);
  EXPECT_TRUE(p.messages.shown.empty());
  EXPECT_EQ(p.relationships(), (std::set<std::string>{"A FS B", "C FS A"}));
}

TEST(UnlinkSelection, TakesOnlyRelationshipsBetweenSelectedActivitiesOfTheTypeAndNoneWithAHammock) {
  SelectionProject p({"A", "B", "C", "D"}, {"H"});
  p.link("A", "B");
  p.link("B", "C", Relationship::SS);
  p.link("A", "H");
  p.link("C", "H", Relationship::FF);
  p.link("C", "D");  // D stays unselected
  p.select({"A", "B", "C", "H"});
  // No type means every type. The texts are sorted so that the checks do not depend on the order
  // in which the schedule yields its relationships.
  const auto found = [&](std::optional<std::int32_t> type) {
    std::vector<std::string> all =
        texts(editing::relationshipsAmongSelected(p.schedule(), p.edited.getSelection(), type));
    std::sort(all.begin(), all.end());
    return all;
  };
  EXPECT_EQ(found(std::nullopt), (std::vector<std::string>{"A 2 B 0/3", "B 0 C 0/3"}));
  EXPECT_EQ(found(Relationship::FS), (std::vector<std::string>{"A 2 B 0/3"}));
  EXPECT_EQ(found(Relationship::SS), (std::vector<std::string>{"B 0 C 0/3"}));
  // The one FF relationship runs from C to the hammock H, so it is left out although both ends are
  // selected.
  EXPECT_TRUE(found(Relationship::FF).empty());

  editing::RelationshipDeleteCommand unlink(
      editing::relationshipsAmongSelected(p.schedule(), p.edited.getSelection(), std::nullopt), &p.messages);
  ASSERT_TRUE(p.edited.doCommand(unlink).succeeded);
  // Both hammock relationships stay, and so does C to D, which has only one end in the selection.
  EXPECT_EQ(p.relationships(), (std::set<std::string>{"A FS H", "C FF H", "C FS D"}));
}

TEST(SelectionStep, WalksTheRowsWithoutWrappingAndInsertsOrShrinksAtTheEnd) {
  using Kind = SelectionStep::Kind;
  SelectionProject p({"A", "B", "C", "D"});
  const std::vector<Activity*> rows = p.rows({"A", "B", "C", "D"});
  const std::vector<Activity*> one = p.rows({"A"});
  // During an update only B and D touch the window.
  const editing::RowFilter window = [&](const Activity* a) { return a->getId() == "B" || a->getId() == "D"; };
  // An update whose window no row touches. It is still a set filter, unlike the empty one used for
  // the cases outside an update.
  const editing::RowFilter noneInWindow = [](const Activity*) { return false; };
  struct Case {
    const char* name;
    bool next;
    // Points at the row lists and filters above, which have to outlive the table.
    const std::vector<Activity*>* shown;
    const char* anchor;  // null: nothing focused
    const editing::RowFilter* qualifies;
    bool createAtEnd;
    SelectionStep expected;
  };
  // Left empty on purpose: an empty filter stands for no update, and every row qualifies. A set
  // filter also turns off what happens at the last row, so from D with the window there is neither
  // an insert nor a shrink.
  const editing::RowFilter all;
  // A to D are rows 0 to 3. With the window, next from B skips C at 2 and moves to D at 3. On the
  // last row an insert reports that row, 3, and without inserting the step moves to the same row
  // so that a larger selection shrinks to it. With a single row there is nothing to do.
  const Case cases[] = {
      {"previous: the row above", false, &rows, "C", &all, false, {Kind::MoveTo, 1}},
      {"previous on the first row stays", false, &rows, "A", &all, false, {}},
      {"previous with nothing focused starts at the last row", false, &rows, nullptr, &all, false, {Kind::Start, 3}},
      {"previous in an update skips rows outside the window", false, &rows, "D", &window, false, {Kind::MoveTo, 1}},
      {"previous in an update with nothing qualifying above stays", false, &rows, "B", &window, false, {}},
      {"previous with nothing focused in an update: the last qualifying",
       false,
       &rows,
       nullptr,
       &window,
       false,
       {Kind::Start, 3}},
      {"next: the row below", true, &rows, "B", &all, false, {Kind::MoveTo, 2}},
      {"next with nothing anchored starts at the first row", true, &rows, nullptr, &all, false, {Kind::Start, 0}},
      {"next on the last row inserts when asked", true, &rows, "D", &all, true, {Kind::Insert, 3}},
      {"next on the last row without inserting shrinks to it", true, &rows, "D", &all, false, {Kind::MoveTo, 3}},
      {"next on the only row stays", true, &one, "A", &all, false, {}},
      {"next in an update skips rows outside the window", true, &rows, "B", &window, true, {Kind::MoveTo, 3}},
      {"next in an update never inserts", true, &rows, "D", &window, true, {}},
      {"next with nothing anchored in an update: the first qualifying",
       true,
       &rows,
       nullptr,
       &window,
       false,
       {Kind::Start, 1}},
      {"next in an update with no row in the window stays", true, &rows, nullptr, &noneInWindow, false, {}},
      {"an anchor the rows do not show stays", true, &one, "C", &all, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The null check comes before the lookup, because find takes an ID and a null pointer cannot
    // be made into a string.
    const Activity* anchor = c.anchor ? p.find(c.anchor) : nullptr;
    const SelectionStep step = c.next ? editing::stepNext(*c.shown, anchor, *c.qualifies, c.createAtEnd)
                                      : editing::stepPrevious(*c.shown, anchor, *c.qualifies);
    EXPECT_EQ(step.kind, c.expected.kind);
    EXPECT_EQ(step.row, c.expected.row);
  }
  // Without rows both directions give the default step, and asking for an insert at the end does
  // not change that.
  const std::vector<Activity*> none;
  EXPECT_EQ(editing::stepNext(none, nullptr, all, true), SelectionStep{});
  EXPECT_EQ(editing::stepPrevious(none, nullptr, all), SelectionStep{});
}

TEST(SelectionStep, TheFirstSelectedRowIsTakenInRowOrder) {
  SelectionProject p({"A", "B", "C"});
  p.select({"C", "B"});
  const editing::RowFilter selected = [&](const Activity* a) { return p.edited.getSelection().contains(a); };
  // C is found because it stands above B in these rows, although B comes first by ID. When none of
  // the rows is selected the result is null.
  EXPECT_EQ(editing::firstSelectedRow(p.rows({"A", "C", "B"}), selected), p.find("C"));
  EXPECT_EQ(editing::firstSelectedRow(p.rows({"A"}), selected), nullptr);
}
