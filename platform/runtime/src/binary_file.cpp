// Binary and random-access files: Open ... For Binary and For Random, bytes
// at positions from 1.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "files_internal.h"

namespace rt {

using namespace files_detail;

struct BinaryFile::Impl {
    Fd fd;
    Access access = Access::ReadWrite;
    int64_t pos = 0;  // offset of the next byte, from 0
};

BinaryFile::BinaryFile(BinaryFile&&) noexcept = default;
BinaryFile& BinaryFile::operator=(BinaryFile&&) noexcept = default;
BinaryFile::~BinaryFile() = default;

BinaryFile BinaryFile::Open(std::string_view path, Access access, Share share) {
    int flags = O_RDONLY;
    if (access == Access::Write) flags = O_WRONLY | O_CREAT;
    if (access == Access::ReadWrite) flags = O_RDWR | O_CREAT;
    BinaryFile f;
    f.impl_ = std::make_unique<Impl>();
    f.impl_->fd = OpenFile(path, flags, share);
    f.impl_->access = access;
    return f;
}

std::string BinaryFile::Get(int64_t position, size_t count) {
    auto& f = Use(impl_);
    if (position < 1) Raise(err::BadRecordNumber);
    if (f.access == Access::Write) Raise(err::PathFileAccess);
    const int64_t offset = position - 1;
    const int64_t available = std::max<int64_t>(0, SizeOf(f.fd.get()) - offset);
    std::string bytes(static_cast<size_t>(std::min<int64_t>(available, static_cast<int64_t>(count))), '\0');
    // Fewer bytes when the file became shorter meanwhile.
    const ssize_t got = dpx::posix::PreadFull(f.fd.get(), bytes.data(), bytes.size(), offset);
    if (got < 0) RaiseIo(errno);
    bytes.resize(static_cast<size_t>(got));
    f.pos = offset + static_cast<int64_t>(got);
    return bytes;
}

std::string BinaryFile::Read(size_t count) {
    return Get(Use(impl_).pos + 1, count);
}

void BinaryFile::Put(int64_t position, std::string_view bytes) {
    auto& f = Use(impl_);
    if (position < 1) Raise(err::BadRecordNumber);
    if (f.access == Access::Read) Raise(err::PathFileAccess);
    PwriteAll(f.fd.get(), bytes.data(), bytes.size(), position - 1);
    f.pos = position - 1 + static_cast<int64_t>(bytes.size());
}

void BinaryFile::Write(std::string_view bytes) {
    Put(Use(impl_).pos + 1, bytes);
}

void BinaryFile::Seek(int64_t position) {
    auto& f = Use(impl_);
    if (position < 1) Raise(err::BadRecordNumber);
    f.pos = position - 1;
}

int64_t BinaryFile::Position() const {
    return Use(impl_).pos + 1;
}

int64_t BinaryFile::Length() {
    return SizeOf(Use(impl_).fd.get());
}

bool BinaryFile::AtEnd() {
    auto& f = Use(impl_);
    return f.pos >= SizeOf(f.fd.get());
}

void BinaryFile::Truncate(int64_t length) {
    auto& f = Use(impl_);
    if (length < 0) Raise(err::InvalidCall);
    if (f.access == Access::Read) Raise(err::PathFileAccess);
    if (::ftruncate(f.fd.get(), length) != 0) RaiseIo(errno);
}

void BinaryFile::Flush() {
    auto& f = Use(impl_);
    if (::fdatasync(f.fd.get()) != 0 && errno != EINVAL && errno != EROFS) RaiseIo(errno);
}

void BinaryFile::Close() {
    if (!impl_) return;
    std::unique_ptr<Impl> impl = std::move(impl_);
    CloseFd(impl->fd.release());
}

bool BinaryFile::IsOpen() const {
    return impl_ != nullptr;
}

int BinaryFile::Descriptor() const {
    return Use(impl_).fd.get();
}

// ---- Random-access files ----------------------------------------------------

struct RandomFile::Impl {
    BinaryFile file;
    size_t length;
};

RandomFile::RandomFile(RandomFile&&) noexcept = default;
RandomFile& RandomFile::operator=(RandomFile&&) noexcept = default;
RandomFile::~RandomFile() = default;

RandomFile RandomFile::Open(std::string_view path, size_t recordLength, Access access, Share share) {
    if (recordLength == 0 || recordLength > static_cast<size_t>(INT32_MAX)) Raise(err::BadRecordLength);
    RandomFile f;
    f.impl_.reset(new Impl{BinaryFile::Open(path, access, share), recordLength});
    return f;
}

namespace {
int64_t RecordPosition(int64_t record, size_t length) {
    const auto len = static_cast<int64_t>(length);
    if (record < 1 || record - 1 >= INT64_MAX / len) Raise(err::BadRecordNumber);
    return (record - 1) * len + 1;
}
}  // namespace

std::string RandomFile::Get(int64_t record) {
    auto& f = Use(impl_);
    std::string bytes = f.file.Get(RecordPosition(record, f.length), f.length);
    bytes.resize(f.length, '\0');
    return bytes;
}

void RandomFile::Put(int64_t record, std::string_view bytes) {
    auto& f = Use(impl_);
    const int64_t position = RecordPosition(record, f.length);
    if (bytes.size() > f.length) Raise(err::BadRecordLength);
    std::string padded(bytes);
    padded.resize(f.length, ' ');
    f.file.Put(position, padded);
}

int64_t RandomFile::RecordCount() {
    auto& f = Use(impl_);
    const auto len = static_cast<int64_t>(f.length);
    return (f.file.Length() + len - 1) / len;
}

size_t RandomFile::RecordLength() const {
    return Use(impl_).length;
}

void RandomFile::Close() {
    if (!impl_) return;
    std::unique_ptr<Impl> impl = std::move(impl_);
    impl->file.Close();
}

bool RandomFile::IsOpen() const {
    return impl_ != nullptr;
}

}  // namespace rt
