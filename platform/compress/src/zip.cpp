// Zip archives over libzip.

#include "compress/zip.h"

#include <sys/stat.h>
#include <zip.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <system_error>

#include "rt/internal/posix.h"

namespace compress {

namespace posix = dpx::posix;

namespace {

ZipResult Fail(int code, std::string message) {
    return {code, std::move(message)};
}

ZipResult FromLibzip(zip_error_t* error) {
    ZipResult r{zip_error_code_zip(error), zip_error_strerror(error)};
    if (r.code == 0) r.code = ZIP_ER_INTERNAL;
    return r;
}

ZipResult FromArchive(zip_t* z) {
    return FromLibzip(zip_get_error(z));
}

struct Closer {
    void operator()(zip_t* z) const {
        if (z) zip_discard(z);
    }
};
using Archive = std::unique_ptr<zip_t, Closer>;

ZipResult Open(const std::filesystem::path& path, int flags, Archive& archive) {
    int code = 0;
    zip_t* z = zip_open(path.c_str(), flags, &code);
    if (!z) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        ZipResult r = FromLibzip(&error);
        zip_error_fini(&error);
        return r;
    }
    archive.reset(z);
    return {};
}

// Extracts one item onto `target` through a staging file beside it: a
// damaged item (a CRC or data error) or a failed write leaves an existing
// target as it was and creates nothing. A replaced file keeps its
// permissions; a new one gets the usual ones of a new file.
ZipResult ExtractItem(zip_t* z, zip_uint64_t index, const std::filesystem::path& target,
                      std::vector<char>& buffer) {
    // An item packed or encrypted in a way libzip cannot read is refused
    // before it is opened.
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, index, 0, &st) != 0) return FromArchive(z);
    if ((st.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(st.comp_method, 0))
        return Fail(ZIP_ER_COMPNOTSUPP, "unsupported compression method of " + target.filename().string());
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE &&
        !zip_encryption_method_supported(st.encryption_method, 0))
        return Fail(ZIP_ER_ENCRNOTSUPP, "unsupported encryption method of " + target.filename().string());
    zip_file_t* f = zip_fopen_index(z, index, 0);
    if (!f) return FromArchive(z);
    struct stat existing {};
    const bool replacing = ::stat(target.c_str(), &existing) == 0;
    posix::StagedFile out;
    if (!out.Open(target, 0666) || (replacing && ::fchmod(out.fd(), existing.st_mode & 07777) != 0)) {
        zip_fclose(f);
        return Fail(kZipWriteFailed, "cannot write " + target.string());
    }
    for (;;) {
        const zip_int64_t n = zip_fread(f, buffer.data(), buffer.size());
        if (n < 0) {
            ZipResult r = FromLibzip(zip_file_get_error(f));
            zip_fclose(f);
            return r;
        }
        if (n == 0) break;
        if (!posix::WriteAll(out.fd(), buffer.data(), static_cast<size_t>(n))) {
            zip_fclose(f);
            return Fail(kZipWriteFailed, "cannot write " + target.string());
        }
    }
    zip_fclose(f);
    if (!out.Commit()) return Fail(kZipWriteFailed, "cannot write " + target.string());
    return {};
}

zip_uint16_t EncryptionMethod() {
    return zip_encryption_method_supported(ZIP_EM_AES_256, 1) ? ZIP_EM_AES_256 : ZIP_EM_TRAD_PKWARE;
}

}  // namespace

bool IsSafeItemName(std::string_view name) {
    if (name.empty()) return false;
    if (name.front() == '/' || name.front() == '\\') return false;
    if (name.size() >= 2 && name[1] == ':') return false;  // "C:..."
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

ZipResult ZipCreate(const std::filesystem::path& archive, const std::vector<ZipItem>& items,
                    std::string_view password) {
    for (const ZipItem& item : items) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(item.source, ec))
            return Fail(kZipSourceMissing, "cannot read " + item.source.string());
    }
    Archive z;
    if (ZipResult r = Open(archive, ZIP_CREATE | ZIP_TRUNCATE, z); !r.ok()) return r;
    const std::string pass(password);
    for (const ZipItem& item : items) {
        zip_source_t* src = zip_source_file(z.get(), item.source.c_str(), 0, -1);
        if (!src) return FromArchive(z.get());
        const zip_int64_t index = zip_file_add(z.get(), item.name.c_str(), src, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(src);
            return FromArchive(z.get());
        }
        if (!pass.empty() && zip_file_set_encryption(z.get(), static_cast<zip_uint64_t>(index),
                                                     EncryptionMethod(), pass.c_str()) != 0)
            return FromArchive(z.get());
    }
    // libzip writes nothing for an archive without items; an empty archive
    // is still an archive, so its end record is written by hand.
    if (items.empty()) {
        z.reset();
        std::ofstream out(archive, std::ios::binary | std::ios::trunc);
        static const char kEmpty[22] = {'P', 'K', 5, 6};
        out.write(kEmpty, sizeof kEmpty);
        return out ? ZipResult{} : Fail(kZipWriteFailed, "cannot write " + archive.string());
    }
    zip_t* raw = z.release();
    if (zip_close(raw) != 0) {
        ZipResult r = FromArchive(raw);
        zip_discard(raw);
        return r;
    }
    return {};
}

ZipResult ZipList(const std::filesystem::path& archive, std::vector<std::string>& names,
                  std::string_view password) {
    names.clear();
    Archive z;
    if (ZipResult r = Open(archive, ZIP_RDONLY, z); !r.ok()) return r;
    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(z.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!name) return FromArchive(z.get());
        names.emplace_back(name);
    }
    return {};
}

ZipResult ZipExtractAll(const std::filesystem::path& archive, const std::filesystem::path& folder,
                        std::string_view password) {
    Archive z;
    if (ZipResult r = Open(archive, ZIP_RDONLY, z); !r.ok()) return r;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        return Fail(kZipWriteFailed, "no folder " + folder.string());
    const std::string pass(password);
    if (!pass.empty()) zip_set_default_password(z.get(), pass.c_str());

    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    std::vector<std::string> names;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(z.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!name) return FromArchive(z.get());
        if (!IsSafeItemName(name)) return Fail(kZipUnsafeName, std::string("unsafe item name ") + name);
        names.emplace_back(name);
    }

    std::vector<char> buffer(1 << 16);
    for (zip_int64_t i = 0; i < count; ++i) {
        std::string rel = names[static_cast<size_t>(i)];
        for (char& c : rel)
            if (c == '\\') c = '/';
        const std::filesystem::path target = folder / rel;
        if (rel.back() == '/') {
            std::filesystem::create_directories(target, ec);
            if (ec) return Fail(kZipWriteFailed, "cannot create " + target.string());
            continue;
        }
        std::filesystem::create_directories(target.parent_path(), ec);
        if (ec) return Fail(kZipWriteFailed, "cannot create " + target.parent_path().string());
        if (ZipResult r = ExtractItem(z.get(), static_cast<zip_uint64_t>(i), target, buffer); !r.ok())
            return r;
    }
    return {};
}

}  // namespace compress
