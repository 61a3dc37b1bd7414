/*
 * Tests a settings store kept in a Wine-format registry text file under the test's config folder.
 * Each RegistryStore reads the file when constructed and holds its writes in memory until flush.
 * Flush works under a lock file beside the settings file, keeps values that other instances saved
 * in the meantime, and moves an unreadable file aside with a single message. A second file named
 * at construction supplies the older IDE's tree, which can be read but refuses writes. The fixture
 * resets the process-wide instance around every test.
 */
#include "RegistryStore.h"
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <QMap>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <random>

namespace {

// Written with a leading backslash, which section lines in the file drop; other tests reach the
// same keys without it or in another letter case.
const QString Options = "\\Software\\WexTools\\TavrinNewIde\\Options";

// Members initialize in declaration order, so env must stay above file, whose path is built from
// env.configHome().
class RegistryStoreTest : public ::testing::Test {
protected:
    TestEnvironment env;
    // Its recorded messages show whether the store told the user anything; several tests expect
    // none.
    ScriptedPrompter prompter;
    QString file = env.configHome() + "/TavrinStudio/user.reg";

    // Clearing the process-wide instance on both sides keeps one test's environment from reaching
    // another, which ProcessStoreFollowsTheEnvironment depends on.
    void SetUp() override { RegistryStore::resetInstance(); }
    void TearDown() override { RegistryStore::resetInstance(); }

