/*
 * Checks the settings store, which looks a key up in the user's file, then in the application's
 * file, then in built-in defaults, and moves on when a level has no value that converts to the
 * type asked for. Loading reads the files and leaves the old values in place if it fails. Setters
 * change only the user level in memory, and saveSettings writes that level to the user's file. The
 * tests run on two scratch folders and compare saved files byte for byte.
 */
#include "ground/settingsstore.h"

#include "commalocale.h"
#include "globallocale.h"
#include "logcapture.h"
#include "processtesting.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/property_tree/xml_parser.hpp>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

using namespace orvanto;
using boost::property_tree::xml_parser_error;
using filetest::contentsOf;
using filetest::putFile;
using filetest::ScratchFolder;

namespace {

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// A user data folder and a program folder, each holding a settings file only
// when the test writes one, and a store over them that has not loaded yet.
class SettingsStoreTest : public testing::Test {
 protected:
  // The elements follow the declaration directly, with no root element around them: a settings
  // file holds several top-level elements side by side.
  void writeUserFile(const std::string& elements) { putFile(userFile(), kDeclaration + elements); }
  void writeApplicationFile(const std::string& elements) { putFile(applicationFile(), kDeclaration + elements); }
  // Both levels use the same file name and differ only in their folder.
  std::filesystem::path userFile() const { return userFolder / SettingsStore::kFileName; }
  std::filesystem::path applicationFile() const { return applicationFolder / SettingsStore::kFileName; }

  // A store over the two folders, loaded, the record manager loading as told.
  std::unique_ptr<SettingsStore> loadedStore(bool recordManagerLoads = false) const {
    // Each call builds a new store, so a call after a save shows what reached the disk. The probe
    // captures the flag by value because the store outlives this function.
    auto store = std::make_unique<SettingsStore>(userFolder.path(), applicationFolder.path(),
                                                 [recordManagerLoads] { return recordManagerLoads; });
    // EXPECT is used because an ASSERT macro can only stand in a function that returns nothing.
    EXPECT_TRUE(store->loadSettings());
    return store;
  }

  ScratchFolder userFolder;
  ScratchFolder applicationFolder;
};

}  // namespace

TEST_F(SettingsStoreTest, UserFileBeatsApplicationFileWhichBeatsDefaults) {
  writeUserFile(
      "<autosave><seconds_between>300</seconds_between></autosave><developer><tools>"
      "<enable>true</enable></tools></developer>");
  writeApplicationFile(
      "<autosave><seconds_between>120</seconds_between><maximum_project_backups>4"
      "</maximum_project_backups></autosave><edition>Site</edition>");
  const auto store = loadedStore();

  // seconds_between is in both files, and the user's 300 beats 120. maximum_project_backups is
  // only in the application file and gives 4. maximum_day_age is in neither and falls through to
  // the default 90.
  EXPECT_EQ(store->getIntSetting("autosave.seconds_between"), 300);
  EXPECT_EQ(store->getBoolSetting("developer.tools.enable"), true);
  EXPECT_EQ(store->getIntSetting("autosave.maximum_project_backups"), 4);
  EXPECT_EQ(store->getStringSetting("edition"), "Site");
  EXPECT_EQ(store->getIntSetting("autosave.maximum_day_age"), 90);
  EXPECT_EQ(store->getBoolSetting("autosave.use_compression"), true);
}

TEST_F(SettingsStoreTest, ValueThatDoesNotConvertLeavesTheDecisionToTheNextLevel) {
  writeUserFile("<autosave><seconds_between>soon</seconds_between></autosave>");
  writeApplicationFile(
      "<autosave><seconds_between>120</seconds_between><maximum_day_age>abc</maximum_day_age>"
      "</autosave><scheduler><experimental>maybe</experimental></scheduler>");
  const auto store = loadedStore();

  // The user's "soon" is no integer, so the application's 120 answers. The application's own "abc"
  // and "maybe" do not convert either, which leaves the defaults 90 and false.
  EXPECT_EQ(store->getIntSetting("autosave.seconds_between"), 120);
  EXPECT_EQ(store->getIntSetting("autosave.maximum_day_age"), 90);
  EXPECT_EQ(store->getBoolSetting("scheduler.experimental"), false);
  // A text never fails to convert: the letters are the answer there.
  EXPECT_EQ(store->getStringSetting("autosave.maximum_day_age"), "abc");
}

