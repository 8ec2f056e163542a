# Every outside library comes from Debian's packages (scripts/install-deps.sh).
find_package(Boost 1.74 REQUIRED COMPONENTS date_time locale regex)
find_package(glog REQUIRED)
find_package(tinyxml2 REQUIRED)
# The Project XML reader streams documents through expat.
find_package(EXPAT REQUIRED)
find_package(ZLIB REQUIRED)
# The XER import stages the file's tables in an SQLite database.
find_package(SQLite3 REQUIRED)
# The compressor deflates blocks on std::thread workers.
find_package(Threads REQUIRED)
# The network client speaks TLS through OpenSSL; the update check reads YAML.
find_package(OpenSSL REQUIRED)
find_package(yaml-cpp REQUIRED)

# cairo ships a pkg-config file, not a CMake package: the drawing library links
# the imported target PkgConfig::CAIRO.
find_package(PkgConfig REQUIRED)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
# The Excel export writes its workbooks through libxlsxwriter (pkg-config only too).
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
# Searching descriptions by character uses Boost.Regex over ICU; ICU's own
# pkg-config files give its libraries (PkgConfig::ICU).
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)

if(ORVANTO_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(ORVANTO_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()

# wxWidgets (GTK 3). CMake's FindwxWidgets gives variables, not a target: wrap them
# once here so that only the targets that link orvanto::wx can include <wx/...>.
# qa: the compressed debug report the crash and feedback reports build on.
# propgrid: the property grid of the user-defined field pane.
find_package(wxWidgets REQUIRED COMPONENTS propgrid aui html qa core base)
add_library(orvanto_wx INTERFACE)
target_include_directories(orvanto_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(orvanto_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(orvanto_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(orvanto_wx INTERFACE ${wxWidgets_LIBRARIES})
add_library(orvanto::wx ALIAS orvanto_wx)
