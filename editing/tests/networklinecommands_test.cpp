/*
 * Checks the command that moves activities to other network lines, either several to one line or
 * each to a line given with it. The fixture stores lines for two of its three tasks, and one
 * vector read back from the layout shows the state of all three. Making a command can already
 * store a line for an activity that had none, so the tests distinguish the state before a command
 * is made from the state before it is done. Further tests cover which data is valid and how a
 * command stays bound to the layout it changed.
 */
#include "networklinecommands.h"

#include "commandtesting.h"
#include "layout/layout.h"
#include "logcapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using editing::ChangeNetworkLineCommand;
using schedule::Uuid;
using namespace commandtest;

namespace {

// Tasks 10, 20 and 30 on lines 2, none and 1 of the active layout.
class Lines : public CommandTestProject {
 public:
  Lines() {
    // 20 is left without a stored line, which is the case that making a command has to fill in.
    for (const char* id : {"10", "20", "30"}) add(id);
    layout().setNetworkLine(uuidOf("10"), 2);
    layout().setNetworkLine(uuidOf("30"), 1);
  }
  schedule::Layout& layout() const { return *edited.getProjectManager().getActiveLayout(); }
  // The id must be one of those added, as the result of find is dereferenced unchecked.
  Uuid uuidOf(const std::string& id) const { return find(id)->getUuid(); }
  // The stored line of each of 10, 20 and 30; -1 for none.
  std::vector<int> lines() const {
    std::vector<int> result;
    for (const char* id : {"10", "20", "30"}) {
      const auto& stored = layout().getStoredNetworkLines();
      const auto found = stored.find(uuidOf(id));
      result.push_back(found == stored.end() ? -1 : found->second);
    }
    return result;
  }
};

}  // namespace

TEST(ChangeNetworkLineCommand, MovesAllToOneLineAndUndoPutsEachBackIncludingOneThatHadNone) {
  Lines p;
  ChangeNetworkLineCommand command({p.uuidOf("10"), p.uuidOf("20")}, 5, &p.edited);
  // Read when made: 20 had no line and was given the one below the lowest.
  EXPECT_EQ(p.lines(), (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(command.getLabel(), "Change multiple activity line numbers");

  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  EXPECT_EQ(p.lines(), (std::vector<int>{5, 5, 1}));
  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  // Undo returns to the lines read when the command was made, so 20 goes back to 3 and not to
  // having none.
  EXPECT_EQ(p.lines(), (std::vector<int>{2, 3, 1}));
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  EXPECT_EQ(p.lines(), (std::vector<int>{5, 5, 1}));
  EXPECT_EQ(p.updates,
            (std::vector<std::string>{"180c change network line command do", "180c change network line command undo",
                                      "180c change network line command do"}));
}

TEST(ChangeNetworkLineCommand, ThePerActivityFormMovesEachToItsLine) {
  Lines p;
  // The pairs need not follow the order of the ids. 10 is sent to 2, where it already is, which is
  // allowed as the others move. 0 is a real line, unlike -1.
  ChangeNetworkLineCommand command({{p.uuidOf("30"), 4}, {p.uuidOf("10"), 2}, {p.uuidOf("20"), 0}}, &p.edited);
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  EXPECT_EQ(p.lines(), (std::vector<int>{2, 0, 4}));
  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  EXPECT_EQ(p.lines(), (std::vector<int>{2, 3, 1}));
}

TEST(ChangeNetworkLineCommand, ValidityOfTheTwoForms) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, because the lambdas capture nothing and get their
    // project as an argument.
    std::unique_ptr<ChangeNetworkLineCommand> (*make)(Lines&);
    bool valid;
  };
  const Case cases[] = {
      {"boxes dropped on the lines they came from",
       [](Lines& p) {
         // Both activities are on these lines already, so nothing would move and the command
         // counts as invalid.
         return std::make_unique<ChangeNetworkLineCommand>(
             std::vector<std::pair<Uuid, std::int32_t>>{{p.uuidOf("10"), 2}, {p.uuidOf("30"), 1}}, &p.edited);
       },
       false},
      {"an activity without a line dropped on the line it is given",
       [](Lines& p) {
         return std::make_unique<ChangeNetworkLineCommand>(
             std::vector<std::pair<Uuid, std::int32_t>>{{p.uuidOf("20"), 3}}, &p.edited);
       },
       false},
      {"one of two moved",
       [](Lines& p) {
         // 10 stays on 2 and 30 goes from 1 to 7; one real move is enough.
         return std::make_unique<ChangeNetworkLineCommand>(
             std::vector<std::pair<Uuid, std::int32_t>>{{p.uuidOf("10"), 2}, {p.uuidOf("30"), 7}}, &p.edited);
       },
       true},
      {"a line below -1",
       [](Lines& p) {
         return std::make_unique<ChangeNetworkLineCommand>(std::vector<Uuid>{p.uuidOf("10")}, -2, &p.edited);
       },
       false},
      {"no document",
       [](Lines& p) {
         return std::make_unique<ChangeNetworkLineCommand>(std::vector<Uuid>{p.uuidOf("10")}, 4, nullptr);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines p;
    auto command = c.make(p);
    // Read after the command is made, since making it can already store a line. Compared with an
    // earlier reading, that would look like a change made by the refused do.
    const std::vector<int> before = p.lines();
    LogCapture log;
    EXPECT_EQ(p.edited.doCommand(*command).succeeded, c.valid);
    if (c.valid) continue;
    EXPECT_EQ(log.count(google::GLOG_ERROR, "Invalid data in change network line command Do"), 1);
    EXPECT_EQ(p.lines(), before);
    EXPECT_TRUE(p.updates.empty());
    EXPECT_FALSE(p.edited.isModified());
    // The flag stays cleared.
    EXPECT_FALSE(p.edited.doCommand(*command).succeeded);
  }
}

// With -1 the stored lines stay as they are and are not cleared, yet the do succeeds, marks the
// project modified and sends its update. 20 is not named in the command, so it still has no line.
TEST(ChangeNetworkLineCommand, LineMinusOneChangesNothingButIsDone) {
  Lines p;
  ChangeNetworkLineCommand command({p.uuidOf("10"), p.uuidOf("30")}, -1, &p.edited);
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  EXPECT_EQ(p.lines(), (std::vector<int>{2, -1, 1}));
  EXPECT_TRUE(p.edited.isModified());
  EXPECT_EQ(p.updates, std::vector<std::string>{"180c change network line command do"});
}

// While another layout is active the undo is refused; once the first is active again, the same
// undo works.
TEST(ChangeNetworkLineCommand, StaysWithTheLayoutItChanged) {
  Lines p;
  ChangeNetworkLineCommand command({p.uuidOf("10")}, 6, &p.edited);
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  schedule::ProjectManager& project = p.edited.getProjectManager();
  const Uuid first = project.getActiveLayout()->getUuid();
  auto other = std::make_unique<schedule::Layout>("Other", schedule::newUuid());
  const Uuid second = other->getUuid();
  ASSERT_TRUE(project.addLayout(std::move(other)));
  ASSERT_TRUE(project.setActiveLayout(second));

  LogCapture log;
  EXPECT_FALSE(p.edited.undoCommand(command).succeeded);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR,
                           "ChangeNetworkLineCommand refused: the active layout is not the one it changed"));
  EXPECT_TRUE(project.getLayout(second)->getStoredNetworkLines().empty());

  ASSERT_TRUE(project.setActiveLayout(first));
  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  EXPECT_EQ(p.lines(), (std::vector<int>{2, -1, 1}));
}