// Each text is the user file's value; the application file holds 120 under the
// same key, so a text that does not convert reads 120. The user's locale,
// grouping thousands with ".", is global meanwhile and must change nothing.
TEST_F(SettingsStoreTest, IntegersAcceptSurroundingWhiteSpaceAndNothingMore) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<std::int32_t> converted;
  };
  const Case cases[] = {
      {"plain digits", "300", 300},
      {"blanks around", "  300 ", 300},
      {"tab and line breaks around", "\n\t300\r\n", 300},
      {"minus sign", "-5", -5},
      {"plus sign", "+7", 7},
      {"largest 32-bit value", "2147483647", std::numeric_limits<std::int32_t>::max()},
      {"smallest 32-bit value", "-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"one past the largest", "2147483648", std::nullopt},
      {"letters", "abc", std::nullopt},
      {"trailing letter", "300s", std::nullopt},
      {"blank inside", "3 00", std::nullopt},
      {"empty element", "", std::nullopt},
      {"only blanks", "   ", std::nullopt},
      {"two signs", "+-5", std::nullopt},
      {"decimal fraction", "3.5", std::nullopt},
      {"thousands grouped as the locale does", "1.000", std::nullopt},
      {"hexadecimal", "0x10", std::nullopt},
  };
  // A conversion that followed the global locale would read "1.000" as 1000 here. The scope lasts
  // to the end of the test, so it covers loading as well as reading.
  const scheduletest::GlobalLocaleScope userLocale(scheduletest::commaDecimalLocale());
  writeApplicationFile("<autosave><seconds_between>120</seconds_between></autosave>");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeUserFile("<autosave><seconds_between>" + c.text + "</seconds_between></autosave>");
    // The next level answers for numbers out of range too: 2147483648 is one more than 32 bits can
    // hold and reads 120, neither wrapped round nor cut to the largest value.
    EXPECT_EQ(loadedStore()->getIntSetting("autosave.seconds_between"), c.converted.value_or(120));
  }
}

// Each text is the user file's value; the application file holds true in one
// run and false in the other, so that a text that does not convert shows
// whichever value it holds.
TEST_F(SettingsStoreTest, BooleansAreTrueFalseOneOrZeroWithWhiteSpaceAround) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<bool> converted;
  };
  const Case cases[] = {
      {"true", "true", true},
      {"false", "false", false},
      {"one", "1", true},
      {"zero", "0", false},
      {"blanks around true", " true\t", true},
      {"line breaks around zero", "\n0\n", false},
      {"capitalised", "True", std::nullopt},
      {"yes", "yes", std::nullopt},
      {"two", "2", std::nullopt},
      {"trailing letter", "truex", std::nullopt},
      {"empty element", "", std::nullopt},
  };
  // One application value would not be enough. With only true there, a "yes" wrongly taken as true
  // would look the same as a "yes" passed on; the run with false tells them apart.
  for (const bool applicationValue : {true, false}) {
    writeApplicationFile(std::string("<scheduler><experimental>") + (applicationValue ? "true" : "false") +
                         "</experimental></scheduler>");
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (applicationValue ? ", application true" : ", application false"));
      writeUserFile("<scheduler><experimental>" + c.text + "</experimental></scheduler>");
      EXPECT_EQ(loadedStore()->getBoolSetting("scheduler.experimental"), c.converted.value_or(applicationValue));
    }
  }
}

