#pragma once
// Implode and explode in the PKWARE Data Compression Library format.
//
// The stream is: one byte with the literal mode (0 binary, 1 ASCII), one byte
// with the dictionary size as a power of two less 6 (4 = 1024, 5 = 2048,
// 6 = 4096 bytes), then a bit stream read from the least significant bit of
// each byte. Each token starts with one bit: 0 a literal, 1 a copy of earlier
// output given by its length and distance. Literals are eight plain bits in
// binary mode and a fixed prefix code in ASCII mode; lengths and distances
// use fixed prefix codes. The length 519 ends the stream.
//
// Streams written here are read by any standard explode, and any standard
// implode's streams are read here.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace dcl {

enum class Mode : uint8_t {
    Binary = 0,  // literals as eight plain bits
    Ascii = 1,   // literals as a prefix code that favours text
};

// The dictionary sizes of the format.
inline constexpr unsigned kDictionary1K = 1024;
inline constexpr unsigned kDictionary2K = 2048;
inline constexpr unsigned kDictionary4K = 4096;

// Outcome of an operation. The first values keep the numbers of the
// library's own codes.
enum class Status : int {
    Ok = 0,
    InvalidDictionary = 1,  // a dictionary size other than 1024, 2048 or 4096
    InvalidMode = 2,        // a literal mode other than binary or ASCII
    BadData = 3,            // not a stream of this format, or one that is cut short
    Aborted = 4,            // the sink refused the output
    TooLarge = 5,           // the stream expands to more bytes than the limit allows
    ReadError = 100,        // the source file could not be opened or read
    WriteError = 101,       // the destination could not be created or written
};

// A short English description of a status, for logs and test messages.
std::string_view StatusText(Status status);

// Where input comes from: fills up to `capacity` bytes at `buffer` and
// answers how many it gave; 0 means the end of the input.
using Source = std::function<size_t(uint8_t* buffer, size_t capacity)>;
// Where output goes: takes `size` bytes; answering false stops the
// operation with Status::Aborted.
using Sink = std::function<bool(const uint8_t* data, size_t size)>;

// Compresses everything `source` gives into `sink`.
Status Implode(const Source& source, const Sink& sink, Mode mode, unsigned dictionarySize);
// Expands one compressed stream from `source` into `sink`. Bytes after the
// stream's end mark are not read.
Status Explode(const Source& source, const Sink& sink);

// In-memory forms. `out` is replaced by the result; on a failure it holds
// what was produced before the failure.
Status Implode(std::span<const uint8_t> input, std::vector<uint8_t>& out, Mode mode, unsigned dictionarySize);
Status Explode(std::span<const uint8_t> input, std::vector<uint8_t>& out);

// File to file. The destination is written as a staging file in its own
// folder (unnamed where the file system allows it) and takes the
// destination's name only when the whole operation succeeded, so a failure
// or a kill leaves an existing destination as it was and creates nothing.
// The result is readable by its owner only, or keeps the source's
// permissions where those are stricter.
Status ImplodeFile(const std::filesystem::path& source, const std::filesystem::path& destination, Mode mode,
                   unsigned dictionarySize);
Status ExplodeFile(const std::filesystem::path& source, const std::filesystem::path& destination);
// The same with a limit: expansion stops at the first byte past `limit`
// bytes and the operation fails with Status::TooLarge, so a stream that
// claims a small size cannot fill the disk before it is refused.
Status ExplodeFile(const std::filesystem::path& source, const std::filesystem::path& destination,
                   uint64_t limit);

}  // namespace dcl
