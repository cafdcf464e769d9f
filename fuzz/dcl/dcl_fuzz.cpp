// PKWARE DCL streams: explode reads any bytes without harm, and whatever
// implode writes explodes back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "compress/dcl.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> out;
    const dcl::Status status = dcl::Explode(std::span<const uint8_t>(data, size), out);
    if (status != dcl::Status::Ok && status != dcl::Status::BadData &&
        status != dcl::Status::InvalidDictionary && status != dcl::Status::InvalidMode)
        std::abort();

    // The same bytes as plain input: the first byte picks the mode and the
    // dictionary size.
    if (size == 0) return 0;
    static const unsigned kSizes[] = {dcl::kDictionary1K, dcl::kDictionary2K, dcl::kDictionary4K};
    const dcl::Mode mode = (data[0] & 1) ? dcl::Mode::Ascii : dcl::Mode::Binary;
    const unsigned dictionary = kSizes[(data[0] >> 1) % 3];
    const std::span<const uint8_t> plain(data + 1, size - 1);
    std::vector<uint8_t> packed, back;
    if (dcl::Implode(plain, packed, mode, dictionary) != dcl::Status::Ok) std::abort();
    if (dcl::Explode(packed, back) != dcl::Status::Ok) std::abort();
    if (back.size() != plain.size() || !std::equal(back.begin(), back.end(), plain.begin())) std::abort();
    return 0;
}
