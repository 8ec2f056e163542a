#include "app/launcher.h"

#include <gtest/gtest.h>

namespace {

class LauncherTestNoting : public orvanto::Launcher {
 public:
  explicit LauncherTestNoting(std::vector<std::string>& asked) : asked_(asked) {}
  bool openUrl(const std::string& url) override {
    asked_.push_back("url " + url);
    return true;
  }

 private:
  std::vector<std::string>& asked_;
};

TEST(Launcher, AScopedLauncherServesUntilItsScopeEndsThenTheOneBefore) {
  orvanto::Launcher& desktop = orvanto::launcher();
  std::vector<std::string> outer;
  std::vector<std::string> inner;
  {
    const orvanto::ScopedLauncher first(std::make_unique<LauncherTestNoting>(outer));
    {
      const orvanto::ScopedLauncher second(std::make_unique<LauncherTestNoting>(inner));
      EXPECT_TRUE(orvanto::launcher().openUrl("https://b.example/"));
    }
    EXPECT_TRUE(orvanto::launcher().openUrl("https://a.example/"));
  }
  EXPECT_EQ(inner, std::vector<std::string>{"url https://b.example/"});
  EXPECT_EQ(outer, std::vector<std::string>{"url https://a.example/"});
  EXPECT_EQ(&orvanto::launcher(), &desktop);
}

TEST(Launcher, TheDesktopsLauncherRefusesEmptyRequestsAndMissingPrograms) {
  orvanto::Launcher& desktop = orvanto::launcher();
  EXPECT_FALSE(desktop.openUrl(""));
  EXPECT_FALSE(desktop.openFile({}));
  std::error_code error;
  EXPECT_FALSE(desktop.startProgram({"/nonexistent/orvanto-no-such-program"}, error));
  EXPECT_TRUE(error);
}

}  // namespace
