#pragma once
// The program's configuration: values under dotted keys ("autosave.seconds_between")
// on three levels, asked in this order: the user's "settings.dat" in the user
// data folder, the "settings.dat" beside the program, and the compiled-in
// defaults. A level decides only when it holds the key and its value converts
// to the type asked for; otherwise the next level does. Setters change the
// user level in memory; saveSettings writes that level, and only that one.
//
//   SettingsStore settings(userDataFolder, programFolder, [] { return false; });
//   settings.loadSettings();                                    // throws on a malformed file
//   const int seconds = *settings.getIntSetting("autosave.seconds_between");
//   settings.setStringSetting("importer.p3.projects_path", folder);
//   settings.saveSettings();                                    // throws when it cannot write
//
// Both files are the property tree's XML form: one nested element per key
// segment, the value as the element's text. Reading and writing never go
// through the user's locale. Errors are boost::property_tree::xml_parser_error,
// which carries the file's path and, for a malformed file, the line.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvanto {

enum class SettingType { Text, Integer, Boolean };

// One row of the compiled-in defaults: the key, the type its readers ask for,
// and the default in the form the files hold it.
struct SettingDefault {
  std::string key;
  SettingType type;
  std::string text;
};

// Every key the program reads, with its default, in the order the defaults
// are built. Two defaults depend on the machine: "autosave.path" is the user
// data folder joined with "autosaves", and "btrieve.available" is whether the
// record manager's library (the path "btrieve.library" names) could be loaded.
std::vector<SettingDefault> settingDefaults(const std::filesystem::path& userDataFolder, bool recordManagerLoads);

class SettingsStore {
 public:
  // The settings file's name in both folders.
  static constexpr const char* kFileName = "settings.dat";

  // Nothing is read until loadSettings. The probe answers whether the record
  // manager's library loads; it is asked once, by loadSettings, after the
  // files are read, so it may read "btrieve.library" from this store.
  SettingsStore(std::filesystem::path userDataFolder, std::filesystem::path applicationFolder,
                std::function<bool()> recordManagerLoads);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Reads the user's and then the application folder's file, each only when
  // it exists, and builds the defaults. Always true when it returns. A file
  // that exists but cannot be read or is not well-formed throws
  // xml_parser_error with its path and line, and the store keeps what it held.
  bool loadSettings();

  // The value from the first level that holds the key in a form of the type:
  // text as stored (never trimmed; an empty element is an empty text); an
  // integer as 32-bit decimal digits with an optional sign; a boolean as "true",
  // "false", "1" or "0". Integers and booleans may carry white space around
  // them and nothing else. Nothing from any level: logged at ERROR
  // "No default value for settings key '<key>'" and nullopt.
  std::optional<std::string> getStringSetting(const std::string& key) const;
  std::optional<bool> getBoolSetting(const std::string& key) const;
  std::optional<std::int32_t> getIntSetting(const std::string& key) const;

  // Put the value into the user level, making the elements of the path, and
  // every getter sees it at once; it reaches the file only through
  // saveSettings. A key that would not make well-formed XML (an empty segment,
  // a segment that is not an XML name) is refused, logged at ERROR.
  void setBoolSetting(const std::string& key, bool value);
  void setStringSetting(const std::string& key, const std::string& value);

  // Writes the user level, everything read from the user's file included, to
  // the user's file: declaration, line feed, then the elements without
  // indentation. The file is replaced whole or not at all; on failure it is
  // left as it was and xml_parser_error "cannot open file" with the path is
  // thrown (the cause is logged at ERROR).
  void saveSettings() const;

  std::filesystem::path userSettingsFile() const;
  std::filesystem::path applicationSettingsFile() const;

 private:
  struct Levels;

  std::filesystem::path userDataFolder_;
  std::filesystem::path applicationFolder_;
  std::function<bool()> recordManagerLoads_;
  std::unique_ptr<Levels> levels_;
};

}  // namespace orvanto
