/*
 * Drives file handles and the engine session they share against a fake record manager that logs
 * its calls, so the tests can check which operations reached the engine and in what order. A new
 * handle asks for the version, a copy only raises the use count, and the end of the last handle
 * stops the session. In between, open, close, copy and move are checked for which handle owns the
 * open file. Failures are injected with setStatus and surface as a btrieve_exception or as a
 * stored status. The engine tests at the end install managers of their own instead of using the
 * fixture.
 */
#include "btrieve/btrievefile.h"
#include "btrieve/btrieveengine.h"
#include "btrieve/btrieveexception.h"
#include "fakerecordmanager.h"
#include "logcapture.h"
#include "scopedrecordmanager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace prj_convert;
using Texts = std::vector<std::string>;

// Takes the list by value and moves it into the file. An empty list gives a file that can be
// opened but holds no records.
FakeRecordFile recordsOf(std::vector<std::vector<std::uint8_t>> records) {
  FakeRecordFile file;
  file.recordLength = 4;
  file.records = std::move(records);
  return file;
}

class BtrieveFileTest : public testing::Test {
 protected:
  // Files are registered under their full path, while the call log shows only the last part, as in
  // "open ABCDACT.P3". The members are already built when this body runs, so fake can be used
  // here.
  BtrieveFileTest() { fake->addFile("/p/ABCDACT.P3", recordsOf({{1, 2, 3, 4}})); }

  std::shared_ptr<FakeRecordManager> fake = std::make_shared<FakeRecordManager>();
  // Must stay declared after fake: members are initialised in declaration order, and this one is
  // built from that pointer.
  ScopedRecordManager engine{fake};
};

TEST_F(BtrieveFileTest, AHandleStartsASessionWithTheVersionAndTheLastOneStopsIt) {
  {
    BtrieveFile file;
    EXPECT_TRUE(file.isReady());
    EXPECT_TRUE(isBtrieveEngineLoaded());
    EXPECT_EQ(btrieveUseCount(), 1);
    ASSERT_EQ(fake->calls().size(), 1u);
    EXPECT_EQ(fake->calls()[0].dataLength, 15u);
  }
  // The stop is sent by the handle's destructor, so it can be checked only after the inner block
  // has ended.
  EXPECT_EQ(fake->callTexts(), (Texts{"version", "stop"}));
  EXPECT_EQ(btrieveUseCount(), 0);
  EXPECT_FALSE(isBtrieveEngineLoaded());
}

// Readiness and the stop are separate decisions. Status 30 leaves the handle not ready, yet a stop
// still follows; after status 20 there is none.
TEST_F(BtrieveFileTest, TheVersionAnswerDecidesReadinessAndTheStop) {
  const struct {
    std::int16_t version;
    bool ready;
    Texts calls;
  } cases[] = {
      {0, true, {"version", "stop"}},
      {20, false, {"version"}},  // an inactive engine started no session
      {30, false, {"version", "stop"}},
  };
  for (const auto& c : cases) {
    fake->clearCalls();
    // The last argument limits how many calls get this status. With 1, only the version call of
    // the next handle is affected.
    fake->setStatus("", kBtrieveVersion, c.version, 1);
    {
      BtrieveFile file;
      EXPECT_EQ(file.isReady(), c.ready) << c.version;
      EXPECT_EQ(file.lastStatus(), c.version);
      EXPECT_TRUE(isBtrieveEngineLoaded()) << "the engine is there whatever it answered";
    }
    EXPECT_EQ(fake->callTexts(), c.calls) << c.version;
  }
}

TEST_F(BtrieveFileTest, OnlyTheOpenerClosesAndOnlyTheLastHandleStops) {
  {
    BtrieveFile file;
    ASSERT_TRUE(file.open("/p/ABCDACT.P3"));
    {
      const BtrieveFile copy(file);
      // The copy shares the open file without a second open, and its construction sends no version
      // call either, as the log below shows.
      EXPECT_TRUE(copy.isOpen());
      EXPECT_EQ(btrieveUseCount(), 2);
    }
    // The copy's end neither closed the file nor ended the session.
    EXPECT_EQ(fake->callTexts(), (Texts{"version", "open ABCDACT.P3"}));
    EXPECT_EQ(fake->openFileCount(), 1);
    {
      BtrieveFile copy(file);
      // Closing the copy returns true and clears only its own state. No close reaches the engine
      // until the opener is destroyed, which is why the final log holds a single close, placed
      // before the stop.
      EXPECT_TRUE(copy.close());
      EXPECT_FALSE(copy.isOpen());
      EXPECT_EQ(fake->openFileCount(), 1) << "a reader of another's file only stops reading it";
    }
  }
  EXPECT_EQ(fake->callTexts(), (Texts{"version", "open ABCDACT.P3", "close ABCDACT.P3", "stop"}));
}

