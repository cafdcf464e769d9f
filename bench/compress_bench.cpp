// Our implode/explode against StormLib's, and our MD5 against OpenSSL's, on
// the same data in one run. Every implode benchmark reports the compressed
// size as the counter "out_bytes" so that the two ratios can be compared.

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "compress/dcl.h"
#include "pklib_oracle.h"

#include "gext/clsMD5.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Text like the system's data and record files: words, fixed-width fields,
// numbers and line ends.
Bytes Text(size_t size) {
    static const char* words[] = {"DECLARACION",
                                  "censal",
                                  "modelo",
                                  "036",
                                  "NIF",
                                  "domicilio",
                                  "fiscal",
                                  "actividad",
                                  "de",
                                  "la",
                                  "el",
                                  "y",
                                  "en",
                                  "ARNELIA",
                                  "alta",
                                  "baja",
                                  "modificacion",
                                  "representante",
                                  "socio",
                                  "CALLE",
                                  "MAYOR",
                                  "S",
                                  "N",
                                  "epigrafe",
                                  "IVA",
                                  "IRPF",
                                  "sociedad",
                                  "limitada",
                                  "Bilbao",
                                  "Donostia"};
    std::mt19937 rng(1);
    Bytes out;
    while (out.size() < size) {
        // A record: a type, a fixed-width number, three words padded to 20.
        const std::string type = std::to_string(rng() % 8 + 1);
        out.insert(out.end(), type.begin(), type.end());
        std::string num = std::to_string(rng() % 1000000);
        num.insert(0, 9 - num.size(), '0');
        out.insert(out.end(), num.begin(), num.end());
        for (int i = 0; i < 3; ++i) {
            std::string field = words[rng() % (sizeof words / sizeof *words)];
            if (rng() % 2) field += std::string(" ") + words[rng() % (sizeof words / sizeof *words)];
            field.resize(20, ' ');
            out.insert(out.end(), field.begin(), field.end());
        }
        out.push_back('\r');
        out.push_back('\n');
    }
    out.resize(size);
    return out;
}

// Binary data like a database file: pages of little-endian integers, short
// texts and free space.
Bytes Binary(size_t size) {
    std::mt19937 rng(2);
    Bytes out;
    while (out.size() < size) {
        const size_t page = out.size();
        out.resize(page + 4096, 0);
        size_t at = page + 16;
        uint32_t key = static_cast<uint32_t>(rng() % 100000);
        while (at + 64 < page + 3000) {
            const uint32_t fields[4] = {key++, static_cast<uint32_t>(rng() % 1000),
                                        static_cast<uint32_t>(rng()),
                                        static_cast<uint32_t>(20240101u + rng() % 365)};
            std::memcpy(&out[at], fields, sizeof fields);
            at += sizeof fields;
            const std::string name = "NOMBRE " + std::to_string(rng() % 5000);
            std::memcpy(&out[at], name.data(), name.size());
            at += name.size() + rng() % 4;
        }
    }
    out.resize(size);
    return out;
}

// 0: 1 MB of text, 1: 1 MB of binary data, 2: 3 KB of text (the size of a
// barcode payload).
const Bytes& Data(int which) {
    static const Bytes text = Text(1 << 20);
    static const Bytes binary = Binary(1 << 20);
    static const Bytes payload = Text(3000);
    return which == 0 ? text : which == 1 ? binary : payload;
}

dcl::Mode ModeOf(int which) {
    return which == 1 ? dcl::Mode::Binary : dcl::Mode::Ascii;
}

void Label(benchmark::State& state) {
    static const char* const labels[] = {"text/ascii", "binary/binary", "payload/ascii"};
    state.SetLabel(labels[state.range(0)]);
}

void BM_Implode_Ours(benchmark::State& state) {
    const Bytes& data = Data(static_cast<int>(state.range(0)));
    Bytes out;
    for (auto _ : state) {
        dcl::Implode(data, out, ModeOf(static_cast<int>(state.range(0))), dcl::kDictionary4K);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
    state.counters["out_bytes"] = static_cast<double>(out.size());
    Label(state);
}

void BM_Implode_StormLib(benchmark::State& state) {
    const Bytes& data = Data(static_cast<int>(state.range(0)));
    Bytes out;
    out.reserve(data.size());
    for (auto _ : state) {
        pklib::Implode(data, out, static_cast<unsigned>(ModeOf(static_cast<int>(state.range(0)))), 4096);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
    state.counters["out_bytes"] = static_cast<double>(out.size());
    Label(state);
}

// Both explode the same stream, written by StormLib's implode.
const Bytes& Packed(int which) {
    static Bytes packed[3];
    if (packed[which].empty())
        pklib::Implode(Data(which), packed[which], static_cast<unsigned>(ModeOf(which)), 4096);
    return packed[which];
}

void BM_Explode_Ours(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const Bytes& packed = Packed(which);
    Bytes out;
    for (auto _ : state) {
        dcl::Explode(packed, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Data(which).size()));
    Label(state);
}

void BM_Explode_StormLib(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const Bytes& packed = Packed(which);
    Bytes out;
    out.reserve(Data(which).size());
    for (auto _ : state) {
        pklib::Explode(packed, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Data(which).size()));
    Label(state);
}

BENCHMARK(BM_Implode_Ours)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Implode_StormLib)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Explode_Ours)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Explode_StormLib)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

const Bytes& Md5Data() {
    static const Bytes data = Binary(4 << 20);
    return data;
}

void BM_MD5_Ours(benchmark::State& state) {
    const Bytes& data = Md5Data();
    gext::clsMD5 md5;
    for (auto _ : state) {
        md5.MD5Init();
        md5.Update(data.data(), data.size());
        md5.MD5Final();
        benchmark::DoNotOptimize(md5.GetValues());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}

void BM_MD5_OpenSSL(benchmark::State& state) {
    const Bytes& data = Md5Data();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    for (auto _ : state) {
        EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
        EVP_DigestUpdate(ctx, data.data(), data.size());
        EVP_DigestFinal_ex(ctx, digest, &size);
        benchmark::DoNotOptimize(digest);
    }
    EVP_MD_CTX_free(ctx);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}

BENCHMARK(BM_MD5_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MD5_OpenSSL)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
