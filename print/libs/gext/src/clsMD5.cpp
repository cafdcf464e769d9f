/*
 * Computes MD5 over text, byte ranges and files. All input goes through Update, which cuts it into
 * 64-byte blocks for Transform and holds an incomplete block in buffer_ until more arrives;
 * MD5Final pads the last block and GetValues prints the state. One object holds one running
 * digest, so MD5Init must come before each new message, and the digest methods call it themselves.
 * File digests record run-time errors in intError_ instead of throwing, and a later error replaces
 * an earlier one.
 */
#include "gext/clsMD5.h"

#include <cstring>
#include <memory>
#include <optional>

#include "rt/error.h"
#include "rt/files.h"
#include "rt/text.h"

namespace gext {
namespace {

constexpr std::array<uint32_t, 4> kInitial = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};

// s must be 1 to 31: with 0 the right shift would be by 32, which is undefined for a 32-bit value.
inline uint32_t Rotl(uint32_t x, unsigned s) {
    return (x << s) | (x >> (32 - s));
}
inline uint32_t Word(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);  // the message words are little-endian, as is the host
    return v;
}

// The four rounds of sixteen steps of the standard over one 64-byte block.
void Transform(std::array<uint32_t, 4>& state, const uint8_t* block) {
    // Works on copies, because the starting state is needed again at the end.
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    uint32_t x[16];
    for (int i = 0; i < 16; ++i) x[i] = Word(block + 4 * i);

// One step: the sum wraps modulo 2^32 as the standard requires. The macro is two statements, so it
// can't be the body of an unbraced if or loop. Callers rotate the register names instead of moving
// the values.
#define MD5_STEP(f, a, b, c, d, k, s, t) \
    a += f(b, c, d) + x[k] + t;          \
    a = Rotl(a, s) + b
// Picks bits without a NOT: where x has a 1 the result is y's bit, elsewhere z's. G does the same
// with z choosing between x and y.
#define F(x, y, z) (z ^ (x & (y ^ z)))
#define G(x, y, z) (y ^ (z & (x ^ y)))
#define H(x, y, z) (x ^ y ^ z)
#define I(x, y, z) (y ^ (x | ~z))

    // The first round takes the message words in order, 0 to 15.
    MD5_STEP(F, a, b, c, d, 0, 7, 0xd76aa478);
    MD5_STEP(F, d, a, b, c, 1, 12, 0xe8c7b756);
    MD5_STEP(F, c, d, a, b, 2, 17, 0x242070db);
    MD5_STEP(F, b, c, d, a, 3, 22, 0xc1bdceee);
    MD5_STEP(F, a, b, c, d, 4, 7, 0xf57c0faf);
    MD5_STEP(F, d, a, b, c, 5, 12, 0x4787c62a);
    MD5_STEP(F, c, d, a, b, 6, 17, 0xa8304613);
    MD5_STEP(F, b, c, d, a, 7, 22, 0xfd469501);
    MD5_STEP(F, a, b, c, d, 8, 7, 0x698098d8);
    MD5_STEP(F, d, a, b, c, 9, 12, 0x8b44f7af);
    MD5_STEP(F, c, d, a, b, 10, 17, 0xffff5bb1);
    MD5_STEP(F, b, c, d, a, 11, 22, 0x895cd7be);
    MD5_STEP(F, a, b, c, d, 12, 7, 0x6b901122);
    MD5_STEP(F, d, a, b, c, 13, 12, 0xfd987193);
    MD5_STEP(F, c, d, a, b, 14, 17, 0xa679438e);
    MD5_STEP(F, b, c, d, a, 15, 22, 0x49b40821);

    // From here the word index moves on by 5 modulo 16, starting at 1: 1, 6, 11, 0 and so on.
    MD5_STEP(G, a, b, c, d, 1, 5, 0xf61e2562);
    MD5_STEP(G, d, a, b, c, 6, 9, 0xc040b340);
    MD5_STEP(G, c, d, a, b, 11, 14, 0x265e5a51);
    MD5_STEP(G, b, c, d, a, 0, 20, 0xe9b6c7aa);
    MD5_STEP(G, a, b, c, d, 5, 5, 0xd62f105d);
    MD5_STEP(G, d, a, b, c, 10, 9, 0x02441453);
    MD5_STEP(G, c, d, a, b, 15, 14, 0xd8a1e681);
    MD5_STEP(G, b, c, d, a, 4, 20, 0xe7d3fbc8);
    MD5_STEP(G, a, b, c, d, 9, 5, 0x21e1cde6);
    MD5_STEP(G, d, a, b, c, 14, 9, 0xc33707d6);
    MD5_STEP(G, c, d, a, b, 3, 14, 0xf4d50d87);
    MD5_STEP(G, b, c, d, a, 8, 20, 0x455a14ed);
    MD5_STEP(G, a, b, c, d, 13, 5, 0xa9e3e905);
    MD5_STEP(G, d, a, b, c, 2, 9, 0xfcefa3f8);
    MD5_STEP(G, c, d, a, b, 7, 14, 0x676f02d9);
    MD5_STEP(G, b, c, d, a, 12, 20, 0x8d2a4c8a);

    // The third round moves on by 3 from word 5: 5, 8, 11, 14, 1.
    MD5_STEP(H, a, b, c, d, 5, 4, 0xfffa3942);
    MD5_STEP(H, d, a, b, c, 8, 11, 0x8771f681);
    MD5_STEP(H, c, d, a, b, 11, 16, 0x6d9d6122);
    MD5_STEP(H, b, c, d, a, 14, 23, 0xfde5380c);
    MD5_STEP(H, a, b, c, d, 1, 4, 0xa4beea44);
    MD5_STEP(H, d, a, b, c, 4, 11, 0x4bdecfa9);
    MD5_STEP(H, c, d, a, b, 7, 16, 0xf6bb4b60);
    MD5_STEP(H, b, c, d, a, 10, 23, 0xbebfbc70);
    MD5_STEP(H, a, b, c, d, 13, 4, 0x289b7ec6);
    MD5_STEP(H, d, a, b, c, 0, 11, 0xeaa127fa);
    MD5_STEP(H, c, d, a, b, 3, 16, 0xd4ef3085);
    MD5_STEP(H, b, c, d, a, 6, 23, 0x04881d05);
    MD5_STEP(H, a, b, c, d, 9, 4, 0xd9d4d039);
    MD5_STEP(H, d, a, b, c, 12, 11, 0xe6db99e5);
    MD5_STEP(H, c, d, a, b, 15, 16, 0x1fa27cf8);
    MD5_STEP(H, b, c, d, a, 2, 23, 0xc4ac5665);

    // The last round moves on by 7 from word 0: 0, 7, 14, 5, 12.
    MD5_STEP(I, a, b, c, d, 0, 6, 0xf4292244);
    MD5_STEP(I, d, a, b, c, 7, 10, 0x432aff97);
    MD5_STEP(I, c, d, a, b, 14, 15, 0xab9423a7);
    MD5_STEP(I, b, c, d, a, 5, 21, 0xfc93a039);
    MD5_STEP(I, a, b, c, d, 12, 6, 0x655b59c3);
    MD5_STEP(I, d, a, b, c, 3, 10, 0x8f0ccc92);
    MD5_STEP(I, c, d, a, b, 10, 15, 0xffeff47d);
    MD5_STEP(I, b, c, d, a, 1, 21, 0x85845dd1);
    MD5_STEP(I, a, b, c, d, 8, 6, 0x6fa87e4f);
    MD5_STEP(I, d, a, b, c, 15, 10, 0xfe2ce6e0);
    MD5_STEP(I, c, d, a, b, 6, 15, 0xa3014314);
    MD5_STEP(I, b, c, d, a, 13, 21, 0x4e0811a1);
    MD5_STEP(I, a, b, c, d, 4, 6, 0xf7537e82);
    MD5_STEP(I, d, a, b, c, 11, 10, 0xbd3af235);
    MD5_STEP(I, c, d, a, b, 2, 15, 0x2ad7d2bb);
    MD5_STEP(I, b, c, d, a, 9, 21, 0xeb86d391);

#undef MD5_STEP
#undef F
#undef G
#undef H
#undef I

    // Adding to the old state chains the blocks, so each result depends on all the blocks before
    // it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

}  // namespace