TEST_F(SettingsStoreTest, TextIsTakenAsStored) {
  writeUserFile("<edition>  Site &amp; Field </edition><importer><p3><projects_path></projects_path></p3></importer>");
  const auto store = loadedStore();
  // Blanks around a text belong to the value, unlike those around an integer or a boolean. The
  // entity in the file comes back as a plain ampersand.
  EXPECT_EQ(store->getStringSetting("edition"), "  Site & Field ");
  // An element without content still answers for a text, so the lookup stops at the user's file
  // and does not go on to the default path.
  EXPECT_EQ(store->getStringSetting("importer.p3.projects_path"), "");
}

TEST_F(SettingsStoreTest, KeyThatNoLevelAnswersIsLoggedAsAnErrorAndGivesNothing) {
  const auto store = loadedStore();
  LogCapture log;
  EXPECT_EQ(store->getStringSetting("no.such.key"), std::nullopt);
  EXPECT_EQ(store->getIntSetting("no.such.key"), std::nullopt);
  EXPECT_EQ(store->getBoolSetting("no.such.key"), std::nullopt);
  // Each failed lookup logs its own line, whatever type was asked for, hence 3.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "No default value for settings key 'no.such.key'"), 3);
  // A key that is there in no form of the type asked for.
  EXPECT_EQ(store->getIntSetting("edition"), std::nullopt);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "No default value for settings key 'edition'"));
  EXPECT_EQ(store->getStringSetting(""), std::nullopt);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "No default value for settings key ''"));
}

TEST_F(SettingsStoreTest, WithoutFilesEveryKeyReadsItsDefault) {
  using Expected = std::variant<std::string, std::int32_t, bool>;
  struct Case {
    const char* key;
    // The type held here does double duty: it picks the getter to call, and it is the type the
    // table of defaults must state for the key.
    Expected value;
  };
  const Case cases[] = {
      {"settings.version", 1},
      {"developer.tools.enable", false},
      {"importer.p3.projects_path", std::string("C:\\P3\\PROJECTS")},
      {"importer.suretrak.projects_path", std::string("C:\\My Documents\\SureTrak\\Projects")},
      {"convertserver.address", std::string("convert.orvanto.app")},
      {"convertserver.port", std::string("80")},
      {"developer.convertserver.address", std::string("127.0.0.1")},
      {"developer.convertserver.port", std::string("39645")},
      {"developer.convertserver.path", std::string("../convertserver/Debug/convertserver.exe")},
      {"developer.convertserver.use", false},
      {"edition", std::string("Standard")},
      {"btrieve.available", false},
      {"btrieve.library", std::string("")},
      {"scheduler.experimental", false},
      {"autosave.seconds_between", 600},
      {"autosave.maximum_project_backups", 6},
      {"autosave.maximum_day_age", 90},
      {"autosave.use_compression", true},
      {"autosave.path", (userFolder.path() / "autosaves").string()},
  };
  // Captured before the store loads, so the check after the loop also shows that absent files are
  // not logged.
  LogCapture log;
  const auto store = loadedStore();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    if (const auto* text = std::get_if<std::string>(&c.value)) {
      EXPECT_EQ(store->getStringSetting(c.key), *text);
    } else if (const auto* number = std::get_if<std::int32_t>(&c.value)) {
      EXPECT_EQ(store->getIntSetting(c.key), *number);
    } else {
      EXPECT_EQ(store->getBoolSetting(c.key), std::get<bool>(c.value));
    }
  }
  EXPECT_TRUE(log.lines().empty());

  // The table the store builds from holds these keys and no others, each
  // under the type its readers use.
  std::set<std::string> tabled;
  // The loop above showed that every case has its default. This one goes the other way and finds
  // rows of the table that no case lists.
  for (const SettingDefault& row : settingDefaults(userFolder.path(), false)) {
    SCOPED_TRACE(row.key);
    tabled.insert(row.key);
    const auto c = std::find_if(std::begin(cases), std::end(cases), [&](const Case& k) { return k.key == row.key; });
    // Has to stop the test on failure, because c is dereferenced next.
    ASSERT_NE(c, std::end(cases));
    const SettingType expectedType = std::holds_alternative<std::string>(c->value)    ? SettingType::Text
                                     : std::holds_alternative<std::int32_t>(c->value) ? SettingType::Integer
                                                                                      : SettingType::Boolean;
    EXPECT_EQ(row.type, expectedType);
  }
  // Each row was found among the cases, so equal counts mean that no case lacks a row. As tabled
  // is a set, a key with two rows would count once.
  EXPECT_EQ(tabled.size(), std::size(cases));
}

