#include "native/projectwriter.h"

#include "native/cpmcheckerxml.h"
#include "native/filtersgraphsxml.h"
#include "native/formatversion.h"
#include "native/layoutsxml.h"
#include "native/projectfile.h"
#include "native/settingsxml.h"
#include "native/storepointsxml.h"
#include "native/xmlout.h"
#include "native/zlibstream.h"
#include "stopwatch.h"

#include <glog/logging.h>

namespace prj_convert {

namespace {

using tinyxml2::XMLElement;

// The layouts, filters, timescaled graphs and CPM checker sections, in that
// order, between the storepoints and the update mode.
void serializeViewSections(XMLElement* root, const schedule::ProjectManager& project) {
  serializeLayouts(root, project);
  serializeFilters(root, project);
  serializeGraphs(root, project);
  serializeCpmChecker(root, project);
}

// About a kilobyte an activity (with its relationships), twice over, and
// some room for the rest, so that the text is rarely moved while it grows:
// a move copies it all into twice the memory, while room reserved and never
// written takes none.
std::size_t expectedFileSize(const schedule::ProjectManager& project) {
  std::size_t activities = 0;
  for (const auto& storepoint : project.getStorepoints()) activities += storepoint->activityManager->getActivityCount();
  return (activities + 64) * 2048;
}

}  // namespace

void serializeProjectBody(XMLElement* root, const schedule::ProjectManager& project) {
  serializeProjectSettings(root, project);
  serializeStorepoints(root, project);
  serializeViewSections(root, project);
  serializeUpdateMode(root, project);
}

namespace {

// Builds the document and prints it with `printer`, which must have been
// made for `document` before the sections are written.
void printDocument(const schedule::ProjectManager& project, const ProgramIdentity& program,
                   tinyxml2::XMLDocument& document, SectionPrinter& printer) {
  document.InsertFirstChild(document.NewDeclaration());
  XMLElement* root = document.NewElement("project");
  root->SetAttribute("version", kCurrentFormatVersion.text().c_str());
  if (!program.name.empty()) root->SetAttribute("application", program.name.c_str());
  if (program.version) root->SetAttribute("application_version", program.version->c_str());
  serializeProjectBody(root, project);
  document.InsertEndChild(root);
  document.Print(&printer);
}

}  // namespace

std::optional<std::string> printProjectFile(const schedule::ProjectManager& project, bool compress,
                                            const ProgramIdentity& program, const ZlibMemory& compressorMemory) {
  base::Stopwatch watch;
  tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  // The big sections go straight to the printer as it reaches them.
  SectionPrinter printer(document, expectedFileSize(project));
  printDocument(project, program, document, printer);
  // The file carries the text's terminating zero too.
  std::string body = printer.takeText();

  std::optional<std::string> bytes;
  if (!compress) {
    bytes = std::move(body);
  } else if (auto packed = deflateBytes(body, compressorMemory)) {
    bytes = serializeProjectHeader(true);
    bytes->append(*packed);
  }
  LOG(INFO) << "Time to serialize: " << watch.milliseconds() << "ms";
  return bytes;
}

bool printProjectFile(const schedule::ProjectManager& project, bool compress, const ProgramIdentity& program,
                      const SectionPrinter::TextSink& sink, const ZlibMemory& compressorMemory, std::size_t pieceSize) {
  if (compress) {
    const std::optional<std::string> bytes = printProjectFile(project, true, program, compressorMemory);
    return bytes && sink(*bytes);
  }
  base::Stopwatch watch;
  tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  SectionPrinter printer(document, sink, pieceSize);
  printDocument(project, program, document, printer);
  const bool handedOn = printer.finish();
  LOG(INFO) << "Time to serialize: " << watch.milliseconds() << "ms";
  return handedOn;
}

}  // namespace prj_convert
