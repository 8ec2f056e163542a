/*
 * Checks where the program's web addresses come from: an environment variable replaces the
 * built-in address, and the update page is built from the website root and the version. The
 * replacement rules run on a map passed in as the lookup function. One test uses the process's
 * real environment and restores it at the end.
 */
#include "ground/serviceaddresses.h"

#include "ground/programversion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace {

using orvanto::ServiceAddresses;

TEST(ServiceAddresses, AVariableThatIsSetReplacesTheBuiltInAddressEvenWhenEmpty) {
  const ServiceAddresses builtIn{"https://built.in/", "https://built.in/check", "https://built.in/report"};
  struct Case {
    const char* name;
    std::map<std::string, std::string> environment;
    ServiceAddresses expected;
  };
  const Case cases[] = {
      {"nothing set", {}, builtIn},
      {"website set",
       {{"ORVANTO_WEBSITE_ROOT", "https://site.test/"}},
       {"https://site.test/", "https://built.in/check", "https://built.in/report"}},
      {"all set",
       {{"ORVANTO_WEBSITE_ROOT", "https://a.test/"},
        {"ORVANTO_UPDATE_CHECK_URL", "https://b.test/check"},
        {"ORVANTO_REPORT_URL", "https://c.test/report"}},
       {"https://a.test/", "https://b.test/check", "https://c.test/report"}},
      {"set empty turns off",
       {{"ORVANTO_WEBSITE_ROOT", ""}, {"ORVANTO_REPORT_URL", ""}},
       {"", "https://built.in/check", ""}},
      {"other names ignored", {{"ORVANTO_WEBSITE", "https://x.test/"}}, builtIn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Answers as getenv does: null for a name that is not set and a pointer to the text otherwise,
    // which keeps a variable set to nothing apart from a missing one. The case is captured by
    // reference because the returned pointer points into its map.
    const auto lookup = [&c](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(orvanto::resolveServiceAddresses(builtIn, lookup), c.expected);
  }
}

// The process's own environment, as the program reads it at each call.
TEST(ServiceAddresses, TheEnvironmentIsReadAtEachCall) {
  const char* before = std::getenv(orvanto::kWebsiteRootVariable);
  // Copied into a string, since the setenv calls below may overwrite or free the text getenv
  // pointed to.
  const std::optional<std::string> kept = before ? std::optional<std::string>(before) : std::nullopt;

  ::setenv(orvanto::kWebsiteRootVariable, "https://now.test/", 1);
  EXPECT_EQ(orvanto::serviceAddresses().websiteRoot, "https://now.test/");
  ::setenv(orvanto::kWebsiteRootVariable, "", 1);
  EXPECT_EQ(orvanto::serviceAddresses().websiteRoot, "");
  ::unsetenv(orvanto::kWebsiteRootVariable);
  EXPECT_EQ(orvanto::serviceAddresses().websiteRoot, orvanto::builtInServiceAddresses().websiteRoot);

  // The variable is unset by now, so only a former value has to be put back.
  if (kept) ::setenv(orvanto::kWebsiteRootVariable, kept->c_str(), 1);
}

// Letters, digits, dot, hyphen, underscore and tilde stay as they are. Every other byte in these
// versions becomes a percent sign and two capital hex digits: a blank gives %20, and é, two bytes
// in UTF-8, gives %C3%A9. A root without a final slash gets one.
TEST(ServiceAddresses, TheUpdatePageCarriesThePercentEncodedVersionUnderTheRoot) {
  struct Case {
    const char* root;
    std::string version;
    const char* expected;
  };
  const Case cases[] = {
      {"https://orvanto.test/", orvanto::ProgramVersion({{4, 6, 0, 0}}).versionString(),
       "https://orvanto.test/downloads/updatecheck.php?version=4.6.0.0"},
      // Without version information the page is asked for 0.0.0.0.
      {"https://orvanto.test/", orvanto::ProgramVersion(std::nullopt).versionString(),
       "https://orvanto.test/downloads/updatecheck.php?version=0.0.0.0"},
      {"https://orvanto.test/site", "4.6.0.0", "https://orvanto.test/site/downloads/updatecheck.php?version=4.6.0.0"},
      {"https://orvanto.test/", "4.6 beta&x=1#2/é",
       "https://orvanto.test/downloads/updatecheck.php?version=4.6%20beta%26x%3D1%232%2F%C3%A9"},
      {"https://orvanto.test/", "a-b_c~d", "https://orvanto.test/downloads/updatecheck.php?version=a-b_c~d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    EXPECT_EQ(orvanto::updatePageAddress(c.root, c.version), c.expected);
  }
}

}  // namespace
