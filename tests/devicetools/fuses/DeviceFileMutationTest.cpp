// Damaged device files and configuration blocks: thousands of seeded mutations of the fixtures
// go through the readers and the parser. Each must end with a clear result (a device loaded
// with consistent records, or none, or a message), never a crash or a hang.
#include "DeviceTestSupport.h"
#include "fuses/ConfigCodeGen.h"
#include "fuses/FuseDatabase.h"
#include "PPIFile.h"
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"
#include "TextFile.h"

#include <QFile>

#include <gtest/gtest.h>

#include <random>

namespace {

// Makes seeded, repeatable damage to a copy of a fixture. The std::mt19937 sequence is fixed by
// its seed, so each test sees the same mutations on every run and a failing round can be replayed.
class Mutator {
public:
    explicit Mutator(unsigned seed) : random(seed) {}

    // Takes the bytes by value and returns the damaged copy, so the caller's original stays intact
    // for the next round. It applies 1 to 3 edits (pick(3) gives 0 to 2) and stops once the data
    // is empty, so the helpers below only ever run on non-empty bytes.
    QByteArray mutate(QByteArray bytes)
    {
        const int steps = 1 + pick(3);
        for (int s = 0; s < steps && !bytes.isEmpty(); ++s) {
            switch (pick(6)) {
            case 0: flipBytes(bytes); break;
            case 1: dropLine(bytes); break;
            // Keeps pick(size) bytes, which is 0 to size - 1, so this edit always shortens the
            // data.
            case 2: bytes.truncate(pick(int(bytes.size()))); break;
            case 3: dropField(bytes); break;
            case 4: duplicateLine(bytes); break;
            default: cutLine(bytes); break;
            }
        }
        return bytes;
    }

    // Gives 0 to n - 1 by taking the output modulo n. Any n of zero or less gives 0, so an empty
    // line yields offset 0 instead of a division by zero.
    int pick(int n) { return n <= 0 ? 0 : int(random() % unsigned(n)); }

private:
    // Every pick draws from this one generator. Adding or moving a pick therefore changes every
    // later mutation a seed produces.
    std::mt19937 random;

    void flipBytes(QByteArray &bytes)
    {
        // The terminating NUL is never picked, because the range below is sizeof special - 1 = 15,
        // which is indexes 0 to 14.
        static const char special[] = "<>_=;x\r\n \t0F[]'";
        for (int i = 1 + pick(3); i > 0; --i) {
            const int at = pick(int(bytes.size()));
            bytes[at] = pick(2) ? special[pick(int(sizeof special) - 1)] : char(pick(256));
        }
    }

    // [start, end) of a random line, end excluding its line end.
    std::pair<int, int> someLine(const QByteArray &bytes)
    {
        const int at = pick(int(bytes.size()));
        // Searching back from at - 1 means a '\n' at position at closes the line it ends. In
        // "ab\ncd", at = 2 gives [0, 2), and at = 3 finds the '\n' at 2 and gives [3, 5).
        int start = int(bytes.lastIndexOf('\n', at > 0 ? at - 1 : 0)) + 1;
        // Without this override, a '\n' at index 0 would be found from 0 and the start would
        // become 1. With it, "\nab" gives the empty first line [0, 0).
        if (at == 0)
            start = 0;
        // Only '\n' ends a line, so in CRLF data the '\r' lies inside the range. A last line
        // without '\n' runs to the end of the data.
        int end = int(bytes.indexOf('\n', start));
        if (end < 0)
            end = int(bytes.size());
        return {start, end};
    }

    void dropLine(QByteArray &bytes)
    {
        auto [start, end] = someLine(bytes);
        // The min covers a last line without '\n'. For example, line [3, 5) of "ab\ncd" removes 2
        // bytes, not 3.
        bytes.remove(start, std::min<int>(end + 1, int(bytes.size())) - start);
    }

