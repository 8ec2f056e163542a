/*
 * Keeps settings in three property trees and answers each getter from the first tree whose text
 * converts to the wanted type. loadSettings fills all three, the getters share one lookup that
 * differs just in its converter, and the setters change the user tree alone, which saveSettings
 * prints and hands to the atomic writer. Keys are checked before they are looked up or stored, so
 * a setter cannot put an element into the tree that XML could not hold.
 */
#include "ground/settingsstore.h"

#include "decimaltext.h"
#include "ground/atomicfilewrite.h"

#include <glog/logging.h>

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <ios>
#include <locale>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>

namespace orvanto {

namespace {

namespace fs = std::filesystem;
namespace pt = boost::property_tree;

// The file's own form of a boolean; the readers take "1" and "0" too.
constexpr const char* kTrue = "true";
constexpr const char* kFalse = "false";

constexpr bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The result is a view into the caller's text and is valid only as long as that text.
std::string_view withoutSurroundingBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A setting's number: blanks around it and a sign ("+" too) are taken, as
// hand-edited files have them.
std::optional<std::int32_t> integerFrom(std::string_view text) {
  return base::readInteger<std::int32_t>(text,
                                         {.signs = base::Signs::PlusOrMinus, .blanks = base::Blanks::Surrounding});
}

// The words must match exactly: "True" or "yes" gives nullopt, which sends the lookup on to the
// next level.
std::optional<bool> booleanFrom(std::string_view text) {
  text = withoutSurroundingBlanks(text);
  if (text == kTrue || text == "1") return true;
  if (text == kFalse || text == "0") return false;
  return std::nullopt;
}

// Every segment must be able to stand as an element name, or a save would
// write a file that the next start cannot read. Bytes above ASCII are let
// through as parts of UTF-8 letters.
bool isElementName(std::string_view segment) {
  const auto letter = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
  };
  if (segment.empty() || !letter(segment.front())) return false;
  for (const char c : segment) {
    // Digits and "-" may follow the first character but not start the name: "p3" passes, "3p" does
    // not.
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '-') return false;
  }
  return true;
}