TEST_F(BtrieveFileTest, TheLastHandleStopsEvenWhenAnotherStartedTheSession) {
  // An optional lets the test end this handle while a later one is still alive, which plain
  // scoping would not allow.
  std::optional<BtrieveFile> first(std::in_place);
  {
    fake->setStatus("", kBtrieveVersion, 20, 1);
    const BtrieveFile inactive;
    // One handle remains, so no stop may be sent yet. When that handle ends it must send the stop,
    // although its own version answer was 20: the started session belongs to all handles together,
    // not to the one that started it.
    first.reset();
    EXPECT_EQ(fake->callTexts(), (Texts{"version", "version"}));
  }
  EXPECT_EQ(fake->callTexts(), (Texts{"version", "version", "stop"}));
}

TEST_F(BtrieveFileTest, AMovedHandleTakesOverItsFile) {
  {
    BtrieveFile file;
    ASSERT_TRUE(file.open("/p/ABCDACT.P3"));
    const BtrieveFile moved(std::move(file));
    EXPECT_TRUE(moved.isOpen());
    // Reading the moved-from handle is intended. It must report closed, or its destructor would
    // send a second close, and the log below allows only one.
    EXPECT_FALSE(file.isOpen());
  }
  EXPECT_EQ(fake->callTexts(), (Texts{"version", "open ABCDACT.P3", "close ABCDACT.P3", "stop"}));
}

TEST_F(BtrieveFileTest, OpeningAnotherPathClosesTheFirstFile) {
  fake->addFile("/p/ABCDREL.P3", recordsOf({}));
  BtrieveFile file;
  ASSERT_TRUE(file.open("/p/ABCDACT.P3"));
  ASSERT_TRUE(file.open("/p/ABCDREL.P3"));
  // The first file is closed before the second is opened. The handle is still alive at this point,
  // so the log ends without a close and a stop.
  EXPECT_EQ(fake->callTexts(), (Texts{"version", "open ABCDACT.P3", "close ABCDACT.P3", "open ABCDREL.P3"}));
}

TEST_F(BtrieveFileTest, OpenTriesAgainAfterAPauseUntilItsAttemptsRunOut) {
  // Sixteen attempts mean at most fifteen pauses, because nothing is waited for after the last
  // one. Status 85 uses them all; statuses 12 and 11 give up after one attempt and no pause.
  fake->setOpenRetry({16, std::chrono::milliseconds(500)});
  const struct {
    std::int16_t status;
    int opens;
  } cases[] = {
      {85, 16},  // a busy engine may answer later
      {12, 1},   // a missing file does not appear by waiting
      {11, 1},
  };
  for (const auto& c : cases) {
    BtrieveFile file;
    // Drops the version call from the log, so that the calls counted below are opens alone.
    fake->clearCalls();
    // Without a count the status keeps coming back, which the row with sixteen failing opens
    // depends on.
    fake->setStatus("/p/ABCDACT.P3", kBtrieveOpen, c.status);
    // The list of pauses is not reset between rows, so each row looks only at the entries added
    // after this index.
    const std::size_t pausesBefore = fake->pauses().size();
    try {
      file.open("/p/ABCDACT.P3");
      ADD_FAILURE() << "no exception for " << c.status;
    } catch (const btrieve_exception& e) {
      EXPECT_EQ(e.status(), c.status);
    }
    EXPECT_EQ(static_cast<int>(fake->calls().size()), c.opens) << c.status;
    EXPECT_EQ(static_cast<int>(fake->pauses().size() - pausesBefore), c.opens - 1) << c.status;
    for (std::size_t i = pausesBefore; i < fake->pauses().size(); ++i)
      EXPECT_EQ(fake->pauses()[i], std::chrono::milliseconds(500));
    EXPECT_FALSE(file.isOpen());
  }
}

TEST_F(BtrieveFileTest, AnOpenThatSucceedsOnALaterAttemptOpens) {
  fake->setOpenRetry({16, std::chrono::milliseconds(500)});
  // Two failures are followed by success on the third attempt, so exactly two pauses are expected.
  fake->setStatus("/p/ABCDACT.P3", kBtrieveOpen, 85, 2);
  BtrieveFile file;
  EXPECT_TRUE(file.open("/p/ABCDACT.P3"));
  EXPECT_EQ(fake->pauses().size(), 2u);
}

TEST_F(BtrieveFileTest, APathTheKeyBufferCannotHoldWholeIsABadNameWithoutACall) {
  // One slash and 253 letters make 254 bytes. One more letter leaves no room for the terminating
  // NUL.
  const std::string longest = "/" + std::string(253, 'a');  // 254 bytes and the NUL fill the buffer
  const struct {
    std::string path;
    bool engineAsked;
  } cases[] = {
      {longest, true},
      {longest + "b", false},
      {std::string("/p/AB\0CD", 8), false},
  };
  // The third path has a NUL inside; the explicit length 8 keeps the bytes after it in the string.
  // Cut at the NUL, the path would name another file, so it is refused before the engine is asked.
  for (const auto& c : cases) {
    BtrieveFile file;
    fake->clearCalls();
    try {
      file.open(c.path);
      ADD_FAILURE() << "the fake has no such file";
    } catch (const btrieve_exception& e) {
      EXPECT_EQ(e.status(), c.engineAsked ? kBtrieveStatusFileNotFound : kBtrieveStatusBadFileName);
    }
    EXPECT_EQ(fake->calls().size(), c.engineAsked ? 1u : 0u) << c.path.size();
    if (c.engineAsked) {
      // The engine must receive the path whole, since a shortened one could open a different file.
      EXPECT_EQ(std::string(fake->calls()[0].key.begin(), fake->calls()[0].key.end()), c.path);
    }
  }
}

