#pragma once
// The files of the PDF printer: the folder they go to, and the file of each
// document, private to its owner (the documents hold taxpayers' data) and
// named only once the document was written whole. No Qt.

#include <string>
#include <string_view>
#include <vector>

#include "print/qt_printing.h"

namespace prn {

// The job title as a file name: letters, digits, blanks, "-" and "_" kept,
// every other character "_", blanks trimmed, at most 100 characters;
// "documento" when nothing is left.
std::string FileTitle(std::string_view title);

// The file of one document while it is written. It has no name in the
// folder until Publish: an unnamed file where the file system allows it
// (nothing is left of it whatever becomes of the process), else a hidden
// work file ".<title> <yyyymmdd-hhmmss>.~DPX<process>_<n>_<computer>.tmp",
// the mark by which the clean-ups of leftovers know the work files of dead
// processes. Mode 0600.
class PdfOutput {
  public:
    // Makes the folder when missing and creates the file for a document of
    // that title; with `unnamed` false the hidden named file, even where an
    // unnamed one could be made. Raises 76 (a folder that cannot be made), 70
    // (no right), 61 (disk full) or 75.
    explicit PdfOutput(std::string_view title, bool unnamed = true);
    // Drops the file unless it was published.
    ~PdfOutput();
    PdfOutput(const PdfOutput&) = delete;
    PdfOutput& operator=(const PdfOutput&) = delete;

    // Appends the bytes. A write that fails is kept to be reported by
    // Publish, and nothing more is written.
    void Write(const char* data, size_t size);
    // Writes out what is buffered, puts the file on disk and names it
    // "<title> <yyyymmdd-hhmmss>-<n>.pdf" (time of creation): n counts the
    // documents of the process and goes on past names that exist. Answers
    // the path. Raises 61 (disk full) or 57 when the file could not be
    // written whole; nothing is left of it then.
    std::string Publish();
    // Drops the file (also what the destructor does).
    void Drop();

    // The staging name of a named file, empty for an unnamed one or once
    // published or dropped.
    const std::string& StagingPath() const { return staging_; }

  private:
    bool Flush();
    // Fails the document with the error of `osError`, dropping the file.
    [[noreturn]] void Fail(int osError);

    int fd_ = -1;
    std::string folder_;
    std::string stem_;     // "<title> <stamp>-"
    std::string staging_;  // the hidden name of a named file
    std::vector<char> buffer_;
    int error_ = 0;  // errno of the first write that failed
};

// Recorded when a document was written completely (see LastPdfFile).
void SetLastPdfFile(std::string path);

}  // namespace prn