TEST_F(SettingsStoreTest, RecordManagerAvailabilityIsAskedOfTheProbe) {
  EXPECT_EQ(loadedStore(true)->getBoolSetting("btrieve.available"), true);
  EXPECT_EQ(loadedStore(false)->getBoolSetting("btrieve.available"), false);
  // An empty function is a valid probe and means that no record manager is available.
  SettingsStore withoutProbe(userFolder.path(), applicationFolder.path(), {});
  withoutProbe.loadSettings();
  EXPECT_EQ(withoutProbe.getBoolSetting("btrieve.available"), false);
}

TEST_F(SettingsStoreTest, TheProbeReadsTheLibraryTheFilesName) {
  writeApplicationFile("<btrieve><library>/opt/engine/libengine.so</library></btrieve>");
  std::optional<std::string> asked;
  // The probe has to ask the very store it is passed to, so it goes through a pointer that is set
  // once the store is built. This relies on the probe not running in the constructor, where the
  // pointer would still be null.
  SettingsStore* store = nullptr;
  SettingsStore settings(userFolder.path(), applicationFolder.path(), [&] {
    asked = store->getStringSetting("btrieve.library");
    return true;
  });
  store = &settings;
  settings.loadSettings();
  // The answer comes from the application file, so the files' values must already be in place when
  // the probe runs.
  EXPECT_EQ(asked, "/opt/engine/libengine.so");
  EXPECT_EQ(settings.getBoolSetting("btrieve.available"), true);
}

TEST_F(SettingsStoreTest, SavingAnEmptyUserLevelWithOneFlagWritesExactlyThatFlag) {
  struct Case {
    const char* name;
    std::optional<std::string> userFile;
  };
  const Case cases[] = {
      {"no user file", std::nullopt},
      {"user file of no bytes", ""},
      {"user file with the declaration only", kDeclaration},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one folder and each leaves a saved file there, which has to go before the
    // next case sets up its own.
    std::filesystem::remove(userFile());
    if (c.userFile) putFile(userFile(), *c.userFile);
    const auto store = loadedStore();
    // Only this value may reach the file. The defaults that the store also answers with must not
    // be written out.
    store->setBoolSetting("scheduler.experimental", true);
    store->saveSettings();
    EXPECT_TRUE(filetest::holdsOnly(userFolder, "settings.dat",
                                    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                    "<scheduler><experimental>true</experimental></scheduler>"));
  }
}

TEST_F(SettingsStoreTest, SaveKeepsEverythingTheUserFileHeld) {
  // Holds things that no setter here touches: an attribute, a comment, a key without a default and
  // a boolean written as 1. They have to come back unchanged and in their old order.
  writeUserFile(
      "<importer kind=\"p3\"><p3><projects_path>D:\\Plans</projects_path></p3></importer>"
      "<!-- kept --><developer><tools><enable>1</enable></tools></developer>"
      "<scheduler><experimental>false</experimental><other>x</other></scheduler>");
  const auto store = loadedStore();
  store->setBoolSetting("scheduler.experimental", true);
  // The file has no suretrak element yet, so it is added after p3 inside the existing importer
  // element. The markup characters are escaped on writing, while the two bytes \xC3\x9C, a UTF-8
  // letter, go out as they are.
  store->setStringSetting("importer.suretrak.projects_path", "E:\\ST <&> \xC3\x9C");
  store->saveSettings();

  EXPECT_EQ(contentsOf(userFile()),
            kDeclaration +
                "<importer kind=\"p3\"><p3><projects_path>D:\\Plans</projects_path></p3>"
                "<suretrak><projects_path>E:\\ST &lt;&amp;&gt; \xC3\x9C</projects_path></suretrak></importer>"
                "<!-- kept --><developer><tools><enable>1</enable></tools></developer>"
                "<scheduler><experimental>true</experimental><other>x</other></scheduler>");
  // A new store reads the saved file, which shows that the escapes turn back into the text that
  // was set.
  const auto reread = loadedStore();
  EXPECT_EQ(reread->getStringSetting("importer.p3.projects_path"), "D:\\Plans");
  EXPECT_EQ(reread->getStringSetting("importer.suretrak.projects_path"), "E:\\ST <&> \xC3\x9C");
  EXPECT_EQ(reread->getBoolSetting("developer.tools.enable"), true);
  EXPECT_EQ(reread->getBoolSetting("scheduler.experimental"), true);
}