clsMD5::clsMD5() {
    MD5Init();
}

std::string clsMD5::strError() const {
    return intError_ == 0 ? std::string() : rt::ErrorDescription(intError_);
}

// The cast makes words with the top bit set print as negative: after MD5Init, RegisterB gives
// -271733879 for EFCDAB89.
std::string clsMD5::RegisterA() const {
    return std::to_string(static_cast<int32_t>(state_[0]));
}
std::string clsMD5::RegisterB() const {
    return std::to_string(static_cast<int32_t>(state_[1]));
}
std::string clsMD5::RegisterC() const {
    return std::to_string(static_cast<int32_t>(state_[2]));
}
std::string clsMD5::RegisterD() const {
    return std::to_string(static_cast<int32_t>(state_[3]));
}

// buffer_ needs no clearing: count_ modulo 64 tells how many of its bytes are valid, and that is
// now none.
void clsMD5::MD5Init() {
    state_ = kInitial;
    count_ = 0;
}

// Tops up a partly filled buffer first, then hashes whole blocks straight from the input and
// stores the rest. With 10 bytes held and 130 arriving, 54 complete the buffer, 64 are hashed
// directly and 12 are kept.
void clsMD5::Update(const uint8_t* data, size_t size) {
    size_t have = static_cast<size_t>(count_ % 64);
    count_ += size;
    if (have > 0) {
        const size_t take = std::min(size, 64 - have);
        std::memcpy(buffer_.data() + have, data, take);
        data += take;
        size -= take;
        have += take;
        if (have < 64) return;
        Transform(state_, buffer_.data());
    }
    while (size >= 64) {
        Transform(state_, data);
        data += 64;
        size -= 64;
    }
    if (size > 0) std::memcpy(buffer_.data(), data, size);
}

