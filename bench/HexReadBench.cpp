// Reading a 10 MB HEX file with each form of line end, side by side with srec_cat converting the
// same file to binary.
#include "hex/IntelHexReader.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <spawn.h>
#include <sys/wait.h>

// Passed to posix_spawn so that srec_cat runs with this process's environment.
extern char **environ;

namespace {

constexpr qint64 targetSize = 10 * 1000 * 1000;

const char *const lineEnds[] = {"\r\n", "\n", "\r"};
const char *const lineEndNames[] = {"CRLF", "LF", "CR"};

// 16-byte records of random code, with an extended address record at every 64 KiB.
QByteArray generatedHex(const char *eol)
{
    QByteArray text;
    text.reserve(targetSize + 64);
    std::mt19937 random(1);
    uint32_t addr = 0;
    // The longest line is 43 characters (colon, 8 header digits, 32 data digits, 2 checksum
    // digits), so 64 leaves room for the terminator.
    char line[64];
    while (text.size() < targetSize) {
        // Every 64 KiB boundary, address 0 included, gets a type 04 record with the upper 16
        // address bits; its checksum is the two's complement of 2 + 4 + both data bytes, so upper
        // 1 gives 0x100 - 7 = 0xF9.
        if ((addr & 0xFFFF) == 0) {
            const unsigned upper = addr >> 16;
            std::snprintf(line, sizeof line, ":02000004%04X%02X", upper,
                          (0x100 - ((6 + (upper >> 8) + (upper & 0xFF)) & 0xFF)) & 0xFF);
            text += line;
            text += eol;
        }
        // The data record's sum starts from its byte count and address bytes (type 00 adds
        // nothing); at address 0x0010 that is 16 + 0 + 16 = 32.
        unsigned sum = 16 + ((addr >> 8) & 0xFF) + (addr & 0xFF);
        int n = std::snprintf(line, sizeof line, ":10%04X00", unsigned(addr & 0xFFFF));
        for (int i = 0; i < 16; ++i) {
            const unsigned b = random() & 0xFF;
            sum += b;
            n += std::snprintf(line + n, sizeof line - size_t(n), "%02X", b);
        }
        // The outer mask turns 0x100 into 00 when the sum's low byte is zero, so every record's
        // bytes total 0 modulo 256.
        std::snprintf(line + n, sizeof line - size_t(n), "%02X", (0x100 - (sum & 0xFF)) & 0xFF);
        text += line;
        text += eol;
        addr += 16;
    }
    text += ":00000001FF";
    text += eol;
    return text;
}

struct HexFile {
    QTemporaryDir dir;
    // Relies on dir being declared before path, so the temporary folder exists when its file path
    // is taken.
    QString path = dir.filePath("program.hex");
    qint64 size = 0;

    explicit HexFile(const char *eol)
    {
        QFile file(path);
        // size stays 0 if the file cannot be opened, and the bytes-processed figure then reads
        // zero.
        if (file.open(QIODevice::WriteOnly)) size = file.write(generatedHex(eol));
    }
};

// The file with the line ends of that index in lineEnds.
const HexFile &hexFile(size_t eol = 0)
{
    // Built once on the first call, with all three files written then, whichever index is asked
    // for.
    static const HexFile files[] = {HexFile(lineEnds[0]), HexFile(lineEnds[1]), HexFile(lineEnds[2])};
    return files[eol];
}

void BM_ReadHexFile(benchmark::State &state)
{
    const HexFile &file = hexFile(size_t(state.range(0)));
    state.SetLabel(lineEndNames[state.range(0)]);
    IntelHexReader hex;
    for (auto _ : state) {
        if (!hex.LoadHexFile(file.path, 18)) state.SkipWithError("the generated file did not load");
        benchmark::DoNotOptimize(hex.FileInfo());
    }
    state.counters["records"] = hex.FileInfo().fCodeLen + hex.FileInfo().fCnfgLen + hex.FileInfo().fDataLen;
    state.SetBytesProcessed(state.iterations() * file.size);
}

void BM_SrecCatToBinary(benchmark::State &state, const std::string &srecCat)
{
    const HexFile &file = hexFile();
    const std::string in = file.path.toStdString();
    const std::string out = file.dir.filePath("program.bin").toStdString();
    std::vector<std::string> args = {srecCat, in, "-intel", "-o", out, "-binary"};
    std::vector<char *> argv;
    // argv points into the strings of args, so args must stay unchanged while argv is used.
    for (std::string &arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        // posix_spawn does no PATH search, so it needs the full path that findExecutable returned.
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0 || waitpid(pid, &status, 0) != pid ||
            !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("srec_cat failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * file.size);
}

}  // namespace

int main(int argc, char **argv)
{
    benchmark::RegisterBenchmark("BM_ReadHexFile", BM_ReadHexFile)
        ->DenseRange(0, 2)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    // The comparison is registered only when srec_cat is found on the PATH.
    const QString srecCat = QStandardPaths::findExecutable("srec_cat");
    if (!srecCat.isEmpty())
        benchmark::RegisterBenchmark("BM_SrecCatToBinary", BM_SrecCatToBinary, srecCat.toStdString())
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
