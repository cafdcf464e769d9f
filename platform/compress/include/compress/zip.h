#pragma once
// Zip archives over libzip: make an archive of a list of files, list an
// archive's items and extract all of them into a folder, each optionally
// with a password. Paths are host paths.
//
// Extraction never writes outside the target folder: an archive with an
// item whose name is absolute, carries a drive letter or climbs out through
// ".." is refused as a whole before anything is written.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace compress {

// Outcome of a zip operation: code 0 is success; otherwise a short text.
struct ZipResult {
    int code = 0;
    std::string message;
    bool ok() const { return code == 0; }
};

// Error codes beyond libzip's own (which are positive and below 100).
inline constexpr int kZipUnsafeName = 100;     // an item would land outside the folder
inline constexpr int kZipSourceMissing = 101;  // a file to archive cannot be read
inline constexpr int kZipWriteFailed = 102;    // an extracted file cannot be written

struct ZipItem {
    std::filesystem::path source;  // the file to store
    std::string name;              // its name inside the archive
};

// Creates `archive` anew from `items`; an existing file of that name is
// replaced, never added to. Two items of the same name fail the whole
// archive rather than lose one of them. With a password every item is encrypted
// (AES-256 where libzip offers it, else the traditional zip encryption).
ZipResult ZipCreate(const std::filesystem::path& archive, const std::vector<ZipItem>& items,
                    std::string_view password = {});

// The names of the archive's items, in archive order.
ZipResult ZipList(const std::filesystem::path& archive, std::vector<std::string>& names,
                  std::string_view password = {});

// Extracts every item into `folder` (which must exist); items whose names end
// in "/" are folders. Existing files of the same names are replaced, each
// only once its item has been read whole and found sound: an item that fails
// (a CRC error, a wrong password) leaves the file of its name as it was.
ZipResult ZipExtractAll(const std::filesystem::path& archive, const std::filesystem::path& folder,
                        std::string_view password = {});

// True when `name` stays inside the folder it is extracted into: relative,
// without a drive letter, and no ".." component ("/" and "\" both separate).
bool IsSafeItemName(std::string_view name);

}  // namespace compress