void clsMD5::MD5Update(int32_t& InputLen, std::vector<uint8_t>& InputBuffer) {
    if (InputLen <= 0) return;
    // Checked before any byte is taken in, so the running digest is unchanged when this raises.
    if (static_cast<size_t>(InputLen) > InputBuffer.size()) rt::Raise(rt::err::SubscriptOutOfRange);
    Update(InputBuffer.data(), static_cast<size_t>(InputLen));
}

// Ends the message: the padding itself goes through Update, so further input needs an MD5Init
// first.
void clsMD5::MD5Final() {
    // The standard's padding: the byte 128, zeros up to 56 bytes in the last
    // block, then the message length in bits as eight little-endian bytes.
    const uint64_t bits = count_ * 8;
    uint8_t pad[72] = {0x80};
    const size_t have = static_cast<size_t>(count_ % 64);
    // Leaves room for the 8 length bytes. With 10 bytes held the padding is 46; with 60 held it is
    // 60, running into an extra block. The longest is 64, for 56 held, which fits in pad.
    const size_t padLen = have < 56 ? 56 - have : 120 - have;
    Update(pad, padLen);
    uint8_t length[8];
    for (int i = 0; i < 8; ++i) length[i] = static_cast<uint8_t>(bits >> (8 * i));
    Update(length, 8);
}

