/*
 * Checks that work done off the GUI thread reports back on it. The test sends a request through
 * its own network service, then another without one, and pumps events until each outcome arrives.
 * It then runs a P3 import on a worker thread and shows that the error box waits until the GUI
 * thread handles events again. The fixture holds the settings, the document manager and the frame
 * that the import needs.
 */
#include "app/mainorvantoframe.h"
#include "ground/net/guireply.h"
#include "ground/net/networkservice.h"
#include "ground/settingsstore.h"
#include "loopbackserver.h"
#include "mainframetesting.h"
#include "messageanswer.h"
#include "programpictures.h"
#include "projectmanager.h"
#include "scratchfolder.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/testing.h>
#include <wx/thread.h>

#include <future>

namespace {

using nettest::LoopbackServer;

class NetworkOnGuiThread : public ::testing::Test {
 protected:
  void SetUp() override {
    guitest::registerProgramPicturesOnce();
    settings_.loadSettings();
  }
  void TearDown() override {
    // The frame is made late in the test, so a run that stops earlier has nothing to close. The
    // weak reference also turns null if the frame is destroyed before this point.
    if (frame_) guitest::closeMainFrame(manager_, frame_);
  }

  filetest::ScratchFolder settingsFolder_;
  orvanto::SettingsStore settings_{settingsFolder_ / "user", settingsFolder_ / "program", [] { return false; }};
  wxDocManager manager_;
  wxWeakRef<orvanto::MainOrvantoFrame> frame_;
};

TEST_F(NetworkOnGuiThread, OutcomesComeBackOnTheGuiThreadAndTheMissingServerIsToldThere) {
  LoopbackServer server({.reply = nettest::httpReply(200, "for the window")});
  auto network = std::make_shared<orvanto::net::NetworkService>();
  orvanto::net::Request request;
  request.endpoint = orvanto::net::parseUrl(server.url("/gui")).value();
  request.endpoint.caFile = nettest::TestCertificates::get().authorityFile();
  std::optional<orvanto::net::Outcome> delivered;
  bool onGuiThread = false;
  orvanto::net::sendForGui(
      request,
      [&](orvanto::net::Outcome outcome) {
        // The thread has to be noted while the callback runs; the value alone would not show where
        // it was delivered.
        onGuiThread = wxIsMainThread();
        delivered = std::move(outcome);
      },
      network);
  EXPECT_FALSE(delivered.has_value()) << "never inside the call";
  ASSERT_TRUE(wxtest::pumpUntil([&] { return delivered.has_value(); }));
  EXPECT_TRUE(onGuiThread);
  ASSERT_TRUE(delivered->ok()) << delivered->failure;
  EXPECT_EQ(delivered->reply->body, "for the window");

  // Without an application service the failure comes back the same way.
  delivered.reset();
  // The first outcome was cleared above. With the old value still in place, the wait below would
  // end at once and check the wrong outcome.
  orvanto::net::sendForGui(request, [&](orvanto::net::Outcome outcome) { delivered = std::move(outcome); });
  ASSERT_TRUE(wxtest::pumpUntil([&] { return delivered.has_value(); }));
  EXPECT_EQ(delivered->failure, "Network is not running");

  // The import worker asks for a service the settings do not name: the box
  // appears on the GUI thread, over the frame, after the worker returned.
  settings_.setStringSetting("convertserver.address", "");
  frame_ = guitest::showMainFrame(manager_, settings_);
  wxString told;
  wxString title;
  try {
    wxTEST_DIALOG(
        {
          auto worker = std::async(std::launch::async, [frame = frame_.get()] {
            // The result travels back through the future, so status and project can be checked
            // before any event is handled and while the text of the box is still empty.
            return frame->importP3ThroughServer("ABCD", "/nowhere", {}, nullptr);
          });
          // No events are handled while the worker runs: the box cannot be its.
          ASSERT_EQ(worker.wait_for(std::chrono::seconds(10)), std::future_status::ready);
          const auto result = worker.get();
          EXPECT_EQ(result.status, prj_convert::P3ImportStatus::EngineError);
          EXPECT_EQ(result.project, nullptr);
          EXPECT_TRUE(told.empty()) << "shown before the GUI thread handled its events";
          EXPECT_TRUE(wxtest::pumpUntil([&] { return !told.empty(); }));
        },
        MessageAnswer(told, wxID_OK, &title));
  } catch (const std::logic_error& refused) {
    ADD_FAILURE() << refused.what();
  }
  EXPECT_EQ(told, "Could not find conversion server");
  EXPECT_EQ(title, "P3 import error");
}

}  // namespace
