/*
 * Each helper builds a shell command line, has Run collect what the tool prints, and picks the
 * wanted fields out of that text. Paths pass through Quote before they reach the shell. Run drops
 * the error output and the exit status, so a tool that fails before printing shows up as empty
 * text: no field, 0 pages, an empty vector. Render differs in that its result comes back through a
 * PNG in the caller's folder.
 */
#pragma once
// Reading a PDF back with poppler's tools: page count and title (pdfinfo),
// words and their boxes (pdftotext -bbox), the embedded images
// (pdfimages -list), a page as pixels (pdftoppm).

#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace pdftest {

inline std::string Quote(const std::string& s) {
    std::string out = "'";
    // A quote inside the text closes the quoted part, adds an escaped quote and opens it again:
    // it's becomes 'it'\''s'.
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The standard output of a command.
inline std::string Run(const std::string& command) {
    std::string out;
    // The deleter waits for the command to end before Run returns, so a file the command writes is
    // finished by then; Render depends on that.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen((command + " 2>/dev/null").c_str(), "r"), ::pclose);
    if (!pipe) return out;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe.get())) > 0) out.append(buf.data(), n);
    return out;
}

inline std::string InfoField(const std::string& pdf, const std::string& field) {
    std::istringstream in(Run("pdfinfo " + Quote(pdf)));
    for (std::string line; std::getline(in, line);) {
        // The colon is part of the match, so asking for "Page" finds neither "Pages:" nor "Page
        // size:".
        if (line.rfind(field + ":", 0) != 0) continue;
        const size_t start = line.find_first_not_of(' ', field.size() + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return {};
}

inline int Pages(const std::string& pdf) {
    const std::string pages = InfoField(pdf, "Pages");
    // No output counts as 0 pages, so a comparison fails instead of std::stoi throwing on an empty
    // string.
    return pages.empty() ? 0 : std::stoi(pages);
}

struct Word {
    int page = 0;
    double xMin = 0;
    double yMin = 0;
    std::string text;
};

// Every word with its page (from 1) and its box in points.
inline std::vector<Word> Words(const std::string& pdf) {
    std::vector<Word> words;
    std::istringstream in(Run("pdftotext -bbox " + Quote(pdf) + " -"));
    static const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>([^<]*)</word>)re");
    int page = 0;
    for (std::string line; std::getline(in, line);) {
        // Pages are counted by their opening tags, so a page without words still moves the number
        // on.
        if (line.find("<page ") != std::string::npos) ++page;
        std::smatch m;
        if (std::regex_search(line, m, word)) words.push_back({page, std::stod(m[1]), std::stod(m[2]), m[3]});
    }
    return words;
}

struct Image {
    int page = 0;
    std::string type;  // image, mask, smask, stencil
    int width = 0;
    int height = 0;
    int bpc = 0;
    std::string encoding;  // image, jpeg, ...
    int object = 0;
    int xppi = 0;
};

inline std::vector<Image> Images(const std::string& pdf) {
    std::vector<Image> images;
    std::istringstream in(Run("pdfimages -list " + Quote(pdf)));
    std::string line;
    // The first two lines are the column titles and the rule under them.
    std::getline(in, line);
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream row(line);
        Image im;
        int num = 0;
        int comp = 0;
        int generation = 0;
        std::string color;
        std::string interp;
        row >> im.page >> num >> im.type >> im.width >> im.height >> color >> comp >> im.bpc >> im.encoding >>
            interp >> im.object >> generation >> im.xppi;
        // A row with too few columns, or with text where a number belongs, fails the stream and is
        // left out.
        if (row) images.push_back(im);
    }
    return images;
}

// A page as pixels at `dpi` (1 pixel = 1440 / dpi twips).
inline QImage Render(const std::string& pdf, int page, int dpi, const std::filesystem::path& folder) {
    const std::filesystem::path stem = folder / ("page" + std::to_string(page));
    // With -singlefile the tool adds only ".png" to the stem, without a page number, which is the
    // name read back below.
    Run("pdftoppm -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " + std::to_string(page) +
        " -singlefile -png " + Quote(pdf) + " " + Quote(stem.string()));
    return QImage(QString::fromStdString(stem.string() + ".png")).convertToFormat(QImage::Format_RGB32);
}

}  // namespace pdftest
