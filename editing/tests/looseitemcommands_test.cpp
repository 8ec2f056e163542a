/*
 * Runs the commands that insert, change, move, resize and delete a layout's loose texts and
 * images, and checks the layout and the view after do, undo and redo. Commands go through the
 * edited project's doCommand and undoCommand, so the history and the update notices are tested
 * along with the items. A recording view keeps the edited text, the selected image and the
 * editor's visibility as plain fields for the cases to set beforehand and compare afterwards. The
 * last two tests cover commands that are refused at once and an undo tried while another layout is
 * active.
 */
#include "looseitemcommands.h"

#include "commandtesting.h"
#include "layout/layout.h"
#include "logcapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using editing::EditedProject;
using editing::LooseImageCreateCommand;
using editing::LooseImageDeleteCommand;
using editing::LooseImageMoveCommand;
using editing::LooseImageResizeCommand;
using editing::LooseTextCreateCommand;
using editing::LooseTextDeleteCommand;
using editing::LooseTextManipCommand;
using schedule::Instant;
using schedule::LooseImage;
using schedule::LooseText;
using namespace commandtest;

namespace {

// The two dates differ so that an image moved to Friday can be told from one still on the Monday
// that the item builders use.
const Instant kMonday(boost::gregorian::date(2024, 1, 1));
const Instant kFriday(boost::gregorian::date(2024, 1, 5));

// The view's loose item state, as the commands leave it.
class RecordingLooseItemView : public editing::LooseItemView {
 public:
  std::int32_t getEditedLooseText() const override { return edited; }
  void setEditedLooseText(std::int32_t id) override { edited = id; }
  // Hands back the id that was selected before, so a command can store the new selection and learn
  // what to restore in one call.
  std::int32_t setSelectedLooseImage(std::int32_t id) override { return std::exchange(selected, id); }
  void clearSelectedLooseImage() override { selected = -1; }
  bool isTextEditorShown() const override { return textEditorShown; }
  // Leaves the edited id alone; clearing that takes a separate setEditedLooseText(-1).
  void hideTextEditor() override { textEditorShown = false; }

  // In both id fields -1 means no item. The editor starts out shown, so a case that finds it
  // hidden knows that a command closed it.
  std::int32_t edited = -1;
  std::int32_t selected = -1;
  bool textEditorShown = true;
};

// Created as a plain local object and not through TEST_F, so that the table test can give each row
// a project of its own.
class LooseItems : public CommandTestProject {
 public:
  // Asks for the active layout on each call, so after setActiveLayout it refers to the newly
  // active one. There must be an active layout, as the pointer is not checked.
  schedule::Layout& layout() { return *edited.getProjectManager().getActiveLayout(); }
  LooseText text(const std::string& words) { return LooseText(kMonday, words, 2, schedule::font_t{}); }
  LooseImage image(const std::string& name) { return LooseImage(name, {0x89, 'P', 'N', 'G'}, kMonday, 3); }
  std::vector<std::int32_t> textIds() {
    std::vector<std::int32_t> ids;
    for (const auto& [id, item] : layout().getLooseTexts()) ids.push_back(id);
    return ids;
  }
  // Joins id and file name, as in "2 crane", so that one comparison shows both which image is
  // there and which id it was given.
  std::vector<std::string> imageNames() {
    std::vector<std::string> names;
    for (const auto& [id, item] : layout().getLooseImages()) names.push_back(std::to_string(id) + " " + item.fileName);
    return names;
  }

  // Commands get the address of this view and reach it again at undo, so it has to outlive them.
  // As a member of the project, which is made before the commands, it does.
  RecordingLooseItemView view;
};

}  // namespace