    void cutLine(QByteArray &bytes)
    {
        auto [start, end] = someLine(bytes);
        // Empty lines are skipped. The cut removes 1 to the line's length bytes from a random
        // offset, so it may run over the '\n' and join this line to the next.
        if (end > start)
            bytes.remove(start + pick(end - start), end - start - pick(end - start));
    }

    void duplicateLine(QByteArray &bytes)
    {
        auto [start, end] = someLine(bytes);
        // The copy always ends in "\r\n", so LF data gets mixed line ends. A CRLF source line
        // gives "\r\r\n".
        const QByteArray line = bytes.mid(start, end - start) + "\r\n";
        bytes.insert(someLine(bytes).first, line);
    }

    // Removes one field: the text between two separators of a line ("><", "=", ";", "_", ",").
    void dropField(QByteArray &bytes)
    {
        auto [start, end] = someLine(bytes);
        const QByteArray line = bytes.mid(start, end - start);
        static const QByteArray separators[] = {"><", "=", ";", "_", ","};
        const QByteArray &sep = separators[pick(5)];
        // If no separator follows the random offset, the data is left unchanged, but the step
        // still counts.
        const int from = int(line.indexOf(sep, pick(int(line.size()))));
        if (from < 0)
            return;
        int to = int(line.indexOf(sep, from + int(sep.size())));
        if (to < 0)
            to = int(line.size());
        // The first separator and the text after it are removed, but the next separator is kept.
        // For example, "<A><B><C>" with "><" gives from = 2 and to = 5, which leaves "<A><C>".
        bytes.remove(start + from, to - from);
    }
};

QByteArray fixtureBytes(const QString &relativePath)
{
    QFile f(TestEnvironment::fixtureCompiler() + "/" + relativePath);
    // A fixture that cannot be opened gives an empty array, which the tests' ASSERT_FALSE turns
    // into an immediate failure.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList linesOf(const QByteArray &bytes) { return TextFile::splitLines(TextFile::decode(bytes)); }

// A load is consistent when its result matches whether settings were kept and brokenInvariants
// finds nothing. GetSettingsByIndex must then succeed for every index 0 to FuseCount() - 1. The
// hint is fetched only so its code runs on the damaged records.
void expectConsistentLoad(const FuseDatabase &db, bool loaded, const std::string &what)
{
    EXPECT_EQ(loaded, !db.ASettings.isEmpty()) << what;
    const QStringList broken = brokenInvariants(db);
    EXPECT_TRUE(broken.isEmpty()) << what << ": " << broken.join("; ").toStdString();
    // Every query the fuse grid makes stays within the records.
    for (int f = 0; f < db.FuseCount(); ++f) {
        QStringList values;
        EXPECT_TRUE(db.GetSettingsByIndex(f, values)) << what;
        db.GetHintByIndex(f);
    }
}

}  // namespace

TEST(DeviceFileMutation, DamagedDeviceListsLoadConsistentlyOrNotAtAll)
{
    const QByteArray original = fixtureBytes("Includes/8bit_device.info");
    ASSERT_FALSE(original.isEmpty());
    const QString devices[] = {"16Z101", "16Z102", "16F877", "16F87", "18F452", "18Z202", "16Z10"};
    Mutator mutator(8);
    FuseDatabase db;
    int loads = 0, failures = 0;
    for (int round = 0; round < 3000; ++round) {
        // The database is reused across rounds and names, so stale state from one load would reach
        // the next.
        db.SetDeviceInfo(linesOf(mutator.mutate(original)));
        for (const QString &device : devices) {
            const bool loaded = db.LoadNewDevice(device);
            ++(loaded ? loads : failures);
            expectConsistentLoad(db, loaded, "round " + std::to_string(round) + " " + device.toStdString());
            for (const Fuse &fuse : db.AFuses)
                EXPECT_TRUE(std::any_of(db.AConfigs.begin(), db.AConfigs.end(),
                                        [&](const ConfigRegister &r) { return r.Address == fuse.RegAddr; }));
        }
        // Stops at the first failing round so one fault is not reported thousands of times.
        if (HasFailure())
            break;
    }
    // The mutations reach both outcomes.
    EXPECT_GT(loads, 3000);
    EXPECT_GT(failures, 3000);
}

TEST(DeviceFileMutation, DamagedDescriptionFilesLoadConsistentlyOrSayWhy)
{
    ScriptedPrompter prompter;
    const QString files[] = {"Includes/PPI/P24FJ64GA002.ppi", "Includes/PPI/P24Z303.ppi",
                             "Includes/PPI/P16F877.ppi", "Includes/PPI/P18F452.ppi"};
    Mutator mutator(16);
    FuseDatabase db;
    int loads = 0, messages = 0;
    for (const QString &file : files) {
        const QByteArray original = fixtureBytes(file);
        ASSERT_FALSE(original.isEmpty());
        for (int round = 0; round < 1000; ++round) {
            const PPIFile ppi(linesOf(mutator.mutate(original)));
            // The editor page and the interrupt wizard read their sections from any file.
            ppi.core();
            ppi.registerNames();
            ppi.bitNames();
            ppi.interruptNames();
            // Both modes load the same damaged lines, because UseCompDefs chooses how defaults are
            // taken.
            for (bool compilerDefaults : {true, false}) {
                const std::string what = file.toStdString() + " round " + std::to_string(round);
                db.UseCompDefs = compilerDefaults;
                // The prompter keeps every message of the test, so this load's messages are the
                // growth in the count.
                const qsizetype messagesBefore = prompter.messages().size();
                const bool loaded = db.LoadPPILines(ppi.lines, file);
                expectConsistentLoad(db, loaded, what);
                loads += loaded;
                const qsizetype shown = prompter.messages().size() - messagesBefore;
                EXPECT_LE(shown, 1) << what;
                if (shown == 1) {
                    ++messages;
                    EXPECT_FALSE(loaded) << what;
                    EXPECT_TRUE(prompter.messages().last().contains(file)) << what;
                }
            }
            if (HasFailure())
                return;
        }
    }
    // 4 files, 1000 rounds and 2 modes make 8000 loads.
    EXPECT_GT(loads, 1000);
    EXPECT_GT(messages, 10);
}

TEST(DeviceFileMutation, DamagedConfigurationBlocksGiveAClearResult)
{
    ScriptedPrompter prompter;
    FuseDatabase db;
    openFixtureInstallation(db);
    ConfigCodeGen gen(db, ConfigCodeGen::BuiltInFixedCode());
    const char *devices[] = {"16Z101", "16Z102", "16F87", "18F452", "24FJ64GA002"};
    Mutator mutator(32);
    int parsed = 0, read = 0;
    for (const char *device : devices) {
        // Form 0 has ASMCodingOn off, form 1 turns it on, and form 2 also sets UseRegFormat.
        for (int form = 0; form < 3; ++form) {
            for (bool tabs : {false, true}) {
                ASSERT_TRUE(db.LoadNewDevice(device));
                gen.ASMCodingOn = form > 0;
                gen.UseRegFormat = form == 2;
                gen.AddTabPrefix = tabs;
                const QByteArray page =
                    ("Device = " + QString(device) + "\r\n" + gen.GenerateCode({}).join("\r\n") + "\r\nEnd\r\n").toUtf8();
                for (int round = 0; round < 120; ++round) {
                    // Reloading before each round makes every read start from the same records.
                    ASSERT_TRUE(db.LoadNewDevice(device));
                    const int fuses = db.FuseCount();
                    const int settings = db.SettingsCount();
                    read += gen.DecomposeCode(TextFile::decode(mutator.mutate(page)));
                    ++parsed;
                    EXPECT_EQ(db.FuseCount(), fuses);
                    EXPECT_EQ(db.SettingsCount(), settings);
                    gen.SyntaxDiffers();
                }
            }
        }
    }
    // 5 devices, 3 forms, 2 tab settings and 120 rounds make 3600 parses. More than 360 must read,
    // and at least one must not.
    EXPECT_GT(read, parsed / 10);
    EXPECT_LT(read, parsed);
}
