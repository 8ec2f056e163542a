#pragma once
// glog writes every WARNING to its log file at once, and an XER file can give
// one per row (a NULL column, a skipped name): with 100k of them the import
// would spend seconds in the file system. While one of these lives, WARNINGs
// are buffered like INFO lines; an ERROR still flushes everything before it.
//
//   { BufferedXerWarnings buffered; stageAndImport(); }   // flushed on the way out

namespace prj_convert {

class BufferedXerWarnings {
 public:
  BufferedXerWarnings();
  // Restores the previous buffering and flushes what was buffered.
  ~BufferedXerWarnings();
  BufferedXerWarnings(const BufferedXerWarnings&) = delete;
  BufferedXerWarnings& operator=(const BufferedXerWarnings&) = delete;

 private:
  int previousLevel_;
};

}  // namespace prj_convert