// Walks the key from dot to dot. "autosave..path" and "autosave." fail on their empty segment, and
// so does an empty key.
bool isUsableKey(std::string_view key) {
  for (std::size_t start = 0;;) {
    const std::size_t dot = key.find('.', start);
    // The last segment has no dot after it; npos as the length then takes the rest of the key.
    if (!isElementName(key.substr(start, dot == std::string_view::npos ? dot : dot - start))) return false;
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

pt::ptree::path_type pathOf(const std::string& key) { return pt::ptree::path_type(key, '.'); }

// A file that is not there gives an empty level; one that is there must read.
pt::ptree readIfPresent(const fs::path& file) {
  std::error_code ignored;
  pt::ptree level;
  // Only a file known to be missing gives the empty level. Other trouble, such as a folder that
  // may not be searched, goes on to the read and throws there; taken for an empty level, it would
  // let a later save replace the user's settings with the few values in memory.
  if (fs::status(file, ignored).type() == fs::file_type::not_found) return level;
  try {
    // No flags are passed, so blanks around a value's text are kept and comments become nodes of
    // the tree, which saveSettings writes back.
    pt::read_xml(file.string(), level, 0, std::locale::classic());
  } catch (const std::ios_base::failure&) {
    // A folder under the file's name opens but fails on reading.
    throw pt::xml_parser_error("cannot open file", file.string(), 0);
  }
  return level;
}

}  // namespace

// Each text must convert to its row's type. The defaults are the last level asked, so one that
// does not convert leaves its getter with nullopt.
std::vector<SettingDefault> settingDefaults(const fs::path& userDataFolder, bool recordManagerLoads) {
  using enum SettingType;
  return {
      {"settings.version", Integer, "1"},
      {"developer.tools.enable", Boolean, kFalse},
      {"importer.p3.projects_path", Text, "C:\\P3\\PROJECTS"},
      {"importer.suretrak.projects_path", Text, "C:\\My Documents\\SureTrak\\Projects"},
      {"convertserver.address", Text, "convert.orvanto.app"},  // our conversion service
      {"convertserver.port", Text, "80"},
      {"developer.convertserver.address", Text, "127.0.0.1"},
      {"developer.convertserver.port", Text, "39645"},
      {"developer.convertserver.path", Text, "../convertserver/Debug/convertserver.exe"},
      {"developer.convertserver.use", Boolean, kFalse},
      {"edition", Text, "Standard"},
      {"btrieve.available", Boolean, recordManagerLoads ? kTrue : kFalse},
      {"btrieve.library", Text, ""},  // the record manager library's path; none when empty
      {"scheduler.experimental", Boolean, kFalse},
      {"autosave.seconds_between", Integer, "600"},
      {"autosave.maximum_project_backups", Integer, "6"},
      {"autosave.maximum_day_age", Integer, "90"},
      {"autosave.use_compression", Boolean, kTrue},
      {"autosave.path", Text, (userDataFolder / "autosaves").string()},
  };
}

// The three trees as one value, so that loadSettings can build a full set aside and swap it in
// with one move. The header only declares the type, which keeps the property tree library out of
// it.
struct SettingsStore::Levels {
  pt::ptree userSettings;
  pt::ptree applicationSettings;
  pt::ptree defaultSettings;

  // The first level whose value at the key converts, else nullopt and the
  // warning.
  template <class Convert>
  auto lookUp(const std::string& key, Convert convert) const -> decltype(convert(std::string_view())) {
    if (isUsableKey(key)) {
      for (const pt::ptree* level : {&userSettings, &applicationSettings, &defaultSettings}) {
        const auto node = level->get_child_optional(pathOf(key));
        if (!node) continue;
        // A text that does not convert is passed over: "soon" as the user's
        // autosave.seconds_between falls through to the application's value and, failing that, to
        // 600. Every text converts to a string, so for getStringSetting an empty element in the
        // user's file hides the levels below.
        if (auto value = convert(std::string_view(node->data()))) return value;
      }
    }
    LOG(ERROR) << "No default value for settings key '" << key << "'";
    return std::nullopt;
  }

  void put(const std::string& key, std::string text) {
    if (!isUsableKey(key)) {
      LOG(ERROR) << "Settings key '" << key << "' cannot be stored: each part must be a name";
      return;
    }
    // put overwrites the value of an element that is already there instead of adding a second one.
    userSettings.put(pathOf(key), std::move(text));
  }
};

// The levels start as empty trees, so a getter called before loadSettings logs and gives nullopt
// instead of meeting a null pointer.
SettingsStore::SettingsStore(fs::path userDataFolder, fs::path applicationFolder,
                             std::function<bool()> recordManagerLoads)
    : userDataFolder_(std::move(userDataFolder)),
      applicationFolder_(std::move(applicationFolder)),
      recordManagerLoads_(std::move(recordManagerLoads)),
      levels_(std::make_unique<Levels>()) {}

// Defined here because unique_ptr can destroy Levels only where the type is complete.
SettingsStore::~SettingsStore() = default;

fs::path SettingsStore::userSettingsFile() const { return userDataFolder_ / kFileName; }
fs::path SettingsStore::applicationSettingsFile() const { return applicationFolder_ / kFileName; }

bool SettingsStore::loadSettings() {
  // Both files are parsed into this local set, so a throw from either leaves levels_ alone. A load
  // that succeeds discards setter changes not yet saved.
  Levels loaded;
  loaded.userSettings = readIfPresent(userSettingsFile());
  loaded.applicationSettings = readIfPresent(applicationSettingsFile());
  // "btrieve.available" goes in as false because the probe can run only once the levels are in
  // place; without a probe it stays false. The probe's answer changes the default alone, so a
  // value in either file still wins.
  for (const SettingDefault& row : settingDefaults(userDataFolder_, false)) {
    loaded.defaultSettings.put(pathOf(row.key), row.text);
  }
  *levels_ = std::move(loaded);
  // The probe may read the settings just loaded: "btrieve.library" names the
  // library it tries.
  if (recordManagerLoads_ && recordManagerLoads_()) levels_->defaultSettings.put(pathOf("btrieve.available"), kTrue);
  return true;
}

std::optional<std::string> SettingsStore::getStringSetting(const std::string& key) const {
  return levels_->lookUp(key, [](std::string_view text) { return std::optional<std::string>(text); });
}

std::optional<bool> SettingsStore::getBoolSetting(const std::string& key) const {
  return levels_->lookUp(key, booleanFrom);
}

std::optional<std::int32_t> SettingsStore::getIntSetting(const std::string& key) const {
  return levels_->lookUp(key, integerFrom);
}

void SettingsStore::setBoolSetting(const std::string& key, bool value) { levels_->put(key, value ? kTrue : kFalse); }

void SettingsStore::setStringSetting(const std::string& key, const std::string& value) { levels_->put(key, value); }

void SettingsStore::saveSettings() const {
  std::ostringstream text;
  // The text is completed in memory before the file is touched.
  pt::write_xml(text, levels_->userSettings, pt::xml_writer_make_settings<std::string>(' ', 0, "utf-8"));
  const fs::path file = userSettingsFile();
  if (!writeFileAtomically(file, text.str(), ExistingFile::Replace)) {
    throw pt::xml_parser_error("cannot open file", file.string(), 0);
  }
}

}  // namespace orvanto
