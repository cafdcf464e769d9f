#pragma once
// Builds an installation folder from the installation data set: the three
// databases from their schema and row files, the installed text files in the
// code page of the programs (Windows-1252, CR LF), and the print module's
// object lists generated from the reference database's object definitions.

#include <optional>
#include <string>
#include <vector>

namespace install {

// One row of a row file: fields in column order; nullopt is NULL.
struct TsvTable {
    std::vector<std::string> columns;
    std::vector<std::vector<std::optional<std::string>>> rows;
};

// Reads a row file (first line the column names, TAB-separated fields, "\N"
// for NULL, "\t" "\n" "\r" "\\" escapes). Raises rt::RuntimeError with the
// file name and line on a malformed line.
TsvTable ReadTsv(const std::string& path);

// The SQL script that creates a database from a data folder
// (<folder>/schema/*.sql, tables before views, then the rows of each table
// from <folder>/<TABLE>.tsv and from every .tsv of a folder <folder>/<TABLE>/,
// in name order).
std::string BuildScript(const std::string& folder);

// Builds the whole installation into `target` from `dataDir`. Existing
// databases and generated files in `target` are replaced; nothing else there
// is touched.
void Install(const std::string& dataDir, const std::string& target);

// Puts the built programs into the installation `target`: the main program
// "HQ03604" at its root and the print module "QJM03604" in its folder
// "MODIMP", each with the shared libraries of `binDir` beside it, so that
// the folder of each program is the one its paths are built from. A program
// not built yet is left out; a folder that holds none of them raises
// rt::RuntimeError.
void InstallPrograms(const std::string& binDir, const std::string& target);

}  // namespace install
