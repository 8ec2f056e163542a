// Entry point of every test program: logging goes to stderr (ctest keeps it
// with the test's output) instead of files in /tmp.
#include <glog/logging.h>
#include <gmock/gmock.h>

int main(int argc, char** argv) {
  FLAGS_logtostderr = true;
  FLAGS_minloglevel = google::GLOG_INFO;
  google::InitGoogleLogging(argv[0]);
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