TEST_F(SettingsStoreTest, SetValuesAreSeenAtOnceAndOnlyTheUserLevelIsWritten) {
  writeApplicationFile("<edition>Site</edition>");
  const std::string applicationBytes = contentsOf(applicationFile());
  const auto store = loadedStore();
  store->setStringSetting("edition", "Field");
  store->setBoolSetting("autosave.use_compression", false);
  // The value just set hides the application's "Site" before anything is saved.
  EXPECT_EQ(store->getStringSetting("edition"), "Field");
  EXPECT_EQ(store->getBoolSetting("autosave.use_compression"), false);
  EXPECT_FALSE(std::filesystem::exists(userFile()));  // not before a save

  store->saveSettings();
  // Saving leaves the application file alone. "Field" wins after a reload because it now stands in
  // the user's file, which is asked first.
  EXPECT_EQ(contentsOf(applicationFile()), applicationBytes);
  EXPECT_EQ(loadedStore()->getStringSetting("edition"), "Field");
}

TEST_F(SettingsStoreTest, KeysThatWouldNotMakeElementsAreRefused) {
  // A key is split at its dots and each part becomes the name of an element. That rules out an
  // empty part, a blank, a markup character, a leading digit and a slash.
  const char* const keys[] = {"", "autosave..path", ".edition", "edition.", "two words", "a<b", "9lives", "a.b/c"};
  const auto store = loadedStore();
  for (const char* key : keys) {
    SCOPED_TRACE(key);
    LogCapture log;
    store->setStringSetting(key, "x");
    store->setBoolSetting(key, true);
    // The text setter and the boolean setter each log one refusal. The capture is new for every
    // key, so the count does not grow.
    EXPECT_EQ(log.count(google::GLOG_ERROR, "cannot be stored"), 2);
  }
  store->saveSettings();
  // None of the refused keys reached the user level, so the save writes the declaration and
  // nothing more.
  EXPECT_EQ(contentsOf(userFile()), kDeclaration);
}

