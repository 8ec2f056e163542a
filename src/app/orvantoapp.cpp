#include "app/orvantoapp.h"

#include "app/autosave.h"
#include "app/conversionserver.h"
#include "app/crashlog.h"
#include "app/customcursors.h"
#include "app/documentshutdown.h"
#include "app/mainorvantoframe.h"
#include "app/reportservice.h"
#include "app/runmarker.h"
#include "app/startupsettings.h"
#include "bitmapmanager.h"
#include "btrieve/libraryrecordmanager.h"
#include "dialogs/dashboard.h"
#include "embeddedpictures.h"
#include "ground/framesizes.h"
#include "ground/net/networkservice.h"
#include "ground/printdefaults.h"
#include "ground/programversion.h"
#include "progress.h"
#include "view/custommdichildframe.h"
#include "view/projecttemplate.h"

#include <glog/logging.h>
#include <wx/clipbrd.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/html/helpctrl.h>
#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/stdpaths.h>
#include <wx/tooltip.h>

#include <csignal>
#include <exception>
#include <system_error>

namespace fs = std::filesystem;

namespace orvanto {

namespace {

constexpr const char* kVendorName = "Orvanto Software";

// glog keeps a pointer to the program name it is given.
std::string programName;

void onTerminationSignal(int) {
  // Called from the event loop, not from the signal's context.
  if (OrvantoApp* app = orvantoApp()) app->requestClose();
}

}  // namespace

void AutoSaveTimer::Notify() { autoSaveOpenDocuments(app_); }

OrvantoApp::OrvantoApp() : autoSaveTimer_(*this) {}

OrvantoApp::~OrvantoApp() = default;

OrvantoApp* orvantoApp() { return dynamic_cast<OrvantoApp*>(wxApp::GetInstance()); }

void OrvantoApp::initLogging() {
  programName = argc > 0 ? argv[0].utf8_string() : std::string("orvanto");
  // GOOGLE_LOG_DIR, when set, has already become the log folder.
  if (FLAGS_log_dir.empty()) {
    const fs::path logs = userDataDirectory() / "logs";
    std::error_code error;
    fs::create_directories(logs, error);
    FLAGS_log_dir = logs.string();
  }
  FLAGS_alsologtostderr = true;
  google::InitGoogleLogging(programName.c_str());
  // Writes the stack of a crash to the log and lets the signal end the
  // process; the toolkit's own fatal-exception hook would run dialogs inside a
  // signal handler.
  installCrashHandler(FLAGS_log_dir, programName);
  loggingStarted_ = true;
}

bool OrvantoApp::OnInit() {
  initLogging();
  LOG(INFO) << "Begin application initialization";
  const ProgramVersion& version = ProgramVersion::running();
  if (version.hasVersionInfo()) LOG(INFO) << "Orvanto version: " << version.versionString();

  wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
  paths_ = initPaths(executablePath());
  preloadGraphics();

  LOG(INFO) << "Setting application name to '" << kApplicationName << "'";
  SetAppName(wxString::FromUTF8(std::string(kApplicationName)));
  LOG(INFO) << "Setting vendor name to '" << kVendorName << "'";
  SetVendorName(kVendorName);

  // The process's record manager is chosen here, once: the library the settings name, or none.
  settings_ = std::make_unique<SettingsStore>(paths_.userDataDirectory, paths_.installationPath, [this] {
    return prj_convert::useRecordManagerLibrary(settings_->getStringSetting("btrieve.library").value_or(""));
  });
  if (!loadSettingsOrExplain(*settings_, nullptr)) return false;
  mainTitle_ = mainWindowTitle(*settings_);
  // The one network thread; OnExit cancels whatever is pending and joins it.
  net::startApplicationNetwork();

  wxToolTip::SetDelay(1500);
  config_ = openUserConfig(paths_);

  docManager_ = new wxDocManager;
  std::error_code error;
  if (!paths_.userSchedulesPath.empty() && fs::is_directory(paths_.userSchedulesPath, error)) {
    docManager_->SetLastDirectory(wxString::FromUTF8(paths_.userSchedulesPath.string()));
  }
  // The template registers itself with the manager, which owns it.
  new ProjectTemplate(docManager_);
  initHelp();
  createMainFrame();

  initPrintingDefaults();
  docManager_->FileHistoryLoad(*config_);
  createDashboard();

  // Signals are handled on the event loop, so the frame closes as File > Exit
  // closes it. After glog's handlers, which would otherwise take SIGTERM.
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) SetSignalHandler(signal, &onTerminationSignal);
  const int crashedRuns = reportAbandonedRunMarkers(paths_.userDataDirectory);
  runMarker_ = std::make_unique<RunMarker>(paths_.userDataDirectory);
  // The crashed run could not ask itself; its report goes in the background.
  offerCrashReport(crashedRuns, programCrashReportOffer(*settings_));

  if (argc > 1) {
    docManager_->CreateDocument(argv[1], wxDOC_SILENT);
    openedFromCommandLine_ = true;
  } else {
    showDashboard(true);
  }

  const int seconds = autoSaveIntervalSeconds(*settings_);
  LOG(INFO) << "Starting auto-save timer with value of " << seconds << " seconds";
  autoSaveTimer_.Start(seconds * 1000, wxTIMER_CONTINUOUS);