// The edge cases of inserting, deleting, moving and resizing, each from a
// layout with two texts (0, 1) and two images (0 "crane", 1 "logo").
TEST(LooseItemCommands, UndoAndRedoKeepTheItemsAndTheViewInStep) {
  // A row may freely change ids, selection and history, since the loop below builds a new project
  // before it runs the next one.
  struct Case {
    const char* name;
    std::function<void(LooseItems&)> run;
  };
  const Case cases[] = {
      {"insert text, undo, redo: one above the highest, and the editor follows it",
       [](LooseItems& p) {
         LooseTextCreateCommand insert(p.text("Crane arrives"), &p.view);
         EXPECT_EQ(insert.getLabel(), "Insert text");
         ASSERT_TRUE(p.edited.doCommand(insert).succeeded);
         // Texts 0 and 1 exist, so the new id is 1 + 1 = 2.
         EXPECT_EQ(insert.getId(), 2);
         EXPECT_EQ(p.view.edited, 2);
         ASSERT_TRUE(p.edited.undoCommand(insert).succeeded);
         EXPECT_EQ(p.textIds(), (std::vector<std::int32_t>{0, 1}));
         EXPECT_EQ(p.view.edited, -1);
         EXPECT_FALSE(p.view.textEditorShown) << "no text was edited before: the editor closes";
         // Redo is the same command object done again. The undo left 1 as the highest id, so the
         // text gets 2 once more.
         ASSERT_TRUE(p.edited.doCommand(insert).succeeded);
         EXPECT_EQ(p.textIds(), (std::vector<std::int32_t>{0, 1, 2}));
         EXPECT_EQ(p.layout().getLooseText(2).text, "Crane arrives");
         EXPECT_EQ(p.view.edited, 2);
         EXPECT_EQ(p.updates,
                   (std::vector<std::string>{"100 loose text create command do", "100 loose text create command undo",
                                             "100 loose text create command do"}));
       }},
      {"undoing an insertion gives the editor back the text it edited before",
       [](LooseItems& p) {
         // The insertion has to remember this 0. As there is a text to go back to, the undo leaves
         // the editor open, unlike in the row above.
         p.view.edited = 0;
         LooseTextCreateCommand insert(p.text("Crane arrives"), &p.view);
         ASSERT_TRUE(p.edited.doCommand(insert).succeeded);
         ASSERT_TRUE(p.edited.undoCommand(insert).succeeded);
         EXPECT_EQ(p.view.edited, 0);
         EXPECT_TRUE(p.view.textEditorShown);
       }},
      {"deleting a text and undoing gives it the id above the highest, edited",
       [](LooseItems& p) {
         LooseTextDeleteCommand remove(0, &p.layout(), &p.view);
         ASSERT_TRUE(p.edited.doCommand(remove).succeeded);
         EXPECT_EQ(p.textIds(), (std::vector<std::int32_t>{1}));
         ASSERT_TRUE(p.edited.undoCommand(remove).succeeded);
         // The text does not get its old id 0 back: 1 is the highest left, so it becomes 1 + 1 =
         // 2. The check of its words shows that it is the deleted text.
         EXPECT_EQ(p.textIds(), (std::vector<std::int32_t>{1, 2}));
         EXPECT_EQ(p.layout().getLooseText(2).text, "Note 0");
         EXPECT_EQ(p.view.edited, 2);
         // The command was made for id 0, which is gone by now. It has to follow the text to id 2,
         // or redo would find nothing to delete.
         ASSERT_TRUE(p.edited.doCommand(remove).succeeded) << "redo removes the text under its new id";
         EXPECT_EQ(p.textIds(), (std::vector<std::int32_t>{1}));
       }},
      {"changing a text and undoing",
       [](LooseItems& p) {
         // Here undo brings the old words back under the same id 1, as the text is changed in
         // place and not removed and added again.
         LooseTextManipCommand change(p.text("Crane leaves"), 1, &p.layout(), &p.view);
         ASSERT_TRUE(p.edited.doCommand(change).succeeded);
         EXPECT_EQ(p.layout().getLooseText(1).text, "Crane leaves");
         ASSERT_TRUE(p.edited.undoCommand(change).succeeded);
         EXPECT_EQ(p.layout().getLooseText(1).text, "Note 1");
       }},
      {"delete an image, undo: back and selected under a new id; redo deletes it again",
       [](LooseItems& p) {
         // Selecting image 0 first gives the deletion a selection to clear and the undo one to
         // bring back.
         p.view.selected = 0;
         LooseImageDeleteCommand remove(0, &p.layout(), &p.view);
         ASSERT_TRUE(p.edited.doCommand(remove).succeeded);
         EXPECT_EQ(p.imageNames(), (std::vector<std::string>{"1 logo"}));
         EXPECT_EQ(p.view.selected, -1);
         ASSERT_TRUE(p.edited.undoCommand(remove).succeeded);
         EXPECT_EQ(p.imageNames(), (std::vector<std::string>{"1 logo", "2 crane"}));
         EXPECT_EQ(p.view.selected, 2);
         ASSERT_TRUE(p.edited.doCommand(remove).succeeded);
         EXPECT_EQ(p.imageNames(), (std::vector<std::string>{"1 logo"}));
       }},
      {"moving an image an undone command removed fails and leaves the history where it was",
       [](LooseItems& p) {
         LooseImageCreateCommand insert(p.image("sign"), &p.view);
         ASSERT_TRUE(p.edited.doCommand(insert).succeeded);
         // Made while image 2 still exists, so that the command is valid at first and loses its
         // image through the undo on the next line. The failure then comes from doing the move,
         // not from making it.
         LooseImageMoveCommand move(insert.getId(), kFriday, 5, &p.layout(), &p.view);
         ASSERT_TRUE(p.edited.undoCommand(insert).succeeded);
         LogCapture log;
         EXPECT_FALSE(p.edited.doCommand(move).succeeded);
         // This sentence differs from "Invalid loose image move command", which is logged for a
         // move made with an id that did not exist to begin with.
         EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid loose image id in move command"));
         EXPECT_FALSE(p.edited.undoCommand(move).succeeded) << "the move never entered the history";
         ASSERT_TRUE(p.edited.doCommand(insert).succeeded) << "the insertion can still be redone";
         EXPECT_EQ(p.imageNames(), (std::vector<std::string>{"0 crane", "1 logo", "2 sign"}));
       }},
      {"undoing an insertion made while another image was selected selects that one again",
       [](LooseItems& p) {
         // The insertion takes the selection from image 1 to the new image 2, so it has to keep
         // the 1 for its undo.
         p.view.selected = 1;
         LooseImageCreateCommand insert(p.image("sign"), &p.view);
         ASSERT_TRUE(p.edited.doCommand(insert).succeeded);
         EXPECT_EQ(p.view.selected, 2);
         ASSERT_TRUE(p.edited.undoCommand(insert).succeeded);
         EXPECT_EQ(p.view.selected, 1);
         EXPECT_EQ(p.imageNames(), (std::vector<std::string>{"0 crane", "1 logo"}));
       }},
      {"moving keeps the scale, resizing sets it, and undo puts both back",
       [](LooseItems& p) {
         // Scale and kind are set by hand first: the move has to keep the 2.0 and to replace the 4
         // by 0.
         p.layout().findLooseImage(1)->second.scale = 2.0;
         p.layout().findLooseImage(1)->second.position.kind = 4;
         LooseImageMoveCommand move(1, kFriday, 7, &p.layout(), &p.view);
         ASSERT_TRUE(p.edited.doCommand(move).succeeded);
         const LooseImage& moved = p.layout().findLooseImage(1)->second;
         EXPECT_EQ(moved.position.kind, 0);
         EXPECT_EQ(moved.position.date, kFriday);
         EXPECT_EQ(moved.position.line, 7);
         EXPECT_EQ(moved.scale, 2.0);
         LooseImageResizeCommand resize(0.5, 1, kMonday, 4, &p.layout(), &p.view);
         ASSERT_TRUE(p.edited.doCommand(resize).succeeded);
         EXPECT_EQ(p.layout().findLooseImage(1)->second.scale, 0.5);
         ASSERT_TRUE(p.edited.undoCommand(resize).succeeded);
         ASSERT_TRUE(p.edited.undoCommand(move).succeeded);
         const LooseImage& back = p.layout().findLooseImage(1)->second;
         EXPECT_EQ(back.position.date, kMonday);
         EXPECT_EQ(back.position.line, 3);
         EXPECT_EQ(back.scale, 2.0);
         EXPECT_EQ(p.updates, (std::vector<std::string>{
                                  "100 loose image manipulation command do", "100 loose image size command do",
                                  "100 loose image size command undo", "100 loose image manipulation command undo"}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LooseItems p;
    // Texts and images are numbered separately, from 0 in the order of adding. The ids written in
    // the rows depend on this order.
    p.layout().addLooseText(p.text("Note 0"));
    p.layout().addLooseText(p.text("Note 1"));
    p.layout().addLooseImage(p.image("crane"));
    p.layout().addLooseImage(p.image("logo"));
    c.run(p);
  }
}

// The layout is empty, so id 4 names nothing for the first two commands, and the third has a null
// view. Each kind logs its own sentence, and neither the items nor the list of updates changes.
TEST(LooseItemCommands, ACommandWithoutItsItemOrViewIsRefusedWithItsSentence) {
  LooseItems p;
  LogCapture log;
  LooseTextDeleteCommand noText(4, &p.layout(), &p.view);
  EXPECT_FALSE(p.edited.doCommand(noText).succeeded);
  LooseImageMoveCommand noImage(4, kFriday, 1, &p.layout(), &p.view);
  EXPECT_FALSE(p.edited.doCommand(noImage).succeeded);
  EXPECT_FALSE(p.edited.undoCommand(noImage).succeeded);
  LooseTextCreateCommand noView(p.text("Crane arrives"), nullptr);
  EXPECT_FALSE(p.edited.doCommand(noView).succeeded);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid loose text delete command"));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid loose image move command"));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid loose text create command"));
  EXPECT_TRUE(p.layout().getLooseTexts().empty());
  EXPECT_TRUE(p.updates.empty());
}

// Inserts a text in one layout, makes a second layout active and tries the undo there. It is
// refused, and succeeds once the first layout is active again, which shows that the refusal kept
// the command in the history.
TEST(LooseItemCommands, AnUndoWaitsForTheLayoutItChanged) {
  LooseItems p;
  LooseTextCreateCommand insert(p.text("Crane arrives"), &p.view);
  ASSERT_TRUE(p.edited.doCommand(insert).succeeded);
  schedule::ProjectManager& project = p.edited.getProjectManager();
  const schedule::Uuid first = project.getActiveLayoutUuid();
  auto other = std::make_unique<schedule::Layout>("Other", schedule::newUuid());
  const schedule::Storepoint& shown = *project.getActiveStorepoint();
  // The second layout gets the storepoint of the first, so the refusal below comes from the change
  // of layout and not from a change of storepoint.
  other->setActiveStorepoint(shown.uuid, shown.name);
  // Read now, because the std::move below gives the layout away.
  const schedule::Uuid second = other->getUuid();
  ASSERT_TRUE(project.addLayout(std::move(other)));
  ASSERT_TRUE(project.setActiveLayout(second));

  LogCapture log;
  EXPECT_FALSE(p.edited.undoCommand(insert).succeeded);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "the active layout is not the one it changed"));
  ASSERT_TRUE(project.setActiveLayout(first));
  EXPECT_TRUE(p.edited.undoCommand(insert).succeeded);
  EXPECT_TRUE(p.layout().getLooseTexts().empty());
}