    QByteArray fileBytes() const { return env.readFile(file); }
    QStringList folderEntries() const
    {
        // Files only, hidden ones included and sorted by name, so "notes.txt" comes before any
        // "user.reg.bad-" copy and folders are left out.
        return QDir(env.configHome() + "/TavrinStudio").entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

TEST_F(RegistryStoreTest, WritesWineSyntaxAndReadsItBack)
{
    RegistryStore store(file);
    store.writeString(Options, "Path", "C:\\Program Files\\a \"b\"");
    store.writeString(Options, "Lines", "one\ntwo\r\tthree");
    store.writeInteger(Options, "TabWidth", 10);
    store.writeInteger(Options, "None", 0x1FFFFFFF);
    store.writeInteger(Options, "Minus", -1);
    store.writeString(Options, "", "default value");
    ASSERT_TRUE(store.flush());

    const QString text = QString::fromUtf8(fileBytes());
    EXPECT_TRUE(text.startsWith("WINE REGISTRY Version 2\n"));
    // Every separator is doubled inside the section line, and the leading backslash of Options is
    // not written.
    EXPECT_TRUE(text.contains("[Software\\\\WexTools\\\\TavrinNewIde\\\\Options]\n"));
    EXPECT_TRUE(text.contains("\"Path\"=\"C:\\\\Program Files\\\\a \\\"b\\\"\"\n"));
    // Integers are written as eight lowercase hex digits, so 10 becomes 0000000a.
    EXPECT_TRUE(text.contains("\"TabWidth\"=dword:0000000a\n"));
    EXPECT_TRUE(text.contains("\"None\"=dword:1fffffff\n"));
    // A negative number is written as its 32-bit pattern, -1 as ffffffff, and reads back as -1.
    EXPECT_TRUE(text.contains("\"Minus\"=dword:ffffffff\n"));
    EXPECT_TRUE(text.contains("@=\"default value\"\n"));

    RegistryStore again(file);
    EXPECT_EQ(again.readString(Options, "Path"), "C:\\Program Files\\a \"b\"");
    EXPECT_EQ(again.readString(Options, "Lines"), "one\ntwo\r\tthree");
    EXPECT_EQ(again.readInteger(Options, "TabWidth"), 10);
    EXPECT_EQ(again.readInteger(Options, "None"), 0x1FFFFFFF);
    EXPECT_EQ(again.readInteger(Options, "Minus"), -1);
    EXPECT_EQ(again.readString(Options, ""), "default value");
    // Names come back in the order they were first written, the empty name included.
    EXPECT_EQ(again.valueNames(Options), QStringList({"Path", "Lines", "TabWidth", "None", "Minus", ""}));
    EXPECT_TRUE(prompter.messages().isEmpty());
}

TEST_F(RegistryStoreTest, NamesIgnoreLetterCaseAndKeepTheirFirstSpelling)
{
    RegistryStore store(file);
    store.writeString("\\software\\WexTools\\TavrinNewIDE\\Recent", "MRU1", "/p/a.bas");
    // Same key and value name in other letter cases: the value is replaced, while both names keep
    // the spelling of the first write.
    store.writeString("SOFTWARE\\wextools\\tavrinnewide\\recent", "mru1", "/p/b.bas");
    ASSERT_TRUE(store.flush());

    RegistryStore again(file);
    // Leading and trailing backslashes and letter case make no difference to the lookup.
    EXPECT_TRUE(again.keyExists("\\SOFTWARE\\wextools\\TavrinNewIde\\Recent\\"));
    EXPECT_EQ(again.readString("software\\WEXTOOLS\\TavrinNewIde\\RECENT", "Mru1"), "/p/b.bas");
    EXPECT_EQ(again.valueNames("\\software\\wextools\\tavrinnewide\\recent"), QStringList{"MRU1"});
    // The key reports "TavrinNewIDE" from the first write, not the "TavrinNewIde" spelling that
    // Options uses.
    EXPECT_EQ(again.subKeyNames("\\software\\wextools"), QStringList{"TavrinNewIDE"});
}

TEST_F(RegistryStoreTest, RewrittenValueKeepsItsPlaceAndAWrongTypeReadsAsAbsent)
{
    RegistryStore store(file);
    store.writeInteger(Options, "A", 1);
    store.writeString(Options, "B", "text");
    store.writeInteger(Options, "C", 3);
    // Rewriting "A" as text keeps its first place and its first spelling, but changes its kind.
    store.writeString(Options, "a", "now text");
    EXPECT_EQ(store.valueNames(Options), QStringList({"A", "B", "C"}));
    // A value of the other kind reads as nullopt even though valueExists still finds it, and a
    // missing key reads as nullopt too.
    EXPECT_EQ(store.readInteger(Options, "A"), std::nullopt);
    EXPECT_EQ(store.readString(Options, "A"), "now text");
    EXPECT_EQ(store.readInteger(Options, "B"), std::nullopt);
    EXPECT_TRUE(store.valueExists(Options, "B"));
    EXPECT_FALSE(store.valueExists(Options, "D"));
    EXPECT_EQ(store.readString("\\Software\\Missing", "A"), std::nullopt);
}

TEST_F(RegistryStoreTest, DeletesValuesAndWholeKeys)
{
    RegistryStore store(file);
    const QString progs = "\\Software\\WexTools\\TavrinNewIde\\Programmers";
    for (int i = 0; i < 3; ++i)
        store.writeString(progs + "\\" + QString::number(i) + "\\Deeper", "X", "y");
    store.writeInteger(progs, "Count", 3);
    store.createKey(progs + "\\Empty");
    EXPECT_TRUE(store.deleteKey(progs + "\\1"));
    EXPECT_TRUE(store.deleteValue(progs, "count"));
    // A second delete of a value already gone returns false; "count" matches "Count" regardless of
    // case.
    EXPECT_FALSE(store.deleteValue(progs, "count"));
    ASSERT_TRUE(store.flush());

    RegistryStore again(file);
    // Sub-keys come back in creation order, with the deleted one missing.
    EXPECT_EQ(again.subKeyNames(progs), QStringList({"0", "2", "Empty"}));
    EXPECT_FALSE(again.keyExists(progs + "\\1\\Deeper"));
    EXPECT_TRUE(again.keyExists(progs + "\\Empty"));
    EXPECT_TRUE(again.valueNames(progs).isEmpty());
}

TEST_F(RegistryStoreTest, NothingIsWrittenBeforeFlush)
{
    {
        RegistryStore store(file);
        store.writeInteger(Options, "A", 1);
        EXPECT_TRUE(store.hasPendingChanges());
    }
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(RegistryStoreTest, KeepsKindsAndLinesItDoesNotUse)
{
    // The fixture is a user.reg as Wine writes it, with lines and value kinds that the store only
    // carries along.
    const QByteArray original = env.readFile(TestEnvironment::fixtures() + "/settings/wine-user.reg");
    env.writeFile(file, original);
    RegistryStore store(file);
    // One change forces a rewrite; the checks below expect the comments, #arch and #time lines,
    // section timestamps, str(2) values and hex values split over lines to come out byte for byte.
    store.writeInteger("Software\\Wine\\Fonts", "LogPixels", 120);
    ASSERT_TRUE(store.flush());

    const QString text = QString::fromUtf8(fileBytes());
    EXPECT_TRUE(text.contains(";; All keys relative to \\\\User\\\\S-1-5-21-1000\n"));
    EXPECT_TRUE(text.contains("#arch=win32\n"));
    EXPECT_TRUE(text.contains("[Software\\\\VostrelleUK\\\\TavrinIDE\\\\Install] 1700000002\n#time=1da0a0b0c0d0e11\n"));
    EXPECT_TRUE(text.contains("\"Expanded\"=str(2):\"%USERPROFILE%\\\\QMX\"\n"));
    EXPECT_TRUE(text.contains("\"Blob\"=hex:01,02,03,\\\n  04,05\n"));
    EXPECT_TRUE(text.contains("\"LogPixels\"=dword:00000078\n"));
    RegistryStore again(file);
    // A str(2) value is not text to readString, though it still exists, as the Blob check shows
    // for the hex kind.
    EXPECT_EQ(again.readString("Software\\VostrelleUK\\TavrinIDE\\Install", "Expanded"), std::nullopt);
    EXPECT_TRUE(again.valueExists("Software\\VostrelleUK\\TavrinIDE\\Install", "Blob"));
}

// Each round opens a fresh store on the previous round's file and makes the same changes, so from
// the second round on the bytes must stay identical.
TEST_F(RegistryStoreTest, WritingTheSameAgainGivesTheSameFile)
{
    const struct {
        const char *what;
        QByteArray start;
        QString key;
    } cases[] = {
        {"from Wine", env.readFile(TestEnvironment::fixtures() + "/settings/wine-user.reg"), "Software\\Wine\\Fonts"},
        {"empty store", QByteArray(), "Scratch"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from its own bytes; an empty start means there is no file at all.
        QFile::remove(file);
        if (!c.start.isEmpty())
            env.writeFile(file, c.start);
        QByteArray previous;
        for (int round = 0; round < 3; ++round) {
            RegistryStore store(file);
            store.writeInteger(c.key, "LogPixels", 96);
            // In the "empty store" case this removes the key just written, so no Scratch key
            // reaches the file.
            store.deleteKey("Scratch");
            ASSERT_TRUE(store.flush());
            if (round > 0) {
                EXPECT_EQ(fileBytes(), previous);
            }
            previous = fileBytes();
        }
    }
    EXPECT_TRUE(prompter.messages().isEmpty());
}

TEST_F(RegistryStoreTest, UnreadableFileIsMovedAsideWithAMessage)
{
    RegistryStore good(file);
    good.writeString(Options, "DefaultSourceFolder", "/home/u/QMX/User/");
    good.writeInteger(Options, "TabWidth", 4);
    ASSERT_TRUE(good.flush());
    // A complete good file, which the first case below cuts in half.
    const QByteArray whole = fileBytes();
    env.writeFile(env.configHome() + "/TavrinStudio/notes.txt", "keep me");

    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"cut in half", whole.left(whole.size() / 2 + 1)},
        {"garbage", QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\xff\xfe", 18)},
        {"empty", QByteArray()},
        {"no first line", QByteArray("[Software\\\\A]\n\"X\"=\"y\"\n")},
        {"unterminated text", QByteArray("WINE REGISTRY Version 2\n\n[A]\n\"X\"=\"y\n")},
        {"value outside a key", QByteArray("WINE REGISTRY Version 2\n\"X\"=dword:00000001\n")},
        {"damaged number", QByteArray("WINE REGISTRY Version 2\n\n[A]\n\"X\"=dword:zz\n")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Copies from earlier cases are removed so the folder holds exactly notes.txt and the copy
        // this case makes.
        for (const QString &f : folderEntries())
            if (f.startsWith("user.reg.bad-"))
                QFile::remove(env.configHome() + "/TavrinStudio/" + f);
        env.writeFile(file, c.bytes);
        // Clears what the prompter recorded, so the single message expected below belongs to this
        // case.
        prompter.asked.clear();

        RegistryStore store(file);
        EXPECT_FALSE(store.loadProblem().isEmpty());
        EXPECT_FALSE(store.keyExists(Options));
        // The damaged file is moved rather than copied: its name is free and the copy holds the
        // same bytes.
        EXPECT_FALSE(QFile::exists(file));
        const QStringList entries = folderEntries();
        ASSERT_EQ(entries.size(), 2) << entries.join(", ").toStdString();
        EXPECT_EQ(entries[0], "notes.txt");
        ASSERT_TRUE(entries[1].startsWith("user.reg.bad-"));
        EXPECT_EQ(env.readFile(env.configHome() + "/TavrinStudio/" + entries[1]), c.bytes);
        EXPECT_EQ(env.readFile(env.configHome() + "/TavrinStudio/notes.txt"), "keep me");
        ASSERT_EQ(prompter.messages().size(), 1);
        EXPECT_TRUE(prompter.messages()[0].contains(entries[1]));
    }
}

// Damaged by another program after the start: the flush keeps the damaged file aside, writes
// everything this instance knows (what it read at the start too, not only its own changes) and
// says so, in those words.
TEST_F(RegistryStoreTest, FileDamagedAfterTheStartIsKeptAsideAndEverythingKnownWritten)
{
    {
        // A first instance saves a value so the next store starts with it.
        RegistryStore first(file);
        first.writeString(Options, "DefaultSourceFolder", "/home/u/QMX/User/");
        ASSERT_TRUE(first.flush());
    }
    RegistryStore store(file);
    store.writeInteger(Options, "TabWidth", 4);
    const QByteArray damaged("WINE REGISTRY Version 2\n\n[A]\n\"X\"=dword:zz\n");
    env.writeFile(file, damaged);
    // The flush succeeds despite the damage, and the next store finds both the value read at the
    // start and the new one.
    ASSERT_TRUE(store.flush());

    const QStringList entries = folderEntries();
    ASSERT_EQ(entries.size(), 2) << entries.join(", ").toStdString();
    ASSERT_TRUE(entries[1].startsWith("user.reg.bad-"));
    EXPECT_EQ(env.readFile(env.configHome() + "/TavrinStudio/" + entries[1]), damaged);
    RegistryStore next(file);
    EXPECT_EQ(next.readString(Options, "DefaultSourceFolder"), "/home/u/QMX/User/");
    EXPECT_EQ(next.readInteger(Options, "TabWidth"), 4);
    ASSERT_EQ(prompter.messages().size(), 1);
    const QString message = prompter.messages()[0];
    // The message gives the copy's full path in the platform's native separators.
    EXPECT_TRUE(message.contains("was kept as " + QDir::toNativeSeparators(env.configHome() + "/TavrinStudio/" + entries[1])))
        << message.toStdString();
    EXPECT_TRUE(message.contains("the settings were written to")) << message.toStdString();
}

// Another instance saving while the message about the damaged file is still open finds the file
// free, and both instances' settings are kept.
TEST_F(RegistryStoreTest, AnotherInstanceSavesWhileTheDamageMessageIsOpen)
{
    class SavingPrompter : public ScriptedPrompter {
    public:
        std::function<void()> whileOpen;
        // Runs the test's callback the first time any message is shown, before answering;
        // std::exchange empties whileOpen first, so a message shown inside the callback does not
        // run it again.
        MsgButton message(MsgKind kind, const QString &text, MsgButtons buttons, QWidget *owner) override
        {
            if (const auto run = std::exchange(whileOpen, nullptr))
                run();
            return ScriptedPrompter::message(kind, text, buttons, owner);
        }
    };
    const QString recent = "\\Software\\WexTools\\TavrinNewIde\\Recent";
    RegistryStore ours(file);
    RegistryStore theirs(file);
    ours.writeInteger(Options, "TabWidth", 4);
    theirs.writeString(recent, "MRU1", "/p/theirs.bas");
    // The damage comes after both stores have loaded, so ours finds it only at flush.
    env.writeFile(file, "WINE REGISTRY Version 2\n\n[A]\n\"X\"=dword:zz\n");

    SavingPrompter saving;
    bool theirsSaved = false;
    QString theirError;
    // Theirs flushes from inside ours's message, before ours's flush has returned, and the test
    // expects that save to succeed.
    saving.whileOpen = [&] { theirsSaved = theirs.flush(&theirError); };
    ASSERT_TRUE(ours.flush());
    ASSERT_EQ(saving.messages().size(), 1);
    EXPECT_TRUE(saving.messages()[0].contains("was found damaged"));
    EXPECT_TRUE(theirsSaved) << theirError.toStdString();

    RegistryStore after(file);
    EXPECT_EQ(after.readInteger(Options, "TabWidth"), 4);
    EXPECT_EQ(after.readString(recent, "MRU1"), "/p/theirs.bas");
}

// Whatever folder stands where the lock file goes, the save says so at once and leaves the
// settings file as it was; the same changes are saved once the folder is gone.
TEST_F(RegistryStoreTest, FolderWhereTheLockFileGoesIsNamedAndTheFileKept)
{
    const QString lockPath = file + ".lock";
    const QString elsewhere = env.configHome() + "/elsewhere";
    const struct {
        const char *what;
        std::function<void()> make;
    } cases[] = {
        {"empty folder", [&] { QDir().mkpath(lockPath); }},
        {"folder with a file in it", [&] { env.writeFile(lockPath + "/inside.txt", "x"); }},
        {"link to a folder", [&] { QDir().mkpath(elsewhere); QFile::link(elsewhere, lockPath); }},
        {"folder from an hour ago", [&] {
             QDir().mkpath(lockPath);
             const std::filesystem::path dir = lockPath.toStdString();
             // Sets the folder's time back an hour; the store must still refuse it rather than
             // clear it away as an old lock.
             std::filesystem::last_write_time(dir, std::filesystem::last_write_time(dir) - std::chrono::hours(1));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        {
            RegistryStore first(file);
            first.writeInteger(Options, "TabWidth", 4);
            // A saved TabWidth of 4 gives a settings file whose bytes the failed save must leave
            // unchanged.
            ASSERT_TRUE(first.flush());
        }
        const QByteArray before = fileBytes();
        c.make();
        RegistryStore store(file);
        store.writeInteger(Options, "TabWidth", 8);
        QString error;
        // The save fails at once with this exact text, and the change to 8 stays pending for a
        // later flush.
        EXPECT_FALSE(store.flush(&error));
        EXPECT_EQ(error.toStdString(),
                  ("the lock file " + lockPath + " could not be made: a folder of that name is in the way").toStdString());
        EXPECT_EQ(fileBytes(), before);
        EXPECT_TRUE(store.hasPendingChanges());

        // QFile::remove deletes the link, while a real folder, empty or not, needs
        // removeRecursively.
        if (!QFile::remove(lockPath)) {
            ASSERT_TRUE(QDir(lockPath).removeRecursively());
        }
        // The same store retries with its pending change and now succeeds, and a fresh store reads
        // 8.
        ASSERT_TRUE(store.flush(&error)) << error.toStdString();
        EXPECT_EQ(RegistryStore(file).readInteger(Options, "TabWidth"), 8);
    }
    EXPECT_TRUE(prompter.messages().isEmpty());

    // A file damaged meanwhile is left where it is, as it is, for the save that can lock.
    RegistryStore store(file);
    store.writeInteger(Options, "TabWidth", 2);
    const QByteArray damaged("WINE REGISTRY Version 2\n\n[A]\n\"X\"=dword:zz\n");
    env.writeFile(file, damaged);
    QDir().mkpath(lockPath);
    // The lock cannot be made, so the damaged file is neither moved aside nor rewritten, and no
    // message is shown.
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(fileBytes(), damaged);
    // The lock folder does not count here because folderEntries lists files only.
    EXPECT_EQ(folderEntries(), QStringList{"user.reg"});
    EXPECT_TRUE(prompter.messages().isEmpty());
}

TEST_F(RegistryStoreTest, FileCutAtAnyLineEndIsKnownToBeIncomplete)
{
    RegistryStore good(file);
    good.writeString(Options, "A", "x");
    good.writeString(Options + "\\Header", "B", "y");
    ASSERT_TRUE(good.flush());
    const QByteArray whole = fileBytes();
    // Each prefix ends at a newline, and the loop stops before the last one, so every cut short of
    // the whole file is tried, including cuts right after a complete value line.
    for (qsizetype end = whole.indexOf('\n'); end >= 0 && end + 1 < whole.size(); end = whole.indexOf('\n', end + 1)) {
        SCOPED_TRACE(end);
        env.writeFile(file, whole.left(end + 1));
        RegistryStore store(file);
        // Even a prefix that ends after a whole key must count as a load problem.
        EXPECT_FALSE(store.loadProblem().isEmpty());
    }
}

TEST_F(RegistryStoreTest, AnotherInstanceChangeToOtherValuesSurvivesFlush)
{
    RegistryStore first(file);
    first.writeInteger(Options, "TabWidth", 4);
    first.writeString(Options, "Shared", "first");
    ASSERT_TRUE(first.flush());

    RegistryStore ours(file);
    RegistryStore theirs(file);
    theirs.writeString("\\software\\wextools\\tavrinnewide\\Recent", "MRU1", "/p/theirs.bas");
    theirs.writeInteger(Options, "TabWidth", 8);
    ASSERT_TRUE(theirs.flush());

    ours.writeString(Options, "Shared", "ours");
    // Ours changed only Shared, so its save keeps theirs's TabWidth of 8 and Recent entry rather
    // than writing back the 4 it loaded.
    ASSERT_TRUE(ours.flush());

    RegistryStore after(file);
    EXPECT_EQ(after.readString(Options, "Shared"), "ours");
    EXPECT_EQ(after.readInteger(Options, "TabWidth"), 8);
    EXPECT_EQ(after.readString("\\Software\\WexTools\\TavrinNewIde\\Recent", "MRU1"), "/p/theirs.bas");
    // After the flush our instance also sees what the other one wrote.
    EXPECT_EQ(ours.readInteger(Options, "TabWidth"), 8);
    EXPECT_FALSE(QFile::exists(file + ".lock"));
}

TEST_F(RegistryStoreTest, ClearedKeyLosesTheValuesAnotherInstanceWroteMeanwhile)
{
    const QString items = "\\Software\\WexTools\\TavrinNewIde\\FileItems";
    // Ours loads before theirs saves, so it never saw F0, F1 or F2.
    RegistryStore ours(file);
    RegistryStore theirs(file);
    for (const char *name : {"F0", "F1", "F2"})
        theirs.writeString(items, name, "/theirs");
    theirs.writeString(items + "\\Sub", "Kept", "yes");
    ASSERT_TRUE(theirs.flush());

    // Clearing drops every value the key holds at flush, F1 and F2 from theirs included, but
    // leaves the Sub key and its value.
    EXPECT_TRUE(ours.clearValues(items));
    ours.writeString(items, "F0", "/ours");
    EXPECT_FALSE(ours.clearValues(RegistryStore::LegacyRoot));
    ASSERT_TRUE(ours.flush());

    RegistryStore after(file);
    EXPECT_EQ(after.valueNames(items), QStringList{"F0"});
    EXPECT_EQ(after.readString(items, "F0"), "/ours");
    EXPECT_EQ(after.readString(items + "\\Sub", "Kept"), "yes");
}

TEST_F(RegistryStoreTest, OlderIdeTreeIsReadFromTheWinePrefixAndNeverWritten)
{
    // The older IDE's settings come from the Wine prefix's user.reg, which is passed to the store
    // as its second file.
    const QString legacy = env.winePrefix() + "/user.reg";
    QFile::copy(TestEnvironment::fixtures() + "/settings/wine-user.reg", legacy);
    const QString compiler = "\\Software\\VostrelleUK\\TavrinIDE\\Compiler";

    RegistryStore store(file, legacy);
    EXPECT_EQ(store.readString(compiler, "path"), "C:\\Program Files (x86)\\TavrinIDE\\QMX");
    EXPECT_EQ(store.readInteger("Software\\VostrelleUK\\TavrinIDE\\Options\\Highlighter", "FontSize"), 11);
    // Writing, creating and deleting under the older tree all return false, and nothing becomes
    // pending.
    EXPECT_FALSE(store.writeString(compiler, "Path", "/elsewhere"));
    EXPECT_FALSE(store.createKey("\\software\\vostrelleuk\\tavrinide\\New"));
    EXPECT_FALSE(store.deleteKey(compiler));
    EXPECT_FALSE(store.keyExists("Software\\Wine\\Fonts"));  // only the older IDE's tree comes from Wine
    EXPECT_FALSE(store.hasPendingChanges());

    // A store that holds the older tree itself answers from it alone.
    env.writeFile(file, "WINE REGISTRY Version 2\n\n[Software\\\\VostrelleUK\\\\TavrinIDE\\\\Compiler]\n"
                        "\"Path\"=\"/opt/qmx/QMX\"\n");
    RegistryStore own(file, legacy);
    EXPECT_EQ(own.readString(compiler, "Path"), "/opt/qmx/QMX");
    EXPECT_FALSE(own.keyExists("Software\\VostrelleUK\\TavrinIDE\\Install"));
}

// Keys named with "]" keep their values, and the next start reads the file.
TEST_F(RegistryStoreTest, KeyNamesWithBracketsReadBackAtTheNextStart)
{
    RegistryStore store(file);
    // "A]B" and "A" are siblings, so reading the first section must not stop at its "]" and land
    // in the other.
    store.writeString(Options + "\\A]B", "Where", "A]B");
    store.writeString(Options + "\\A", "Where", "A");
    store.writeInteger(Options + "\\]", "Count", 1);
    ASSERT_TRUE(store.flush());

    RegistryStore again(file);
    EXPECT_EQ(again.loadProblem(), QString());
    EXPECT_EQ(again.subKeyNames(Options), QStringList({"A]B", "A", "]"}));
    EXPECT_EQ(again.readString(Options + "\\A]B", "Where"), "A]B");
    EXPECT_EQ(again.readString(Options + "\\A", "Where"), "A");
    EXPECT_EQ(again.readInteger(Options + "\\]", "Count"), 1);
    EXPECT_TRUE(prompter.messages().isEmpty());
}

// A name typed in another editor's code page: its byte is no part of UTF-8. It reads as the
// character of that number, as Wine reads it, and a save writes that character back.
TEST_F(RegistryStoreTest, ByteThatIsNotUtf8IsKeptThroughASave)
{
    // The bytes 0xF6 and 0xFC stand alone and so form no UTF-8; each reads as the character of the
    // same number, U+00F6 and U+00FC.
    env.writeFile(file, "WINE REGISTRY Version 2\n;; Tavrin Studio settings\n\n[Software\\\\WexTools\\\\TavrinNewIde\\\\Options\\\\Header]\n"
                        "\"Author\"=\"J\xf6rg M\xfcller\"\n\n;; end\n");
    RegistryStore store(file);
    EXPECT_EQ(store.readString(Options + "\\Header", "Author"), QString("J\u00F6rg M\u00FCller"));
    // An unrelated change makes the flush write the file out, so the Author value must pass
    // through writing.
    store.writeInteger(Options, "TabWidth", 4);
    ASSERT_TRUE(store.flush());

    RegistryStore again(file);
    EXPECT_EQ(again.readString(Options + "\\Header", "Author"), QString("J\u00F6rg M\u00FCller"));
    EXPECT_TRUE(prompter.messages().isEmpty());
}

// Random names and values written, saved and read by a fresh store, over several saves: key paths
// with "]", "[", "\\" (which separates keys), quotes and blanks; value names likewise; texts of any
// UTF-16 code units, lone surrogates included, and any numbers.
TEST_F(RegistryStoreTest, RandomNamesAndValuesReadBackTheSame)
{
    // Brackets, backslashes, quotes, blanks, =, @, ;, #, hex-like letters, line ends, NUL, an
    // accented letter in both cases, a lone surrogate of each half and a byte order mark.
    const QString specials = QStringLiteral("]][[\\\\\"\"  \t=@;#xX0aF\n\r") + QChar(0) + QChar(0xE9) + QChar(0xC9) +
                             QChar(0x20AC) + QChar(0xD800) + QChar(0xDC00) + QChar(0xFEFF);
    std::mt19937 rng(280104);
    const auto pick = [&rng](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    // Length runs from 0 to maxLength; two of three characters come from specials, and the rest
    // are lowercase ASCII letters.
    const auto randomName = [&](int maxLength) {
        QString s;
        for (int i = pick(maxLength + 1); i > 0; --i)
            s += pick(3) ? specials[pick(int(specials.size()))] : QChar('a' + pick(26));
        return s;
    };
    // Names are the same without regard to the case of ASCII letters; the last write holds.
    const auto folded = [](QString s) {
        // Only ASCII letters fold, so U+00E9 and U+00C9 stay distinct names.
        for (QChar &c : s)
            if (c >= 'A' && c <= 'Z')
                c = QChar(c.unicode() + 32);
        return s;
    };
    struct Written {
        QString path, name;
        std::optional<QString> text;
        std::optional<int> number;
    };
    // Components are joined with U+2028 and the name is appended after U+2029; neither can occur
    // in a random name, so keys cannot collide.
    QMap<QString, Written> expected;  // by folded key components and value name

    for (int save = 0; save < 4; ++save) {
        {
            RegistryStore store(file);
            for (int n = 0; n < 150; ++n) {
                QString path = "Software\\Fuzz";
                // Adds one to three more parts; one time in four a part has no backslash and
                // lengthens the previous component.
                for (int depth = pick(3); depth >= 0; --depth)
                    path += (pick(4) ? "\\" : "") + randomName(6);
                // Splitting with SkipEmptyParts assumes the store also ignores empty components,
                // so doubled or trailing backslashes name the same key.
                const QStringList keys = path.split('\\', Qt::SkipEmptyParts);
                // One value name in eight is empty, giving the key's default value.
                Written w{path, pick(8) ? randomName(8) : QString(), {}, {}};
                if (pick(3)) {
                    QString text;
                    for (int i = pick(20); i > 0; --i)
                        text += pick(2) ? specials[pick(int(specials.size()))] : QChar(char16_t(pick(0x10000)));
                    w.text = text;
                    ASSERT_TRUE(store.writeString(path, w.name, text));
                } else {
                    w.number = int(rng());
                    ASSERT_TRUE(store.writeInteger(path, w.name, *w.number));
                }
                // A later write to the same folded name replaces the entry, kind included, so only
                // one of the two reads below may find a value.
                expected[folded(keys.join(QChar(0x2028))) + QChar(0x2029) + folded(w.name)] = w;
            }
            ASSERT_TRUE(store.flush());
        }
        // A fresh store reads each save, and every value from all saves so far is checked, since
        // each save starts from the file the last one wrote.
        RegistryStore again(file);
        ASSERT_EQ(again.loadProblem(), QString()) << fileBytes().constData();
        for (const Written &w : std::as_const(expected)) {
            SCOPED_TRACE(QString(w.path + " / " + w.name).toStdString());
            ASSERT_EQ(again.readString(w.path, w.name), w.text);
            ASSERT_EQ(again.readInteger(w.path, w.name), w.number);
        }
    }
    EXPECT_TRUE(prompter.messages().isEmpty());
}

TEST_F(RegistryStoreTest, ProcessStoreFollowsTheEnvironment)
{
    env.writeFile(env.winePrefix() + "/user.reg",
                  env.readFile(TestEnvironment::fixtures() + "/settings/wine-user.reg"));
    RegistryStore &store = RegistryStore::instance();
    EXPECT_EQ(store.fileName(), file);
    // The older tree comes from the Wine prefix's user.reg written above.
    EXPECT_TRUE(store.keyExists("\\Software\\VostrelleUK\\TavrinIDE\\Install"));
    store.writeInteger(Options, "TabWidth", 4);
    ASSERT_TRUE(store.flush());
    RegistryStore::resetInstance();
    // After the reset, instance() builds a new store, which reads the saved value from the file.
    EXPECT_EQ(RegistryStore::instance().readInteger(Options, "TabWidth"), 4);
}

}  // namespace
