/*
 * Turns a folder of UTF-8 source data into an installed tree. Install first copies the plain
 * files, then builds each database by reading its schema and row files into one SQL script held in
 * memory, and last queries the finished reference database to write the object lists, so that
 * order matters. InstallPrograms is a separate step that copies binaries into the same tree. The
 * functions share no state but the file system, and bad input is reported by raising, which leaves
 * whatever earlier steps have already written.
 */
#include "installer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "db/db.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "rt/text.h"

namespace fs = std::filesystem;

namespace install {

namespace {

// Reads the bytes unchanged and checks the encoding once, so the parsing and conversion that
// follow can rely on valid UTF-8. An empty file gives an empty string.
std::string ReadUtf8(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) rt::Raise(rt::err::FileNotFound, "No se puede leer '" + p.string() + "'");
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string s = ss.str();
    if (!rt::IsValidUtf8(s)) rt::Raise(rt::err::InvalidCall, "'" + p.string() + "' no es texto UTF-8");
    return s;
}

// A final line break ends the last line and does not start another: "a\r\nb\n" gives "a" and "b",
// while "a\n\n" gives "a" and "". Empty text gives no lines at all. One carriage return is dropped
// from the end of each line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        std::string line = text.substr(pos, nl - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(std::move(line));
        pos = nl + 1;
    }
    return out;
}

// NULL is the whole field \N; an empty field is an empty string. The three characters \\N stand
// for the text \N, while \N inside a longer field is an unknown escape and raises.
std::optional<std::string> Unescape(const std::string& field, const std::string& where) {
    if (field == "\\N") return std::nullopt;
    std::string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        // This check must come before the ++i below, which would otherwise step past the end of
        // the field.
        if (i + 1 >= field.size()) rt::Raise(rt::err::InvalidCall, where + ": '\\' al final del campo");
        switch (field[++i]) {
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                rt::Raise(rt::err::InvalidCall, where + ": secuencia de escape desconocida");
        }
    }
    return out;
}

// Quotes inside the value are doubled, so O'Neil becomes 'O''Neil'. Numbers are quoted as well: 12
// is written '12', and conversion to the column type is left to the database.
std::string SqlLiteral(const std::optional<std::string>& v) {
    if (!v) return "NULL";
    std::string out = "'";
    for (char c : *v) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

// A missing folder counts as an empty one. Directory iteration has no fixed order, so the sort is
// what makes the generated script the same from run to run. The extension is compared by case.
std::vector<fs::path> SortedFiles(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> out;
    if (!fs::is_directory(folder)) return out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() == extension) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// The row files of a data folder with the table each fills, tables in name
// order: a table's <TABLE>.tsv, then every .tsv of a folder <TABLE>/ in name
// order (a table's rows split into files of their own, one per screen).
std::vector<std::pair<std::string, fs::path>> RowFiles(const fs::path& folder) {
    std::map<std::string, std::vector<fs::path>> byTable;
    for (const auto& f : SortedFiles(folder, ".tsv")) byTable[f.stem().string()].push_back(f);
    if (fs::is_directory(folder)) {
        for (const auto& e : fs::directory_iterator(folder)) {
            // The schema folder holds the SQL definitions and must not be taken for a table of
            // that name.
            if (!e.is_directory() || e.path().filename() == "schema") continue;
            for (const auto& f : SortedFiles(e.path(), ".tsv"))
                byTable[e.path().filename().string()].push_back(f);
        }
    }
    std::vector<std::pair<std::string, fs::path>> out;
    for (const auto& [table, files] : byTable)
        for (const auto& f : files) out.emplace_back(table, f);
    return out;
}

// Decides by the first words of the statement, in either case, with one space, tab or line feed
// between them. Procedures count as views so that they too are placed after the tables.
bool IsView(const std::string& sql) {
    const std::string u = rt::UCase(rt::Trim(rt::Replace(rt::Replace(sql, "\n", " "), "\t", " ")));
    return u.rfind("CREATE VIEW", 0) == 0 || u.rfind("CREATE PROCEDURE", 0) == 0;
}

// Text files installed for the programs are converted to their code page;
// anything else (pictures) is copied as it is.
bool IsConvertedText(const fs::path& p) {
    // Upper-casing makes "a.txt" and "A.TXT" alike.
    const std::string ext = rt::UCase(p.extension().string());
    return ext == ".TXT" || ext == ".TAB" || ext == ".INI";
}

// Creates missing parent folders and replaces the whole content of the target. The test after the
// write also catches a file that could not be opened, since writing to it leaves the stream
// failed.
void WriteIfChanged(const fs::path& target, const std::string& bytes) {
    fs::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) rt::Raise(rt::err::DeviceIO, "No se puede escribir '" + target.string() + "'");
}

// Each line ends in CR LF, including the last, even if the source had no final line break. A
// character the code page lacks raises with its line, so no substitute gets into the output.
std::string AnsiLines(const std::vector<std::string>& lines, const std::string& what) {
    std::string out;
    for (const auto& l : lines) {
        if (!rt::Encodable(l, rt::CodePage::Windows1252))
            rt::Raise(rt::err::InvalidCall, "'" + what + "' tiene caracteres fuera de Windows-1252: " + l);
        out += rt::EncodeText(l, rt::CodePage::Windows1252);
        out += "\r\n";
    }
    return out;
}