TEST_F(BtrieveFileTest, AStoredFailureRefusesOpensUntilAnOperationSucceeds) {
  fake->setStatus("", kBtrieveVersion, 30, 1);
  BtrieveFile file;
  fake->clearCalls();
  EXPECT_FALSE(file.clearBuffers());
  // With a failure stored from the version call, open returns false instead of throwing, and the
  // empty call log shows that the engine was not asked.
  EXPECT_FALSE(file.open("/p/ABCDACT.P3"));
  EXPECT_TRUE(fake->calls().empty());
  EXPECT_FALSE(file.close()) << "nothing was open; the failure stays";
}

TEST_F(BtrieveFileTest, AFailingCloseThrowsItsStatus) {
  BtrieveFile file;
  ASSERT_TRUE(file.open("/p/ABCDACT.P3"));
  fake->setStatus("/p/ABCDACT.P3", kBtrieveClose, 17, 1);
  try {
    file.close();
    ADD_FAILURE();
  } catch (const btrieve_exception& e) {
    EXPECT_STREQ(e.what(), "B_CLOSE_ERROR");
  }
}

// With no manager installed, building a handle does not throw; it records the no-engine status. A
// direct btrieveCall does throw, so code that bypasses the handle must be ready for the exception.
TEST(BtrieveEngine, WithoutARecordManagerNoHandleIsReadyAndNothingIsCalled) {
  const ScopedRecordManager none(nullptr);
  const BtrieveFile file;
  EXPECT_FALSE(file.isReady());
  EXPECT_EQ(file.lastStatus(), kBtrieveStatusNoEngine);
  EXPECT_FALSE(isBtrieveEngineLoaded());
  EXPECT_FALSE(probeBtrieveEngine());
  std::array<std::uint8_t, kBtrievePositionBlockSize> position{};
  std::array<std::uint8_t, kBtrieveKeyBufferSize> key{};
  std::array<std::uint8_t, kBtrieveClientIdSize> client{};
  try {
    btrieveCall(kBtrieveVersion, position, nullptr, nullptr, key, 0, client);
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Btrlib: BTRCALLID is a bad pointer");
  }
}

TEST(BtrieveEngine, AManagerWithoutItsEntryPointIsNotLoadedAndCallsNothing) {
  auto fake = std::make_shared<FakeRecordManager>();
  // The manager exists but reports itself as not loaded. The outcome must equal that of a null
  // manager, and the empty log shows that this is found out before any version call.
  fake->setLoaded(false);
  const ScopedRecordManager engine(fake);
  {
    const BtrieveFile file;
    EXPECT_FALSE(file.isReady());
    EXPECT_EQ(file.lastStatus(), kBtrieveStatusNoEngine);
  }
  EXPECT_FALSE(probeBtrieveEngine());
  EXPECT_TRUE(fake->calls().empty());
}

TEST(BtrieveEngine, TheProbeAnswersWhetherTheEngineLoadedWhateverItsVersionAnswer) {
  auto fake = std::make_shared<FakeRecordManager>();
  const ScopedRecordManager engine(fake);
  fake->setStatus("", kBtrieveVersion, 20, 1);
  // The probe answers true even though the version status is 20, because it asks only whether the
  // engine could be loaded. Afterwards the use count is back to zero, so probing leaves no session
  // open.
  EXPECT_TRUE(probeBtrieveEngine());
  EXPECT_FALSE(isBtrieveEngineLoaded()) << "the probe's handle let the engine go";
  EXPECT_EQ(btrieveUseCount(), 0);
}

TEST(BtrieveEngine, TheClientIdIsTheProgramsOwn) {
  // The fake logs no client id; a manager of this test's own sees it.
  struct ClientSeen : FakeRecordManager {
    std::int16_t call(std::uint16_t operation, BtrievePositionBlock position, void* data, std::uint32_t& length,
                      BtrieveKeyBuffer key, std::int8_t keyNumber, BtrieveClientId client) override {
      // Copies the bytes, then passes the call on so that the fake behaves as usual.
      seen.assign(client.begin(), client.end());
      return FakeRecordManager::call(operation, position, data, length, key, keyNumber, client);
    }
    std::vector<std::uint8_t> seen;
  };
  auto fake = std::make_shared<ClientSeen>();
  const ScopedRecordManager engine(fake);
  // Building the handle is enough: its version call carries the client id.
  const BtrieveFile file;
  // Twelve zero bytes and the four that follow make up the 16 bytes expected.
  std::vector<std::uint8_t> expected(12, 0);
  expected.insert(expected.end(), {'M', 'T', 50, 0});
  EXPECT_EQ(fake->seen, expected);
}

}  // namespace