std::string clsMD5::GetValues() const {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(32);
    // Each word is printed low byte first, so 67452301 comes out as 01234567.
    for (uint32_t word : state_) {
        for (int i = 0; i < 4; ++i) {
            const uint8_t b = static_cast<uint8_t>(word >> (8 * i));
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out;
}

int32_t clsMD5::LongLeftRotate(int32_t& value, int32_t& bits) {
    bits %= 32;
    // The remainder keeps the sign: 33 becomes 1, while -3 stays -3. The test for more than 0
    // keeps both 0 and negative counts away from Rotl.
    if (bits > 0)
        value = static_cast<int32_t>(Rotl(static_cast<uint32_t>(value), static_cast<unsigned>(bits)));
    return value;
}

// Leaves intError and the file mark as the last file digest set them.
std::string clsMD5::DigestStrToHexStr(std::string& SourceString) {
    MD5Init();
    const std::string bytes = rt::EncodeText(SourceString, rt::CodePage::Windows1252);
    Update(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    MD5Final();
    return GetValues();
}

std::string clsMD5::DigestFileToHexStr(std::string& FileName, int32_t p_lngLongitudMarca) {
    return DigestFile(FileName, p_lngLongitudMarca, nullptr);
}

std::string clsMD5::DigestFileToHexStr(std::string& FileName, int32_t p_lngLongitudMarca,
                                       const rt::Variant& p_strClave) {
    std::string key;
    try {
        key = p_strClave.ToStr();
    } catch (const rt::RuntimeError& e) {
        // A key that can't be turned into text ends here without opening the file; the text
        // returned is the digest of an empty message.
        intError_ = 0;
        strMarcaFichero_.clear();
        MD5Init();
        MD5Final();
        Record(e.number());
        return GetValues();
    }
    return DigestFile(FileName, p_lngLongitudMarca, &key);
}

std::string clsMD5::DigestFile(const std::string& fileName, int32_t markLength, const std::string* key) {
    intError_ = 0;
    strMarcaFichero_.clear();
    MD5Init();

    std::optional<rt::BinaryFile> file;
    try {
        file.emplace(rt::BinaryFile::Open(fileName, rt::Access::Read));
    } catch (const rt::RuntimeError& e) {
        Record(e.number());
    }

    if (key) {
        // The key block: the low byte of each character's code, blanks after
        // the key's end; characters past the 64th are not used.
        uint8_t block[64];
        std::memset(block, ' ', sizeof block);
        const std::u32string chars = rt::ToU32(*key);
        // This is the character code's low byte, not its Windows-1252 byte: the euro sign (U+20AC)
        // gives AC here but 80 in DigestStrToHexStr.
        for (size_t i = 0; i < chars.size() && i < 64; ++i) block[i] = static_cast<uint8_t>(chars[i] & 0xFF);
        Update(block, sizeof block);
    }

    if (file) {
        int64_t n = 0;
        try {
            // Negative when the file is shorter than the mark; the loop then takes nothing and the
            // mark step below raises the error.
            n = file->Length() - markLength;
            // The bytes before the mark, read in pieces; only one piece is
            // held at a time.
            constexpr int64_t kPiece = 1 << 16;
            int64_t at = 0;
            while (at < n) {
                // Get counts positions from 1. With n = 149965, full reads give pieces of 65536,
                // 65536 and 18893 bytes.
                const std::string piece = file->Get(at + 1, static_cast<size_t>(std::min(n - at, kPiece)));
                // Without this, an empty read would leave the position unchanged and the loop
                // would never end.
                if (piece.empty()) rt::Raise(rt::err::InputPastEnd);
                Update(reinterpret_cast<const uint8_t*>(piece.data()), piece.size());
                at += static_cast<int64_t>(piece.size());
            }
        } catch (const rt::RuntimeError& e) {
            Record(e.number());
        }
        // Closed before the mark is read, so the mark has no part in the digest.
        MD5Final();

        if (markLength > 0) {
            try {
                if (n < 0) rt::Raise(rt::err::BadRecordNumber);
                const std::string mark = file->Get(n + 1, static_cast<size_t>(std::min(markLength, 64)));
                if (markLength > 64) rt::Raise(rt::err::SubscriptOutOfRange);
                const std::string text = rt::DecodeBytes(mark, rt::CodePage::Windows1252);
                const size_t chars = rt::CharCount(text);
                if (chars < 3) {
                    strMarcaFichero_ = text;
                    rt::Raise(rt::err::InvalidCall);
                }
                // Drops the first character and the last two: the 35-character line written by
                // clsDpxMD5, "Z", 32 digits and CR LF, leaves just the digits.
                strMarcaFichero_ = rt::CharSubstr(text, 1, chars - 3);
            } catch (const rt::RuntimeError& e) {
                Record(e.number());
            }
        }
        try {
            file->Close();
        } catch (const rt::RuntimeError& e) {
            Record(e.number());
        }
    } else {
        // The steps on a file that could not be opened fail in their turn
        // on its closed number, and the last of them is the one kept.
        Record(rt::err::BadFileNameOrNumber);
        MD5Final();
    }
    return GetValues();
}

}  // namespace gext