  LOG(INFO) << "Finished application initialization";
  return true;
}

int OrvantoApp::OnExit() {
  autoSaveTimer_.Stop();
  net::stopApplicationNetwork();
  // Copied activities are served by this process: hand them to a clipboard
  // manager, where there is one, so that they outlive it.
  if (wxTheClipboard->Open()) {
    wxTheClipboard->Flush();
    wxTheClipboard->Close();
  }
  if (docManager_ && config_) docManager_->FileHistorySave(*config_);
  config_.reset();
  deleteDocumentManager(docManager_);
  docManager_ = nullptr;
  helpController_.reset();
  releasePrintingDefaults();
  BitmapManager::instance().release();
  runMarker_.reset();
  LOG(INFO) << "Application exit complete";
  google::ShutdownGoogleLogging();
  loggingStarted_ = false;
  return 0;
}

void OrvantoApp::OnUnhandledException() {
  std::string text = "an exception of an unknown type";
  try {
    throw;
  } catch (const std::exception& exception) {
    text = exception.what();
  } catch (...) {
  }
  if (loggingStarted_) {
    LOG(ERROR) << "Unhandled exception: " << text;
    google::FlushLogFiles(google::GLOG_INFO);
  }
}

void OrvantoApp::preloadGraphics() {
  LOG(INFO) << "Preloading embedded graphics";
  wxInitAllImageHandlers();
  initImageGraphics();
  initCursorGraphics();
  loadCursors(BitmapManager::instance());
  initIconGraphics();
  initFormatGraphics();
  initTangoGraphics();
  initFugueGraphics();
  initSilkGraphics();
}

void OrvantoApp::initHelp() {
  // The book is a zip archive, read through the toolkit's file systems.
  wxFileSystem::AddHandler(new wxZipFSHandler);
  helpController_ = std::make_unique<wxHtmlHelpController>();
  const fs::path book = paths_.installationPath / "help" / "manual";
  // The controller would report a missing book in a message box of its own.
  std::error_code error;
  if (fs::exists(fs::path(book).concat(".zip"), error)) {
    helpReady_ = helpController_->Initialize(wxString::FromUTF8(book.string()));
  } else {
    LOG(WARNING) << "No help book at '" << book.string() << ".zip'";
  }
}

void OrvantoApp::createMainFrame() {
  MainFrameServices services;
  services.showDashboard = [this](bool show) { showDashboard(show); };
  services.isAutoSaveEnabled = [this] { return isAutoSaveEnabled(); };
  services.helpController = helpReady_ ? helpController_.get() : nullptr;
  services.applicationFolder = paths_.applicationPath;
  services.installationFolder = paths_.installationPath;
  services.p3Converters = localP3ImportConverters();
  // Without the database engine, projects convert through the service. The
  // frame outlives every import, which runs behind its modal progress window.
  services.p3Converters.server = [this](const std::string& name, const fs::path& folder,
                                        const prj_convert::P3ImportOptions& options, const base::Progress& progress) {
    return mainFrame_->importP3ThroughServer(
        name, folder, options,
        [&progress](double fraction, const std::string& step) { progress.reportFraction(step, fraction); });
  };
  services.makeFeedbackReport = programReportMaker(*settings_);
  // No spell-check engine yet: the Spell Check tool stays disabled.
  mainFrame_ = new MainOrvantoFrame(docManager_, *settings_, nullptr, wxString::FromUTF8(mainTitle_), wxDefaultPosition,
                                    mainFrameSize(screenDcPpi()), std::move(services));
  SetTopWindow(mainFrame_);
  mainFrame_->Centre(wxBOTH);
  mainFrame_->SetIcons(BitmapManager::instance().getIcons(kDocumentIcon));
  mainFrame_->Centre(wxBOTH);
  mainFrame_->Show();
}

void OrvantoApp::requestClose() {
  if (mainFrame_) {
    mainFrame_->Close();
    // The signal arrives through a pipe, not as a toolkit event, so nothing
    // else would run the idle time in which the closed frame is destroyed.
    WakeUpIdle();
  } else {
    ExitMainLoop();
  }
}

void OrvantoApp::createDashboard() {
  DashboardServices services;
  services.documents = docManager_;
  services.installationPath = paths_.installationPath;
  services.openedFromCommandLine = [this] { return openedFromCommandLine(); };
  services.startUpdateCheck = [](UpdateCheckResult& result) {
    return startUpdateCheckThread(result, [](UpdateCheckResult& target) { checkForUpdates(target); });
  };
  dashboard_ = new Dashboard(mainFrame_.get(), std::move(services));
}

void OrvantoApp::showDashboard(bool show) {
  if (!dashboard_) return;
  if (show) {
    dashboard_->refreshProjectLists();
    dashboard_->Show();
    dashboard_->Raise();
  } else {
    dashboard_->Hide();
  }
}

CustomMDIChildFrame* OrvantoApp::createChildFrame(wxDocument* document, wxView* view) {
  return orvanto::createChildFrame(document, view, mainFrame_.get());
}

void OrvantoApp::startConversionServer() { orvanto::startConversionServer(*settings_, paths_.applicationPath); }

}  // namespace orvanto
