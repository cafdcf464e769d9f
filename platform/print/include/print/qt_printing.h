#pragma once
// The printers of the programs: the printers of the system that Qt lists
// (CUPS) and the PDF printer, always there under the device name "PDF". No
// Qt in this header; the back ends are in the library dpx_print_qt.
//
// The PDF printer writes each document to a new file in the folder of the
// setting DPX_PDF_DIR (an environment variable; default: the folder "PDF" in
// the working folder, made when missing), named from the job title (letters,
// digits, blanks, "-" and "_"; anything else becomes "_"), a time stamp and a
// counter: "Modelo 036 20040315-101502-1.pdf". A file takes that name only
// once its document was written whole and is on disk (a document that could
// not be written leaves nothing), never over a file that exists, and only
// its owner may read it (mode 0600): the documents hold taxpayers' data.
// A4 with no margins, 1440 device units to the inch (twips).
//
// Qt draws only with an application object of its GUI module. A program with
// a QApplication or QGuiApplication makes it before calling
// InstallQtPrinting; in a process without one (a tool, a test), the call
// makes a QGuiApplication for the rest of the run, on the "offscreen" platform
// when there is no display (printing needs none). Programs end their
// documents (EndDoc) before their application object goes; those that run
// its event loop have open documents ended when the loop quits.

#include <string>

namespace prn {

inline constexpr const char* kPdfDevice = "PDF";

// Makes the Qt printers the process's printer system (see printer.h) with the
// system's default printer current, or "PDF" when the system has none.
// Raises 482 when the process has an application object without GUI.
void InstallQtPrinting();

// The folder PDF documents go to now.
std::string PdfFolder();
// The file of the last PDF document written completely; empty before the first.
std::string LastPdfFile();

}  // namespace prn