void InstallFiles(const fs::path& source, const fs::path& target) {
    if (!fs::is_directory(source)) return;
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(source))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    // Paths relative to the source are kept, so a/b.txt lands in a/b.txt under the target.
    for (const auto& f : files) {
        const fs::path rel = fs::relative(f, source);
        if (IsConvertedText(f)) {
            std::vector<std::string> lines = Lines(ReadUtf8(f));
            WriteIfChanged(target / rel, AnsiLines(lines, rel.string()));
        } else {
            // The bytes pass through a string because inserting the buffer of an empty file
            // straight into the output stream would set its fail bit and look like a write error.
            std::ifstream in(f, std::ios::binary);
            std::ostringstream ss;
            ss << in.rdbuf();
            WriteIfChanged(target / rel, ss.str());
        }
    }
}

void BuildDatabase(const fs::path& folder, const fs::path& file) {
    std::error_code ec;
    // The error code overload keeps a first installation, where there is nothing to remove, from
    // throwing. The old database is removed before the script is built, so a malformed row file
    // raises after that removal.
    fs::remove(file, ec);
    fs::path lock = file;
    lock.replace_extension(".ldb");
    fs::remove(lock, ec);
    db::CreateDatabaseFromScript(file.string(), BuildScript(folder.string()));
    fs::remove(lock, ec);  // nobody holds the new database open
}

// The print module reads the object definitions from two "|"-separated files:
// the object names, and the 22 columns of every property, in the order in
// which the database storage delivers them to the main program.
void WriteObjectLists(const fs::path& reference, const fs::path& folder) {
    // This order fixes both the SELECT list and the position of each value in the output line; the
    // reading loop uses the same index for both.
    static const char* const kColumns[] = {
        "OBJETO",    "ORDEN",    "CAMPO",   "DES_CAS",  "DES_EUS", "TIPO",       "OBLIGATORIO",
        "VAL_DEF",   "NUM",      "TAG",     "CONTADOR", "PARTIDA", "SUBPARTIDA", "TIPO_DATO",
        "DECIMALES", "TIPO_EXT", "LON_EXT", "TIPO_SAL", "LON_SAL", "ADMITE_NEG", "CONTADOR_ALTERNATIVO",
        "MODALIDAD"};
    auto database = db::OpenDatabase(reference.string(), false, true);
    // A bar, tab or line break inside a value would shift the columns or split the line for the
    // reader of the list, so such a value raises with its column name.
    auto item = [](const std::string& v, const std::string& what) {
        const std::string t = rt::Trim(v);
        if (t.find('|') != std::string::npos || t.find_first_of("\t\r\n") != std::string::npos)
            rt::Raise(rt::err::InvalidCall, "Valor no válido para la lista de objetos (" + what + "): " + t);
        return t;
    };
    std::vector<std::string> objects;
    {
        auto rs = database->OpenRecordset("SELECT DISTINCT [OBJETO] FROM [OBJETOS]  ORDER BY [OBJETO]");
        while (!rs->Eof()) {
            objects.push_back(item(rs->Fields()[0].Text(), "OBJETO"));
            rs->MoveNext();
        }
    }
    std::vector<std::string> properties;
    {
        // DISTINCT covers the full set of columns, so rows that agree in every one of them give a
        // single line.
        std::string sql = "SELECT DISTINCT ";
        for (size_t i = 0; i < std::size(kColumns); ++i)
            sql += std::string(i ? ", " : "") + "[" + kColumns[i] + "]";
        sql += " FROM [OBJETOS]  ORDER BY [OBJETO], [ORDEN]";
        auto rs = database->OpenRecordset(sql);
        while (!rs->Eof()) {
            std::string line;
            for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) {
                // The bar goes between values, so each line has 21 of them even where values are
                // empty.
                if (i) line += '|';
                line += item(rs->Fields()[i].Text(), kColumns[i]);
            }
            properties.push_back(std::move(line));
            rs->MoveNext();
        }
    }
    database->Close();
    std::error_code ec;
    fs::path lock = reference;
    // The lock file goes after Close(), and both lists are written after the reading is done, so a
    // value refused by item() leaves earlier lists untouched.
    fs::remove(lock.replace_extension(".ldb"), ec);
    WriteIfChanged(folder / "OBJ_OBJ.TXT", AnsiLines(objects, "OBJ_OBJ.TXT"));
    WriteIfChanged(folder / "OBJ_PRO.TXT", AnsiLines(properties, "OBJ_PRO.TXT"));
}

}  // namespace

