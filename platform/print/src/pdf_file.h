#pragma once
// The files of the PDF printer: the folder they go to, and a new file for
// each document, named from the job title, created exclusively and readable
// by its owner alone (the documents hold taxpayers' data). No Qt.

#include <string>
#include <string_view>

#include "print/qt_printing.h"

namespace prn {

// The job title as a file name: letters, digits, blanks, "-" and "_" kept,
// every other character "_", blanks trimmed, at most 100 characters;
// "documento" when nothing is left.
std::string FileTitle(std::string_view title);

struct NewFile {
    int fd = -1;
    std::string path;
};
// Makes the folder when missing and creates in it "<title> <yyyymmdd-hhmmss>-<n>.pdf"
// with O_EXCL and mode 0600: n counts the documents of the process and goes
// on past names that exist. Raises 76 (a folder that cannot be made), 70 (no
// right), 61 (disk full) or 75.
NewFile CreatePdfFile(std::string_view title);

// Recorded when a document was written completely (see LastPdfFile).
void SetLastPdfFile(std::string path);

}  // namespace prn