TEST_F(SettingsStoreTest, MalformedFileRaisesTheParseErrorWithPathAndLine) {
  struct Case {
    const char* name;
    bool inUserFolder;
    std::string bytes;
    unsigned long line;
  };
  const Case cases[] = {
      {"user file whose autosave is never closed", true,
       kDeclaration + "<autosave>\n<seconds_between>300</seconds_between>\n", 4},
      {"application file whose autosave is never closed", false,
       kDeclaration + "<edition>Site</edition>\n<autosave><maximum_day_age>7</maximum_day_age>\n\n", 5},
      {"user file with mismatched tags", true, kDeclaration + "<a>\n<b></a>", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path broken = c.inUserFolder ? userFile() : applicationFile();
    std::filesystem::remove(userFile());
    // The second case breaks the application file, which would otherwise make the first load of
    // the third case fail.
    std::filesystem::remove(applicationFile());
    writeUserFile("<edition>Good</edition>");
    // Loaded while the files are well formed, so the store holds "Good" before the broken load.
    const auto store = loadedStore();
    // When only the application file is broken, this one still parses. A load that took over the
    // user level before reading the other file would then answer "Changed" instead of "Good".
    writeUserFile("<edition>Changed</edition>");
    putFile(broken, c.bytes);
    try {
      store->loadSettings();
      // Reached only when the load does not throw; without it a load that wrongly succeeds would
      // go unnoticed here.
      ADD_FAILURE() << "no parse error";
    } catch (const xml_parser_error& error) {
      EXPECT_EQ(error.filename(), broken.string());
      EXPECT_EQ(error.line(), c.line);
    }
    // The failed load left what the store held.
    EXPECT_EQ(store->getStringSetting("edition"), "Good");
  }
}

TEST_F(SettingsStoreTest, FolderInPlaceOfTheFileIsAnErrorWithItsPath) {
  // A missing file is fine and leaves its level empty, but a folder of that name must not be
  // mistaken for a missing file.
  std::filesystem::create_directory(userFile());
  SettingsStore store(userFolder.path(), applicationFolder.path(), {});
  try {
    store.loadSettings();
    ADD_FAILURE() << "no error";
  } catch (const xml_parser_error& error) {
    EXPECT_EQ(error.filename(), userFile().string());
  }
}

TEST_F(SettingsStoreTest, FailedSaveLeavesTheOldFileByteIdenticalAndTellsTheCaller) {
  writeUserFile("<importer><p3><projects_path>D:\\Plans</projects_path></p3></importer>");
  const std::string oldBytes = contentsOf(userFile());
  const auto store = loadedStore();
  // These 4096 letters make the new file far larger than the size limit set below, so the save
  // cannot finish.
  store->setStringSetting("importer.p3.projects_path", std::string(4096, 'p'));

  // Expects one save to fail, with the user's file named in the error and the old file untouched.
  // It runs twice on the same store, so a failed save must not lose the value that was set.
  const auto expectRefusedSave = [&] {
    LogCapture log;
    try {
      store->saveSettings();
      ADD_FAILURE() << "the save did not fail";
    } catch (const xml_parser_error& error) {
      EXPECT_EQ(error.filename(), userFile().string());
      EXPECT_EQ(error.message(), "cannot open file");
    }
    EXPECT_FALSE(log.lines().empty());  // the cause, for whoever reads the log
    EXPECT_TRUE(filetest::holdsOnly(userFolder, "settings.dat", oldBytes));
  };
  {
    SCOPED_TRACE("the file system refuses to let the file grow");
    // The limit leaves 100 bytes more than the old file needs, too few for the new one. It applies
    // only while this object lives, so the later saves are free of it.
    const platform::FileSizeLimit limit(oldBytes.size() + 100);
    ASSERT_TRUE(limit.applied());
    expectRefusedSave();
  }
  {
    SCOPED_TRACE("the user folder is read-only");
    ASSERT_NO_THROW(std::filesystem::permissions(userFolder.path(), std::filesystem::perms(0555)));
    // Some accounts, such as root, can write in spite of the mode. The save would then succeed, so
    // the check runs only where the mode takes effect.
    if (filetest::permissionsAreEnforcedIn(userFolder.path())) expectRefusedSave();
    // The folder has to be writable again for the last save below.
    ASSERT_NO_THROW(std::filesystem::permissions(userFolder.path(), std::filesystem::perms(0700)));
  }
  // Once the cause is gone the same values save.
  store->saveSettings();
  EXPECT_EQ(loadedStore()->getStringSetting("importer.p3.projects_path"), std::string(4096, 'p'));
}

TEST_F(SettingsStoreTest, SaveOntoAFolderFailsAndLeavesTheFolder) {
  const auto store = loadedStore();
  // Made after the store has loaded, because a folder in this place already makes loading fail.
  std::filesystem::create_directory(userFile());
  // A file inside shows afterwards whether the folder was emptied or replaced.
  putFile(userFile() / "inside", "kept");
  store->setBoolSetting("scheduler.experimental", true);
  EXPECT_THROW(store->saveSettings(), xml_parser_error);
  // Nothing else may remain in the user folder, such as a partly written file from the failed
  // save.
  EXPECT_EQ(userFolder.names(), std::set<std::string>{"settings.dat"});
  EXPECT_TRUE(std::filesystem::is_directory(userFile()));
  EXPECT_EQ(contentsOf(userFile() / "inside"), "kept");
}