TsvTable ReadTsv(const std::string& path) {
    TsvTable t;
    std::vector<std::string> lines = Lines(ReadUtf8(path));
    if (lines.empty()) rt::Raise(rt::err::InvalidCall, path + ": sin cabecera");
    // Column names are taken as written, without escapes.
    t.columns = rt::Split(lines[0], "\t");
    for (size_t n = 1; n < lines.size(); ++n) {
        const std::string where = path + ":" + std::to_string(n + 1);
        // Lines() has already dropped the final line break, so this passes over one extra blank
        // line at the end of the file.
        if (lines[n].empty() && n + 1 == lines.size()) break;
        std::vector<std::string> fields = rt::Split(lines[n], "\t");
        // A blank line elsewhere is forced to one empty field: a valid row in a one-column file, a
        // count error in a wider one.
        if (lines[n].empty()) fields.assign(1, "");
        // With two columns, a second line holding three fields is reported as "<path>:2: 3 campos,
        // se esperaban 2".
        if (fields.size() != t.columns.size())
            rt::Raise(rt::err::InvalidCall, where + ": " + std::to_string(fields.size()) +
                                                " campos, se esperaban " + std::to_string(t.columns.size()));
        std::vector<std::optional<std::string>> row;
        row.reserve(fields.size());
        // Escapes are resolved after the split, so an escaped tab stays inside its field.
        for (const auto& f : fields) row.push_back(Unescape(f, where));
        t.rows.push_back(std::move(row));
    }
    return t;
}

std::string BuildScript(const std::string& folderText) {
    const fs::path folder(folderText);
    // Statements are collected in three groups because views refer to tables and the inserts need
    // the tables to exist, whatever the file names sort to.
    std::string tables, views, rows;
    for (const auto& f : SortedFiles(folder / "schema", ".sql")) {
        // Each schema file is sorted into a group as a whole, by how it begins. Trailing
        // semicolons are stripped so that exactly one ends it.
        std::string sql = rt::Trim(ReadUtf8(f));
        while (!sql.empty() && (sql.back() == '\n' || sql.back() == ';' || sql.back() == ' ')) sql.pop_back();
        (IsView(sql) ? views : tables) += sql + ";\n";
    }
    for (const auto& [table, f] : RowFiles(folder)) {
        const TsvTable t = ReadTsv(f.string());
        // The head is built once per file and repeated for each row: table T with columns A and B
        // and a row of 1 and \N gives INSERT INTO [T] ([A], [B]) VALUES ('1', NULL);. A file with
        // just a header adds nothing.
        std::string head = "INSERT INTO [" + table + "] (";
        for (size_t i = 0; i < t.columns.size(); ++i)
            head += std::string(i ? ", " : "") + "[" + t.columns[i] + "]";
        head += ") VALUES (";
        for (const auto& r : t.rows) {
            rows += head;
            for (size_t i = 0; i < r.size(); ++i) rows += std::string(i ? ", " : "") + SqlLiteral(r[i]);
            rows += ");\n";
        }
    }
    return tables + views + rows;
}

void Install(const std::string& dataDir, const std::string& targetText) {
    const fs::path data(dataDir);
    const fs::path target(targetText);
    fs::create_directories(target);
    // Copied first, so a database or object list generated below replaces a copied file of the
    // same path.
    InstallFiles(data / "files", target);
    BuildDatabase(data / "reference", target / "HQ036R04.MDB");
    BuildDatabase(data / "declarations", target / "HQ036W04.MDB");
    BuildDatabase(data / "lock", target / "QJ04RED.MDB");
    // The lists are queried from the OBJETOS table of the database built above, so this has to
    // follow that build.
    if (fs::exists(data / "reference" / "OBJETOS.tsv"))
        WriteObjectLists(target / "HQ036R04.MDB", target / "MODIMP" / "_OBJ");
}

void InstallPrograms(const std::string& binDir, const std::string& targetText) {
    const fs::path bin(binDir);
    const fs::path target(targetText);
    const struct {
        const char* program;
        const char* folder;
    } programs[] = {{"HQ03604", ""}, {"QJM03604", "MODIMP"}};
    std::vector<fs::path> libraries;
    // A missing folder is passed over here and ends in the error at the bottom instead of an
    // iterator exception.
    if (fs::is_directory(bin))
        for (const auto& e : fs::directory_iterator(bin)) {
            const std::string name = e.path().filename().string();
            // The second test catches versioned names: libx.so.1 has the extension ".1". Symbolic
            // links to regular files pass too, and are copied as full files.
            if (e.is_regular_file() && (e.path().extension() == ".so" || name.find(".so.") != std::string::npos))
                libraries.push_back(e.path());
        }
    bool any = false;
    for (const auto& p : programs) {
        const fs::path program = bin / p.program;
        // A program that is absent gets neither its folder nor a copy of the libraries.
        if (!fs::is_regular_file(program)) continue;
        any = true;
        const fs::path folder = target / p.folder;
        fs::create_directories(folder);
        fs::copy_file(program, folder / p.program, fs::copy_options::overwrite_existing);
        // Without overwrite_existing, copying over an earlier installation would throw.
        for (const auto& l : libraries) fs::copy_file(l, folder / l.filename(), fs::copy_options::overwrite_existing);
    }
    if (!any) rt::Raise(rt::err::FileNotFound, "No hay ningún programa en '" + bin.string() + "'");
}

}  // namespace install
